/*
 * Drives a complete nun through her states and checks what comes out: animation, playing clip,
 * speed, capsule height and place in the world. A typical test writes her public fields to set the
 * scene, calls one of her methods and steps the world when clips or timers have to run. Difficulty
 * is a static in VariablesGlobales shared by the whole process, so it is written before the call
 * that reads it and put back when the fixture goes. Tables of cases reuse one nun, which is why
 * their loops first overwrite what the previous row left behind.
 */
#include <gtest/gtest.h>

#include "ai/HeadLookBalloon.h"
#include "ai/NunFigure.h"
#include "ai/ZombieBehaviour.h"
#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "screens/CinematicsManager.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "support/TestWorld.h"

namespace {

using S = ZombieBehaviour::NunState;
using A = ZombieBehaviour::ZombieAnimation;

// The nun as the game builds her, standing on nothing in particular: enough for her states, clips,
// speeds and capsule.
class NunLife : public TestWorld {
protected:
    // The ProgressManager is made before the nun, so the day is in place when she is built. The
    // closing Step gives both a frame before a test touches them.
    void SetUp() override {
        progress = Make("progress")->AddComponent<ProgressManager>();
        nun = NunFigure::Build(scene(), {0, 0, 0}, 0);
        Step();
    }
    // The difficulty outlives the world, so without this a test that ends on 7, say, would change
    // the gait of the nun in the next one.
    ~NunLife() override { VariablesGlobales::difficultyMode = 1; }
    ProgressManager* progress = nullptr;
    ZombieBehaviour* nun = nullptr;
};

// Difficulty picks the gait and the gait picks the top speed: WALK 1.6, WALK_FAST 2.0, RUN 2.4.
// The mapping does not rise evenly, since 3 shares the fast walk with 1, while 2, 4 and 7 run.
// Burning overrides it: at difficulty 0 a chase walks at 1.6, yet a burning nun runs at 2.4.
TEST_F(NunLife, TheChaseWalksRunsOrHurriesByDifficulty) {
    struct Case {
        int difficulty;
        bool burning;
        A animation;
        const char* clip;
        float speed;
    } cases[] = {
        {0, false, A::WALK, "walk", 1.6f},      {1, false, A::WALK_FAST, "walk_fast", 2.0f},
        {2, false, A::RUN, "run", 2.4f},        {3, false, A::WALK_FAST, "walk_fast", 2.0f},
        {4, false, A::RUN, "run", 2.4f},        {7, false, A::RUN, "run", 2.4f},
        {0, true, A::RUN, "run", 2.4f},         {1, true, A::RUN, "run", 2.4f},
    };
    for (const Case& c : cases) {
        VariablesGlobales::difficultyMode = c.difficulty;
        // Idle with no animation is a neutral start, so a row cannot pass on the gait of the row
        // before it.
        nun->state = S::IDLE;
        nun->animState = A::NONE;
        if (c.burning) {
            // The burning rows set state and animation by hand, so they check the clip and the
            // speed; the choice of running when she catches fire is covered by
            // BurningSheRunsUnlessSheCrawls.
            nun->state = S::BURNING;
            nun->SetAnimation(A::RUN, "", true);
        } else {
            nun->ChangeState(S::FOLLOWING_PLAYER, "test");
        }
        nun->UpdateSpeed();
        Step();
        EXPECT_EQ(nun->animState, c.animation) << c.difficulty << " " << c.burning;
        EXPECT_TRUE(nun->anim->IsPlaying(c.clip)) << c.difficulty << " " << c.burning;
        EXPECT_FLOAT_EQ(nun->maxSpeed, c.speed) << c.difficulty << " " << c.burning;
    }
}

// UpdateSpeed weighs state, animation, sight and distance together. A heard noise raises a walk to
// 4.0 only when she does not see the player and he is far: 12 away gives 4.0, 9 away stays at 1.6,
// and 12 away but seen is 1.6 again. A cinematic walk holds 1.6 even with the RUN animation, which
// gives 2.4 in a chase.
TEST_F(NunLife, SpeedsFollowTheAnimationAndAFarNoiseHurriesHer) {
    struct Case {
        S state;
        A animation;
        bool seesPlayer;
        float playerAway;
        float speed;
    } cases[] = {
        {S::RANDOM_WAY, A::WALK, false, 3, 1.6f},
        {S::FOLLOWING_LAST_HEARD_POSITION, A::WALK, false, 12, 4.0f},
        {S::FOLLOWING_LAST_HEARD_POSITION, A::WALK, true, 12, 1.6f},
        {S::FOLLOWING_LAST_HEARD_POSITION, A::WALK, false, 9, 1.6f},
        {S::FOLLOWING_PLAYER, A::CRAWL, false, 3, 1.0f},
        {S::FOLLOWING_PLAYER, A::CLIMBING, false, 3, 1.0f},
        {S::CINEMATIC_POSITION, A::RUN, false, 3, 1.6f},
        {S::IDLE, A::LOOKING, false, 3, 0.7f},  // looking around leaves the speed as it was
    };
    for (const Case& c : cases) {
        // No other row expects 0.7, so finding it afterwards proves that UpdateSpeed left the
        // field alone. No frame runs between these writes and the call, so the distance and sight
        // given here are the ones it reads.
        nun->maxSpeed = 0.7f;
        nun->state = c.state;
        nun->animState = c.animation;
        nun->canSeePlayer = c.seesPlayer;
        nun->distanceToPlayer = c.playerAway;
        nun->UpdateSpeed();
        EXPECT_FLOAT_EQ(nun->maxSpeed, c.speed) << static_cast<int>(c.state) << " " << static_cast<int>(c.animation);
    }
}

// Praying needs three things at once: difficulty 0 or 3, day 1 and no DOG cosmetic. Difficulty 0
// on day 2 starts idle, and so does difficulty 1 on day 1. DOG wins even on the first gentle day:
// she starts idle and crawling, with the capsule cut from 1.6 to 0.4.
TEST_F(NunLife, ANewDayStartsHerPrayingOnlyOnTheFirstGentleDay) {
    struct Case {
        int difficulty;
        int day;
        SpecialBehaviour cosmetic;
        S start;
        bool crawls;
    } cases[] = {
        {0, 1, SpecialBehaviour::NONE, S::START, false}, {3, 1, SpecialBehaviour::NONE, S::START, false},
        {0, 2, SpecialBehaviour::NONE, S::IDLE, false},  {1, 1, SpecialBehaviour::NONE, S::IDLE, false},
        {2, 1, SpecialBehaviour::NONE, S::IDLE, false},  {4, 1, SpecialBehaviour::NONE, S::IDLE, false},
        {0, 1, SpecialBehaviour::DOG, S::IDLE, true},    {2, 3, SpecialBehaviour::DOG, S::IDLE, true},
    };
    for (const Case& c : cases) {
        VariablesGlobales::difficultyMode = c.difficulty;
        progress->day = c.day;
        nun->specialBehaviour = c.cosmetic;
        // Standing her up first makes the second DOG row lie down anew instead of inheriting the
        // crawl of the first.
        nun->UpdateStandUp(true, true);
        nun->ResetNun();
        EXPECT_EQ(nun->state, c.start) << c.difficulty << " day " << c.day;
        EXPECT_EQ(nun->animState == A::CRAWL, c.crawls) << c.difficulty << " day " << c.day;
        EXPECT_FLOAT_EQ(nun->gameObject()->GetComponent<CharacterController>()->height, c.crawls ? 0.4f : 1.6f);
        EXPECT_TRUE(nun->IsRoutineRunning("DoingIA"));
        if (c.start == S::START) EXPECT_TRUE(nun->anim->IsPlaying("start_room"));
    }
}

// The two checks bracket the limit at 29.5 s and 30.5 s, in steps of 0.05 s, leaving half a second
// on either side for rounding of the summed steps.
TEST_F(NunLife, TheStartPrayerEndsAfterThirtySeconds) {
    VariablesGlobales::difficultyMode = 0;
    nun->ResetNun();
    ASSERT_EQ(nun->state, S::START);
    Advance(29.5f, 0.05f);
    EXPECT_EQ(nun->state, S::START);
    Advance(1.0f, 0.05f);
    EXPECT_EQ(nun->state, S::IDLE);
}

// Level marks lie on the floor: she kneels with her feet on the prayer's mark, facing its way.
TEST_F(NunLife, TheStartPrayerPutsHerFeetOnItsMark) {
    VariablesGlobales::difficultyMode = 0;
    GameObject* mark = Make("pray here");
    mark->transform().SetPosition({2, 0, 3});
    mark->transform().SetEulerAngles({0, 90, 0});
    nun->startPrayPosition = mark;
    nun->ResetNun();
    ASSERT_EQ(nun->state, S::START);
    // Her feet are compared, not her transform, because the transform does not sit at floor level;
    // placing the transform on the mark would sink her into the ground.
    EXPECT_NEAR((nun->Feet() - Vector3(2, 0, 3)).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(nun->transform().eulerAngles().y, 90.0f, 0.1f);
}

TEST_F(NunLife, TheBalloonEndingsHeadLookOnHerFigureIsSwitchedByHer) {
    auto* look = nun->nunModel->GetComponent<HeadLookBalloon>();
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->enabled());
    nun->EnableHeadLook();
    EXPECT_TRUE(look->enabled());
    nun->DisableHeadLook();
    EXPECT_FALSE(look->enabled());
}

// The guard looks at the state she is in, not the one asked for, and refuses before ChangeState
// has touched anything else. The loop writes the field directly, because ChangeState itself could
// not take her from ATTACK to DEAD here.
TEST_F(NunLife, WhileSheAttacksOrLiesDeadNoStateChangeTakes) {
    for (S frozen : {S::ATTACK, S::DEAD}) {
        nun->state = frozen;
        nun->openingDoor = true;
        nun->ChangeState(S::IDLE, "test");
        EXPECT_EQ(nun->state, frozen);
        EXPECT_TRUE(nun->openingDoor);  // not even the door she is opening is given up
    }
}

// The request is dropped, not queued for later: the list stays empty and needChange stays false,
// so nothing starts moving her once the state ends.
TEST_F(NunLife, AMoveRequestWhileFrozenAttackingOrDizzyIsIgnored) {
    for (S s : {S::NONE, S::ATTACK, S::ON_DIZZY}) {
        nun->state = s;
        nun->moveRequests.clear();
        nun->TryToSetTargetPosition({3, 0, 3}, S::FOLLOWING_PLAYER);
        EXPECT_TRUE(nun->moveRequests.empty()) << static_cast<int>(s);
        EXPECT_FALSE(nun->needChange);
        EXPECT_EQ(nun->state, s);
    }
}

TEST_F(NunLife, FrozenSheKeepsHerStateForLaterAndStops) {
    // ResetNun starts the DoingIA routine, so finding it stopped after BlockNun means that the
    // freeze ended it.
    nun->ResetNun();
    nun->ChangeState(S::LOOKING_AROUND, "test");
    nun->BlockNun();
    EXPECT_EQ(nun->state, S::NONE);
    EXPECT_EQ(nun->beforePlayerDiedState, S::LOOKING_AROUND);
    EXPECT_FALSE(nun->IsRoutineRunning("DoingIA"));
    EXPECT_FALSE(nun->canMove);
    // Her armed timers find the state gone.
    Advance(5.0f, 0.05f);
    EXPECT_EQ(nun->state, S::NONE);
}

// Going down lowers her root by half of the lost capsule height, (1.6 - 0.4) / 2 = 0.6, which
// keeps the bottom of the capsule on the floor. The model is raised inside the root from -0.812 to
// -0.25 to make up for most of that. A second sinking would push her through the floor, hence the
// repeated call.
TEST_F(NunLife, ACrawlIsLeftOnlyByForceAndItsCapsuleSinksOnce) {
    const float standingY = nun->transform().position().y;
    nun->ForceStartCrawl();
    EXPECT_EQ(nun->animState, A::CRAWL);
    EXPECT_NEAR(nun->transform().position().y, standingY - 0.6f, 1e-4f);
    EXPECT_NEAR(nun->nunModel->transform().localPosition.y, -0.25f, 1e-4f);
    nun->ForceStartCrawl();  // already lying: she does not sink further
    EXPECT_NEAR(nun->transform().position().y, standingY - 0.6f, 1e-4f);
    nun->state = S::IDLE;
    // A chase normally picks a gait from the difficulty, but while she lies down the crawl has to
    // survive the change of state.
    nun->ChangeState(S::FOLLOWING_PLAYER, "test");
    EXPECT_EQ(nun->animState, A::CRAWL);
    // Nothing above her: the crawl check stands her up into the chase.
    Advance(1.6f, 0.05f);
    // Which gait she gets up into depends on the difficulty, so the test asks only that the crawl
    // is over.
    EXPECT_NE(nun->animState, A::CRAWL);
    EXPECT_TRUE(nun->standup);
    EXPECT_NEAR(nun->nunModel->transform().localPosition.y, -0.812f, 1e-4f);
}

// Catching fire in a low passage she crawls on; in the open she runs.
TEST_F(NunLife, BurningSheRunsUnlessSheCrawls) {
    // Crawling comes first, so the second round also shows that UpdateStandUp clears the crawl;
    // otherwise she would crawl on where a run is expected.
    for (bool crawling : {true, false}) {
        nun->state = S::IDLE;
        nun->animState = A::NONE;
        nun->UpdateStandUp(true, true);
        if (crawling) nun->ForceStartCrawl();
        else nun->SetAnimation(A::WALK);
        nun->ChangeState(S::BURNING, "test");
        Step(30);
        EXPECT_EQ(nun->animState, crawling ? A::CRAWL : A::RUN) << crawling;
        EXPECT_TRUE(nun->anim->IsPlaying(crawling ? "crawl" : "run")) << crawling;
        // Timers still pending from this round must not fire during the next one and change her
        // state there.
        nun->CancelInvoke();
    }
}

// Her clip of the cemetery game over sounds the grave opening at the grave.
TEST_F(NunLife, TheCemeteryGameOverClipSoundsTheGrave) {
    // The sound group is looked up by name, so the library has to be loaded before the clip can be
    // heard.
    runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
    auto* cinematics = Make("cut-scenes")->AddComponent<CinematicsManager>();
    GameObject* grave = Make("grave");
    grave->transform().SetPosition({3, 0, 4});
    cinematics->tumbaCemeteryForGameOver = grave;
    Step();
    nun->anim->Play("cemetery_gameover");
    bool sounded = false;
    // The group counts as playing only while it sounds, so it is polled after every step and the
    // loop stops at the first hit. After 360 steps without one the test fails.
    for (int i = 0; i < 6 * 60 && !sounded; ++i) {
        Step();
        sounded = runtime().sound().IsSoundGroupPlaying("woodPlankDoorOpen");
    }
    EXPECT_TRUE(sounded);
}

}  // namespace

#include "level/PushBehaviour.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Rigidbody.h"

namespace {

// A shove needs the Pushable tag, a body that is not kinematic and a low speed: 0.25 m/s still
// gets one, 0.5 m/s does not. That keeps her from adding to the push of a box already under way.
TEST_F(NunLife, SheShovesOnlyALooseBodyAtRest) {
    struct Case {
        const char* what;
        const char* tag;
        bool kinematic;
        float speed;  // m/s the body already moves at
        bool pushed;
    } cases[] = {
        {"a box at rest", "Pushable", false, 0.0f, true},
        {"a box sliding slowly", "Pushable", false, 0.25f, true},
        {"a box already on its way", "Pushable", false, 0.5f, false},
        {"a kinematic box", "Pushable", true, 0.0f, false},
        {"something to touch", "Touchable", false, 0.0f, false},
    };
    for (const Case& c : cases) {
        GameObject* box = Make(c.what);
        box->tag = c.tag;
        box->transform().SetPosition({0, 0.5f, 1.0f});
        auto* collider = box->AddComponent<BoxCollider>();
        auto* body = box->AddComponent<Rigidbody>();
        body->isKinematic = c.kinematic;
        body->useGravity = false;
        auto* push = box->AddComponent<PushBehaviour>();
        Step();
        // The velocity is written after the step, so the simulation cannot alter it before the hit
        // is judged.
        body->velocity = Vector3(c.speed, 0, 0);
        // The hit is filled in by hand, so the outcome rests on the box alone and not on how she
        // walked into it.
        ControllerColliderHit hit;
        hit.collider = collider;
        hit.rigidbody = body;
        hit.gameObject = box;
        hit.point = {0, 0.5f, 0.5f};
        nun->OnControllerColliderHit(hit);
        EXPECT_EQ(push->contacts, c.pushed ? 1 : 0) << c.what;
        // The next box is made at the same spot, so this one has to leave the world first.
        box->SetActive(false);
    }
}

}  // namespace
