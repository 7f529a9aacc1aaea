// The explosive doll driven out of a hiding place: it walks ahead, steered by the look, until it is set off,
// falls or is stopped by the countdown; control then goes back to the hidden child. In a small world with a
// raised floor to fall from, and in the school as the level places it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/ZombieBehaviour.h"
#include "level/DynamiteBoxBehaviour.h"
#include "level/ExplosiveDollTakeable.h"
#include "level/FireWorld.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/level/LevelRoot.h"
#include "platform/physics/CharacterController.h"
#include "player/BabyController.h"
#include "player/FastHide.h"
#include "player/HiddenTrigger.h"
#include "player/PlayerWorld.h"
#include "player/TakeableObject.h"
#include "progress/ShopManager.h"
#include "screens/MessagesManager.h"

namespace {

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The child hidden in a quick spot with the doll item in his hand, on a floor with a raised platform in front
// of the spot (x -2..2, z 2..10, `platform` m high) for the doll to fall from.
class DollWorld : public PlayerWorld {
protected:
    void Build(float platform) {
        OnFloor();
        if (platform > 0) Box("platform", {0, platform / 2, 6}, {4, platform, 8}, LevelLayers::kFloor);
        // The spot: the child lies at its place; the doll sets off on the platform, along the spot's view (+z).
        GameObject* s = Make("spot");
        s->transform().SetPosition({0, 0, 0});
        auto* box = s->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 1, 1};
        spot = s->AddComponent<FastHide>();
        GameObject* lying = Make("spot lying");
        lying->transform().SetPosition({0, platform + 0.3f, 3});
        GameObject* view = Make("spot view");
        view->transform().SetPosition({0, 0.3f, 0});
        spot->nunPositionDiscover = lying;
        spot->camPosition = view;

        item = Item<ExplosiveDollTakeable>("doll item", {3, 0.2f, 0});
        item->id = 1000;
        item->ChargeAmmnunitionByChilds();
        stick = Make("tied stick");
        stick->AddComponent<BoxCollider>();
        stick->AddComponent<Rigidbody>()->isKinematic = true;
        stick->transform().localScale = {0.03f, 0.12f, 0.03f};
        stick->SetActive(false);

        GameObject* d = Make("doll body");
        d->SetActive(false);
        auto* capsule = d->AddComponent<CharacterController>();
        capsule->radius = 0.12f;
        capsule->height = 0.45f;
        capsule->center = {0, 0.225f, 0};  // the body's place is at its feet
        capsule->stepOffset = 0.15f;
        d->AddComponent<PlayerMovement>();
        doll = d->AddComponent<BabyController>();
        doll->maxDollSpeed = 1.5f;
        doll->doll = item;
        doll->dynamite = stick;
        doll->doll_normal = Make("ordinary look");
        doll->doll_pro = Make("upgraded look");
        doll->doll_pro->SetActive(false);
        rig.players->doll = doll;
        ui->dollCountDown = 60;
        ui->dollSpeedCurve = AnimationCurve::Linear(0, 1, 1, 1);  // full speed all along

        item->Touched(true, false, nullptr);
        StepPhysics(2);
        ASSERT_TRUE(child->Holds());
        PutAt({0, 0, 0}, 0);
        spot->OnHide();
        StepPhysics(2);
        ASSERT_TRUE(child->isHidden);
    }

    // Presses the doll button, as the player does.
    void Drive() {
        ui->OnClickUseDoll();
        ASSERT_TRUE(rig.players->isBaby);
    }

    FastHide* spot = nullptr;
    ExplosiveDollTakeable* item = nullptr;
    GameObject* stick = nullptr;
    BabyController* doll = nullptr;
};

TEST_F(DollWorld, ADriveSetsOffAlongTheSpotsViewPitchedDownAndWalksAheadWithTheMusic) {
    Build(0.5f);
    Drive();
    EXPECT_TRUE(doll->gameObject()->activeSelf());
    EXPECT_FALSE(doll->blocked);
    EXPECT_FALSE(child->Holds()) << "the doll item left the hand";
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_NEAR(look->desiredX, 0.0f, 0.01f);
    EXPECT_NEAR(look->desiredY, 20.0f, 0.01f);
    EXPECT_TRUE(Playing("doll_music_countdown"));
    EXPECT_TRUE(Shown(&GameUIController::explodeButton));
    const Vector3 from = doll->transform().position();
    StepPhysics(50);  // 1 s at 1.5 m/s
    EXPECT_NEAR(doll->transform().position().z - from.z, 1.5f, 0.2f);
    EXPECT_LT(Flat(doll->transform().position(), {0, 0, from.z + 1.5f}), 0.2f);
    EXPECT_TRUE(child->isHidden) << "the child waits in the spot";
}

TEST_F(DollWorld, FromALockerItSetsOffAwayFromTheDoorsNunPoint) {
    OnFloor();
    GameObject* d = Make("locker door");
    auto* door = d->AddComponent<OpenCloseBehaviour>();
    GameObject* front = Make("in front");
    front->transform().SetPosition({0, 0, 1});
    front->transform().SetEulerAngles({0, 180, 0});  // the nun's point faces the locker (-z)
    door->openPositionForEnemie.push_back(front);
    auto* hide = Make("locker volume")->AddComponent<HiddenTrigger>();
    hide->door = door;
    GameObject* b = Make("doll body");
    b->SetActive(false);
    auto* capsule = b->AddComponent<CharacterController>();
    capsule->height = 0.45f;
    capsule->center = {0, 0.225f, 0};
    auto* body = b->AddComponent<BabyController>();
    rig.players->doll = body;
    child->isHidden = true;
    child->currentHide = hide;
    rig.players->StartBaby();
    ASSERT_TRUE(rig.players->isBaby);
    EXPECT_NEAR(body->transform().forward().z, 1.0f, 0.01f) << "away from the nun's point, out of the locker";
    EXPECT_LT(Flat(body->transform().position(), {0, 0, 1}), 0.01f);
}

TEST_F(DollWorld, SetOffItThrowsTheDollItemOutAndHandsControlBackToTheChildOneAndAHalfSecondsLater) {
    Build(0.5f);
    Drive();
    StepPhysics(50);
    const Vector3 at = doll->transform().position();
    ui->OnClickExplodeButton();
    EXPECT_FALSE(doll->gameObject()->activeSelf());
    EXPECT_TRUE(doll->blocked);
    EXPECT_FALSE(Shown(&GameUIController::explodeButton));
    EXPECT_FALSE(Playing("doll_music_countdown"));
    EXPECT_TRUE(item->gameObject()->activeSelf()) << "the doll item lies where the drive ended";
    EXPECT_LT(Flat(item->transform().position(), at), 0.05f);
    EXPECT_FALSE(item->rb->isKinematic);
    EXPECT_FALSE(item->hasAmmunition) << "used up: it must be charged again";
    EXPECT_TRUE(rig.players->isBaby);
    Advance(1.4f);
    EXPECT_TRUE(rig.players->isBaby);
    Advance(0.2f);
    EXPECT_FALSE(rig.players->isBaby);
    EXPECT_EQ(rig.players->GetCurrentController(), child);
    EXPECT_FALSE(child->blocked);
    EXPECT_TRUE(child->isHidden) << "back in his spot";
    EXPECT_LT(Flat(child->transform().position(), spot->nunPositionDiscover->transform().position()), 0.05f);
    EXPECT_FALSE(stick->activeSelf()) << "the tied stick went off with the doll";
}

// The doll breaks on a drop of more than 2 m between two grounded contacts, not on one of 2 m or less.
TEST_F(DollWorld, AFallOfMoreThanTwoMetresBreaksIt) {
    struct Case {
        float change;
        bool breaks;
    };
    for (const Case& c : {Case{1.5f, false}, Case{2.0f, false}, Case{2.01f, true}, Case{3.0f, true}}) {
        SCOPED_TRACE(c.change);
        EXPECT_EQ(BabyController::BreaksAt(c.change), c.breaks);
    }
}

TEST_F(DollWorld, OffAPlatformOfTwoAndAHalfMetresItBreaksAndTheChildTakesOver) {
    Build(2.5f);
    Drive();
    Advance(8.0f);  // 7 m of platform ahead at 1.5 m/s, then the drop
    EXPECT_FALSE(rig.players->isBaby) << "control is back with the child";
    EXPECT_EQ(MessagesManager::instance->shownTerm, "muneca_explosiva_broken");
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_LT(item->transform().position().y, 1.0f) << "the broken doll lies at the foot of the platform";
    EXPECT_TRUE(stick->activeSelf()) << "its tied stick falls out beside it";
    EXPECT_FALSE(item->hasAmmunition);
    EXPECT_FALSE(Shown(&GameUIController::explodeButton));
    EXPECT_FALSE(child->blocked);
}

TEST_F(DollWorld, OffAPlatformOfOneAndAHalfMetresItWalksOn) {
    Build(1.5f);
    Drive();
    Advance(8.0f);
    EXPECT_TRUE(rig.players->isBaby);
    EXPECT_TRUE(doll->gameObject()->activeSelf());
    EXPECT_LT(doll->transform().position().y, 1.0f) << "down on the floor";
}

// The doll item can be gone by the end of a drive (burnt away): the doll still breaks, its tied stick is
// pushed out from where the doll was, and the child takes over.
TEST_F(DollWorld, ABreakAfterTheDollItemIsGoneStillDropsTheStickAndHandsBack) {
    Build(2.5f);
    Drive();
    Object::Destroy(item->gameObject());
    StepPhysics(1);
    ASSERT_FALSE(doll->doll);
    Advance(8.0f);
    EXPECT_FALSE(rig.players->isBaby);
    EXPECT_EQ(MessagesManager::instance->shownTerm, "muneca_explosiva_broken");
    ASSERT_TRUE(stick->activeSelf());
    EXPECT_LT(stick->transform().position().y, 1.5f);
    Advance(2.5f);  // the table's collision is given back with nothing to give it to
    EXPECT_FALSE(child->blocked);
}

TEST_F(DollWorld, WhenTheCountDownEndsItStandsWithItsLastSpeedInSilenceAndCanStillBeSetOff) {
    Build(0.5f);
    ui->dollCountDown = 2;
    ui->dollSpeedCurve = AnimationCurve::Linear(0, 0, 1, 1);
    Drive();
    Advance(2.1f);
    EXPECT_FALSE(ui->IsRoutineRunning("DollCountDown"));
    EXPECT_NEAR(doll->dollSpeed, 1.5f, 0.05f) << "the last speed the curve gave";
    EXPECT_FALSE(Playing("doll_music_countdown"));
    const Vector3 stood = doll->transform().position();
    StepPhysics(50);
    EXPECT_LT(Flat(doll->transform().position(), stood), 0.01f) << "it no longer walks";
    EXPECT_TRUE(rig.players->isBaby) << "it does not go off by itself";
    EXPECT_TRUE(Shown(&GameUIController::explodeButton));
    ui->OnClickExplodeButton();
    Advance(1.6f);
    EXPECT_FALSE(rig.players->isBaby);
}

TEST_F(DollWorld, FireReachingItSetsItOffAsTheButtonWould) {
    Build(0.5f);
    Drive();
    StepPhysics(10);
    doll->OnTouchFire();
    EXPECT_FALSE(doll->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(&GameUIController::explodeButton));
    EXPECT_FALSE(ui->IsRoutineRunning("DollCountDown"));
    Advance(1.6f);
    EXPECT_FALSE(rig.players->isBaby);
}

// A new day ends a drive that is under way.
TEST_F(DollWorld, ANewDayPutsTheDollAway) {
    Build(0.5f);
    Drive();
    StepPhysics(10);
    rig.players->StartChild();
    EXPECT_FALSE(rig.players->isBaby);
    EXPECT_FALSE(doll->gameObject()->activeSelf());
    EXPECT_FALSE(Playing("doll_music_countdown"));
}

// The school's own doll body, driven out of the first corridor's locker until it is set off.
class DollInTheSchool : public PlayerWorld {};

TEST_F(DollInTheSchool, DrivenOutOfALockerItWalksIntoTheCorridorUntilSetOffAndTheChildTakesOverInTheLocker) {
    OnLevel("school");
    SendTheNunsOff();
    BabyController* doll = rig.players->GetBaby();
    ASSERT_NE(doll, nullptr) << "the level's doll body";
    EXPECT_FALSE(doll->gameObject()->activeSelf());
    ExplosiveDollTakeable* item = doll->doll.get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->id, 1000);
    item->gameObject()->SetActive(true);  // as the lift hands it out, charged
    StepPhysics(1);
    item->ChargeAmmnunitionByChilds();
    item->Touched(true, false, nullptr);
    StepPhysics(1);
    ASSERT_TRUE(child->Holds());

    GameObject* locker = level().gameObject()->transform().Find("locker corridor 1")->gameObject();
    auto* door = locker->transform().Find("door")->gameObject()->GetComponent<OpenCloseBehaviour>();
    door->Touched(true, false, nullptr);
    StepPhysics(45);
    PutAt(locker->transform().TransformPoint({0, 0, -0.02f}), locker->transform().eulerAngles().y);
    StepPhysics(10);
    door->Touched(true, false, nullptr);
    StepPhysics(45);
    ASSERT_TRUE(child->isHidden);

    ui->OnClickUseDoll();
    ASSERT_TRUE(rig.players->isBaby);
    const Vector3 out = locker->transform().Find("in front")->position();
    EXPECT_LT(Flat(doll->transform().position(), out), 0.05f) << "it sets off from the nun's point of the locker";
    Advance(4.0f);  // at the curve's 0.3 to 0.35 of its top speed, 1 m/s
    const Vector3 walked = doll->transform().position() - out;
    const Vector3 away = locker->transform().forward();
    EXPECT_GT(walked.x * away.x + walked.z * away.z, 1.0f) << "away from the locker, into the corridor";
    EXPECT_NEAR(doll->transform().position().y, out.y, 0.05f) << "on the corridor's floor";

    ui->OnClickExplodeButton();
    Advance(1.6f);
    EXPECT_FALSE(rig.players->isBaby);
    EXPECT_FALSE(child->blocked);
    EXPECT_TRUE(child->isHidden) << "still in the locker";
    EXPECT_TRUE(item->gameObject()->activeSelf()) << "the doll item lies in the corridor";
    EXPECT_GT(std::fabs(item->transform().position().z - locker->transform().position().z), 0.5f);
}

// The upgraded doll (shop item 202 owned) in the room with the level's explosives: a live stick falls
// behind it every 5 s and goes off with it; the ordinary doll drops none. Its explosion goes through the
// level's explosion service.
class UpgradedDoll : public FireWorld {
protected:
    void SetUp() override {
        FireWorld::SetUp();
        box = Make("dynamite box")->AddComponent<DynamiteBoxBehaviour>();
        box->dynamite_template = "dynamite";
        GameObject* d = Make("doll body");
        d->SetActive(false);
        auto* capsule = d->AddComponent<CharacterController>();
        capsule->radius = 0.12f;
        capsule->height = 0.45f;
        capsule->center = {0, 0.225f, 0};
        d->AddComponent<PlayerMovement>();
        doll = d->AddComponent<BabyController>();
        doll->maxDollSpeed = 0.5f;
        doll->doll_normal = Make("ordinary look");
        doll->doll_pro = Make("upgraded look");
        doll->doll_pro->SetActive(false);
        rig.players->doll = doll;
        GameObject* start = Make("start");
        start->transform().SetPosition({8, 0, -10});
        doll->playerStartPosition = start;
    }
    void Own(bool owned) {
        if (!ShopManager::instance) Make("shop")->AddComponent<ShopManager>();
        for (ShopItemData& r : ShopManager::instance->shopItems)
            if (r.id == BabyController::kUpgradeItem) r.state = owned ? ShopItemState::BOUGHT : ShopItemState::LOCKED;
    }
    void Drive() {
        doll->gameObject()->SetActive(true);
        rig.players->isBaby = true;
        doll->StartControlling();
    }
    DynamiteBoxBehaviour* box = nullptr;
    BabyController* doll = nullptr;
};

TEST_F(UpgradedDoll, ItDropsALiveStickEveryFiveSecondsAndTheyAllGoOffWithIt) {
    Own(true);
    Drive();
    EXPECT_TRUE(doll->doll_pro->activeSelf());
    EXPECT_FALSE(doll->doll_normal->activeSelf());
    Advance(4.9f);
    EXPECT_TRUE(doll->dynamites.empty());
    Advance(0.2f);
    ASSERT_EQ(doll->dynamites.size(), 1u);
    EXPECT_FALSE(doll->dynamites[0]->GetComponent<Rigidbody>()->isKinematic);
    Advance(5.0f);
    ASSERT_EQ(doll->dynamites.size(), 2u);
    std::vector<Ref<GameObject>> sticks = doll->dynamites;
    ui->OnClickExplodeButton();
    Advance(0.5f);
    for (const Ref<GameObject>& stick : sticks) EXPECT_FALSE(stick) << "every stick went off";
}

TEST_F(UpgradedDoll, TheOrdinaryDollDropsNone) {
    Own(false);
    Drive();
    Advance(11.0f);
    EXPECT_TRUE(doll->dynamites.empty());
    EXPECT_TRUE(doll->doll_normal->activeSelf());
}

// Set off near a lying stick, the doll's explosion is the level's: the stick goes off with it.
TEST_F(UpgradedDoll, ItsExplosionIsTheLevelsOwn) {
    Own(false);
    Drive();
    StepPhysics(5);
    GameObject* stick = root->Instantiate("dynamite", doll->transform().position() + Vector3(0.5f, 0, 0));
    ASSERT_NE(stick, nullptr);
    Ref<GameObject> kept = stick;
    StepPhysics(5);
    ui->OnClickExplodeButton();
    Advance(1.0f);
    EXPECT_FALSE(kept) << "the blast set the stick off";
}

}  // namespace
