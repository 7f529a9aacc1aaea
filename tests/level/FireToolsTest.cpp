// The extinguisher and the flame gun in the child's hand, worked by their own buttons: one spray a press,
// a press taken 1.5 s after the one before at the soonest; the flame gun only where it has been bought. Then
// the tools against the level's fire, and a lit torch in the hand.
#include <gtest/gtest.h>

#include "level/ExtintorParticlesBehaviour.h"
#include "level/ExtintorTakeable.h"
#include "level/FireBehaviourTorch.h"
#include "level/FireEmitter.h"
#include "level/FireWorld.h"
#include "level/FireGunTakeable.h"
#include "level/RiverBehaviour.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerWorld.h"
#include "player/TorchTakeable.h"
#include "progress/ShopManager.h"

namespace {

class FireTools : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        OnFloor();
    }
    // A spray that plays on demand only, with nothing else set.
    ParticleSystem* Spray(GameObject* on) {
        GameObject* g = Make(on->name + " spray");
        g->SetActive(false);
        g->transform().SetParent(&on->transform(), false);
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.loop = true;
        g->SetActive(true);
        return ps;
    }
    ExtintorTakeable* Extinguisher() {
        auto* e = Item<ExtintorTakeable>("extinguisher", {0.5f, 0.3f, 1.0f});
        e->id = ExtintorTakeable::kId;
        e->particles = Spray(e->gameObject());
        e->gatillo = Make("lever");
        e->tubo_on = Make("hose held");
        e->tubo_off = Make("hose lying");
        e->gatillo->transform().SetParent(&e->transform(), false);
        e->gatillo->transform().SetLocalEulerAngles({0, 75, 0});
        return e;
    }
    void Take(TakeableObject* item) {
        item->Touched(true, false, nullptr);
        StepPhysics(1);
        ASSERT_TRUE(child->Holds());
    }
};

TEST_F(FireTools, OneExtinguisherPressSpraysForASecondAndTheNextIsTakenOneAndAHalfSecondsAfterIt) {
    ExtintorTakeable* e = Extinguisher();
    Take(e);
    ui->OnClickUseExtintor();
    EXPECT_TRUE(e->particles->isEmitting());
    EXPECT_TRUE(Playing("start_extinguisher"));
    EXPECT_TRUE(Playing("use_extinguisher"));
    Advance(0.3f);
    EXPECT_NEAR(e->gatillo->transform().localEulerAngles().z, 25.0f, 0.5f) << "the lever is pressed";
    Advance(0.5f);
    ui->OnClickUseExtintor();  // 0.8 s after the first: cooling
    Advance(0.3f);             // 1.1 s
    EXPECT_FALSE(e->particles->isEmitting()) << "one spray of a second, the second press ignored";
    EXPECT_TRUE(Playing("stop_extinguisher"));
    Advance(0.3f);
    EXPECT_NEAR(e->gatillo->transform().localEulerAngles().z, 0.0f, 0.5f) << "the lever is let go";
    ui->OnClickUseExtintor();  // 1.4 s: still cooling
    EXPECT_FALSE(e->particles->isEmitting());
    Advance(0.15f);            // 1.55 s
    ui->OnClickUseExtintor();
    EXPECT_TRUE(e->particles->isEmitting()) << "taken 1.5 s after the first press";
}

TEST_F(FireTools, TheExtinguisherButtonAndHoseFollowTheItemInAndOutOfTheHand) {
    ExtintorTakeable* e = Extinguisher();
    e->tubo_on->SetActive(false);
    Take(e);
    EXPECT_TRUE(Shown(&GameUIController::useExtintorButton));
    EXPECT_TRUE(e->tubo_on->activeSelf());
    EXPECT_FALSE(e->tubo_off->activeSelf());
    e->OnEnterHide();
    EXPECT_FALSE(Shown(&GameUIController::useExtintorButton));
    EXPECT_TRUE(e->tubo_off->activeSelf());
    e->OnExitHide();
    EXPECT_TRUE(Shown(&GameUIController::useExtintorButton));
    ui->OnClickRelease();
    EXPECT_FALSE(child->Holds());
    EXPECT_FALSE(Shown(&GameUIController::useExtintorButton));
    EXPECT_FALSE(e->tubo_on->activeSelf());
    EXPECT_TRUE(e->tubo_off->activeSelf());
}

// The extinguisher's button works the extinguisher only: another item in the hand, or the extinguisher's
// component on an item of another id, is not sprayed.
TEST_F(FireTools, TheExtinguisherButtonDoesNothingWithoutTheExtinguisherInTheHand) {
    ExtintorTakeable* e = Extinguisher();
    ui->OnClickUseExtintor();  // lying on the floor
    EXPECT_FALSE(e->particles->isEmitting());
    auto* other = Item<TakeableObject>("book", {-0.5f, 0.3f, 1.0f});
    other->id = ExtintorTakeable::kId + 1;
    Take(other);
    ui->OnClickUseExtintor();
    EXPECT_FALSE(e->particles->isEmitting());
    EXPECT_TRUE(e->canUse);
    e->id = 3331;
    Take(e);
    ui->OnClickUseExtintor();
    EXPECT_FALSE(e->particles->isEmitting());
}

class FireGun : public FireTools {
protected:
    FireGunTakeable* Gun() {
        GameObject* g = Make("flame gun");
        g->SetActive(false);
        g->tag = "Takeable";
        g->transform().SetPosition({0.5f, 0.3f, 1.0f});
        g->transform().localScale = {0.2f, 0.2f, 0.4f};
        g->AddComponent<BoxCollider>();
        g->AddComponent<Rigidbody>();
        auto* gun = g->AddComponent<FireGunTakeable>();
        g->SetActive(true);
        gun->particles = Spray(g);
        return gun;
    }
    void Own(bool owned) {
        if (!ShopManager::instance) Make("shop")->AddComponent<ShopManager>();
        for (ShopItemData& r : ShopManager::instance->shopItems)
            if (r.id == FireGunTakeable::kShopItem) r.state = owned ? ShopItemState::BOUGHT : ShopItemState::LOCKED;
    }
};

TEST_F(FireGun, ItIsInTheLevelOnlyWhenBought) {
    Own(false);
    FireGunTakeable* gun = Gun();
    StepPhysics(1);
    EXPECT_FALSE(gun->gameObject()->activeSelf());
    // Bought while the level runs, the shop's loader switches it on, and it stays.
    Own(true);
    gun->gameObject()->SetActive(true);
    StepPhysics(1);
    EXPECT_TRUE(gun->gameObject()->activeSelf());
}

TEST_F(FireGun, OnePressSpraysFlamesForASecondAndCoolsForHalfASecondMore) {
    Own(true);
    FireGunTakeable* gun = Gun();
    StepPhysics(1);
    ASSERT_TRUE(gun->gameObject()->activeSelf());
    ui->OnClickUseFireGun();  // not in the hand
    EXPECT_FALSE(gun->particles->isEmitting());
    Take(gun);
    EXPECT_TRUE(Shown(&GameUIController::useFireGunButton));
    ui->OnClickUseFireGun();
    EXPECT_TRUE(gun->particles->isEmitting());
    EXPECT_TRUE(Playing("start_extinguisher"));
    Advance(1.1f);
    EXPECT_FALSE(gun->particles->isEmitting());
    ui->OnClickUseFireGun();
    EXPECT_FALSE(gun->particles->isEmitting()) << "cooling";
    Advance(0.5f);
    ui->OnClickUseFireGun();
    EXPECT_TRUE(gun->particles->isEmitting());
    ui->OnClickRelease();
    EXPECT_FALSE(Shown(&GameUIController::useFireGunButton));
}

// A tool let go of while it sprays stops spraying as it leaves the hand, whether dropped with the release
// button or thrown down for another item; it does not go on spraying where it lies. Its next press is still
// taken 1.5 s after the last one.
TEST_F(FireGun, EitherToolLetGoOfWhileItSpraysStopsSprayingAtOnce) {
    Own(true);
    ExtintorTakeable* extinguisher = Extinguisher();
    FireGunTakeable* gun = Gun();
    auto* other = Item<TakeableObject>("book", {-0.5f, 0.3f, 1.0f});
    StepPhysics(1);
    struct Tool {
        const char* name;
        SprayTakeable* tool;
        void (GameUIController::*press)();
    } tools[] = {{"the extinguisher", extinguisher, &GameUIController::OnClickUseExtintor},
                 {"the flame gun", gun, &GameUIController::OnClickUseFireGun}};
    for (const Tool& t : tools)
        for (bool forAnother : {false, true}) {
            SCOPED_TRACE(std::string(t.name) + (forAnother ? ", another item taken" : ", the release button"));
            Take(t.tool);
            (ui->*t.press)();
            ASSERT_TRUE(t.tool->particles->isEmitting());
            Advance(0.3f);
            ASSERT_TRUE(t.tool->particles->isEmitting());
            if (forAnother) Take(other);
            else ui->OnClickRelease();
            ASSERT_NE(child->objectOnHand.get(), t.tool);
            EXPECT_FALSE(t.tool->particles->isEmitting()) << "let go of, it stops spraying";
            EXPECT_TRUE(Playing("stop_extinguisher"));
            Advance(1.0f);  // 1.3 s after the press
            EXPECT_FALSE(t.tool->particles->isEmitting());
            Take(t.tool);
            (ui->*t.press)();
            EXPECT_FALSE(t.tool->particles->isEmitting()) << "still cooling";
            Advance(0.25f);  // 1.55 s
            (ui->*t.press)();
            EXPECT_TRUE(t.tool->particles->isEmitting()) << "taken 1.5 s after the last press";
            Advance(2.0f);
            ASSERT_FALSE(t.tool->particles->isEmitting());
            ASSERT_FALSE(Playing("stop_extinguisher"));
        }
}

// The tools against the level's fire: the extinguisher's spray puts out what it reaches, the flame gun's
// flames set alight what they reach.
class ToolsAgainstFire : public FireWorld {
protected:
    // A tool of class T lying at (0, 0.5, 0) with its particles pointing along +z, as the level sets them up.
    template <class T>
    T* Tool(const std::string& name, bool spray) {
        GameObject* g = Make(name);
        g->SetActive(false);
        g->tag = "Takeable";
        g->transform().SetPosition({0, 0.5f, 0});
        g->AddComponent<BoxCollider>()->size = {0.15f, 0.3f, 0.15f};
        g->AddComponent<Rigidbody>()->isKinematic = true;
        T* tool = g->AddComponent<T>();
        GameObject* p = Make(name + " particles");
        p->SetActive(false);
        p->transform().SetParent(&g->transform(), false);
        p->transform().localPosition = {0, 0, 0.3f};
        auto* ps = p->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
        ps->main.startLifetime = 1.0f;
        ps->main.startSpeed = 5.0f;
        ps->main.startSize = 0.1f;
        ps->emission.rateOverTime = 80;
        ps->shape.angle = 8;
        ps->shape.radius = 0.02f;
        ps->collision.enabled = true;
        if (spray) p->AddComponent<ExtintorParticlesBehaviour>();
        else p->AddComponent<FireEmitter>();
        p->SetActive(true);
        tool->particles = ps;
        g->SetActive(true);
        Step();
        return tool;
    }
};

TEST_F(ToolsAgainstFire, TheExtinguishersSprayPutsOutWhatItReachesAndNothingBeside) {
    auto* ahead = Burnable("chair ahead", {0, 0.25f, 2.5f});
    auto* beside = Burnable("chair beside", {3, 0.25f, 2.5f});
    ahead->StartBurn();
    beside->StartBurn();
    Advance(1.7f);
    ASSERT_TRUE(HasFlame(ahead));
    ASSERT_TRUE(HasFlame(beside));
    auto* e = Tool<ExtintorTakeable>("extinguisher", true);
    e->UseExtintor();
    Advance(1.0f);
    EXPECT_FALSE(ahead->startedBurn) << "put out by the spray";
    EXPECT_FALSE(HasFlame(ahead));
    EXPECT_TRUE(beside->startedBurn) << "the spray never reached it";
    EXPECT_TRUE(HasFlame(beside));
}

TEST_F(ToolsAgainstFire, TheRiverPutsOutWhatFallsInBurningOrAboutToBurn) {
    auto* river = Make("river")->AddComponent<RiverBehaviour>();
    auto* flaming = Burnable("flaming crate", {-1, 0, 4});
    auto* kindled = Burnable("kindled crate", {1, 0, 4});
    auto* ashore = Burnable("crate ashore", {4, 0, 4});
    flaming->StartBurn();
    ashore->StartBurn();
    Advance(1.7f);
    ASSERT_TRUE(HasFlame(flaming));
    kindled->StartBurn();
    Advance(1.0f);  // set alight, its flames not yet out
    ASSERT_FALSE(HasFlame(kindled));
    river->OnTriggerEnter(flaming->gameObject()->GetComponent<BoxCollider>());
    river->OnTriggerEnter(kindled->gameObject()->GetComponent<BoxCollider>());
    Advance(1.0f);
    EXPECT_FALSE(flaming->startedBurn);
    EXPECT_FALSE(HasFlame(flaming)) << "put out on entry";
    EXPECT_FALSE(kindled->startedBurn);
    EXPECT_FALSE(HasFlame(kindled)) << "its flames never come";
    EXPECT_TRUE(ashore->startedBurn) << "never in the water";
    EXPECT_TRUE(HasFlame(ashore));
}

TEST_F(ToolsAgainstFire, TheFlameGunSetsAlightWhatItReaches) {
    Make("shop")->AddComponent<ShopManager>();
    for (ShopItemData& r : ShopManager::instance->shopItems)
        if (r.id == FireGunTakeable::kShopItem) r.state = ShopItemState::BOUGHT;
    auto* target = Burnable("curtain", {0, 0.25f, 2.5f});
    auto* gun = Tool<FireGunTakeable>("flame gun", false);
    ASSERT_TRUE(gun->gameObject()->activeSelf());
    gun->UseGun();
    Advance(0.5f);
    EXPECT_TRUE(target->startedBurn);
    Advance(1.5f);
    EXPECT_TRUE(HasFlame(target));
}

// A lit torch's flame moves with the hand while held and stays in the world once let go.
TEST_F(ToolsAgainstFire, ALitTorchsFlameFollowsTheHandAndStaysInTheWorldWhenLetGo) {
    auto* torchFire = Burnable<FireBehaviourTorch>("torch", {-7, 0, -7.6f}, {0.05f, 0.5f, 0.05f});
    torchFire->meshObjects.clear();
    torchFire->meshes.clear();
    auto* torch = torchFire->gameObject()->AddComponent<TorchTakeable>();
    torch->torchFire = torchFire;
    torchFire->gameObject()->tag = "Takeable";
    Step();
    torchFire->StartBurn();
    auto* flame = torchFire->fireEmitter->GetComponent<ParticleSystem>();
    using S = ParticleSystem::SimulationSpace;
    flame->main.simulationSpace = S::World;
    torch->Touched(true, false, nullptr);
    Step();
    ASSERT_EQ(child->objectOnHand.get(), torch);
    EXPECT_EQ(flame->main.simulationSpace, S::Local);
    EXPECT_EQ(flame->emission.rateOverTime, TorchTakeable::kFlameRate);
    ui->OnClickRelease();
    EXPECT_FALSE(child->Holds());
    EXPECT_EQ(flame->main.simulationSpace, S::World);
}

}  // namespace
