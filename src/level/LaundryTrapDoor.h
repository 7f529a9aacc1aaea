#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "player/TouchableElement.h"

struct Collision;
class Rigidbody;

// The laundry's ceiling hatch: pushed, it drops once, and its clang calls the nun to the laundry.
class LaundryTrapDoor : public TouchableElement {
public:
    static constexpr float kDropImpulse = 5.0f;

    Ref<Rigidbody> rb;
    Vector3 positionVector;
    Ref<GameObject> nunLaundryPos;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnCollisionEnter(const Collision& c) override;
    // Designer aid: sends the main nun to the laundry point.
    void TestNunComesLaundry();

private:
    bool used = false;
};
