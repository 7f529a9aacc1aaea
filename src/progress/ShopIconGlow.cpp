/*
 * Keeps the component's enabled flag and the glow object's visibility in step.
 */
#include "progress/ShopIconGlow.h"

#include "platform/core/GameObject.h"

void ShopIconGlow::Switch(bool on) {
    SetEnabled(on);
    if (glow) glow->SetActive(on);
}
