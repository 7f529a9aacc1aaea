#include "progress/ShopIconGlow.h"

#include "platform/core/GameObject.h"

void ShopIconGlow::OnEnable() {
    if (glow) glow->SetActive(true);
}

void ShopIconGlow::OnDisable() {
    if (glow) glow->SetActive(false);
}
