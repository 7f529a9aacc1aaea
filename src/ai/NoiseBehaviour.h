#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class Collider;

// A prop that falls when the player or a carried item brushes its trigger, and makes a noise the nuns
// hear at every loud impact. At the start of each day it goes back with chance one half.
class NoiseBehaviour : public Behaviour {
public:
    // Tuning (scene data).
    float noiseDistance = 10.0f;  // loudness of an impact, m
    std::string fallSound;        // sound group of a loud impact
    Ref<Collider> triggerCol;     // the volume that makes it fall

    // Run-time state.
    bool used = false;  // fallen and not put back
    Vector3 startPos;

    // Lets it fall under physics; nothing in dream mode or once fallen.
    void Fall();
    // Start of a day: back on its spot with chance one half (its landing rotation stays).
    void Reset();

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnCollisionEnter(const Collision& collision) override;
};
