#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;

// The effect an item's icon may carry: a soft glow behind it, shown while the component is enabled.
// The shop enables it for items not owned yet.
class ShopIconGlow : public Behaviour {
public:
    Ref<GameObject> glow;

    void OnEnable() override;
    void OnDisable() override;
};
