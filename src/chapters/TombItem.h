#pragma once
#include <string>

#include "platform/core/Ref.h"

class GameObject;

// What lies in a tomb: a body and the tomb's three-digit code, drawn when the tomb is set up.
struct TombItem {
    Ref<GameObject> body;
    std::string code;

    virtual ~TombItem() = default;
    // Body on and a fresh code.
    virtual void Initialize();
    // Body off (and the urn or hand with it).
    virtual void Reset();
};

// A nun's remains, with her name on the book and, now and then, an urn.
struct NunTombItem : TombItem {
    static constexpr float kUrnChance = 0.75f;  // the urn shows when a draw in 0..1 is above this

    int nunID = 0;
    Ref<GameObject> urna;
    std::string nunName;

    void Initialize() override;
    void Reset() override;
};

// A child's remains; one child's body hides the ground stone.
struct ChildTombItem : TombItem {
    Ref<GameObject> hand;

    void Initialize() override;
    void Reset() override;
};
