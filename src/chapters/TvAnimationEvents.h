#pragma once
#include "platform/core/Behaviour.h"

// On the television's animated model: the events its clips call by name.
class TvAnimationEvents : public Behaviour {
public:
    // The television pops up: "tv_popup" where it stands.
    void PopUpTV();

    void Awake() override;
    void OnDestroy() override;
};
