#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

struct Collision;
class Rigidbody;

// A board nailed over a passage: its nails are pulled one by one with the hammer, then the board falls by
// itself or is knocked down. What the three kinds of board share.
class NailedBoard : public TouchableElement {
public:
    static constexpr float kKnockTorque = 15.0f;  // impulse torque of a knock, about the board's forward axis

    std::vector<Ref<GameObject>> clavos;  // the nails still in
    bool used = false;

    // A nail of this board was pulled.
    virtual void OnRemovedClavo(GameObject* nail);

protected:
    // "cant_remove" while nails remain or it has already fallen; true when it may be knocked down.
    bool CanFall() const;
    Rigidbody* MakeDynamic();
    // The player's body walks through the fallen board.
    void LetThePlayerThrough();
    // The board tips over about its own forward axis (`sign` -1: toward the player).
    void Knock(float sign);
    void FallSound(bool spatial);
};
