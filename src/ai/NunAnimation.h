#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class ZombieBehaviour;

// Sounds and blows raised as animation events by the nun's clips. Steps are heard only on the player's
// floor; blows everywhere in range of the sound.
class NunAnimation : public Behaviour {
public:
    // Scene data: sound groups and the nun this model belongs to.
    std::string stepSound, climbSound, smashSound, crawlStep, crawlStepGround;
    Ref<ZombieBehaviour> nun;

    // Animation events.
    void Step();
    void ClimbStep();
    void CrawlStep();
    void Smash();
    // The blow that ends a catch.
    void CameraSmash();
    void HitPlayerCrawling();
    void SoundTomb();
    void UseShovel();

    // Hooks the events above to the clip player on this model.
    void Start() override;
};
