// The nun's days in the game scene as the game assembles it: she starts with the day's hand-over, on the
// first day as on the others, and each new day restarts her decision tick and the fading of what she
// heard without adding a second of either.
#include <gtest/gtest.h>

#include "ai/NunSenses.h"
#include "ai/ZombieBehaviour.h"
#include "app/scenes/GameScenes.h"
#include "foundation/ProgressManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "player/CameraMoveAnimation.h"
#include "player/PlayerController.h"
#include "player/PlayerRagDollBehaviour.h"
#include "player/PlayersManager.h"
#include "support/TestWorld.h"
#include "support/TutorialDone.h"

namespace {

using S = ZombieBehaviour::NunState;

class NunDaysTest : public TestWorld {
protected:
    void SetUp() override {
        GameScenes::RegisterAll(engine().scenes());
        FinishedTheTutorial();  // a returning player: the nun's days start at the hand-over
        engine().scenes().LoadScene(5);
        Step(3);
        ASSERT_TRUE(PlayersManager::instance);
        child = PlayersManager::instance->GetChild();
        nun = ZombieBehaviour::instance.get();
        ASSERT_NE(child, nullptr);
        ASSERT_NE(nun, nullptr);
    }
    // How many ticks and fadings of hers run, as the engine holds her routines (a reaction to a noise
    // in progress not counted): stopped and started again to count them.
    int SensesRunning() {
        const int hearing = nun->IsRoutineRunning("HeardNoiseRoutine") ? 1 : 0;
        const int all = engine().liveRoutineCount();
        nun->StopSenses();
        const int hers = all - engine().liveRoutineCount();
        nun->StartSenses();
        return hers - hearing;
    }
    PlayerController* child = nullptr;
    ZombieBehaviour* nun = nullptr;
};

TEST_F(NunDaysTest, SheStartsWithEachDaysHandOverAndANewDayNeverDoublesHerTick) {
    // Behind the first day's panel, before the child has control, she waits even face to face with him.
    const Transform& him = child->transform();
    nun->PlaceFeetAt(NunSenses::FeetOf(*child) + him.forward() * 1.2f);
    nun->transform().SetEulerAngles({0, him.eulerAngles().y + 180, 0});
    Advance(4.0f, 0.02f);
    EXPECT_EQ(nun->state, S::NONE);
    EXPECT_FALSE(nun->IsRoutineRunning("DoingIA"));
    EXPECT_FALSE(child->dead);

    // The hand-over (the day text at 1 s, its cut-scene 4.8 s later, 8 s at the blackboard) starts her
    // day: one tick, one fading.
    Advance(10.5f, 0.02f);
    ASSERT_FALSE(child->blocked) << "the child has control";
    EXPECT_NE(nun->state, S::NONE);
    EXPECT_TRUE(nun->IsRoutineRunning("DoingIA"));
    EXPECT_EQ(SensesRunning(), 2);

    // A death she did not cause leaves her senses on; the next day's hand-over does not add to them.
    child->DieByFireDelayed();
    Advance(PlayerRagDollBehaviour::DelayOf(PlayerRagDollBehaviour::DieType::FIRE) + 0.1f, 0.02f);
    ASSERT_EQ(ProgressManager::instance->day, 2);
    Advance(17.0f, 0.02f);
    ASSERT_FALSE(child->blocked) << "the child has control again";
    EXPECT_EQ(SensesRunning(), 2);
}

}  // namespace
