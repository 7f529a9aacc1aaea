#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Image;

// The trampoline's timing bar on the interface: a mark sweeps to and fro across the background, over a
// target zone; stopping it with the mark inside the zone readies the child's pre-jump.
class TrampolineMinigameBehaviour : public Behaviour {
public:
    Ref<Image> targetZone, mark, background;
    float speedValue = 1.0f;  // s of one sweep

    void StartPlaying();
    void StopPlaying();
    // Whether the mark's place (interface units, from its anchor) lies in the target zone, its left edge
    // included.
    bool MarkInZone() const;

    void OnEnable() override { StartPlaying(); }

private:
    Routine PlayRoutine();
    float HalfWidth() const;
};
