#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

// The in-level pause panel. For now only what the zone ambience reads: the panel's sound slider.
class PauseController : public Behaviour {
public:
    static inline InstanceSlot<PauseController> instance;

    Ref<Slider> soundSlider;  // the panel's sound volume, 0..1
    bool paused = false;      // the panel holds the game paused; closing the shop then resumes nothing

    void Awake() override;
};
