#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;

// The effect an item's icon may carry: a soft glow behind it, on while the component is enabled.
// The shop switches it on for items not owned yet.
class ShopIconGlow : public Behaviour {
public:
    Ref<GameObject> glow;

    // Enables or disables the effect and shows or hides the glow with it, also while the shop's
    // window is hidden.
    void Switch(bool on);
};
