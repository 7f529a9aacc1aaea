#pragma once
#include <string>

#include "platform/core/Behaviour.h"

// A volume that shows the player a hint as he walks in: every time, or the first time of the level only.
class PlayerMessageTrigger : public Behaviour {
public:
    bool used = false;

    void OnTriggerEnter(Collider* other) override;

protected:
    PlayerMessageTrigger(std::string term, bool once) : term_(std::move(term)), once_(once) {}
    // Whether the hint is due now, beyond the player walking in.
    virtual bool Due() const { return true; }

private:
    std::string term_;
    bool once_;
};

class WindowMessageTrigger : public PlayerMessageTrigger {
public:
    WindowMessageTrigger() : PlayerMessageTrigger("window_tip", true) {}
};

class DevsMessageTrigger : public PlayerMessageTrigger {
public:
    DevsMessageTrigger() : PlayerMessageTrigger("devs_working", true) {}
};

class SecretLaundryEntranceTrigger : public PlayerMessageTrigger {
public:
    SecretLaundryEntranceTrigger() : PlayerMessageTrigger("tip_close_bunker", false) {}
};
