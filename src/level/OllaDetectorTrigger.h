#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Collider;
class OllaTakeable;

// The trigger beside a pot that arms it once: a nun (while the nun lives), a child, the rat, the van, or a
// carried item thrown at 1 m/s or more (one without a rigid body always counts).
class OllaDetectorTrigger : public Behaviour {
public:
    static constexpr float kLeastItemSpeed = 1.0f;  // m/s

    Ref<OllaTakeable> olla;

    void OnTriggerEnter(Collider* other) override;
    bool used() const { return used_; }

private:
    bool used_ = false;
};
