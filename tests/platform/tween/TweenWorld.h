#pragma once
#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "support/TestWorld.h"

// The test world, with its tween manager at hand.
class TweenWorld : public TestWorld {
protected:

    Transform* MakeTransform(const std::string& name) { return &Make(name)->transform(); }

    TweenManager& tweens = runtime().tweens();
};
