/*
 * Builds the chain in one pass over the children, placing each link under the previous one before
 * hinging it to that link's body.
 */
#include "foundation/ChainBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/HingeJoint.h"

void ChainBehaviour::Awake() {
    mTrans = &transform();
    mRb = gameObject()->GetComponent<Rigidbody>();
    if (mTrans->childCount() == 0 || mTrans->GetChild(0)->childCount() == 0) {
        Log::Debug("ChainBehaviour", gameObject()->name + ": no links, or a first link without its model");
        return;
    }
    // Measured on the first link only and used for the whole column, so the links are expected to
    // be equally long.
    float linkLength = mTrans->GetChild(0)->GetChild(0)->localScale.y;
    for (int i = 0; i < mTrans->childCount(); ++i) {
        Transform* link = mTrans->GetChild(i);
        Transform* previous = i > 0 ? mTrans->GetChild(i - 1) : nullptr;
        // The previous link has already been moved, so the offsets add up: with length 0.2, the
        // third link hangs 0.42 below the first.
        if (previous) link->SetPosition(previous->position() - Vector3(0.0f, linkLength + kLinkGap, 0.0f));
        auto* hinge = link->gameObject()->GetComponent<HingeJoint>();
        if (!hinge) {
            Log::Debug("ChainBehaviour", link->gameObject()->name + ": a link without a hinge joint");
            continue;
        }
        hinge->connectedBody = previous ? previous->gameObject()->GetComponent<Rigidbody>() : mRb.get();
        hinge->axis = Vector3(0.0f, 0.0f, 1.0f);
    }
}
