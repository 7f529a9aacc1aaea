#pragma once
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"

struct Collision;
class ZombieBehaviour;

// A small collectible honouring a content creator: a touch picks it away for the run (sound "hide"),
// and it knocks when it hits anything. `Base` is the touchable class it is placed as; its own touch
// is not called, so a message base shows no message.
template <class Base>
class CollectibleItem : public Base {
public:
    void Touched(bool, bool, ZombieBehaviour*) override {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("hide");
        this->gameObject()->SetActive(false);
    }
    void OnCollisionEnter(const Collision&) override {
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySound3DAtPoint("caer_objeto_03", this->transform().position());
    }
};
