/*
 * Checks how the child's body, view and hands act on the things around them: pushes on contact,
 * jumps, ladders, footsteps, labels, held items, hiding and the doll. A test builds its props with
 * helpers such as Make, Box and ElementAhead, acts through direct calls or simulated keys, then
 * reads public fields, shown objects, sounds or the log. Many effects appear only after a frame or
 * a physics step, so the Step, StepPhysics and Advance calls between an action and its check
 * matter. DeveloperMode::enabled is static, so the tests that turn it on turn it off again at the
 * end.
 */
#include <gtest/gtest.h>

#include "ai/NunsManager.h"
#include "foundation/DeveloperMode.h"
#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/PushBehaviour.h"
#include "level/TrampolineBehaviour.h"
#include "platform/core/Time.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/BabyController.h"
#include "player/JumpAction.h"
#include "player/LadderBehaviour.h"
#include "player/PlayerWorld.h"
#include "player/TakeableObject.h"
#include "player/TouchableLinkedBehaviour.h"

namespace {

class InteractionDetailsTest : public PlayerWorld {
protected:
    void SetUp() override { OnFloor(); }
};

// A touch counter.
struct Counter : TouchableElement {
    int touches = 0, seen = 0;
    bool lastByPlayer = false, lastTrap = false;
    // Overwrites the flags at each call, so they describe the latest touch alone, while touches
    // keeps the total. The third argument is ignored.
    void Touched(bool byPlayer, bool trap, ZombieBehaviour*) override {
        ++touches;
        lastByPlayer = byPlayer;
        lastTrap = trap;
    }
    void OnJustSee() override { ++seen; }
};

// Calls the contact handler directly on a fresh body for each row, then runs one physics step and
// works back from the speed gained to the force applied.
TEST_F(InteractionDetailsTest, ContactsPushLooseBodiesByTagAndSpeed) {
    // The rows stand on both sides of the limits. An untagged body at rest gets 30 N but one
    // moving at 0.5 gets none, and a Takeable is pushed when the child's speed is 3.5 but not at
    // 3. Only the Pushable at rest also counts as a contact for PushBehaviour.
    struct Case {
        const char* tag;
        bool kinematic;
        float bodySpeed;      // the touched body's speed
        float childSpeed;     // lastVelocity of the child
        float force;          // expected push along the child's forward, newtons
        bool pushContact;
    } cases[] = {
        {"Untagged", false, 0, 0, 30, false}, {"Untagged", false, 0.5f, 0, 0, false},
        {"Untagged", true, 0, 0, 0, false},   {"Touchable", false, 0, 5, 0, false},
        {"Takeable", false, 0, 3, 0, false},  {"Takeable", false, 0, 3.5f, 30, false},
        {"Pushable", false, 0, 0, 45, true},  {"Pushable", false, 0.35f, 0, 0, false},
        {"Nun", false, 0.05f, 0, 800, false}, {"Nun", false, 0.2f, 0, 0, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        GameObject* g = Make("thing " + std::to_string(n++));
        g->tag = c.tag;
        g->transform().SetPosition({0, 3, 10});
        auto* col = g->AddComponent<BoxCollider>();
        auto* rb = g->AddComponent<Rigidbody>();
        rb->isKinematic = c.kinematic;
        // Without gravity the body stays at its height, so nothing but the push changes its speed.
        rb->useGravity = false;
        rb->mass = 1;
        auto* push = g->AddComponent<PushBehaviour>();
        Step();
        // The starting speed lies along y and the push is read along z, so the row's own speed
        // never enters the measured gain. Both speeds are written after the Step, so the handler
        // sees the row's values and not ones left by a frame.
        rb->velocity = Vector3(0, c.bodySpeed, 0);
        child->lastVelocity = c.childSpeed;
        ControllerColliderHit hit;
        hit.collider = col;
        hit.point = g->transform().position();
        child->OnControllerColliderHit(hit);
        StepPhysics(1);
        // A force of F newtons over one 0.02 s step on 1 kg adds F x 0.02 m/s.
        float gained = rb->velocity.z;
        // With this step 30 N shows as 0.6 m/s, 45 N as 0.9 and 800 N as 16, so the tolerance of
        // 0.05 still tells the cases apart.
        EXPECT_NEAR(gained, c.force * kStep, 0.05f) << c.tag << " " << c.bodySpeed << " " << c.childSpeed;
        EXPECT_EQ(push->contacts > 0, c.pushContact) << c.tag;
        // The body must be gone before the next row puts another at the same place; the Step gives
        // the removal a frame to happen.
        Destroy(g);
        Step();
    }
}

// GetNearestPoint is expected to return the end farther from the child, whatever its name says,
// and GetCurrentPoint the nearer. In the last row both ends are 2 m away, one ahead and one
// behind, and both calls must give p2.
TEST_F(InteractionDetailsTest, JumpEndsAreTheFartherAndTheNearerWithATieToP2) {
    auto* jump = Make("jump")->AddComponent<JumpAction>();
    jump->p1 = Make("p1");
    jump->p2 = Make("p2");
    Vector3 me = child->transform().position();
    struct Case {
        Vector3 p1, p2;
        const char* farther;
        const char* nearer;
    } cases[] = {
        {{0, 0, 1}, {0, 0, 3}, "p2", "p1"},
        {{0, 0, 4}, {0, 0, 2}, "p1", "p2"},
        {{0, 0, 2}, {0, 0, -2}, "p2", "p2"},
    };
    for (const Case& c : cases) {
        jump->p1->transform().SetPosition(me + c.p1);
        jump->p2->transform().SetPosition(me + c.p2);
        EXPECT_EQ(jump->GetNearestPoint()->name, c.farther);
        EXPECT_EQ(jump->GetCurrentPoint()->name, c.nearer);
    }
}

TEST_F(InteractionDetailsTest, JumpCarriesTheStandingChildToTheFartherEnd) {
    auto* nun = Make("nun")->AddComponent<ZombieBehaviour>();
    // Starts as true so that the check after the accepted touch can see the jump clear it.
    nun->cantAttack = true;
    auto* jump = Make("jump")->AddComponent<JumpAction>();
    jump->p1 = Make("near");
    jump->p2 = Make("far");
    Vector3 me = child->transform().position();
    jump->p1->transform().SetPosition(me + Vector3(0, 0, 1));
    // The far end begins half a metre above the body, so the later height check passes only if
    // fixHeightToPlayer has moved it down.
    jump->p2->transform().SetPosition(me + Vector3(0, 0.5f, 3));
    jump->fixHeightToPlayer = true;
    Step();
    child->standup = false;
    jump->Touched(true, false, nullptr);
    // The jump is seen to start a frame after the touch, so the refusal of a crawling child is
    // checked only after a Step; without it the check could pass too early.
    Step();
    EXPECT_FALSE(child->jumpActionEnabled);  // crawling: nothing
    child->standup = true;
    jump->Touched(true, false, nullptr);
    EXPECT_FALSE(nun->cantAttack);
    Step();
    EXPECT_TRUE(child->jumpActionEnabled);
    Advance(0.2f);
    EXPECT_NEAR(jump->p2->transform().position().y, me.y, 0.05f);  // both ends at the body's height
    Advance(0.2f);  // past the approach to the take-off point
    // The controller shrinks to 0.3 for the flight and must be back at 1.35 once the jump is over,
    // or the child would stay with the small body.
    EXPECT_NEAR(child->controller->height, 0.3f, 1e-5f);
    EXPECT_TRUE(Playing("jump_up"));
    Advance(1.0f);
    EXPECT_FALSE(child->jumpActionEnabled);
    EXPECT_NEAR(child->controller->height, 1.35f, 1e-5f);
    EXPECT_NEAR(child->transform().position().z, me.z + 3, 0.1f);
}

TEST_F(InteractionDetailsTest, LadderFlagFollowsTheVolumeExceptForABlockedChild) {
    // The volume is 1 m deep and centred 2 m ahead, so it begins 1.5 m in front of the child and
    // has to be walked into.
    BoxCollider* volume = Box("ladder", child->transform().position() + Vector3(0, 0, 2), {1, 3, 1}, 0, true);
    volume->gameObject()->AddComponent<LadderBehaviour>();
    Hold(KeyCode::W, 35);
    EXPECT_TRUE(movement->onLadder);
    child->blocked = true;
    // Three metres back takes the child out of the volume. Because blocked is already set, leaving
    // must not clear the flag; BlockPlayer does that.
    child->controller->Teleport(child->transform().position() + Vector3(0, 0, -3));
    StepPhysics(3);
    EXPECT_TRUE(movement->onLadder);  // kept until BlockPlayer
    child->BlockPlayer();
    EXPECT_FALSE(movement->onLadder);
}

TEST_F(InteractionDetailsTest, FootstepsByPostureAndCeiling) {
    Hold(KeyCode::W, 40);
    EXPECT_TRUE(Playing("player_step"));
    ui->OnClickStandUp();
    // An assertion that stops the test, since the crawl sound means nothing if the child is still
    // standing.
    ASSERT_FALSE(child->standup);
    Vector3 at = child->transform().position();
    // The underside is at 0.7 m, and the slab runs from 2 m behind the child to 6 m ahead, so it
    // stays overhead for the whole crawl. It is added only after he is down.
    Box("low ceiling", {at.x, 0.8f, at.z + 2}, {4, 0.2f, 8}, LevelLayers::kCeiling);
    // Clears the step sound of the first walk, which could otherwise still be playing and fail the
    // last check.
    runtime().sound().StopAllSounds();
    Hold(KeyCode::W, 60);
    EXPECT_TRUE(Playing("player_crawl"));
    EXPECT_FALSE(Playing("player_step"));
}

TEST_F(InteractionDetailsTest, HandRaySeesTheHandElementEveryHalfSecond) {
    auto* hand = ElementAhead<Counter>("Touchable", 4.0f, "hand");
    hand->id = 10000;
    // Looks at 0.5 s and 1.0 s fit into 1.05 s, and a third is allowed because the first may come
    // right at the start.
    Advance(1.05f);
    EXPECT_GE(hand->seen, 2);
    EXPECT_LE(hand->seen, 3);
}

TEST_F(InteractionDetailsTest, TrampolineLandingNeedsTheFeetOnItAndNoBoots) {
    GameObject* trampoline = Make("trampoline");
    auto* bounce = trampoline->AddComponent<TrampolineBehaviour>();
    BoxCollider* mat = Box("mat", {0, -0.05f, 0}, {2, 0.1f, 2});
    mat->gameObject()->tag = "trampolin";
    // The tagged collider sits on a child object and the behaviour on its parent, so the landing
    // has to be passed up the hierarchy.
    mat->transform().SetParent(&trampoline->transform(), true);
    // The mat's top is at height 0, so feet at 0.03 count as standing on it and feet at 0.3 do
    // not. DoUpdate is called directly, with no physics step to move the feet in between.
    child->feetPosition->transform().SetPosition({0, 0.03f, 0});
    child->DoUpdate();
    EXPECT_TRUE(child->onTrampoline);
    EXPECT_FLOAT_EQ(bounce->calculatedDistance, 0.4f);  // one landing
    child->feetPosition->transform().SetPosition({0, 0.3f, 0});
    child->DoUpdate();
    EXPECT_FALSE(child->onTrampoline);
    child->feetPosition->transform().SetPosition({0, 0.03f, 0});
    movement->usingBoots = true;
    child->DoUpdate();
    EXPECT_FALSE(child->onTrampoline);
    // The distance is still that of the first landing, which shows that the update with boots on
    // did not count as a second one.
    EXPECT_FLOAT_EQ(bounce->calculatedDistance, 0.4f);
}

// The stare shows the logo to every player; the free-flight button it uncovers is a developer's.
TEST_F(InteractionDetailsTest, StaringAtTheSecretOnDayOneForThreeSecondsOfFramesShowsIt) {
    Make("progress")->AddComponent<ProgressManager>();
    child->epicLogo = Make("logo");
    Box("secret", look->transform().position() + look->transform().forward() * 1.0f, {0.3f, 0.3f, 0.3f})
        ->gameObject()->tag = "Epic";
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer setting on" : "developer setting off");
        DeveloperMode::enabled = developer;
        // Both objects are hidden again for each round, so the second cannot pass on what the
        // first uncovered.
        child->epicLogo->SetActive(false);
        GameUIController::SetShown(ui->secretButton, false);
        Step();
        // The stare grows by the frame time at each tick, not by the tick period.
        Advance(3.0f, 1.0f / 60.0f);
        // Three seconds gathered at 1/60 s a tick need 180 ticks, which have not all come after 3
        // s of play but have after 13 s.
        EXPECT_FALSE(child->epicLogo->activeSelf());
        Advance(10.0f, 1.0f / 60.0f);
        EXPECT_TRUE(child->epicLogo->activeSelf());
        EXPECT_EQ(Shown(&GameUIController::secretButton), developer);
    }
    DeveloperMode::enabled = false;
}

TEST_F(InteractionDetailsTest, LabelsShowTheTermsOrThePlayersName) {
    GameObject* name = Make("name");
    auto* nameTxt = name->AddComponent<Text>();
    auto* actionTxt = Make("action")->AddComponent<Text>();
    child->touchingItemNameTxt = nameTxt;
    child->actionNameTxt = actionTxt;
    auto* e = ElementAhead<Counter>("Touchable");
    // The placeholder appears twice to show that each occurrence is replaced, not just the first.
    e->actionName = "Hello {0}, {0}!";
    e->specialLocalization = true;
    VariablesGlobales::ownName = true;
    VariablesGlobales::playerOwnName = "Ana";
    Step();
    child->DoUpdate();
    EXPECT_EQ(nameTxt->text, "Hello Ana, Ana!");
    e->specialLocalization = false;
    e->labelName = "";
    child->DoUpdate();
    // An empty label hides the whole name object, so the next label has to switch it on again as
    // well as set its text.
    EXPECT_FALSE(name->activeSelf());
    e->labelName = "book";
    child->DoUpdate();
    EXPECT_TRUE(name->activeSelf());
}

TEST_F(InteractionDetailsTest, LinkedElementPassesTheTouchOn) {
    auto* target = Make("door")->AddComponent<Counter>();
    auto* link = Make("handle")->AddComponent<TouchableLinkedBehaviour>();
    link->linkedTouchable = target;
    // The trap flag is sent as true because Counter starts it as false, so only a value really
    // passed on can satisfy the check.
    link->Touched(false, true, nullptr);
    EXPECT_EQ(target->touches, 1);
    EXPECT_FALSE(target->lastByPlayer);
    EXPECT_TRUE(target->lastTrap);
}

TEST_F(InteractionDetailsTest, HeldItemFollowsTheViewWithItsOffsets) {
    GameObject* g = Make("cup");
    g->AddComponent<BoxCollider>();
    auto* item = g->AddComponent<TakeableObject>();
    item->takenHeightOffset = 0.1f;
    Step();
    item->Touched(true, false, nullptr);
    // The view turns after the item is taken, so the item has to keep following rather than stay
    // where it was picked up.
    Face(90, 20);
    StepPhysics(2);
    Vector3 anchor = look->itemPosition->transform().position();
    // The height offset is added along the world's up axis even though the view is pitched by 20
    // degrees.
    EXPECT_NEAR(Vector3::Distance(item->transform().position(), anchor + Vector3(0, 0.1f, 0)), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(item->transform().forward(), look->transform().forward()), 0, 1e-3f);
    item->addRotation = true;
    item->rotationOffset = Vector3(0, 45, 0);
    StepPhysics(1);
    EXPECT_NEAR(item->transform().localEulerAngles().y, 45, 0.1f);
}

TEST_F(InteractionDetailsTest, DollOnlyTakesOverFromAHiddenChildAndCountsAPlay) {
    GameObject* d = Make("doll");
    d->AddComponent<CharacterController>();
    auto* doll = d->AddComponent<BabyController>();
    d->SetActive(false);
    rig.players->doll = doll;
    // The stored count may already be above zero, so the test compares against the value read
    // here. One more at the end also shows that the refused start was not counted.
    int plays = PlayerPrefs::GetInt("plays");
    rig.players->StartBaby();
    EXPECT_FALSE(rig.players->isBaby);
    EXPECT_FALSE(d->activeSelf());
    child->IsHidden();
    rig.players->StartBaby();
    EXPECT_TRUE(rig.players->isBaby);
    EXPECT_TRUE(child->blocked);
    EXPECT_EQ(rig.players->GetCurrentController(), doll);
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt("plays"), plays + 1);
    rig.players->WaitAndBackToChild();
    Advance(1.6f);
    EXPECT_FALSE(rig.players->isBaby);
    EXPECT_FALSE(child->blocked);
}

TEST_F(InteractionDetailsTest, HidingBreathesUntilLeft) {
    child->IsHidden();
    EXPECT_EQ(child->hiddenTimes, 1);
    Advance(0.3f);
    EXPECT_TRUE(Playing("breath"));
    child->LeaveHide();
    // The flag is cleared by hand after LeaveHide, so the following frames treat the child as out
    // of hiding.
    child->isHidden = false;
    EXPECT_FALSE(Playing("breath"));
    // Waits long enough to catch a breath scheduled before he left and played late.
    Advance(3);
    EXPECT_FALSE(Playing("breath"));
}

TEST_F(InteractionDetailsTest, TeleportKeyWorksOnlyWithTheDeveloperSetting) {
    // The platform's top is at 1 m and its near edge at z = 8, so a final z above 7 can only come
    // from the jump there.
    Box("far floor", {0, 0.9f, 10}, {4, 0.2f, 4}, LevelLayers::kFloor)->gameObject()->tag = "Floor";
    Face(0, 10);
    StepPhysics(2);
    Vector3 from = child->transform().position();
    // The key stays down through both halves, so the developer setting is the only thing that
    // differs between them.
    Keys().PressKey(KeyCode::T);
    StepPhysics(5);
    EXPECT_NEAR(Vector3::Distance(child->transform().position(), from), 0, 0.01f);
    DeveloperMode::enabled = true;
    StepPhysics(5);
    DeveloperMode::enabled = false;
    Keys().ReleaseKey(KeyCode::T);
    EXPECT_GT(child->transform().position().z, 7);
    EXPECT_TRUE(Logged("ir a:far floor"));
}

TEST_F(InteractionDetailsTest, ADogNunLosesTheLaddersWay) {
    auto* nun = Make("nun")->AddComponent<ZombieBehaviour>();
    nun->specialBehaviour = SpecialBehaviour::DOG;
    GameObject* link = Make("link");
    GameObject* ladder = Make("ladder");
    ladder->AddComponent<LadderBehaviour>()->nodelink = link;
    Step();
    EXPECT_FALSE(link->activeSelf());
}

}  // namespace
