#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animation;

// A piñata's sway ("movement"), each one from its own random point so that they do not swing together.
class PinataAnimation : public Behaviour {
public:
    Ref<Animation> anim;  // the piñata's clip player; its own when empty

    // Restarts the sway at a random point.
    void TestRandomTime();

    void OnEnable() override;
    void OnDisable() override;

private:
    Animation* Clips();
};
