#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Runtime.h"

// The least world a test needs: the game's runtime in its headless form (a fresh engine with an
// empty scene and every facility), static state reset, preferences in memory, a fixed random seed
// and captured debug lines. Advance it with Step().
class TestWorld : public ::testing::Test {
protected:
    TestWorld();
    // A world with other runtime options (a window, say); the preferences are in memory all the same.
    explicit TestWorld(Runtime::Options options);
    ~TestWorld() override;

    Runtime& runtime() { return *runtime_; }
    Engine& engine() { return runtime_->engine(); }
    Scene& scene() { return *engine().scenes().GetActiveScene(); }
    GameObject* Make(const std::string& name) { return scene().CreateGameObject(name); }
    // Runs frames of dt seconds until `seconds` of unscaled time have passed.
    void Advance(float seconds, float dt = 1.0f / 60.0f);
    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Lines written through Log since the test began, as "[Class] line".
    const std::vector<std::string>& logLines() const { return lines_; }
    bool Logged(const std::string& fragment) const;

private:
    std::vector<std::string> lines_;
    std::unique_ptr<Runtime> runtime_;
};
