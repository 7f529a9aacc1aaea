// The explosion service and the explosives: who a blast reaches and in which order, who dies, what catches
// fire, chains of dynamite, pots and their detectors, the boxes and their buy buttons, the doll item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ChickenBehaviour.h"
#include "ai/ChildBehaviour.h"
#include "ai/ChildsManager.h"
#include "ai/NoiseBehaviour.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/PinatasController.h"
#include "level/DynamiteBoxBehaviour.h"
#include "level/DynamiteTakeable.h"
#include "level/ExplosiveDollTakeable.h"
#include "level/FireBehaviourCloth.h"
#include "level/FireBehaviourTakeable.h"
#include "level/FireWorld.h"
#include "level/OllaDetectorTrigger.h"
#include "level/OllaTakeable.h"
#include "level/OllasBoxBehaviour.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/CameraMoveAnimation.h"
#include "player/PlayerRagDollBehaviour.h"
#include "progress/DataSyncController.h"
#include "progress/VirtualCurrency.h"

namespace {

// Blasts land 0.2 s after the call, so a test that checks who was reached has to advance the clock
// past that; the effect, and the death of a stick's holder, come at once.
class Explosions : public FireWorld {
protected:
    // The explosions whose effect is in the scene.
    static int Effects() {
        int n = 0;
        for (GameObject* g : GameObject::LoadedObjects(false)) n += g->name == "explosion" && !g->IsDestroying();
        return n;
    }
    // A blast point `distance` metres from the child's body, level with it, to the north-east.
    Vector3 ExplosionNearChild(float distance) {
        // (0.6, 0, 0.8) has length 1, so the factor is the exact distance on the ground. The blast
        // centre lies kBlastRaise above the point given to CreateExplosion; taking that off here
        // puts the centre level with the child.
        return child->transform().position() + Vector3(0.6f, 0, 0.8f) * distance - Vector3::up() * EffectReferences::kBlastRaise;
    }
    DynamiteTakeable* Stick(const Vector3& at) {
        GameObject* g = root->Instantiate("dynamite", at + Vector3::up() * 0.125f);
        Step();
        return g ? g->GetComponent<DynamiteTakeable>() : nullptr;
    }
};

TEST_F(Explosions, TheEffectAndSoundComeAtOnceTheBlastAfterAFifthOfASecondAndTheEffectGoesAfterFour) {
    auto* sheet = Burnable<FireBehaviourCloth>("sheet", {1.7f, 0, 0});
    effects->CreateExplosion({0, 0.05f, 0});
    EXPECT_EQ(Effects(), 1);
    Step();
    EXPECT_TRUE(Playing("explosion"));
    // Times count from the explosion, leaving aside the single step: not yet burning at 0.15 s,
    // burning at 0.25 s, effect still there at 3.85 s and gone at 4.05 s.
    Advance(0.15f);
    EXPECT_FALSE(sheet->startedBurn);
    Advance(0.1f);
    EXPECT_TRUE(sheet->startedBurn);
    Advance(3.6f);
    EXPECT_EQ(Effects(), 1);
    Advance(0.2f);
    EXPECT_EQ(Effects(), 0);
}

// Doubles for what comes with later work: each writes down what the blast had reached before it.
std::vector<std::string>* gOrder = nullptr;
// Called by the doubles in the middle of a blast, so each entry records who was hit up to that
// moment. It must be set before the blast, because calling an empty std::function throws.
std::function<std::string()> gReached;
struct Pinatas : PinatasController {
    void CheckExplosion(const Vector3&) override { gOrder->push_back("pinatas after " + gReached()); }
};
struct Chicken : ChickenBehaviour {
    void TryExplodeChicken(const Vector3&) override { gOrder->push_back("chicken after " + gReached()); }
};
// Unlike the two doubles above, this one passes on to the real method, so startedBurn is still set
// and can be checked.
struct Sheet : FireBehaviourCloth {
    void StartBurnByExplosion() override {
        gOrder->push_back("objects after " + gReached());
        FireBehaviourCloth::StartBurnByExplosion();
    }
};

TEST_F(Explosions, TheBlastReachesNunsPinatasChildrenChickenPlayerAndObjectsInThatOrder) {
    std::vector<std::string> order;
    gOrder = &order;
    const Vector3 p = ExplosionNearChild(1.0f);
    // The centre from which the distances below are measured: the nun at 1.2 m and the kid at 1.5
    // m are hit, those at 2.4 and 2.5 m are not.
    const Vector3 blast = p + Vector3::up() * EffectReferences::kBlastRaise;
    auto* nun = Make("nun")->AddComponent<ZombieBehaviour>();
    nun->SetSimulatedPosition(blast + Vector3(-1.2f, 0, 0));
    auto* farNun = Make("far nun")->AddComponent<ZombieBehaviour>();
    farNun->SetSimulatedPosition(blast + Vector3(-2.5f, 0, 0));
    Make("pinatas")->AddComponent<Pinatas>();
    auto* kids = Make("children")->AddComponent<ChildsManager>();
    auto* kid = Make("kid")->AddComponent<ChildBehaviour>();
    kid->transform().SetPosition(blast + Vector3(0, 0, -1.5f));
    auto* blue = Make("blue child")->AddComponent<ChildBehaviour>();
    blue->transform().SetPosition(blast + Vector3(0, 0, -2.4f));
    kids->childs = {Ref<ChildBehaviour>(kid)};
    kids->blueChild = blue;
    Make("chicken")->AddComponent<Chicken>();
    // Subtracting blast.y puts the sheet at height 0; the extra 0.25 is half its depth, which
    // leaves its near face 1.6 m from the blast along z.
    auto* sheet = Burnable<Sheet>("sheet", blast + Vector3(0.6f, -blast.y, -1.6f) - Vector3(0, 0, 0.25f));
    Step();
    gReached = [&] {
        std::string r;
        if (nun->state == ZombieBehaviour::NunState::DEAD) r += "nun ";
        if (kid->dead()) r += "child ";
        if (child->blocked) r += "player ";
        return r;
    };
    ASSERT_NE(nun->state, ZombieBehaviour::NunState::DEAD);

    effects->CreateExplosion(p);
    Advance(0.3f);
    // Each entry pins two neighbours: child first appears between pinatas and chicken, player
    // between chicken and objects, so a swap of neighbours changes the log.
    const std::vector<std::string> expected = {"pinatas after nun ", "chicken after nun child ",
                                               "objects after nun child player "};
    EXPECT_EQ(order, expected);
    EXPECT_NE(farNun->state, ZombieBehaviour::NunState::DEAD) << "2.5 m off";
    EXPECT_FALSE(blue->dead()) << "2.4 m off";
    EXPECT_TRUE(sheet->startedBurn);
    // gOrder points to a local and gReached refers to locals, so both are cleared before these go
    // out of scope.
    gOrder = nullptr;
    gReached = nullptr;
}

TEST_F(Explosions, ThePlayerDiesOnlyCloseToTheBlastAndInTheOpen) {
    struct Case {
        const char* what;
        float distance;
        bool hidden;
        bool dies;
    };
    // 1.4 and 1.6 m bracket the lethal distance; the hidden case is well inside it, so hiding
    // alone saves the player.
    const Case cases[] = {
        {"1.4 m off", 1.4f, false, true},
        {"1.6 m off", 1.6f, false, false},
        {"hidden, 1 m off", 1.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A death leaves blocked set, which would make the next case look fatal.
        child->blocked = false;
        child->isHidden = c.hidden;
        effects->CreateExplosion(ExplosionNearChild(c.distance));
        Advance(0.3f);
        EXPECT_EQ(child->blocked, c.dies);
        child->isHidden = false;
    }
    PlayerRagDollBehaviour* death = CameraMoveAnimation::instance->playerRagDoll.get();
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(death->lastDeath, PlayerRagDollBehaviour::DieType::FIRE);
    EXPECT_FALSE(SimpleSmoothMouseLook::instance->canLook);
}

TEST_F(Explosions, WhatTheBlastDoesToTheObjectsAroundIt) {
    enum Result { UNTOUCHED, BURNT_OUT, SET_ALIGHT };
    struct Case {
        const char* what;
        float gap;  // m from the blast point to the object's nearest face
        bool metallic;
        bool behindTheWall;
        Result result;
    };
    // The limit for burning out lies between 1.4 and 1.6 m for ordinary things and beyond 1.8 m
    // for metallic ones. An ordinary thing past its limit catches fire instead, up to a reach
    // between 1.6 and 2.2 m.
    const Case cases[] = {
        {"1.4 m off: burnt out at once", 1.4f, false, false, BURNT_OUT},
        {"1.6 m off: set alight", 1.6f, false, false, SET_ALIGHT},
        {"metallic, 1.8 m off: burnt out at once", 1.8f, true, false, BURNT_OUT},
        {"2.2 m off: out of reach", 2.2f, false, false, UNTOUCHED},
        {"behind a wall, 0.7 m off", 0.7f, false, true, UNTOUCHED},
    };
    float x = -9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 3.5f;
        // The wall runs along x at z 6 (5.9 to 6.1), from x -3 to 3.
        const Vector3 p = c.behindTheWall ? Vector3(0, 0.05f, 5.6f) : Vector3(x, 0.05f, 0);
        // Centre of the object: the blast point plus the gap plus 0.25, half its depth. Behind the
        // wall that is 5.6 + 0.7 + 0.25 = 6.55, so its near face at 6.3 is past the wall's far
        // side at 6.1.
        const Vector3 at = c.behindTheWall ? Vector3(0, 0, 5.6f + c.gap + 0.25f) : Vector3(x + c.gap + 0.25f, 0, 0);
        auto* thing = Burnable<FireBehaviourCloth>(c.what, at);
        thing->metallicBehaviour = c.metallic;
        effects->CreateExplosion(p);
        // At 0.25 s the blast has landed but a thing set alight has no flame yet; at 0.45 s it has
        // one. A thing burnt out shows no flame at either time and gets the burnt material
        // instead.
        Advance(0.25f);
        EXPECT_EQ(thing->startedBurn, c.result != UNTOUCHED);
        EXPECT_EQ(thing->burnt, c.result == BURNT_OUT);
        EXPECT_FALSE(HasFlame(thing));
        Advance(0.2f);
        EXPECT_EQ(HasFlame(thing), c.result == SET_ALIGHT) << "flames 0.2 s after the blast";
        if (c.result == BURNT_OUT) EXPECT_EQ(RendererOf(thing)->material(), settings->burntMaterial);
    }
}

TEST_F(Explosions, AFallingPropInReachFalls) {
    GameObject* vase = Make("vase");
    vase->transform().SetPosition({1, 0.15f, 0});
    vase->AddComponent<BoxCollider>()->size = {0.2f, 0.3f, 0.2f};
    auto* body = vase->AddComponent<Rigidbody>();
    body->isKinematic = true;
    vase->AddComponent<NoiseBehaviour>();
    Step();
    effects->CreateExplosion({0, 0.05f, 0});
    Advance(0.25f);
    EXPECT_FALSE(body->isKinematic);
}

TEST_F(Explosions, TwoSticksSetEachOtherOffInFifthsOfASecond) {
    DynamiteTakeable* first = Stick({0, 0, -3});
    DynamiteTakeable* second = Stick({1.2f, 0, -3});
    // 1.9 m from the second stick's blast and 3.1 m from the first's.
    auto* sheet = Burnable<FireBehaviourCloth>("sheet", {3.35f, 0, -3});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A Ref reads as false once its object is destroyed, so it can be tested after the stick is
    // gone, which the raw pointer cannot.
    Ref<DynamiteTakeable> secondRef(second);
    first->Explode();
    Step();
    EXPECT_EQ(Effects(), 1);
    Advance(0.15f);
    EXPECT_TRUE(secondRef);
    // The first blast lands at 0.2 s and starts the second explosion, whose own blast lands at
    // about 0.4 s. At 0.25 s there are two effects and the sheet is unburnt; at 0.45 s it burns.
    Advance(0.1f);
    EXPECT_FALSE(secondRef) << "set off at once by the first blast";
    EXPECT_EQ(Effects(), 2);
    EXPECT_FALSE(sheet->startedBurn);
    Advance(0.2f);
    EXPECT_TRUE(sheet->startedBurn) << "reached by the second blast, 0.2 s after it";
}

TEST_F(Explosions, AStickOnFireGoesOffHalfASecondLaterUnlessItIsPutOut) {
    DynamiteTakeable* lit = Stick({0, 0, -3});
    DynamiteTakeable* saved = Stick({6, 0, -3});
    Ref<DynamiteTakeable> litRef(lit), savedRef(saved);
    lit->fire->StartBurn();
    saved->fire->StartBurn();
    EXPECT_FALSE(lit->interactuable);
    Advance(0.3f);
    // Put out at 0.3 s, inside the half second. At 0.55 s the other stick has gone off, and the
    // extra second shows that this one's countdown was cancelled, not merely delayed.
    saved->fire->Restore();
    Advance(0.25f);
    EXPECT_FALSE(litRef);
    EXPECT_EQ(Effects(), 1);
    Advance(1.0f);
    EXPECT_TRUE(savedRef);
    EXPECT_EQ(Effects(), 1);
}

TEST_F(Explosions, TheHolderOfAStickThatGoesOffDiesEvenHidden) {
    DynamiteTakeable* stick = Stick({-8, 0, -7.5f});
    stick->Touched(true, false, nullptr);
    Step();
    ASSERT_EQ(child->objectOnHand.get(), stick);
    child->isHidden = true;
    // The holder dies inside this call, before a blast can land. Hiding shields the player from a
    // blast but not from a stick in his own hand.
    stick->Explode();
    EXPECT_TRUE(child->blocked);
    EXPECT_FALSE(child->Holds());
}

TEST_F(Explosions, APotsDetectorArmsItOnceForWhatCounts) {
    struct Case {
        const char* what;
        const char* tag;
        bool body;
        float speed;
        bool nunDead;
        bool arms;
    };
    const Case cases[] = {
        {"an item thrown at 2 m/s", "Takeable", true, 2.0f, false, true},
        {"an item thrown at 0.5 m/s", "Takeable", true, 0.5f, false, false},
        {"an item without a body", "Takeable", false, 0, false, true},
        {"the nun", "Nun", false, 0, false, true},
        {"the nun, dead", "Nun", false, 0, true, false},
        {"a child", "Child", false, 0, false, true},
        {"the rat", "Rat", false, 0, false, true},
        {"the van", "Car", false, 0, false, true},
        {"anything else", "Untagged", false, 0, false, false},
    };
    // The colliding things carry a tag but no ZombieBehaviour, so whether the nun is dead has to
    // come from this one, standing away from the detector.
    auto* nun = Make("nun")->AddComponent<ZombieBehaviour>();
    nun->SetSimulatedPosition({10, 0, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* pot = Make("pot");
        auto* olla = pot->AddComponent<OllaTakeable>();
        auto* detector = Make("detector")->AddComponent<OllaDetectorTrigger>();
        detector->olla = olla;
        nun->state = c.nunDead ? ZombieBehaviour::NunState::DEAD : ZombieBehaviour::NunState::RANDOM_WAY;
        GameObject* thing = Make("thing");
        thing->tag = c.tag;
        auto* col = thing->AddComponent<SphereCollider>();
        if (c.body) {
            auto* rb = thing->AddComponent<Rigidbody>();
            rb->useGravity = false;
            rb->velocity = {c.speed, 0, 0};
        }
        detector->OnTriggerEnter(col);
        EXPECT_EQ(detector->used(), c.arms);
        // Arming means a pending Explode on the pot. Cancelling it and touching again shows that a
        // used detector starts no new one.
        EXPECT_EQ(olla->IsInvoking("Explode"), c.arms);
        // A detector fires once.
        olla->CancelInvoke("Explode");
        detector->OnTriggerEnter(col);
        EXPECT_FALSE(olla->IsInvoking("Explode"));
        Object::Destroy(pot);
        Object::Destroy(detector->gameObject());
        Object::Destroy(thing);
        Step();
    }
}

TEST_F(Explosions, APotCaughtByFireGoesOffAtOnce) {
    GameObject* pot = Make("pot");
    pot->transform().SetPosition({0, 0.2f, -3});
    pot->AddComponent<BoxCollider>()->size = {0.3f, 0.4f, 0.3f};
    auto* olla = pot->AddComponent<OllaTakeable>();
    auto* fire = pot->AddComponent<FireBehaviourTakeable>();
    Step();
    fire->StartBurn();
    // The effect exists as soon as StartBurn returns; the pot itself is gone after the next step,
    // so olla must not be used from there on.
    EXPECT_EQ(Effects(), 1);
    Step();
    EXPECT_EQ(GameObject::Find("pot"), nullptr);
    (void)olla;
}

TEST_F(Explosions, TheFirstThreeSticksAreFreeAndTheRestAreBoughtThroughTheButton) {
    GameObject* g = Make("dynamite box");
    g->transform().SetPosition({-8, 0.4f, -7.2f});
    auto* box = g->AddComponent<DynamiteBoxBehaviour>();
    box->id = 9870;
    box->dynamite_template = "dynamite";
    auto* wallet = Make("wallet")->AddComponent<VirtualCurrency>();
    Make("sync")->AddComponent<DataSyncController>();
    Step();
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(box->canTakeForFree);
        box->Touched(true, false, nullptr);
        // From the second pass on, the hand already holds a stick from the pass before, so the
        // delay can be checked on the first pass alone.
        EXPECT_FALSE(child->Holds() && child->objectOnHand->gameObject()->name == "dynamite" &&
                     i == 1) << "the stick comes to the hand 0.02 s later";
        Advance(0.05f);
        ASSERT_TRUE(child->Holds());
        EXPECT_NE(dynamic_cast<DynamiteTakeable*>(child->objectOnHand.get()), nullptr);
        EXPECT_EQ(box->spawnAmount, i);
    }
    EXPECT_FALSE(box->canTakeForFree);

    // The buy button: nothing without the coins, a stick for 10 with them.
    GameUIController::SetShown(ui->adForDynamiteButton, true);
    ui->OnClickBuyDynamite();
    Advance(0.05f);
    EXPECT_EQ(box->spawnAmount, 3);
    // 25 coins less 10 leave 15. Buying counts in spawnAmount but does not make the box free
    // again, and it hides the button.
    ASSERT_TRUE(wallet->OnGetCurrency(25));
    ui->OnClickBuyDynamite();
    Advance(0.05f);
    EXPECT_EQ(box->spawnAmount, 4);
    EXPECT_EQ(wallet->coins(), 15);
    EXPECT_FALSE(ui->adForDynamiteButton->activeSelf());
    EXPECT_FALSE(box->canTakeForFree);
}

TEST_F(Explosions, ThePotsBoxIsThereOnlyWhenBought) {
    GameObject* g = Make("pots box");
    g->AddComponent<OllasBoxBehaviour>()->id = 9871;
    // The box switches its own object off when it starts, since nothing has been bought here.
    Step();
    EXPECT_FALSE(g->activeSelf());
}

TEST_F(Explosions, AChargedDollCaughtByFireExplodesOnceAndStaysUncharged) {
    GameObject* g = Make("doll");
    g->transform().SetPosition({0, 0.2f, -3});
    g->AddComponent<BoxCollider>()->size = {0.2f, 0.4f, 0.2f};
    g->AddComponent<LevelShape>();
    auto* doll = g->AddComponent<ExplosiveDollTakeable>();
    GameObject* charge = Make("charge");
    doll->ammunitionGraphics = charge;
    auto* fire = g->AddComponent<FireBehaviourTakeable>();
    fire->meshObjects = {Ref<GameObject>(g)};
    Step();
    doll->ChargeAmmnunitionByChilds();
    EXPECT_TRUE(charge->activeSelf());
    // Fire sets the charge off within this call and spends it, so the blast that lands on the doll
    // 0.2 s later finds nothing to explode.
    fire->StartBurn();
    EXPECT_EQ(Effects(), 1);
    EXPECT_FALSE(doll->hasAmmunition);
    EXPECT_FALSE(charge->activeSelf());
    Advance(2.0f);  // its own blast and flames reach it again
    EXPECT_EQ(Effects(), 1);
    EXPECT_NE(GameObject::Find("doll"), nullptr);
}

}  // namespace
