#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class ChildBehaviour;

// On a child's figure: the events of its clips. The steps pace the walk and are heard near the player's
// floor; the washing and ironing clips make their sounds.
class ChildAnimation : public Behaviour {
public:
    static constexpr float kStepHeard = 1.5f;  // m of height between the player and the child
    static constexpr float kSitShift = 0.55f, kSitTime = 1.2f;

    Ref<ChildBehaviour> child;
    bool modifySpeed = true;

    void Start() override;
    void StartStep();
    void EndStep();
    void SitToStandup();
    void StandupToSit();
    void Brush();
    void Iron();
};
