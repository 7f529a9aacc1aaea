// A manager's instance slot: written and read like a raw pointer, empty once the manager is
// destroyed, and emptied by the reset between tests.
#include "platform/core/InstanceSlot.h"

#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "support/TestWorld.h"

namespace {

class Keeper : public Behaviour {
public:
    static inline InstanceSlot<Keeper> instance;
    int value = 7;
    void Awake() override { instance = this; }
};

using InstanceSlotTest = TestWorld;

TEST_F(InstanceSlotTest, ReadsAsTheLiveManagerUntilItIsDestroyed) {
    EXPECT_EQ(Keeper::instance, nullptr);
    GameObject* go = Make("Keeper");
    Keeper* k = go->AddComponent<Keeper>();
    ASSERT_TRUE(Keeper::instance);
    EXPECT_EQ(Keeper::instance, k);
    EXPECT_EQ(Keeper::instance->value, 7);
    Ref<Keeper> held = Keeper::instance;
    EXPECT_EQ(held.get(), k);

    Destroy(go);
    // Still readable until the end of the frame in which it was destroyed.
    EXPECT_EQ(Keeper::instance, k);
    Step();
    EXPECT_FALSE(Keeper::instance);
    Keeper* read = Keeper::instance;
    EXPECT_EQ(read, nullptr);
    EXPECT_FALSE(held);
}

TEST_F(InstanceSlotTest, TheResetEmptiesItAndItCanBeClearedByHand) {
    Keeper* k = Make("Keeper")->AddComponent<Keeper>();
    Keeper::instance = nullptr;
    EXPECT_EQ(Keeper::instance, nullptr);
    Keeper::instance = k;
    StaticState::ResetAll();
    EXPECT_EQ(Keeper::instance, nullptr);
}

}  // namespace
