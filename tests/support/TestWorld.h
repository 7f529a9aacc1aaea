#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

// The least world a test needs: a fresh engine with an empty scene, static state reset, a fixed
// random seed and captured debug lines. Advance it with Step().
class TestWorld : public ::testing::Test {
protected:
    TestWorld();
    ~TestWorld() override;

    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->scenes().GetActiveScene(); }
    GameObject* Make(const std::string& name) { return scene().CreateGameObject(name); }
    // Runs frames of dt seconds until `seconds` of unscaled time have passed.
    void Advance(float seconds, float dt = 1.0f / 60.0f);
    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Lines written through Log since the test began, as "[Class] line".
    const std::vector<std::string>& logLines() const { return lines_; }
    bool Logged(const std::string& fragment) const;

private:
    std::vector<std::string> lines_;
    std::unique_ptr<Engine> engine_;
};
