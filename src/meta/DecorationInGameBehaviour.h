#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;

// A level object shown only while its shop decoration is owned; `replaceObject`, when set, stands in
// its place while it is not.
class DecorationInGameBehaviour : public Behaviour {
public:
    int id = 0;  // the shop item of the decoration
    Ref<GameObject> replaceObject;

    void CheckUnlocked();
};
