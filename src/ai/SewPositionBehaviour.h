#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// A sewing spot at the balloon: the balloon opens the spots in groups as its cloths are sewn, and hands each
// one to a single child.
class SewPositionBehaviour : public Behaviour {
public:
    Ref<GameObject> taskPosition;  // where the child kneels to sew (position and heading)
    bool busy = false;             // handed out
    bool unlocked = false;         // opened for sewing

    // The balloon's word that a child has arrived to sew here; the sewing itself is the child's clip.
    void SewCloth() {}
};
