// The campaign in the school, headless, with the child driven through it: a chapter's mask piece brought to
// the pedestal completes the chapter with its cut-scene and stores it as bought; a piece bought in the shop
// completes it too; the next level start gives its rewards back; the seventh chapter follows the sixth.
#include <gtest/gtest.h>

#include <cmath>

#include "chapters/HubInTheSchool.h"
#include "chapters/MaskPuzleBehaviour.h"
#include "chapters/TakeableMask.h"
#include "chapters/TakeableMaskBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "level/SecretDoorLockerWoodBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/core/Random.h"
#include "player/MaskChargeAnimation.h"
#include "player/MaskPowerBehaviour.h"
#include "progress/BuyItemSaveEvent.h"
#include "progress/LocalSaveDataPackage.h"
#include "progress/ShopItemBehaviour.h"
#include "progress/ShopLoader.h"
#include "platform/ui/Image.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"

namespace {

using S = OpenCloseBehaviour::openState;

class Campaign : public HubInTheSchool {
protected:
    void OpenClosed(const std::set<int>& done) {
        Open(done);
        ASSERT_NE(tv->secretDoorLock, nullptr);
        tv->secretDoorLock->state = S::CLOSED;
        pedestal = Object("mask pedestal")->GetComponent<MaskPuzleBehaviour>();
        ASSERT_NE(pedestal, nullptr);
    }
    // The cup to the television, and the chapter's start played to its end.
    const ChapterData& StartAChapter() {
        BringTheCup();
        Tap(KeyCode::E);
        AwaitTheStart(30);
        EXPECT_NE(tv->currentChapter, nullptr);
        return *tv->currentChapter;
    }
    // The child picks up the chapter's piece where it lies and brings it before the pedestal, looking at it.
    void BringThePiece(const ChapterData& chapter) {
        auto* piece = chapter.maskPieceToCollect->GetComponent<TakeableObject>();
        ASSERT_NE(piece, nullptr);
        piece->Touched(true, false, nullptr);
        ASSERT_TRUE(child->hasObjectOnHand && child->objectOnHand == piece);
        const Vector3 at = pedestal->transform().position();
        PutAt({at.x, at.y, at.z - 1.0f}, 0, 30);
        StepPhysics(5);
        ASSERT_EQ(child->current.get(), pedestal) << (child->current ? child->current->gameObject()->name : "nothing");
    }
    // Runs the cut-scene to its hand-back (at most `seconds`); false when it never ended.
    bool AwaitTheHandBack(float seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (!CinematicsManager::Showing() && tv->interactuable) return true;
            StepPhysics(1);
        }
        return false;
    }
    int BuyEvents(int shopID) {
        int n = 0;
        for (const auto& e : DataSyncController::StoredQueue().events)
            n += e.type == DataEventType::BUY_ITEM && BuyItemSaveEvent::FromJSON(e.properties).id == shopID;
        return n;
    }
    const MessagesManager& Messages() const { return *MessagesManager::instance; }

    MaskPuzleBehaviour* pedestal = nullptr;
};

}  // namespace

TEST_F(Campaign, APieceBroughtToThePedestalCompletesItsChapterWithItsCutSceneAndTheNextStartRewardsIt) {
    Random::InitState(11);
    OpenClosed({});
    const ChapterData& played = StartAChapter();
    ASSERT_TRUE(played.maskPieceToCollect->activeSelf()) << "its piece is switched on";
    const int id = played.chapterID, shopID = played.shopID;
    BringThePiece(played);
    const Vector3 facing = look->transform().forward();
    Tap(KeyCode::E);

    // The pedestal took the piece: stored at once as a free grant, and the completion's cut-scene holds the child.
    EXPECT_FALSE(tv->playingChapter);
    EXPECT_EQ(StateOf(shopID), ShopItemState::BOUGHT);
    EXPECT_EQ(BuyEvents(shopID), 1) << "one purchase queued for the save";
    EXPECT_FALSE(child->hasObjectOnHand) << "the piece stays on the pedestal";
    EXPECT_TRUE(played.mask->activeSelf()) << "its piece shows on the mask";
    EXPECT_FALSE(tv->machine_cup->activeSelf());
    EXPECT_TRUE(CinematicsManager::Showing());
    EXPECT_TRUE(child->blocked);
    EXPECT_FALSE(look->canLook);
    EXPECT_FALSE(GameUIController::Shown(ui->standupButton));

    // Two seconds in the camera faces the television, and the cup flies out of it.
    StepPhysics(150);
    const Vector3 toTv = (tv->transform().position() - look->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(look->transform().forward(), toTv), 0.98f);
    StepPhysics(60);
    EXPECT_TRUE(cup->gameObject()->activeSelf()) << "the cup shows in its flight";
    EXPECT_EQ(cup->transform().parent(), tv->grialAnimation->transform().GetChild(0));
    StepPhysics(180);
    EXPECT_EQ(Messages().shownTerm, "search_grial_message");

    ASSERT_TRUE(AwaitTheHandBack(20));
    // Control is back where the camera was before the cut-scene.
    EXPECT_FALSE(child->blocked);
    EXPECT_TRUE(look->canLook);
    EXPECT_TRUE(GameUIController::Shown(ui->standupButton));
    EXPECT_GT(Vector3::Dot(look->transform().forward(), facing), 0.98f);
    EXPECT_EQ(Messages().shownTerm, "complete_p_mask_saved_message");
    EXPECT_EQ(Messages().shownValue, "1");
    EXPECT_FALSE(tv->playerOnPlatform) << "the child steps onto the platform again for the next chapter";
    EXPECT_TRUE(cup->gameObject()->activeSelf());
    EXPECT_NE(cup->transform().parent(), tv->grialAnimation->transform().GetChild(0)) << "the cup is back in the level";
    for (const ChapterData& c : tv->chapters)
        if (!c.completed) EXPECT_NE(StateOf(c.shopID), ShopItemState::DISABLED) << "every piece is sold again";

    // The next run: the shop reads its ledger, the hub lays the completion out and gives its reward again.
    Object::Destroy(ShopManager::instance->gameObject());
    Step();
    Make("shop again")->AddComponent<ShopManager>();
    tv->chapters[id - 1].completed = false;
    tv->Initialize();
    StepPhysics(40);
    const ChapterData& again = tv->chapters[id - 1];
    EXPECT_TRUE(again.completed);
    EXPECT_TRUE(again.mask->activeSelf());
    EXPECT_FALSE(again.drawerButton->activeSelf());
    EXPECT_TRUE(tv->pictures[0]->activeSelf());
    EXPECT_NEAR(tv->riverObjects[0]->transform().eulerAngles().z, 0.0f, 0.1f);
    EXPECT_TRUE(tv->ChapterAvailable(id)) << "its gates stay open";
    if (id == 1) EXPECT_EQ(tv->blackDoor->state, S::CLOSED);
    if (id == 3) EXPECT_EQ(tv->pinkDoor->state, S::CLOSED);
}

TEST_F(Campaign, TheSixthCompletionCongratulatesAndTheNextCupStartsTheSeventh) {
    OpenClosed({1, 2, 3, 4, 6});
    const ChapterData& fifth = StartAChapter();
    ASSERT_EQ(fifth.chapterID, 5);
    BringThePiece(fifth);
    Tap(KeyCode::E);
    StepPhysics(60 * 8);  // the cup's flight, then the hub's beam fading back for 3 s
    EXPECT_EQ(Messages().shownTerm, "message_mask_completed_final");
    ASSERT_TRUE(AwaitTheHandBack(20));
    EXPECT_EQ(Messages().shownTerm, "mask_completed_congrats");
    EXPECT_EQ(tv->CompletedChapters(), 6);
    // Off the platform and back with the cup from wherever it went: the last chapter.
    PutAt(Object("tv platform")->transform().position() - Vector3(0, 0, 2.0f), 0);
    BringTheCup();
    Tap(KeyCode::E);
    AwaitTheStart(30);
    EXPECT_EQ(tv->currentChapter, &tv->lastChapter);
    EXPECT_TRUE(tv->finalMaskTrigger->activeSelf());
    EXPECT_TRUE(tv->entireMask->activeInHierarchy());
}

TEST_F(Campaign, APieceBoughtWithNoChapterRunningCompletesThatChapterWhereTheChildIsPut) {
    OpenClosed({});
    const ChapterData& third = tv->chapters[2];
    ASSERT_FALSE(third.completed);
    // A free grant (a chapter completed elsewhere) is no purchase: nothing starts.
    GameObject* views = Make("shop views");
    auto* view = views->AddComponent<ShopItemBehaviour>();
    view->itemID = third.shopID;
    auto* loader = views->AddComponent<ShopLoader>();
    Step();
    loader->OnBought(view, true);
    EXPECT_FALSE(tv->playingChapter);
    EXPECT_FALSE(CinematicsManager::Showing());
    // Paid: the chapter completes at once with its cut-scene, the child before the pedestal.
    loader->OnBought(view, false);
    EXPECT_TRUE(CinematicsManager::Showing());
    EXPECT_EQ(tv->currentChapter, &third);
    StepPhysics(2);
    EXPECT_LT(Vector3::Distance(child->transform().position(), tv->playerPositionPayForMaskPiece->transform().position()), 1.2f);
    EXPECT_EQ(StateOf(third.shopID), ShopItemState::BOUGHT);
    EXPECT_FALSE(Playing("tv_static")) << "no start ever ran";
    ASSERT_TRUE(AwaitTheHandBack(20));
    StepPhysics(40);
    // The level is laid out anew: the bought chapter in slot 0, its reward on.
    EXPECT_TRUE(third.completed);
    EXPECT_TRUE(tv->pictures[0]->activeSelf());
    EXPECT_EQ(tv->pinkDoor->state, S::CLOSED);
    EXPECT_TRUE(cup->gameObject()->activeSelf()) << "the cup was never used and is back on its place";
}

namespace {

// The pedestal before the child on a floor, with the hub's records.
class Pedestal : public PlayerWorld {
protected:
    void SetUp() override {
        OnFloor();
        GameObject* managers = Make("managers");
        managers->AddComponent<VirtualCurrency>();
        managers->AddComponent<ShopManager>();
        managers->AddComponent<DataSyncController>();
        Make("cut-scenes")->AddComponent<CinematicsManager>();
        tv = Make("television")->AddComponent<TvBehaviour>();
        chapterhub::ShopItems(*tv);
        for (ChapterData& c : tv->chapters) {
            c.mask = Make("piece on the mask");
            c.maskPieceToCollect = Make("piece to find");
        }
        bar = Make("bar")->AddComponent<SecretDoorLockerWoodBehaviour>();
        tv->secretDoorLock = bar;
        pedestal = Make("pedestal")->AddComponent<MaskPuzleBehaviour>();
        Step();
        pedestal->Initialize();
    }
    TakeableObject* Hold(GameObject* on, int id) {
        auto* item = on->AddComponent<TakeableObject>();
        item->id = id;
        child->objectOnHand = item;
        child->hasObjectOnHand = true;
        return item;
    }

    TvBehaviour* tv = nullptr;
    SecretDoorLockerWoodBehaviour* bar = nullptr;
    MaskPuzleBehaviour* pedestal = nullptr;
};

}  // namespace

TEST_F(Pedestal, ItTakesOnlyTheCurrentChaptersKindOfPieceWithTheBarClosedAndOtherwiseSaysWhy) {
    enum Held { NOTHING, PIECE, DOLL, OTHER };
    struct Case {
        const char* what;
        S bar;
        Held held;
        int current;  // chapter chosen in this level, 0: none
        int completed;
        const char* message;
        const char* value;
        bool completes;
    } cases[] = {
        {"the piece of the running chapter", S::CLOSED, PIECE, 2, 0, "", "", true},
        {"the bunker open: even the piece is refused", S::OPENED, PIECE, 2, 0, "need_close_set_mask", "", false},
        {"a piece with no chapter chosen", S::CLOSED, PIECE, 0, 0, "skeleton_set_object_fail", "", false},
        {"the explosive doll, also id 1000", S::CLOSED, DOLL, 2, 0, "skeleton_set_object_fail", "", false},
        {"another item", S::CLOSED, OTHER, 2, 0, "skeleton_set_object_fail", "", false},
        {"empty hand, nothing done", S::CLOSED, NOTHING, 0, 0, "mask_look_message", "0", false},
        {"empty hand, five done", S::CLOSED, NOTHING, 0, 5, "mask_look_message", "5", false},
        {"empty hand, six done", S::CLOSED, NOTHING, 0, 6, "message_mask_need_grial", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 6; ++i) tv->chapters[i].completed = i < c.completed;
        bar->state = c.bar;
        chapterhub::SetCurrent(*tv, c.current);
        tv->playingChapter = c.current != 0;
        child->hasObjectOnHand = false;
        child->objectOnHand = nullptr;
        GameObject* piece = c.current ? tv->chapters[c.current - 1].maskPieceToCollect.get() : tv->chapters[1].maskPieceToCollect.get();
        TakeableObject* held = c.held == PIECE  ? Hold(piece, 1000)
                               : c.held == DOLL ? Hold(Make("doll"), 1000)
                               : c.held == OTHER ? Hold(Make("key"), 60)
                                                 : nullptr;
        MessagesManager::instance->shownTerm.clear();
        MessagesManager::instance->shownValue.clear();
        pedestal->Touched(true, false, nullptr);
        EXPECT_EQ(MessagesManager::instance->shownTerm, c.message);
        EXPECT_EQ(MessagesManager::instance->shownValue, c.value);
        EXPECT_EQ(!tv->playingChapter && c.current != 0, c.completes);
        if (held) EXPECT_EQ(child->hasObjectOnHand, !c.completes) << "a refused item stays in the hand";
        if (c.completes) {
            EXPECT_TRUE(ShopManager::IsItemBought(tv->chapters[c.current - 1].shopID));
            tv->StopAllCoroutines();
            CinematicsManager::instance->isShowingCinematic = false;
            tv->chapters[c.current - 1].maskPieceToCollect = Make("piece to find");
        }
    }
}

namespace {

// The mask's stand and the wearable mask, with the power they charge.
class MaskStand : public PlayerWorld {
protected:
    void SetUp() override {
        OnFloor();
        GameObject* stand = Make("stand");
        stand->AddComponent<BoxCollider>();
        charge = stand->AddComponent<MaskChargeAnimation>();
        charge->animationDuration = 5.0f;
        power = Make("power")->AddComponent<MaskPowerBehaviour>();
        mask = stand->AddComponent<TakeableMask>();
        mask->maskCharge = charge;
        mask->maskPower = power;
        wearable = Item<TakeableMaskBehaviour>("mask", {0, 0.1f, 3});
        wearable->id = TakeableMask::kSpentMaskID;
        wearable->maskPower = power;
        Step();
        mask->Initialize();
    }
    std::string Message() const { return MessagesManager::instance->shownTerm; }

    MaskChargeAnimation* charge = nullptr;
    MaskPowerBehaviour* power = nullptr;
    TakeableMask* mask = nullptr;
    TakeableMaskBehaviour* wearable = nullptr;
};

}  // namespace

TEST_F(MaskStand, TheFinalMaskChargesOnItsStandIsWornAndComesBackSpentToCharge) {
    EXPECT_FALSE(mask->gameObject()->GetComponent<BoxCollider>()->enabled()) << "untouchable before the final mask";
    mask->OnEnableTakeable(true);
    EXPECT_TRUE(mask->gameObject()->GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(mask->labelName, "mask");
    // Still charging: it stays.
    Advance(2.0f);
    mask->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "message_mask_recharging");
    EXPECT_TRUE(mask->maskAvailable);
    // Charged (5.5 s before its clip, then 10 s for its closing sound): taken, it is worn with full energy.
    Advance(14.0f);
    power->currentUseAmount = 20;
    mask->Touched(true, false, nullptr);
    EXPECT_FALSE(mask->maskAvailable);
    EXPECT_TRUE(child->usingMask);
    EXPECT_EQ(power->currentUseAmount, 0.0f);
    EXPECT_EQ(mask->labelName, "mold");
    EXPECT_EQ(mask->actionName, "look");
    // Worn, the empty stand says so.
    mask->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "message_mask_recharged");
    child->usingMask = false;
    mask->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "message_mask_recharge_info");

    // Spent and picked up where it fell: in the hand, no recharge button without a video.
    power->currentUseAmount = power->maxUseAmount;
    wearable->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "message_mask_recharge_tip");
    EXPECT_TRUE(child->hasObjectOnHand && child->objectOnHand == wearable);
    EXPECT_FALSE(GameUIController::Shown(ui->rechargeGunButton));
    wearable->OnEnterHide();
    wearable->OnExitHide();
    EXPECT_FALSE(GameUIController::Shown(ui->rechargeGunButton));
    wearable->ReleaseOnDied();
    EXPECT_TRUE(child->hasObjectOnHand) << "a death keeps it in the hand";
    // Back on its stand: it leaves the hand and charges again.
    mask->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "message_mask_startrecharge");
    EXPECT_FALSE(child->hasObjectOnHand);
    EXPECT_FALSE(wearable->gameObject()->activeSelf());
    EXPECT_TRUE(mask->maskAvailable);
    EXPECT_FALSE(charge->isChargedCompletely);
}

TEST_F(MaskStand, AMaskWithEnergyLeftIsPutOnWhereItLies) {
    power->currentUseAmount = 10;
    wearable->Touched(true, false, nullptr);
    EXPECT_TRUE(child->usingMask);
    EXPECT_FALSE(child->hasObjectOnHand);
    EXPECT_FALSE(wearable->gameObject()->activeSelf());
    EXPECT_EQ(power->currentUseAmount, 10.0f) << "it goes on with the energy it had";
}

TEST_F(MaskStand, AtALaterStartTheStandIsEmptyAndTheMaskSpent) {
    mask->OnEnableTakeable(false);
    EXPECT_TRUE(mask->gameObject()->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(mask->maskAvailable);
    EXPECT_TRUE(charge->firstTimePlayed);
    EXPECT_LE(power->currentUseAmountNormalized(), 0.0f);
}

TEST_F(Campaign, InTheSchoolTheHintButtonOffersTheFirstStepsHintForAVideoAndThenFree) {
    OpenClosed({});
    ASSERT_NE(TipsManager::instance, nullptr);
    ASSERT_EQ(TipsManager::instance->puzzles.size(), 7u);
    Advance(5.2f);
    ASSERT_TRUE(TipsManager::instance->lastTip);
    EXPECT_EQ(TipsManager::instance->lastTip->tip, "tips_firststeps_1");
    EXPECT_TRUE(GameUIController::Shown(ui->hintsButton));
    auto* icon = ui->hintsButton->transform().Find("icon")->gameObject()->GetComponent<Image>();
    EXPECT_EQ(icon->sprite, ui->videoForHintIcon) << "the first time it costs a video";
    TipsManager::instance->OnWatchedVideoForTip();
    EXPECT_EQ(Messages().shownTerm, "tips_firststeps_1");
    // The next pass gives the next link, which is not free.
    Advance(2.0f);
    EXPECT_EQ(TipsManager::instance->lastTip->tip, "tips_firststeps_2");
    EXPECT_EQ(icon->sprite, ui->videoForHintIcon);
    // A chapter running: its own tree.
    chapterhub::SetCurrent(*tv, 1);
    tv->playingChapter = true;
    Advance(2.0f);
    EXPECT_EQ(TipsManager::instance->lastTip->tip, "tips_skeleton_1");
}

TEST_F(Campaign, InTheLastChapterTheChildAtThePedestalSeesTheWholeMaskAndPutsItOn) {
    OpenClosed({1, 2, 3, 4, 5, 6});
    StartAChapter();
    ASSERT_EQ(tv->currentChapter, &tv->lastChapter);
    auto* stand = Object("mask pedestal/mask stand")->GetComponent<TakeableMask>();
    ASSERT_NE(stand, nullptr);
    EXPECT_FALSE(stand->gameObject()->GetComponent<BoxCollider>()->enabled());
    // The child comes within reach of the pedestal: the final mask's cut-scene.
    const Vector3 at = pedestal->transform().position();
    PutAt({at.x, at.y, at.z - 1.5f}, 0, 20);
    StepPhysics(5);
    EXPECT_TRUE(CinematicsManager::Showing());
    EXPECT_FALSE(pedestal->interactuable) << "the pedestal takes no more pieces";
    StepPhysics(60 * 3);
    EXPECT_TRUE(stand->maskAvailable) << "the whole mask stands on its stand and charges";
    StepPhysics(60 * 8);
    EXPECT_FALSE(CinematicsManager::Showing());
    EXPECT_FALSE(child->blocked);
    // Charged (5.5 s before its clip, then 10 s for its closing sound), the child takes it: it is worn.
    auto* charge = stand->maskCharge.get();
    for (int i = 0; i < 60 * 10 && charge && !charge->isChargedCompletely; ++i) StepPhysics(1);
    stand->Touched(true, false, nullptr);
    EXPECT_TRUE(child->usingMask);
    EXPECT_FALSE(stand->maskAvailable);
}
