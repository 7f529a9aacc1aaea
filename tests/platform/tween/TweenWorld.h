#pragma once
#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "support/TestWorld.h"

// The test world with a tween manager registered, as the game runs.
class TweenWorld : public TestWorld {
protected:
    TweenWorld() { engine().AddSystem(&tweens); }

    Transform* MakeTransform(const std::string& name) { return &Make(name)->transform(); }

    TweenManager tweens;
};
