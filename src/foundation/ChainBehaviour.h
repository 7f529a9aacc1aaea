#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

class Transform;

// A hanging chain: each child is one link with a rigid body and a hinge joint. At creation the links
// are hung in a straight column below the first one, each hinged to the link above it (the first to
// this object's rigid body), all turning about Z.
class ChainBehaviour : public Behaviour {
public:
    Transform* mTrans = nullptr;  // own transform
    Ref<Rigidbody> mRb;           // own rigid body

    static constexpr float kLinkGap = 0.01f;  // metres between two links

    // Once at creation: lays out and joins the links. The link length is the vertical local scale of
    // the first child of the first link.
    void Awake() override;
};
