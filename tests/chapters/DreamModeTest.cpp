// Dream runs in the school, headless: the day-1 cut-scene starts the letters and the timer; the child walks
// through the five letters and wins the reward; the time runs out, the extra time is bought and the run is
// finished; the time runs out for good, or the offer is declined, and the dream is lost; the once-a-day gate
// is spent by the run that really starts, and only by it.
#include <cmath>
#include <set>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "ai/ChildBehaviour.h"
#include "ai/ChildsManager.h"
#include "chapters/DreamLetterBehaviour.h"
#include "chapters/DreamModeManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/device/Clock.h"
#include "platform/localization/Localization.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/TakeableObject.h"
#include "screens/ExtraTimeWindowController.h"
#include "screens/SchoolScenes.h"
#include "services/NotificationsManager.h"
#include "support/ScriptedNotifications.h"

namespace {
using V = VariablesGlobales;
using State = DreamModeManager::RunState;

TEST(DreamModeTimer, TheTimeShowsWholeMinutesAndSecondsWithTheFractionCutOff) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {{180.0f, "03:00"}, {179.5f, "02:59"}, {120.0f, "02:00"}, {61.0f, "01:01"}, {59.99f, "00:59"},
                 {1.0f, "00:01"},   {0.4f, "00:00"},   {0.0f, "00:00"},   {-0.3f, "00:00"}, {299.2f, "04:59"}};
    for (const auto& c : cases) EXPECT_EQ(DreamModeManager::TimeText(c.seconds), c.shown) << c.seconds;
}

class DreamRunTest : public SchoolScenes {
protected:
    void SetUp() override {
        Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 27, 15, 0, 0));
        runtime().services().notifications = &notes;
        Make("notifications")->AddComponent<NotificationsManager>();
    }
    void TearDown() override { runtime().services().notifications = nullptr; }

    // The school in dream mode, up to the end of the day-1 cut-scene, when the run starts.
    void OpenDream(bool firstEver = true) {
        V::difficultyMode = V::kDreamMode;
        if (!firstEver) PlayerPrefs::SetInt("first_dream", 1);
        OpenSchool();
        dream = DreamModeManager::instance;
        ASSERT_NE(dream, nullptr);
        ASSERT_TRUE(dream->modeEnabled);
        EXPECT_EQ(dream->state, State::NotStarted);
        for (const LetterItem& l : dream->letterItems) EXPECT_FALSE(l.letterCube->activeSelf()) << "hidden until the run";
        cinematics->StartNewDayCinematic();
        RunFor(8.3f);
        ASSERT_FALSE(CinematicsManager::Showing());
        ASSERT_EQ(dream->state, State::Running);
    }
    DreamLetterBehaviour* Letter(const LetterItem& item) { return item.letterCube->GetComponent<DreamLetterBehaviour>(); }
    // The child walks into the letter from 1.5 m south of its spot. True when he took it.
    bool WalkInto(const LetterItem& item) {
        const Vector3 spot = item.letterCube->transform().position() - Vector3::up() * DreamModeManager::kLetterHeight;
        PutAt(spot - Vector3::forward() * 1.5f, 0);
        Keys().PressKey(KeyCode::W);
        for (int i = 0; i < 60 && !Letter(item)->taken; ++i) StepPhysics(1);
        Keys().ReleaseKey(KeyCode::W);
        StepPhysics(1);
        return Letter(item)->taken;
    }
    void TakeAll() {
        for (const LetterItem& item : dream->letterItems) {
            SCOPED_TRACE(item.letter);
            EXPECT_TRUE(WalkInto(item));
        }
    }
    // The time runs down to nothing: the countdown's last second.
    void RunOut() {
        dream->seconds = 1.0f;
        RunFor(1.1f);
    }
    bool OfferShown() { return GameUIController::Shown(ExtraTimeWindowController::instance->window); }
    void Press(const std::string& button) {
        Transform* found = ExtraTimeWindowController::instance->window->transform().Find("Panel/" + button);
        ASSERT_NE(found, nullptr) << button;
        found->gameObject()->GetComponent<Button>()->Click();
        StepPhysics(1);
    }

    // The reminders of dream mode sent so far.
    std::vector<NotificationService::Request> DreamReminders() const {
        std::vector<NotificationService::Request> found;
        for (const auto& r : notes.sent)
            if (r.title == Localization::GetTranslation("notification_dreammode_title")) found.push_back(r);
        return found;
    }

    ScriptedNotifications notes;
    DreamModeManager* dream = nullptr;
};

TEST_F(DreamRunTest, FiveLettersFoundInTimeWinTheDreamAndItsReward) {
    OpenDream();
    // The school is empty: no nun, no item to carry.
    EXPECT_FALSE(nun->gameObject()->activeSelf());
    int items = 0;
    for (TakeableObject* item : GameObject::FindObjectsOfType<TakeableObject>()) items += item->gameObject()->activeInHierarchy();
    EXPECT_EQ(items, 0);
    // The letters float 1.2 m over five different spots, the first before the child's bed on the first run.
    std::set<std::string> spots;
    for (const LetterItem& item : dream->letterItems) {
        ASSERT_TRUE(item.letterCube->activeSelf());
        const Vector3 at = item.letterCube->transform().position();
        spots.insert(std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z));
    }
    EXPECT_EQ(spots.size(), 5u);
    EXPECT_LT(Vector3::Distance(dream->letterItems[0].letterCube->transform().position(),
                                dream->startPosition->transform().position() + Vector3::up() * 1.2f), 1e-3f);
    EXPECT_EQ(PlayerPrefs::GetInt("first_dream"), 1);
    ASSERT_TRUE(GameUIController::Shown(ui->dreamModeUI));
    EXPECT_LT(dream->seconds, 180.0f);
    EXPECT_EQ(ui->dreamTimerLabel->text, "02:59");

    const int coins = VirtualCurrency::instance->coins();
    const LetterItem& first = dream->letterItems[0];
    ASSERT_TRUE(WalkInto(first));
    EXPECT_TRUE(Playing("take_letter"));
    EXPECT_TRUE(first.taken);
    EXPECT_EQ(first.letterText->color, dream->opaqueLetter);
    EXPECT_NE(dream->letterItems[1].letterText->color, dream->opaqueLetter);
    // Walked through again while it fades, it counts once; two seconds on it is gone.
    WalkInto(first);
    EXPECT_EQ(dream->LettersTaken(), 1);
    EXPECT_TRUE(first.letterCube->activeSelf());
    RunFor(2.1f);
    EXPECT_FALSE(first.letterCube->activeSelf());

    TakeAll();
    EXPECT_EQ(dream->state, State::Completed);
    EXPECT_EQ(cinematics->lastCinematic, "DreamModeComplete");
    RunFor(1.0f);
    EXPECT_TRUE(GameUIController::Shown(ui->dreamCompletePanel));
    EXPECT_EQ(ui->dreamModeRewardTxt->text, "250");
    EXPECT_EQ(VirtualCurrency::instance->coins(), coins + 250);
    // The timer stopped with the last letter.
    const float left = dream->seconds;
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(dream->seconds, left);
}

TEST_F(DreamRunTest, ALetterTurnsToFaceTheChildOnTheLevelPlane) {
    OpenDream();
    Transform& letter = dream->letterItems[0].letterCube->transform();
    const Vector3 floor = letter.position() - Vector3::up() * DreamModeManager::kLetterHeight;
    PutAt(floor + Vector3(2.0f, 0, -1.0f), 0);
    RunFor(0.1f);
    Vector3 toChild = child->transform().position() - letter.position();
    toChild.y = 0;
    EXPECT_LT(Vector3::Dot(letter.forward(), toChild.normalized()), 0.99f) << "still turning";
    RunFor(2.0f);
    EXPECT_GT(Vector3::Dot(letter.forward(), toChild.normalized()), 0.99f);
    EXPECT_NEAR(letter.forward().y, 0.0f, 1e-3f) << "upright";
}

TEST_F(DreamRunTest, ARunThatRunsOutBuysTheExtraTimeOnceAndFinishes) {
    OpenDream(false);
    EXPECT_GT(Vector3::Distance(dream->letterItems[0].letterCube->transform().position(),
                                dream->startPosition->transform().position() + Vector3::up() * 1.2f), 0.5f)
        << "after the first run every letter is drawn a spot";
    // Under a second left the timer reads 00:00, and the run goes on until nothing is left.
    dream->seconds = 0.45f;
    StepPhysics(1);
    EXPECT_EQ(ui->dreamTimerLabel->text, "00:00");
    EXPECT_EQ(dream->state, State::Running);
    EXPECT_FALSE(OfferShown());
    RunOut();
    EXPECT_EQ(dream->state, State::WaitingForExtraTime);
    ASSERT_TRUE(OfferShown());
    EXPECT_EQ(ui->dreamTimerLabel->text, "00:00");
    // The countdown waits while the offer is open.
    const float atZero = dream->seconds;
    RunFor(3.0f);
    EXPECT_FLOAT_EQ(dream->seconds, atZero);
    EXPECT_EQ(dream->state, State::WaitingForExtraTime);

    ASSERT_TRUE(VirtualCurrency::instance->OnGetCurrency(50));
    Press("BuyButton");
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(dream->extraTimeUsed);
    EXPECT_EQ(dream->state, State::Running);
    RunFor(0.5f);
    EXPECT_EQ(ui->dreamTimerLabel->text, "01:59");
    TakeAll();
    EXPECT_EQ(dream->state, State::Completed);
    RunFor(1.0f);
    EXPECT_TRUE(GameUIController::Shown(ui->dreamCompletePanel));
}

// Bought and run out again, or declined at once: the dream is lost.
class DreamLostTest : public DreamRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DreamLostTest, TheDreamIsLostWhenTheExtraTimeRunsOutOrIsDeclined) {
    const bool buy = GetParam();
    OpenDream(false);
    WalkInto(dream->letterItems[2]);
    RunOut();
    ASSERT_TRUE(OfferShown());
    if (buy) {
        ASSERT_TRUE(VirtualCurrency::instance->OnGetCurrency(50));
        Press("BuyButton");
        RunOut();
        EXPECT_FALSE(OfferShown()) << "offered once a run";
    } else {
        Press("ContinueButton");
        EXPECT_FALSE(OfferShown());
    }
    EXPECT_EQ(dream->state, State::Lost);
    EXPECT_EQ(cinematics->lastCinematic, "LostDreamMode");
    EXPECT_FALSE(GameUIController::Shown(ui->gameOverPanel)) << "after the fade";
    RunFor(2.6f);
    EXPECT_TRUE(GameUIController::Shown(ui->gameOverPanel));
    EXPECT_FALSE(GameUIController::Shown(ui->dreamCompletePanel));
    // The timer stays stopped, and nothing more is offered.
    const float left = dream->seconds;
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(dream->seconds, left);
    EXPECT_FALSE(OfferShown());
}

INSTANTIATE_TEST_SUITE_P(School, DreamLostTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "BoughtAndRunOut" : "Declined"; });

TEST_F(DreamRunTest, AnOrdinaryRunLeavesTheDreamGateAsItWas) {
    V::difficultyMode = static_cast<int>(Difficulty::NORMAL);
    OpenSchool();
    cinematics->StartNewDayCinematic();
    RunFor(8.3f);
    EXPECT_FALSE(DreamModeManager::IsOn());
    EXPECT_EQ(DreamModeManager::instance->state, State::NotStarted);
    EXPECT_FALSE(DreamModeManager::instance->letterItems[0].letterCube->activeSelf()) << "no letters outside a dream";
    EXPECT_FALSE(GameUIController::Shown(ui->dreamModeUI));
    EXPECT_FALSE(PlayerPrefs::HasKey("dream_mode_lasttime"));
    EXPECT_TRUE(DreamReminders().empty());
}

TEST_F(DreamRunTest, TheGateIsSpentWhenTheDreamRunReallyStartsAndOnlyOnce) {
    // Not while the school loads and the day begins.
    PlayerPrefs::SetInt("notification_dreammode", 41);
    V::difficultyMode = V::kDreamMode;
    OpenSchool();
    cinematics->StartNewDayCinematic();
    RunFor(4.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("dream_mode_lasttime"));
    EXPECT_TRUE(DreamReminders().empty());
    // When the letters come out: the time of the start and the reminder a day on.
    RunFor(4.3f);
    ASSERT_EQ(DreamModeManager::instance->state, State::Running);
    EXPECT_EQ(PlayerPrefs::GetString("dream_mode_lasttime"), Clock::UtcNowIso8601());
    ASSERT_EQ(DreamReminders().size(), 1u);
    EXPECT_EQ(DreamReminders()[0].delaySeconds, 86400);
    EXPECT_EQ(DreamReminders()[0].text, Localization::GetTranslation("notification_dreammode_desc"));
    // The reminder of the last dream run was taken back first.
    EXPECT_EQ(notes.cancelled, std::vector<int>{41});
    // A second start of the same run is none.
    Clock::Advance(60);
    DreamModeManager::instance->StartDreamMode();
    EXPECT_EQ(DreamReminders().size(), 1u);
    EXPECT_NE(PlayerPrefs::GetString("dream_mode_lasttime"), Clock::UtcNowIso8601());
}

TEST_F(DreamRunTest, ADreamLevelOpensTheCemeteryAsItStartsAndNoOtherLevelDoes) {
    const struct {
        int mode;
        int opened;
    } cases[] = {{V::kDreamMode, 1}, {static_cast<int>(Difficulty::HARD), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        V::difficultyMode = c.mode;
        int opened = 0;
        DreamModeManager::cemeteryOpener = [&opened] { ++opened; };
        GameObject* level = Make("level");
        level->SetActive(false);
        level->AddComponent<DreamModeManager>();
        level->SetActive(true);
        Step(2);
        EXPECT_EQ(opened, c.opened);
        GameObject::Destroy(level);
        Step();
    }
}

TEST_F(DreamRunTest, EveryLetterSpotCanBeWalkedInto) {
    OpenDream(false);
    // Each spot in turn holds the first letter, which the child walks into; the others are out of the way.
    for (size_t i = 1; i < dream->letterItems.size(); ++i) dream->letterItems[i].letterCube->SetActive(false);
    for (const Ref<GameObject>& spot : dream->letterPositions) {
        SCOPED_TRACE(spot->name);
        DreamLetterBehaviour* letter = Letter(dream->letterItems[0]);
        Tweens::Kill(letter);
        letter->taken = false;
        dream->letterItems[0].letterCube->SetActive(true);
        dream->letterItems[0].letterCube->transform().SetPosition(spot->transform().position() + Vector3::up() * 1.2f);
        StepPhysics(1);
        EXPECT_TRUE(WalkInto(dream->letterItems[0]));
    }
}

// A dream's doors between rooms stand open the whole run, those locked until their chapter among them: each
// leaf stands turned open, nothing of it is left where it stood shut, and the walkers' ways run through.
TEST_F(DreamRunTest, EveryDoorOfTheDreamStandsOpenAndItsDoorwayLetsTheChildThrough) {
    OpenDream(false);
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    ASSERT_NE(mesh, nullptr);
    const auto onTheMesh = [mesh](const Vector3& p, Vector3& found) {
        const NavMesh::Hit hit = mesh->NearestPoint(p);
        found = hit.position;
        return hit.found && std::hypot(hit.position.x - p.x, hit.position.z - p.z) < 0.3f;
    };
    int doors = 0;
    for (OpenCloseBehaviour* door : GameObject::FindObjectsOfType<OpenCloseBehaviour>()) {
        if (door->type != OpenCloseBehaviour::objectType::DOOR || !door->openedOnDreamMode) continue;
        if (door->openPositionForEnemie.size() != 2) continue;  // a closet's or a cage's, not a doorway's
        Transform& leaf = door->Moving();
        auto* box = leaf.gameObject()->GetComponent<BoxCollider>();
        if (!box || !leaf.parent()) continue;
        SCOPED_TRACE(leaf.gameObject()->name);
        ++doors;
        EXPECT_LT(Quaternion::Angle(leaf.localRotation, Quaternion::Euler(door->rotationOpened)), 1.0f) << "stands open";
        // The middle of the leaf as it would stand shut, and the way across it.
        const Quaternion shut = Quaternion::Euler(door->rotationClosed);
        const Vector3 middle = leaf.parent()->TransformPoint(leaf.localPosition + shut * Vector3::Scale(leaf.localScale, box->center));
        const Vector3 across = leaf.parent()->TransformDirection(shut * Vector3::forward());
        const Vector3 up = leaf.parent()->TransformDirection(Vector3::up());
        for (float height : {-0.6f, 0.0f, 0.6f})
            for (const RaycastHit& hit : Physics::RaycastAll(middle + up * height - across, across, 2.0f, Physics::kAllLayers,
                                                             QueryTriggerInteraction::Ignore))
                EXPECT_FALSE(hit.transform->IsChildOf(&leaf)) << "the leaf is met where it stood shut, " << height << " m off its middle";
        if (leaf.gameObject()->name == "main door leaf") continue;  // the way out: nothing to walk on beyond it
        const Vector3 floor = middle - up * box->center.y;
        Vector3 front, back;
        const bool floors = onTheMesh(floor - across, front) && onTheMesh(floor + across, back);
        EXPECT_TRUE(floors) << "floor on both sides of " << floor.x << ", " << floor.z;
        EXPECT_TRUE(floors && mesh->IsPathPossible(front, back)) << "a way through";
    }
    EXPECT_GE(doors, 30) << "the school's doorways";
}

// The dreamt school holds no children: the laundry's washers, ironers and carriers, the crafter and the blue
// child never come out, and none of them stands anywhere else after a while of the run.
TEST_F(DreamRunTest, NoChildComesOutOrMovesInTheDream) {
    OpenDream(false);
    std::vector<std::pair<ChildBehaviour*, Vector3>> children;
    ChildsManager* manager = ChildsManager::instance;
    ASSERT_NE(manager, nullptr);
    for (const Ref<ChildBehaviour>& child : manager->childs) children.emplace_back(child.get(), child->transform().position());
    for (ChildBehaviour* child : {manager->crafterChild.get(), manager->blueChild.get()})
        if (child) children.emplace_back(child, child->transform().position());
    ASSERT_EQ(children.size(), 11u + 2) << "the laundry's children, the crafter and the blue child";
    RunFor(6.0f);
    for (const auto& [child, was] : children) {
        SCOPED_TRACE(child->gameObject()->name);
        EXPECT_FALSE(child->gameObject()->activeInHierarchy()) << "out in the dream";
        EXPECT_LT(Vector3::Distance(child->transform().position(), was), 0.01f) << "moved in the dream";
    }
}

}  // namespace
