/*
 * Follows a catch from the nun's attack to the next day. Her attack starts a clip, the clip's
 * event delivers the blow, the blow starts the death on the ragdoll rig, and after a delay that
 * depends on the cause the rig tells the interface, which resets the day or offers an extra life.
 * CatchWorld covers the attack with a rig that has no bones; DeathWorld adds bones, eyes, a leg
 * and the black panel, and covers what follows the blow. The moment of each check matters, because
 * the delay and the fade run one after the other.
 */
#include <gtest/gtest.h>

#include "ai/ChildBehaviour.h"
#include "ai/NunAnimation.h"
#include "ai/ZombieBehaviour.h"
#include "foundation/ProgressManager.h"
#include "platform/animation/Animation.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/ui/Image.h"
#include "player/CameraMoveAnimation.h"
#include "player/FastHide.h"
#include "player/PlayerController.h"
#include "player/PlayerRagDollBehaviour.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "screens/ExtraLifeWindowController.h"
#include "screens/GameUIController.h"
#include "support/PhysicsWorldFixture.h"

namespace {

using S = ZombieBehaviour::NunState;
constexpr int kPlayerLayer = 8;

// A walkable floor, the interface on day 1 of 3, the child standing 1 m in front of a nun whose model plays the
// nun's clips with their events, and the child's ragdoll kept by the camera holder.
class CatchWorld : public PhysicsWorldFixture {
protected:
    CatchWorld() {
        Floor();
        // A chase asked for instead of a catch tests its path on the walkable floor.
        NavMeshGeometry walkable;
        walkable.AddBox({0, -0.5f, 0}, {40, 1, 40});
        EXPECT_TRUE(NavigationSystem::Instance()->BuildMesh(walkable));
        progress = Make("progress")->AddComponent<ProgressManager>();
        ui = Make("ui")->AddComponent<GameUIController>();
        auto* players = Make("players")->AddComponent<PlayersManager>();
        // The box is 1.8 tall and centred at 0.9, so the child stands on the floor at y = 0.
        BoxCollider* body = Box("child", {0, 0.9f, 1}, {0.6f, 1.8f, 0.6f}, kPlayerLayer);
        body->gameObject()->tag = "Player";
        child = body->gameObject()->AddComponent<PlayerController>();
        GameObject* eyes = Make("eyes");
        eyes->transform().SetParent(&body->transform());
        eyes->transform().SetPosition({0, 1.6f, 1});
        child->eyesTrans = eyes;
        // The nun is not handed the child directly in this fixture; the players manager holds the
        // reference to it.
        players->child = child;
        look = Make("camera")->AddComponent<SimpleSmoothMouseLook>();
        rig = Make("rig")->AddComponent<PlayerRagDollBehaviour>();
        Make("holder")->AddComponent<CameraMoveAnimation>()->playerRagDoll = rig;

        nun = Make("nun")->AddComponent<ZombieBehaviour>();
        GameObject* model = Make("model");
        model->transform().SetParent(&nun->transform());
        nun->nunModel = model;
        nun->anim = model->AddComponent<Animation>();
        EXPECT_TRUE(nun->anim->AddClips("nun"));
        // Sits on the same object as the Animation and points back to the nun, which links the
        // events of the model's clips to her blow.
        model->AddComponent<NunAnimation>()->nun = nun;
        // The tests begin in the middle of a chase; the step after it lets the components start
        // before a test asks for anything.
        nun->state = S::FOLLOWING_PLAYER;
        Step();
    }
    // Read from the clip itself, so the waits in the tests still fit if the clip's length changes.
    float AttackLength() const { return nun->anim->GetClip("attack")->length; }

    ProgressManager* progress = nullptr;
    GameUIController* ui = nullptr;
    PlayerController* child = nullptr;
    SimpleSmoothMouseLook* look = nullptr;
    PlayerRagDollBehaviour* rig = nullptr;
    ZombieBehaviour* nun = nullptr;
};

TEST_F(CatchWorld, TheAttackClipsBlowEndsTheChildsDayOnce) {
    nun->AttackPlayer();
    EXPECT_EQ(nun->state, S::ATTACK);
    // The child counts as dead and is blocked as soon as she strikes, while the rig's death waits
    // for the blow.
    EXPECT_TRUE(child->dead);
    EXPECT_TRUE(child->blocked);
    EXPECT_EQ(rig->deaths, 0);  // the blow is the clip's event, not the start of the attack
    nun->AttackPlayer();        // asked again while she strikes: nothing new
    Advance(AttackLength());
    EXPECT_EQ(rig->deaths, 1);
    EXPECT_EQ(rig->lastDeath, PlayerRagDollBehaviour::DieType::NUN);
    EXPECT_EQ(ui->resets, 0);
    // The delay for this cause is 4 s, so the wait is 5 s: long enough for the one reset, and for
    // a second one to show up if the repeated attack had counted.
    Advance(PlayerRagDollBehaviour::DelayOf(PlayerRagDollBehaviour::DieType::NUN) + 1.0f);
    EXPECT_EQ(rig->deaths, 1);
    EXPECT_EQ(ui->resets, 1);
    EXPECT_EQ(progress->day, 2);
    EXPECT_EQ(nun->animState, ZombieBehaviour::ZombieAnimation::IDLE);
}

TEST_F(CatchWorld, TheCrawlingAttackKillsThroughItsOwnClip) {
    // The animation state picks the clip. From a crawl she plays crawl_attack and afterwards
    // returns to the crawling idle, not the standing one.
    nun->animState = ZombieBehaviour::ZombieAnimation::CRAWL;
    nun->AttackPlayer();
    EXPECT_TRUE(nun->anim->IsPlaying("crawl_attack"));
    Advance(nun->anim->GetClip("crawl_attack")->length + 0.1f);
    EXPECT_EQ(rig->deaths, 1);
    EXPECT_EQ(nun->animState, ZombieBehaviour::ZombieAnimation::IDLE_CRAWL);
}

TEST_F(CatchWorld, SheChasesInsteadWhenSheMayNotAttackAndLeavesABlockedPlayerAlone) {
    struct Case {
        const char* name;
        bool blocked, cantAttack, climbing;
        S after;
        bool chases;
    } cases[] = {
        {"blocked", true, false, false, S::FOLLOWING_PLAYER, false},
        {"cantAttack", false, true, false, S::FOLLOWING_PLAYER, true},
        {"on a ladder", false, false, true, S::FOLLOWING_PLAYER, true},
        {"free", false, false, false, S::ATTACK, false},
    };
    // The free case has to stay last: it really attacks and leaves the child dead, and nothing in
    // the loop revives it for another round.
    for (const Case& c : cases) {
        nun->state = S::FOLLOWING_PLAYER;
        // Emptied so that a chase found below can come from this call alone and not from an
        // earlier case.
        nun->moveRequests.clear();
        child->blocked = c.blocked;
        nun->cantAttack = c.cantAttack;
        nun->onLadder = c.climbing;
        nun->AttackPlayer();
        EXPECT_EQ(nun->state, c.after) << c.name;
        EXPECT_EQ(!nun->moveRequests.empty() && nun->moveRequests.back().state == S::FOLLOWING_PLAYER, c.chases)
            << c.name;
        // Of these cases just the blocked one reaches this check: she neither attacks nor chases,
        // and the child must be unharmed.
        if (!c.chases && c.after != S::ATTACK) EXPECT_FALSE(child->dead) << c.name;
    }
}

TEST_F(CatchWorld, CaughtInAQuickHideTheChildIsPulledOutToTheDiscoveryPoint) {
    auto* hide = Make("spot")->AddComponent<FastHide>();
    GameObject* discover = Make("discover");
    discover->transform().SetPosition({3, 0, 3});
    hide->nunPositionDiscover = discover;
    hide->isHiddenHere = true;
    child->currentHide = hide;
    child->isHidden = true;
    nun->AttackPlayer();
    // Checked without advancing time: being pulled out happens within the call that starts the
    // attack, before any blow.
    EXPECT_EQ(child->transform().position(), Vector3(3, 0, 3));
    EXPECT_FALSE(hide->isHiddenHere);
    EXPECT_FALSE(child->currentHide);
}

// A laundry child walking to its basket is caught: it turns to face her, her blow drops it as a ragdoll, and it
// walks and works no more.
TEST_F(CatchWorld, ABlowOnAChildThrowsThatChildAndLeavesThePlayerAlive) {
    GameObject* basket = Make("basket");
    basket->transform().SetPosition({6, 0, 0});
    GameObject* kid = Make("kid");
    kid->transform().SetPosition({1, 0, 0});
    // The kid faces +x, towards its basket and away from the nun at the origin. The later check
    // for a direction of (-1, 0, 0) therefore needs a real half turn.
    kid->transform().SetEulerAngles({0, 90, 0});
    GameObject* bone = Make("kid bone");
    bone->transform().SetParent(&kid->transform());
    auto* rb = bone->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    auto* victim = kid->AddComponent<ChildBehaviour>();
    victim->ragDollElements.push_back({rb, {}, {}});
    victim->task = ChildBehaviour::ChildTask::ELEVATOR;
    victim->elevatorPosition = basket;
    Advance(0.5f);
    // Stops here unless the kid is walking; without that, the checks that its routine and movement
    // have ended would prove nothing.
    ASSERT_EQ(victim->state, ChildBehaviour::ChildState::RUNNING);
    // AttackChild() takes no argument, so its victim has to be named in lastChild first.
    nun->lastChild = victim;
    nun->AttackChild();
    EXPECT_TRUE(victim->underAttack);
    EXPECT_LT(Vector3::Distance(victim->transform().forward(), Vector3(-1, 0, 0)), 0.01f);  // faces her
    Advance(AttackLength() + 0.1f);
    EXPECT_TRUE(nun->killChild);
    EXPECT_TRUE(victim->dead());
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_FALSE(victim->IsRoutineRunning("DoingIA"));
    EXPECT_FALSE(victim->canMove);
    // The player's rig records no death, so the same attack clip has delivered its blow to the kid
    // instead.
    EXPECT_EQ(rig->deaths, 0);
}

// ---- the child's death ---------------------------------------------------------------------------------

// The catch world plus a two-bone ragdoll rig with eyes and a leg.
class DeathWorld : public CatchWorld {
protected:
    DeathWorld() {
        GameObject* shown = Make("ragdoll");
        shown->transform().SetParent(&rig->transform());
        rig->ragdoll = shown;
        shown->SetActive(false);
        // The bones stand at local heights 1.0 and 1.4 and are kinematic, so they hold still until
        // a death releases them. The restore test repeats this formula, so both have to change
        // together.
        for (int i = 0; i < 2; ++i) {
            GameObject* bone = Make("bone" + std::to_string(i));
            bone->transform().SetParent(&shown->transform());
            bone->transform().localPosition = Vector3(0, 1.0f + 0.4f * static_cast<float>(i), 0);
            BoxCollider* box = bone->AddComponent<BoxCollider>();
            box->size = {0.3f, 0.3f, 0.3f};
            Rigidbody* rb = bone->AddComponent<Rigidbody>();
            rb->isKinematic = true;
            rig->ragdollJoints.push_back({rb, {}, {}});
        }
        GameObject* eyes = Make("rigEyes");
        eyes->transform().SetParent(&shown->transform());
        eyes->transform().localPosition = Vector3(0, 1.5f, 0);
        rig->eyes = eyes;
        leg = Make("leg");
        leg->transform().SetParent(&shown->transform());
        rig->legs.push_back(leg);
        // The camera starts at the point where the child's eyes are; the rig is expected to move
        // to this position when the child dies.
        look->transform().SetPosition({0, 1.6f, 1});
        // Has to follow the placing of the bones: their elements were added with empty poses, and
        // the restore test expects the poses set above to come back.
        rig->GetInfo();  // the scene's rig has its bones before it starts
        // The new day's black, whose half-second fade ends in the new day's reset.
        GameObject* black = Make("newDayPanel");
        black->AddComponent<Image>();
        ui->newDayPanel = black;
        Step();
    }
    // Blocks the child before reporting the death, the condition the nun's attack also leaves it
    // in. Tests of the rig alone call OnDie directly.
    void Die(PlayerRagDollBehaviour::DieType type) {
        child->BlockPlayer();
        rig->OnDie(type);
    }
    GameObject* leg = nullptr;
};

TEST_F(DeathWorld, ADeathIsHandledOnceWhateverCallsItAgain) {
    Die(PlayerRagDollBehaviour::DieType::FIRE);
    rig->OnDie(PlayerRagDollBehaviour::DieType::NUN);  // at once
    // Fire hands over after 3 s and the fade takes another 0.5 s, so 3.2 s falls between the two.
    // The next call thus meets a death that has been handed over but whose day has not yet
    // changed.
    Advance(3.2f);
    rig->OnDie(PlayerRagDollBehaviour::DieType::CAR);  // after the hand-over, before the new day
    Advance(5.0f);
    EXPECT_EQ(rig->deaths, 1);
    EXPECT_EQ(ui->resets, 1);
    EXPECT_EQ(progress->day, 2);
    // The new day has cleared the handled death, so this one counts: 3 s of delay and 0.5 s of
    // fade fit into the 5 s that follow.
    Die(PlayerRagDollBehaviour::DieType::TUBE);  // the next day's death counts again
    Advance(5.0f);
    EXPECT_EQ(ui->resets, 2);
    EXPECT_EQ(progress->day, 3);
}

TEST_F(DeathWorld, TheInterfaceHearsOfEachCauseAfterItsDelay) {
    using D = PlayerRagDollBehaviour::DieType;
    struct Case {
        D type;
        float delay;
    } cases[] = {{D::CAR, 4}, {D::TUBE, 3}, {D::NUN, 4}, {D::FIRE, 3}, {D::HEIGHT, 0}, {D::EXPLOSION, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerRagDollBehaviour::DelayOf(c.type), c.delay);
        const int before = ui->resets;
        rig->OnDie(c.type);
        // A cause without delay has no earlier moment to look at, so that check is skipped for it.
        if (c.delay > 0) {
            Advance(c.delay - 0.1f);
            EXPECT_EQ(ui->resets, before) << static_cast<int>(c.type);
        }
        // Moves from 0.1 s before the delay ends to 0.1 s after it, which pins each reset to that
        // window.
        Advance(0.2f);
        EXPECT_EQ(ui->resets, before + 1) << static_cast<int>(c.type);
        // Makes the rig ready for the next cause; while a death is still being handled, another
        // OnDie would be ignored.
        rig->RestoreRagDoll();
    }
    // A value outside the listed causes gets no delay at all.
    EXPECT_EQ(PlayerRagDollBehaviour::DelayOf(static_cast<D>(9)), 0.0f);
}

TEST_F(DeathWorld, TheLastDayOffersTheExtraLifeInsteadOfANewDay) {
    auto* offer = Make("extraLife")->AddComponent<ExtraLifeWindowController>();
    offer->window = Make("extraLifeWindow");
    offer->window->SetActive(false);
    // Makes today the last day, the condition under which the interface offers the extra life
    // instead of moving on.
    progress->day = ui->totalDaysAvailable;
    Die(PlayerRagDollBehaviour::DieType::FIRE);
    Advance(3.5f);
    EXPECT_TRUE(offer->window->activeSelf());
    // The day stays and the game is not yet over, since the offer is still open.
    EXPECT_EQ(progress->day, ui->totalDaysAvailable);
    EXPECT_FALSE(ui->gameOver);
}

TEST_F(DeathWorld, TheRagdollFallsWithTheCameraOnItsEyesAndIsRestoredAtTheNewDay) {
    Die(PlayerRagDollBehaviour::DieType::FIRE);
    EXPECT_TRUE(rig->ragdoll->activeSelf());
    EXPECT_TRUE(rig->inUse);
    // With the camera parented to the rig's eyes, the view falls with the body.
    EXPECT_EQ(look->transform().parent(), &rig->eyes->transform());
    EXPECT_EQ(rig->transform().position(), Vector3(0, 1.6f, 1));
    for (const RagDollElement& b : rig->ragdollJoints) EXPECT_FALSE(b.rb->isKinematic);
    Advance(3.2f);
    EXPECT_FALSE(rig->inUse);
    EXPECT_TRUE(rig->ragdoll->activeSelf());  // it lies where it fell until the new day
    // Copied before the new day moves the bone back. The upper bone began at 1.4, so it must have
    // dropped by more than 0.1.
    const Vector3 fallen = rig->ragdollJoints[1].rb->transform().localPosition;
    EXPECT_LT(fallen.y, 1.4f - 0.1f);
    // Brings the total to 3.7 s, just past the 3 s delay plus the 0.5 s fade.
    Advance(0.5f);  // the fade to the new day's black ends: the new day restores it
    EXPECT_FALSE(rig->ragdoll->activeSelf());
    EXPECT_EQ(rig->transform().position(), Vector3::zero());
    for (size_t i = 0; i < rig->ragdollJoints.size(); ++i) {
        const RagDollElement& b = rig->ragdollJoints[i];
        EXPECT_TRUE(b.rb->isKinematic);
        EXPECT_EQ(b.rb->transform().localPosition, Vector3(0, 1.0f + 0.4f * static_cast<float>(i), 0));
        EXPECT_EQ(b.rb->transform().localRotation, Quaternion::identity());
    }
}

TEST_F(DeathWorld, OnlyTheNunsBlowThrowsTheRagdollAndLegsShowOnlyForAStandingChild) {
    using D = PlayerRagDollBehaviour::DieType;
    struct Case {
        D type;
        bool standing;
        bool thrown;
    } cases[] = {{D::NUN, true, true}, {D::FIRE, false, false}, {D::CAR, true, false}};
    for (const Case& c : cases) {
        child->standup = c.standing;
        rig->OnDie(c.type);
        // A single physics step is enough for a throw to show as velocity, before the bones can
        // hit anything and confuse the result.
        StepPhysics();
        const Vector3 v = rig->ragdollJoints[0].rb->velocity;
        // Height is left out of the sum, because gravity gives every released bone a downward
        // speed; sideways speed is what tells a throw from a fall.
        EXPECT_EQ(std::abs(v.x) + std::abs(v.z) > 0.05f, c.thrown) << static_cast<int>(c.type);
        EXPECT_EQ(leg->activeSelf(), c.standing) << static_cast<int>(c.type);
        // Puts the bones back and lets physics take one step, so that speed left from this case
        // does not count in the next.
        rig->RestoreRagDoll();
        StepPhysics();
    }
}

}  // namespace
