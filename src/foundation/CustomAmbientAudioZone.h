#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Collider;
class CustomAmbientAudio;

// A further trigger volume of a zone ambience, on a child object of it. The ambience assigns
// itself as main at its start.
class CustomAmbientAudioZone : public Behaviour {
public:
    Ref<CustomAmbientAudio> main;

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};
