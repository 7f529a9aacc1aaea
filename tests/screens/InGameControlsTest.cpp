// The in-game controls that act without an item of their own: the blood overlay, the doll's countdown,
// the doll button outside a hiding place and the secret boost.
#include <gtest/gtest.h>

#include <string>

#include "foundation/DeveloperMode.h"
#include "platform/ui/CanvasGroup.h"
#include "ai/ZombieBehaviour.h"
#include "level/ExplosiveDollTakeable.h"
#include "progress/DataEventType.h"
#include "player/BabyController.h"
#include "player/FastHide.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"
#include "screens/RunWorld.h"

namespace {

class InGameControlsTest : public RunWorld {
protected:
    // The base fixture has to come first, as it creates the UI. The closing step lets the new
    // player components start before a test uses them.
    void SetUp() override {
        RunWorld::SetUp();
        GameObject* bodies = Make("Players");
        players = bodies->AddComponent<PlayersManager>();
        GameObject* d = Make("Doll");
        doll = d->AddComponent<BabyController>();
        // A round maximum that makes the expected speeds easy to follow: a curve value of 0.25
        // gives 0.5.
        doll->maxDollSpeed = 2.0f;
        players->doll = doll;
        Step();
    }
    PlayersManager* players = nullptr;
    BabyController* doll = nullptr;
};

TEST_F(InGameControlsTest, TheBloodOverlayFollowsTheCallOnlyWithTheBloodSettingOn) {
    struct Case {
        bool setting, on, shownAfter;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << c.on);
        // Hidden again before each row, so an overlay left over from the previous row cannot pass
        // for one shown by this call.
        GameUIController::SetShown(ui->bloodDecals, false);
        VariablesGlobales::bloodEnabled = c.setting;
        ui->SetBloodInCamera(c.on);
        EXPECT_EQ(GameUIController::Shown(ui->bloodDecals), c.shownAfter);
    }
    // Off, the overlay is left as it was in both directions.
    VariablesGlobales::bloodEnabled = true;
    ui->SetBloodInCamera(true);
    VariablesGlobales::bloodEnabled = false;
    // The overlay was shown while the setting was on. With the setting now off, even a request to
    // hide it is ignored, so it must still be visible.
    ui->SetBloodInCamera(false);
    EXPECT_TRUE(GameUIController::Shown(ui->bloodDecals));
}

TEST_F(InGameControlsTest, BloodFadesInOverAThirdOfASecond) {
    VariablesGlobales::bloodEnabled = true;
    ui->SetBloodInCamera(true);
    auto* fader = ui->bloodDecals->GetComponent<CanvasGroup>();
    // The overlay is already shown but fully transparent right after the call; 0.35 s is just over
    // the third of a second that the fade takes.
    EXPECT_FLOAT_EQ(fader->alpha, 0.0f);
    Advance(0.35f);
    EXPECT_FLOAT_EQ(fader->alpha, 1.0f);
}

TEST_F(InGameControlsTest, TheDollSpeedsUpAlongTheCurveAndStopsAtZeroWithoutExploding) {
    // With a straight line from 0 to 1 the speed is simply the maximum times the share of the
    // countdown that has passed.
    ui->dollSpeedCurve = AnimationCurve::Linear(0, 0, 1, 1);
    ui->StartCoroutine("DollCountDown", ui->DollCountDown());
    EXPECT_TRUE(GameUIController::Shown(ui->explodeButton));
    // 15 s is a quarter of the 60 s countdown, giving 2.0 * 0.25 = 0.5. Another 30 s makes 45 s
    // and 1.5, and the last 16 s end at 61 s, just past zero.
    Advance(15.0f);
    EXPECT_NEAR(doll->dollSpeed, 2.0f * 0.25f, 0.01f);
    Advance(30.0f);
    EXPECT_NEAR(doll->dollSpeed, 2.0f * 0.75f, 0.01f);
    Advance(16.0f);
    EXPECT_NEAR(doll->dollSpeed, 2.0f, 0.01f);  // the last speed the curve gave; its mover is off
    EXPECT_TRUE(GameUIController::Shown(ui->explodeButton));  // waits to be set off
    // The routine is looked up by the name it was started under, so the two strings must match.
    EXPECT_FALSE(ui->IsRoutineRunning("DollCountDown"));
}

TEST_F(InGameControlsTest, StoppingTheCountDownHidesTheExplodeButtonAndFreezesTheSpeed) {
    ui->StartCoroutine("DollCountDown", ui->DollCountDown());
    Advance(10.0f);
    ui->StopCountDown();
    // The speed is read after the stop, so the five seconds that follow would reveal a countdown
    // still running.
    float speed = doll->dollSpeed;
    Advance(5.0f);
    EXPECT_FALSE(GameUIController::Shown(ui->explodeButton));
    EXPECT_FLOAT_EQ(doll->dollSpeed, speed);
}

TEST_F(InGameControlsTest, TheDollButtonOutsideAHidingPlaceOnlySaysSo) {
    GameObject* c = Make("Child");
    auto* child = c->AddComponent<PlayerController>();
    players->child = child;
    GameUIController::SetShown(ui->startDollButton, true);
    ui->OnClickUseDoll();
    EXPECT_EQ(MessagesManager::instance->shownTerm, "must_be_hidden");
    EXPECT_TRUE(GameUIController::Shown(ui->startDollButton));
    // The child is not hidden, so control stays with her, and the button remains for another try.
    EXPECT_FALSE(players->isBaby);
}

TEST_F(InGameControlsTest, TheSecretButtonTogglesTheBoostAndNamesIt) {
    GameObject* c = Make("Child");
    auto* child = c->AddComponent<PlayerController>();
    child->movement = c->AddComponent<PlayerMovement>();
    players->child = child;
    players->isBaby = false;
    Text* mode = ui->secretButton->transform().GetChild(0)->gameObject()->GetComponent<Text>();
    // A copy of the text, not a reference, so it still holds the original wording when compared
    // after the press.
    const std::string label = mode->text;
    // Without the developer setting a press does nothing.
    ui->OnClickSecretButton();
    EXPECT_FALSE(child->movement->boosted);
    EXPECT_FALSE(ui->god);
    EXPECT_EQ(mode->text, label);
    // This switch is global and outlives the test, so it is turned off again at the end. The
    // checks in between do not abort the test, which means the reset is reached even when one of
    // them fails.
    DeveloperMode::enabled = true;
    ui->OnClickSecretButton();
    EXPECT_TRUE(child->movement->boosted);
    EXPECT_EQ(mode->text, "GOD");
    EXPECT_TRUE(ui->fpsText->gameObject()->activeSelf());
    // The second press undoes the boost, and the label now says NORMAL, not necessarily the text
    // it began with.
    ui->OnClickSecretButton();
    EXPECT_FALSE(child->movement->boosted);
    EXPECT_EQ(mode->text, "NORMAL");
    DeveloperMode::enabled = false;
}

TEST_F(InGameControlsTest, TheQuickHideButtonHidesOrLeavesAndOnlyGoesAwayWhileANunAttacks) {
    GameObject* c = Make("Child");
    auto* child = c->AddComponent<PlayerController>();
    players->child = child;
    child->currentHide = Make("Spot")->AddComponent<FastHide>();
    // One nun serves all the rows; only her state changes, between attacking and none.
    ZombieBehaviour* nun = Make("Nun")->AddComponent<ZombieBehaviour>();
    struct Case {
        const char* what;
        bool attacking, hidden, blocked;
        bool buttonAfter, stickAfter, releaseAfter;
        const char* label;
    };
    // The three flags after the name are the situation before the press: nun attacking, child
    // hidden, child blocked. The next three say whether the hide button, the stick and the release
    // button are visible afterwards.
    const Case cases[] = {
        {"hides", false, false, false, true, false, false, "Come out"},
        // Coming out closes the panel; the spot's volume shows it again on the next physics step.
        {"comes out", false, true, false, false, true, true, "Hide"},
        {"a nun attacks", true, false, false, false, true, true, ""},
        {"blocked", false, false, true, true, true, true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // All three controls start visible in each row, so a false in the table means this press
        // hid it. In the blocked row nothing changes at all.
        for (auto* w : {&ui->fastHiddingUI, &ui->joystickUI, &ui->releaseButton}) GameUIController::SetShown(*w, true);
        // Cleared so that an empty label afterwards means the press never wrote one, as in the
        // attack and blocked rows.
        ui->hideButtonTxt->text = "";
        nun->state = k.attacking ? ZombieBehaviour::NunState::ATTACK : ZombieBehaviour::NunState::NONE;
        child->isHidden = k.hidden;
        child->blocked = k.blocked;
        ui->OnClickFastHidding();
        EXPECT_EQ(GameUIController::Shown(ui->fastHiddingUI), k.buttonAfter);
        EXPECT_EQ(GameUIController::Shown(ui->joystickUI), k.stickAfter);
        EXPECT_EQ(GameUIController::Shown(ui->releaseButton), k.releaseAfter);
        EXPECT_EQ(ui->hideButtonTxt->text, k.label);
    }
}

// The doll's coin recharge pays once for the doll in the hand, and takes nothing for a short purse or for a
// held item that is not the doll, even one with the doll's id (a mask piece).
TEST_F(InGameControlsTest, TheDollsRechargePaysOnceForTheDollInTheHandAndNothingElse) {
    GameObject* c = Make("Child");
    auto* child = c->AddComponent<PlayerController>();
    players->child = child;
    players->isBaby = false;
    struct Case {
        const char* what;
        int coins;
        bool doll;  // the doll, else a plain item with its id
        bool charged;
    };
    const Case cases[] = {{"the doll, 10 coins", 10, true, true},
                          {"the doll, 9 coins", 9, true, false},
                          {"a mask piece, 10 coins", 10, false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject* g = Make("held");
        TakeableObject* item = k.doll ? g->AddComponent<ExplosiveDollTakeable>() : g->AddComponent<TakeableObject>();
        // The doll and the plain item get the same id, so the recharge can tell them apart only by
        // what kind of object they are.
        item->id = 1000;
        child->objectOnHand = item;
        child->hasObjectOnHand = true;
        // Tops the purse up to exactly the row's amount. The first row gets 10 and spends them,
        // the second gets 9 and keeps them, and the third needs only 1 more to reach 10.
        ASSERT_TRUE(TakeCoin(k.coins - wallet().coins()));
        // Spending events pile up across the rows, so each row compares with the count before its
        // own press.
        const size_t spends = Queued(DataEventType::SPEND_COINS).size();
        GameUIController::SetShown(ui->rechargeGunButton, true);
        ui->OnClickPayForChargeDoll();
        EXPECT_EQ(Queued(DataEventType::SPEND_COINS).size(), spends + (k.charged ? 1 : 0));
        EXPECT_EQ(wallet().coins(), k.charged ? k.coins - ui->chargeWeaponPrice : k.coins);
        // The recharge button goes away only when the payment went through; a refused press leaves
        // it on screen.
        EXPECT_EQ(GameUIController::Shown(ui->rechargeGunButton), !k.charged);
        // The cast gives null for the plain item, which has no ammunition to check.
        if (auto* doll = dynamic_cast<ExplosiveDollTakeable*>(item)) EXPECT_EQ(doll->hasAmmunition, k.charged);
        // The item is destroyed and a step is run, so it is out of the world before the next row
        // makes its own.
        Object::Destroy(g);
        Step();
    }
}

}  // namespace
