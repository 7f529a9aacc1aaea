#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class CustomCheckBoxBehaviour;

// The graphics-quality picker: one box per quality level. Built anew in each scene that holds one,
// so that each opening applies the stored level again.
class QualityMenuManager : public Behaviour {
public:
    static inline InstanceSlot<QualityMenuManager> instance;

    struct QualityItem {
        Ref<CustomCheckBoxBehaviour> item;
        int id = 0;
    };
    std::vector<QualityItem> qualities;
    const QualityItem* selectedQuality = nullptr;
    std::vector<Ref<GameObject>> flares;  // shown only at the highest level (2)

    void OnInitialize();
    void OnSwitchQuality(CustomCheckBoxBehaviour* target, bool state);
    void ConfigureFlares();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const QualityItem* ItemOf(int id) const;
};
