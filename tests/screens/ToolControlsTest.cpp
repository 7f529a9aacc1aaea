/*
 * Checks the interface's tool buttons against what the child carries: recharging for coins,
 * shooting, and the mask running out of energy. The fixture starts the run, stands the child on a
 * floor and adds the mask's power, and each test then puts its tool in his hand. A press goes
 * through GameUIController, and its results are read from the tool, the wallet and the queue of
 * save events. The mask is shared by three parties, the interface, the child and the power
 * component, so its tests set or check more than one of them.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "chapters/TakeableMaskBehaviour.h"
#include "player/ChildRig.h"
#include "player/GumgunTakeable.h"
#include "player/MaskPowerBehaviour.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableBootsOfHaste.h"
#include "screens/RunWorld.h"

namespace {

// The run with the child on a floor, playing; the tools are put in his hand by the tests.
class ToolControlsTest : public RunWorld {
protected:
    void SetUp() override {
        // The base set-up comes first, since it starts the managers and builds the interface the
        // later lines work with.
        RunWorld::SetUp();
        GameObject* floor = Make("floor");
        floor->transform().SetPosition({0, -0.1f, 0});
        floor->AddComponent<BoxCollider>()->size = {20, 0.2f, 20};
        ChildRig rig = ChildRig::Build(scene(), {0, 0, 0}, 0);
        rig.players->StartChild();
        child = rig.child;
        power = Make("mask power")->AddComponent<MaskPowerBehaviour>();
        Advance(0.1f);
    }
    template <class T>
    T* InHand(int id) {
        // The collider and body are added before the item, and a short stretch of time passes
        // before the touch, so the item has its parts and has started when the child picks it up.
        GameObject* g = Make("tool");
        g->AddComponent<BoxCollider>();
        g->AddComponent<Rigidbody>();
        T* item = g->AddComponent<T>();
        item->id = id;
        Advance(0.05f);
        item->Touched(true, false, nullptr);
        return item;
    }
    PlayerController* child = nullptr;
    MaskPowerBehaviour* power = nullptr;
};

// The rows with 10 and 9 coins lie on either side of the price. A refused press must leave the
// coins, the tool and the queue of spends untouched.
TEST_F(ToolControlsTest, TheRechargeButtonPaysOnceForTheToolInTheHandAndNothingWithoutOne) {
    struct Case {
        const char* what;
        int coins;
        int held;  // 0: nothing in the hand
        bool charged;
    } cases[] = {
        {"the gum gun, 10 coins", 10, GameUIController::kGumGunId, true},
        {"the gum gun, 9 coins", 9, GameUIController::kGumGunId, false},
        {"the boots, 12 coins", 12, GameUIController::kBootsId, true},
        {"the spent mask, 10 coins", 10, GameUIController::kMaskId, true},
        {"the spent mask, 9 coins", 9, GameUIController::kMaskId, false},
        {"an empty hand", 10, 0, false},
        {"an item with the gun's id but no gun", 10, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GumgunTakeable* gun = nullptr;
        TakeableBootsOfHaste* boots = nullptr;
        TakeableMaskBehaviour* mask = nullptr;
        if (c.held == GameUIController::kMaskId) {
            // The power counts use upwards, so an amount equal to the maximum is a spent mask: the
            // normalized value is 0 here and 1 after a recharge.
            power->currentUseAmount = static_cast<float>(power->maxUseAmount);
            mask = InHand<TakeableMaskBehaviour>(c.held);
            mask->maskPower = power;
            ui->takeableMask = mask;
            ASSERT_TRUE(child->Holds() && child->objectOnHand == mask) << "a spent mask is carried, not worn";
        } else if (c.held == GameUIController::kGumGunId) {
            gun = InHand<GumgunTakeable>(c.held);
            gun->hasAmmunition = false;
        } else if (c.held == GameUIController::kBootsId) {
            boots = InHand<TakeableBootsOfHaste>(c.held);
            boots->hasAmmunition = false;
            // The boots count the steps already used, so a recharge sets the amount back to 0, not
            // up to a maximum.
            boots->currentStepAmount = 50;
        } else if (c.held < 0) {
            // A plain item under the gun's id shows that the id alone is not enough to be charged
            // for.
            InHand<TakeableObject>(GameUIController::kGumGunId);
        }
        // Tops the wallet up to the row's exact sum. The second row is refused and leaves 9 coins,
        // so the boots row adds 3 to reach 12.
        ASSERT_TRUE(TakeCoin(c.coins - wallet().coins()));
        // The queue keeps the spends of earlier rows, so only the growth during this press is
        // compared.
        const size_t spends = Queued(DataEventType::SPEND_COINS).size();
        ui->OnClickPayForChargeWeapon();
        EXPECT_EQ(Queued(DataEventType::SPEND_COINS).size(), spends + (c.charged ? 1 : 0));
        EXPECT_EQ(wallet().coins(), c.charged ? c.coins - ui->chargeWeaponPrice : c.coins);
        if (gun) EXPECT_EQ(gun->hasAmmunition, c.charged);
        if (boots) EXPECT_EQ(boots->currentStepAmount, c.charged ? 0 : 50);
        if (mask) {
            EXPECT_EQ(power->currentUseAmountNormalized(), c.charged ? 1.0f : 0.0f);
            EXPECT_EQ(child->usingMask, c.charged) << "worn again";
            EXPECT_EQ(child->Holds(), !c.charged);
            EXPECT_EQ(mask->gameObject()->activeSelf(), !c.charged);
            // Takes off a mask that the recharge put on. Together with the release below, this
            // leaves the child with nothing for the next row.
            ui->OnUnwearMask();
        }
        if (child->Holds()) child->objectOnHand->OnReleaseItem();
        Advance(0.05f);
    }
}

TEST_F(ToolControlsTest, TheShootButtonFiresOnlyTheGumGunAndNotInTheGallery) {
    auto* other = InHand<TakeableObject>(GameUIController::kGumGunId);  // not a gun: nothing to fire
    ui->OnClickShoot();
    other->OnReleaseItem();
    auto* gun = InHand<GumgunTakeable>(GameUIController::kGumGunId);
    // Two balls are needed to tell a single shot from one that uses up everything.
    gun->gumBalls.resize(2);
    gun->shootPoint = Make("muzzle");
    // The same press on the same gun is tried with the gallery mode on and then off, so the mode
    // alone decides whether a ball leaves.
    SimpleSmoothMouseLook::instance->minigameMode = true;
    ui->OnClickShoot();
    EXPECT_FALSE(gun->gumBalls[0].used || gun->gumBalls[1].used);
    SimpleSmoothMouseLook::instance->minigameMode = false;
    ui->OnClickShoot();
    // The inequality holds when exactly one ball is used, whichever of the two the gun takes
    // first.
    EXPECT_TRUE(gun->gumBalls[0].used != gun->gumBalls[1].used) << "one ball a shot";
}

TEST_F(ToolControlsTest, TheMaskOutOfEnergyTakesItOffAndDropsTheMaskItem) {
    GameObject* g = Make("mask");
    g->AddComponent<BoxCollider>();
    g->AddComponent<Rigidbody>();
    auto* mask = g->AddComponent<TakeableObject>();
    mask->id = GameUIController::kMaskId;
    Advance(0.05f);
    // A worn mask has its item hidden. The item is switched off only after it has had time to
    // start, and running out of energy must switch it on again.
    g->SetActive(false);
    ui->takeableMask = mask;
    ui->OnWearMask();
    ASSERT_TRUE(child->usingMask);
    ui->MaskOutOfEnergy();
    EXPECT_FALSE(child->usingMask);
    EXPECT_FALSE(GameUIController::Shown(ui->cameraMaskGraphic));
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(mask->rb->isKinematic) << "thrown as a carried item";
}

}  // namespace
