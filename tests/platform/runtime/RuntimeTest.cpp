// The runtime assembles the engine and every facility; two worlds built one after the other share
// nothing, and nothing of the first is reachable once it is gone.
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/SoundManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/web/WebSystem.h"

namespace {

// Keeper has no code that empties its slot. The test still expects null at the start of the second
// world and after the loop, so the clearing has to happen as the world that owns the component is
// torn down.
class Keeper : public Behaviour {
public:
    static inline InstanceSlot<Keeper> instance;
    void Awake() override { instance = this; }
};

// The sound loops so that its voice is still playing when the voices are counted after the frame.
// The group name is the one passed to PlaySound below.
constexpr const char* kLibrary = R"({"buses": [{"name": "SFX"}], "defaultBus": "SFX",
    "groups": [{"name": "hum", "loop": true, "variations": [{"name": "hum"}]}], "playlists": [], "snapshots": []})";

TEST(RuntimeTest, TwoWorldsOneAfterTheOtherShareNothing) {
    // The runtime is local to the loop body, so the first world is fully destroyed before the
    // second is built. The second pass therefore checks the opening state against what the first
    // pass left running at its end.
    for (int world = 0; world < 2; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        Runtime::Options options;
        // The preference written at the end of one pass has to be gone in the next, so the storage
        // must not outlive the runtime.
        options.storage = Runtime::Storage::Memory;
        Runtime runtime(std::move(options));
        Engine& engine = runtime.engine();

        // Fresh, whatever the world before left running.
        EXPECT_EQ(Runtime::Current(), &runtime);
        EXPECT_EQ(Engine::Instance(), &engine);
        EXPECT_EQ(engine.frameCount(), 0);
        EXPECT_EQ(PhysicsSystem::Instance(), &runtime.physics());
        EXPECT_EQ(PhysicsSystem::Instance()->activeWorld(), nullptr);
        EXPECT_EQ(NavigationSystem::Instance(), &runtime.navigation());
        EXPECT_EQ(NavigationSystem::CurrentMesh(), nullptr);
        EXPECT_EQ(TweenManager::Current(), &runtime.tweens());
        EXPECT_EQ(runtime.tweens().activeCount(), 0);
        EXPECT_EQ(SoundManager::Instance(), &runtime.sound());
        EXPECT_TRUE(runtime.sound().PlayingVoices().empty());
        // web() already returns a pointer, so unlike its neighbours it is compared without taking
        // an address, and the line also holds when both sides are null.
        EXPECT_EQ(WebSystem::Current(), runtime.web());
        EXPECT_EQ(InputSystem::Current(), &runtime.input());
        EXPECT_FALSE(runtime.input().GetKey(KeyCode::Space));
        EXPECT_EQ(Keeper::instance, nullptr);
        EXPECT_FALSE(PlayerPrefs::HasKey("left behind"));
        EXPECT_EQ(runtime.window(), nullptr);  // headless

        // Leave something running in every facility.
        GameObject* crate = engine.scenes().GetActiveScene()->CreateGameObject("crate");
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>();
        crate->AddComponent<Keeper>();
        // The tween is given 10 seconds and the test runs a single frame of 0.02, so it is still
        // active when it is counted.
        Tweens::DOMoveX(&crate->transform(), 5.0f, 10.0f);
        std::string error;
        // The parse result is dereferenced at once, so kLibrary has to remain text that
        // SoundLibrary::Parse accepts.
        runtime.sound().SetLibrary(*SoundLibrary::Parse(kLibrary, "t", error));
        runtime.sound().PlaySound("hum");
        InputDriver(runtime.input()).PressKey(KeyCode::Space);
        PlayerPrefs::SetInt("left behind", 1);
        // There was no active physics world before this frame. The checks below need the frame to
        // have run, because by then the crate must have a world and a body in it.
        engine.Frame(0.02f);

        ASSERT_NE(PhysicsSystem::Instance()->activeWorld(), nullptr);
        // Collider and rigidbody sit on the same object and count as one body, not two.
        EXPECT_EQ(PhysicsSystem::Instance()->activeWorld()->bodyCount(), 1);
        EXPECT_EQ(runtime.tweens().activeCount(), 1);
        EXPECT_EQ(runtime.sound().PlayingVoices().size(), 1u);
        EXPECT_TRUE(runtime.input().GetKey(KeyCode::Space));
        EXPECT_NE(Keeper::instance, nullptr);
    }
    EXPECT_EQ(Runtime::Current(), nullptr);
    EXPECT_EQ(Engine::Instance(), nullptr);
    EXPECT_EQ(PhysicsSystem::Instance(), nullptr);
    EXPECT_EQ(NavigationSystem::Instance(), nullptr);
    EXPECT_EQ(TweenManager::Current(), nullptr);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_EQ(Keeper::instance, nullptr);
}

TEST(RuntimeTest, AFacilityTakenAwayLeavesItsSlotAndTheFrame) {
    Runtime runtime;
    // Detach and Destroy are two ways of removing a facility. Both must empty the static slot and
    // drop the system from the engine's list, so one facility is taken away by each.
    runtime.Detach(Runtime::Facility::Tweens);
    runtime.Destroy(Runtime::Facility::Physics);
    EXPECT_EQ(TweenManager::Current(), nullptr);
    EXPECT_EQ(PhysicsSystem::Instance(), nullptr);
    // A dynamic_cast gives null for a system of another type, so the loop passes only if neither
    // removed type is left in the list.
    for (EngineSystem* s : runtime.engine().systems()) {
        EXPECT_EQ(dynamic_cast<TweenManager*>(s), nullptr);
        EXPECT_EQ(dynamic_cast<PhysicsSystem*>(s), nullptr);
    }
    // A collider with no physics to join is left out, and the frame goes on.
    runtime.engine().scenes().GetActiveScene()->CreateGameObject("crate")->AddComponent<BoxCollider>();
    runtime.engine().Frame(0.02f);
    EXPECT_EQ(runtime.engine().frameCount(), 1);
}

}  // namespace
