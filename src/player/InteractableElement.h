#pragma once
#include <string>

#include "platform/core/Behaviour.h"

// The older interaction base; its subclasses drive themselves, the player's ray does not see them.
class InteractableElement : public Behaviour {
public:
    std::string id;
    std::string labelName;
    std::string actionName;
    bool interactuable = false;
    bool startInteractuable = true;
    bool specialLocalization = false;

    virtual void Initialize() {}
    virtual void Touched(bool byPlayer) {}
    virtual void OnLook() {}
    virtual void OnJustSee() {}

    void Start() override {
        interactuable = startInteractuable;
        Initialize();
    }
};
