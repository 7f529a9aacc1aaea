#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class FireBehaviourBase;
class ZombieBehaviour;

// Anything in the level that the player, a nun, a child or a machine can act on: an identity, the two
// terms the interface shows while it is aimed at, and the hooks every derived class fills in.
class TouchableElement : public Behaviour {
public:
    int id = 0;
    std::string labelName;   // the element's name while aimed at; empty hides the name line
    std::string actionName;  // the action word
    bool interactuable = false;
    bool startInteractuable = true;
    bool specialLocalization = false;  // the name line shows actionName with the player's name in it
    Ref<FireBehaviourBase> fire;

    // Hooks, all empty here.
    virtual void OnStartFire() {}
    virtual void OnRestoreFromFire() {}
    virtual void RestoreFromFire() {}
    virtual void Initialize() {}
    // byPlayer: the player (or a script acting for the player); trapPlayer: a child agent. No caller
    // passes a nun.
    virtual void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {}
    virtual void OnLook() {}
    // The hand ray has just seen it (every 0.5 s while it does).
    virtual void OnJustSee() {}

    void Start() override;
};
