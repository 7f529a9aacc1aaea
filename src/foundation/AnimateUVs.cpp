#include "foundation/AnimateUVs.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

void AnimateUVs::Update() {
    if (!riversMat) {
        if (!warned_) Log::Debug("AnimateUVs", "no material to scroll");
        warned_ = true;
        return;
    }
    // The remainder keeps the sign of the dividend, as the game's % does.
    riversMat->mainTextureOffset = Vector2(0.0f, std::fmod(Time::time() * y, 1.0f));
}
