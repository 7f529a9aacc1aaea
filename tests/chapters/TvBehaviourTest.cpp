// The chapter hub in the school, headless, with the child driven to it: the cup put into the television on
// the platform starts a chapter, the completed chapters' rewards come back at every level start, and the
// last chapter comes only after the six.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "chapters/HandBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "foundation/DeveloperMode.h"
#include "level/OpenCloseBehaviour.h"
#include "level/SecretDoorLockerWoodBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "player/GrialBehaviour.h"
#include "player/PlayerWorld.h"
#include "player/TouchableMessage.h"
#include "platform/ui/Text.h"
#include "progress/DataSyncController.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "screens/CinematicsManager.h"
#include "screens/MessagesManager.h"
#include "chapters/HubInTheSchool.h"
#include "support/ChapterHub.h"

using S = OpenCloseBehaviour::openState;

TEST_F(HubInTheSchool, TheCupOnThePlatformStartsAChapterWithItsObjectsOn) {
    Random::InitState(7);
    Open({});
    if (tv->secretDoorLock) tv->secretDoorLock->state = S::CLOSED;
    for (const ChapterData& c : tv->chapters) {
        EXPECT_FALSE(c.completed);
        EXPECT_TRUE(c.drawerButton->activeSelf()) << "chapter " << c.chapterID << " waits behind its knob";
        if (c.drawerItem) EXPECT_FALSE(c.drawerItem->activeSelf());
    }
    BringTheCup();
    EXPECT_TRUE(tv->playerOnPlatform);
    EXPECT_TRUE(tv->interactuable) << "the television opens for the child on the platform";
    ASSERT_EQ(child->current.get(), tv) << (child->current ? child->current->gameObject()->name : "nothing") << " in front";
    Tap(KeyCode::E);
    EXPECT_TRUE(tv->playingChapter);
    EXPECT_FALSE(child->hasObjectOnHand) << "the cup went into the television";
    EXPECT_FALSE(cup->gameObject()->activeSelf());
    EXPECT_TRUE(CinematicsManager::Showing());

    AwaitTheStart(30);
    ASSERT_NE(tv->currentChapter, nullptr);
    EXPECT_FALSE(CinematicsManager::Showing());
    EXPECT_FALSE(child->blocked);
    const ChapterData& played = *tv->currentChapter;
    EXPECT_GE(played.chapterID, 1);
    EXPECT_LE(played.chapterID, 6);
    EXPECT_FALSE(played.drawerButton->activeSelf());
    if (played.drawerItem) EXPECT_TRUE(played.drawerItem->activeSelf()) << "its drawer item lies ready";
    EXPECT_FALSE(played.mask->activeSelf()) << "its piece shows only once it is completed";
    EXPECT_TRUE(played.maskPieceToCollect->activeSelf()) << "its mask piece waits to be found";
    // Its title card named it.
    ASSERT_NE(ui->chapterTxt, nullptr);
    EXPECT_EQ(ui->chapterTxt->text, Localization::GetTranslation(played.chapterName));
    EXPECT_NE(ui->chapterTxt->text, played.chapterName) << "the chapter's name is a term of the game's texts";
    // The slot of the first chapter played: its picture shown, its board tilted.
    EXPECT_TRUE(tv->pictures[0]->activeSelf());
    EXPECT_TRUE(tv->riverObjects[0]->activeSelf());
    EXPECT_NEAR(tv->riverObjects[0]->transform().eulerAngles().z, 357.0f, 0.1f);
    // Only the played chapter's piece is sold while it runs.
    for (const ChapterData& c : tv->chapters)
        EXPECT_EQ(StateOf(c.shopID) == ShopItemState::DISABLED, &c != &played) << c.shopID;
    // The table turned the chosen drawer before the platform.
    const float y = tv->table->transform().localEulerAngles().y;
    EXPECT_NEAR(std::remainder(y - played.angle, 360.0f), 0.0f, 0.5f);  // 359.9 and 0 are one heading
    // A second touch starts nothing while the chapter runs.
    tv->Touched(true, false, nullptr);
    EXPECT_EQ(tv->currentChapter, &played);
}

TEST_F(HubInTheSchool, ThePlatformOpensTheTelevisionAndSteppingOffClosesIt) {
    Open({});
    EXPECT_FALSE(tv->playerOnPlatform);
    PutAt(Object("tv platform")->transform().position(), 0, 8);
    EXPECT_TRUE(tv->playerOnPlatform);
    EXPECT_TRUE(tv->interactuable);
    EXPECT_TRUE(Playing("open_device"));
    StepPhysics(40);
    ASSERT_TRUE(tv->tv->IsPlaying("open"));
    const float opened = (*tv->tv)["open"].normalizedTime();
    StepPhysics(70);
    EXPECT_TRUE(Playing("tv_popup")) << "the screen pops up as it opens";
    // Half open, the child steps off: the television closes from where it was.
    PutAt(Object("tv platform")->transform().position() - Vector3(0, 0, 2.0f), 0);
    EXPECT_FALSE(tv->playerOnPlatform);
    EXPECT_FALSE(tv->interactuable);
    EXPECT_EQ((*tv->tv)["open"].speed, -1.0f);
    EXPECT_GT((*tv->tv)["open"].normalizedTime(), opened);
    tv->Touched(true, false, nullptr);
    EXPECT_FALSE(tv->playingChapter) << "off the platform the cup cannot go in";
}

TEST_F(HubInTheSchool, ACompletedChapterHasItsRewardsBackAtTheNextStart) {
    Open({1, 2});
    ASSERT_TRUE(tv->chapters[0].completed);
    ASSERT_TRUE(tv->chapters[1].completed);
    EXPECT_FALSE(tv->chapters[2].completed);
    EXPECT_FALSE(tv->playingChapter);
    // The black door of chapter 1 opens as a door; the pink door of chapter 3 stays locked until its chapter.
    ASSERT_NE(tv->blackDoor, nullptr);
    ASSERT_NE(tv->pinkDoor, nullptr);
    EXPECT_EQ(tv->blackDoor->state, S::CLOSED);
    EXPECT_EQ(tv->blackDoor->startingState, S::CLOSED);
    EXPECT_EQ(tv->pinkDoor->state, S::CLOSED_FOREVER);
    // The completed chapters sit in slots 0 and 1, upright and readable; the others are hidden.
    for (int k = 0; k < TvBehaviour::kSlots; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(tv->pictures[k]->activeSelf(), k < 2);
        EXPECT_EQ(tv->riverObjects[k]->activeSelf(), k < 2);
        auto* message = tv->pictures[k]->transform().parent()->gameObject()->GetComponent<TouchableMessage>();
        EXPECT_EQ(message->interactuable, k < 2);
    }
    EXPECT_NEAR(tv->riverObjects[1]->transform().eulerAngles().z, 0.0f, 0.1f);
    // Their pieces stand on the pedestal, their drawers stay shut without items.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        const ChapterData& c = tv->chapters[i];
        EXPECT_EQ(c.mask->activeSelf(), i < 2);
        EXPECT_EQ(c.drawerButton->activeSelf(), i >= 2);
        EXPECT_FALSE(c.maskPieceToCollect->activeSelf());
        if (c.drawerItem) EXPECT_FALSE(c.drawerItem->activeSelf());
    }
    // The cup waits in one of the level's containers (it is on its cushion), not on its start place.
    EXPECT_TRUE(cup->gameObject()->activeSelf());
}

// A door its completed chapter unlocked is a door the walkers' ways pass through, as any closed door; one
// still locked cuts them off.
TEST_F(HubInTheSchool, ADoorItsCompletedChapterUnlockedLeavesTheWayThroughItOpen) {
    Open({1});
    StepPhysics(2);
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    ASSERT_NE(mesh, nullptr);
    const auto way = [mesh](const Vector3& from, const Vector3& to) {
        return mesh->IsPathPossible(mesh->NearestPoint(from).position, mesh->NearestPoint(to).position);
    };
    const Vector3 corridor{12.0f, 3.6f, 14.0f};
    EXPECT_TRUE(way(corridor, {5.0f, 3.6f, 20.0f})) << "into the skeleton room, through the black door";
    EXPECT_FALSE(way(corridor, {14.0f, 3.6f, 6.0f})) << "into the pink room, through its locked door";
}

TEST_F(HubInTheSchool, ACompletionStoredInOneRunIsRewardedInTheNext) {
    // First run: the black door chapter completed (its free grant in the shop's ledger).
    Open({});
    EXPECT_EQ(tv->blackDoor->state, S::CLOSED_FOREVER);
    tv->chapters[0].SaveChapter();
    EXPECT_EQ(StateOf(104), ShopItemState::BOUGHT);
    // The next run's shop reads its ledger again; the hub re-applies the reward at its level start.
    Object::Destroy(ShopManager::instance->gameObject());
    Step();
    Make("shop again")->AddComponent<ShopManager>();
    EXPECT_EQ(StateOf(104), ShopItemState::BOUGHT);
    tv->blackDoor->state = tv->blackDoor->startingState = S::CLOSED_FOREVER;
    tv->Initialize();
    StepPhysics(40);
    EXPECT_TRUE(tv->chapters[0].completed);
    EXPECT_EQ(tv->blackDoor->state, S::CLOSED);
}

TEST_F(HubInTheSchool, TheLastChapterComesOnlyAfterTheSix) {
    Random::InitState(3);
    Open({1, 2, 3, 4, 6});
    // One chapter is left: the fifth, whatever the draw.
    BringTheCup();
    Tap(KeyCode::E);
    AwaitTheStart(30);
    ASSERT_NE(tv->currentChapter, nullptr);
    EXPECT_EQ(tv->currentChapter->chapterID, 5);
    EXPECT_TRUE(tv->pictures[5]->activeSelf()) << "slot 5: five chapters were done before it";
    EXPECT_FALSE(tv->finalMaskTrigger->activeSelf());
}

TEST_F(HubInTheSchool, WithTheSixDoneTheCupStartsTheLastChapter) {
    Open({1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(tv->finalMaskTrigger->activeSelf());
    EXPECT_FALSE(tv->secretLaundryEntranceOpened);
    BringTheCup();
    Tap(KeyCode::E);
    EXPECT_FALSE(cup->gameObject()->activeSelf()) << "the cup is still consumed";
    AwaitTheStart(30);
    ASSERT_NE(tv->currentChapter, nullptr);
    EXPECT_EQ(tv->currentChapter, &tv->lastChapter);
    EXPECT_TRUE(tv->playingChapter);
    EXPECT_TRUE(tv->finalMaskTrigger->activeSelf());
    EXPECT_TRUE(tv->secretLaundryEntranceOpened);
    EXPECT_TRUE(tv->pictures[6]->activeSelf());
    EXPECT_FALSE(tv->maskPiecesParent->activeSelf());
    EXPECT_TRUE(tv->machine_cup->activeSelf());
}

namespace {

// The hub on its own before the child on a floor, with its six chapters and the bunker's bar.
class HubStart : public PlayerWorld {
protected:
    void SetUp() override {
        OnFloor();
        Make("cut-scenes")->AddComponent<CinematicsManager>();
        tv = Make("television")->AddComponent<TvBehaviour>();
        chapterhub::Records(*tv);
        for (ChapterData& c : tv->chapters) c.mask = Make("piece");
        bar = Make("bar")->AddComponent<SecretDoorLockerWoodBehaviour>();
        tv->secretDoorLock = bar;
        Step();
    }
    void Hold(int id) {
        auto* item = Make("item")->AddComponent<TakeableObject>();
        item->id = id;
        child->objectOnHand = item;
        child->hasObjectOnHand = true;
    }
    std::string Message() const { return MessagesManager::instance ? MessagesManager::instance->shownTerm : ""; }

    TvBehaviour* tv = nullptr;
    SecretDoorLockerWoodBehaviour* bar = nullptr;
};

}  // namespace

TEST_F(HubStart, TheTelevisionStartsAChapterOnlyWithTheCupOnThePlatformAndTheBarClosed) {
    struct Case {
        const char* what;
        S bar;
        bool onPlatform;
        int held;  // 0: empty hand
        bool running, devmode, developer;
        const char* message;
        bool starts;
    } cases[] = {
        {"all met", S::CLOSED, true, 995, false, false, false, "", true},
        {"bar open", S::OPENED, true, 995, false, false, false, "bunker_need_close_message", false},
        {"bar open, off the platform", S::OPENED, false, 995, false, false, false, "bunker_need_close_message", false},
        {"bar locked for good", S::CLOSED_FOREVER, true, 995, false, false, false, "", true},
        {"off the platform", S::CLOSED, false, 995, false, false, false, "", false},
        {"a chapter runs", S::CLOSED, true, 995, true, false, false, "", false},
        {"empty hand", S::CLOSED, true, 0, false, false, false, "bunker_need_item_message", false},
        {"another item", S::CLOSED, true, 1000, false, false, false, "bunker_need_item_message", false},
        {"developer switch without the developer setting", S::CLOSED, true, 0, false, true, false,
         "bunker_need_item_message", false},
        {"developer switch with the developer setting", S::CLOSED, true, 0, false, true, true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->state = c.bar;
        tv->playerOnPlatform = c.onPlatform;
        tv->playingChapter = c.running;
        tv->devmode = c.devmode;
        tv->interactuable = true;
        DeveloperMode::enabled = c.developer;
        child->hasObjectOnHand = false;
        if (c.held) Hold(c.held);
        MessagesManager::instance->shownTerm.clear();
        tv->Touched(true, false, nullptr);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(tv->playingChapter, c.starts || c.running);
        EXPECT_EQ(tv->interactuable, !c.starts);
        if (c.starts) {
            EXPECT_TRUE(CinematicsManager::Showing());
            EXPECT_FALSE(child->hasObjectOnHand) << "the cup is taken out of play";
            tv->StopAllCoroutines();
        }
        DeveloperMode::enabled = false;
    }
}

TEST_F(HubStart, TheRandomStartTakesOnlyChaptersNotCompletedThatHaveTheirPiece) {
    tv->chapters[1].completed = tv->chapters[3].completed = true;
    tv->chapters[4].mask = Ref<GameObject>();
    std::set<int> drawn;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Random::InitState(seed);
        tv->playingChapter = false;
        tv->currentChapter = nullptr;
        tv->playerOnPlatform = true;
        Hold(TvBehaviour::kCupID);
        tv->Touched(true, false, nullptr);
        Advance(25.0f);
        ASSERT_NE(tv->currentChapter, nullptr) << seed;
        EXPECT_FALSE(CinematicsManager::Showing());
        drawn.insert(tv->currentChapter->chapterID);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 3, 6}));
}

TEST_F(HubStart, TheLaundryCodeIsFourDigitsWithoutANine) {
    auto* keypad = Make("laundry keypad")->AddComponent<RoomCodeBehaviour>();
    tv->laundryDoorCode = keypad;
    std::set<char> digits;
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        Random::InitState(seed);
        tv->EnableLaundryCode();
        ASSERT_EQ(keypad->currentCode.size(), 4u);
        digits.insert(keypad->currentCode.begin(), keypad->currentCode.end());
    }
    EXPECT_EQ(digits.count('9'), 0u);
    EXPECT_EQ(digits.size(), 9u) << "every digit 0 to 8 comes up";
}

TEST_F(HubInTheSchool, AChaptersGhostHandShowsItselfOnceAndOnlyDuringItsChapter) {
    Open({});
    auto* hand = Object("ghost hand 1")->GetComponent<HandBehaviour>();
    ASSERT_NE(hand, nullptr);
    auto* box = hand->gameObject()->GetComponent<BoxCollider>();
    // Two metres before it, looking at it.
    const Vector3 at = hand->transform().position();
    PutAt({at.x, 3.6f, at.z + 2.0f}, 180);
    const Vector3 eye = look->transform().position();
    Face(180, std::atan2(eye.y - at.y, eye.z - at.z) * 57.29578f);
    StepPhysics(70);
    EXPECT_TRUE(box->enabled()) << "no chapter plays: it waits";
    chapterhub::SetCurrent(*tv, 2);
    tv->playingChapter = true;
    StepPhysics(70);
    EXPECT_TRUE(box->enabled()) << "another chapter plays: it waits";
    chapterhub::SetCurrent(*tv, 1);
    StepPhysics(70);
    EXPECT_FALSE(box->enabled()) << "seen during its chapter";
    StepPhysics(300);
    EXPECT_FALSE(hand->gameObject()->activeSelf()) << "gone for the rest of the level";
}
