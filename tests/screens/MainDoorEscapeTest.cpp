// The way out through the main door, played headless in the school by driving the child: the entrance
// shutter raised, the padlock opened with the master key, the camera out through the door on the escape's
// clip, the bunker opening on a first run, the escape screen with the MAINDOOR reward and its save event,
// and the rate prompt 3 s later.
#include <gtest/gtest.h>

#include "chapters/MuseumBehaviour.h"
#include "level/PersianaEntranceBehaviour.h"
#include "level/TouchExitBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/core/Random.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "player/TakeableObject.h"
#include "progress/CompleteEscapeSaveEvent.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "screens/SchoolScenes.h"

namespace {

class MainDoorEscape : public SchoolScenes {
protected:
    void SetUp() override {
        Random::InitState(3);
        VariablesGlobales::difficultyMode = static_cast<int>(Difficulty::NORMAL);
        OpenSchool();
        // The nun walks her day from the dormitory upstairs, wherever the level's draws put her, so that she
        // does not happen on the child in the hall while he works the padlock.
        nun->SetSimulatedPosition(Vector3{5.0f, 3.6f, 7.0f} + Vector3::up() * 0.8f);
        padlock = Object("exit padlock")->GetComponent<TouchExitBehaviour>();
        ASSERT_NE(padlock, nullptr);
        key = Object("roof cookie box/master key")->GetComponent<TakeableObject>();  // in the cookie box
        ASSERT_NE(key, nullptr);
    }
    // The child stands before the padlock in the hall, looking at it.
    void BeforeThePadlock() {
        PutAt({25.0f, 0.0f, 1.1f}, 180, 10);
        StepPhysics(40);  // past the half second after an earlier touch
    }

    TouchExitBehaviour* padlock = nullptr;
    TakeableObject* key = nullptr;
};

}  // namespace

TEST_F(MainDoorEscape, TheMasterKeyOpensThePadlockAndTheChildLeavesThroughTheMainDoorWithItsReward) {
    // The generator gives light and the entrance shutter rolls up off the padlock.
    progress->SwitchLightOn();
    Object("entrance shutter button")->GetComponent<PersianaEntranceBehaviour>()->Touched(true, false, nullptr);
    RunFor(4.0f);

    // Without the key the padlock answers and stays shut.
    BeforeThePadlock();
    ASSERT_EQ(child->current.get(), padlock) << (child->current ? child->current->gameObject()->name : "nothing") << " in front";
    Tap(KeyCode::E);
    EXPECT_EQ(MessagesManager::instance->shownTerm, "need_master_key");
    EXPECT_TRUE(padlock->interactuable);
    EXPECT_FALSE(CinematicsManager::Showing());

    // With it, the padlock opens and the way out begins.
    key->gameObject()->SetActive(true);
    key->Touched(true, false, nullptr);
    ASSERT_TRUE(child->hasObjectOnHand && child->objectOnHand == key);
    BeforeThePadlock();
    const int reward = ShopManager::instance->EscapeReward(static_cast<int>(EscapeOption::MAINDOOR), VariablesGlobales::difficultyMode);
    ASSERT_GT(reward, 0) << "the catalogue pays the main door";
    Tap(KeyCode::E);
    EXPECT_FALSE(padlock->interactuable);
    EXPECT_TRUE(padlock->anim->IsPlaying("unlock"));
    EXPECT_TRUE(CinematicsManager::Showing());
    EXPECT_EQ(VariablesGlobales::escapeType, static_cast<int>(EscapeOption::MAINDOOR));
    EXPECT_TRUE(child->blocked);
    EXPECT_FALSE(NunReleased());
    EXPECT_FALSE(child->hasObjectOnHand) << "the key is gone with the run";
    EXPECT_FALSE(key->gameObject()->activeSelf()) << "and does not fall";

    // In 1 s the view glides out through the main door to the cinematic camera, which takes over.
    const float door = Object("exit padlock")->transform().position().z;
    Transform& root = look->transform();
    EXPECT_GT(root.position().z, door);
    RunFor(1.1f);
    EXPECT_LT(root.position().z, door) << "the view passed the main door";
    EXPECT_NEAR(Vector3::Distance(root.position(), cinematics->exitSchoolCameraPosition), 0.0f, 0.05f);
    Camera* drawing = Drawing();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing, cinematics->cam.get());
    EXPECT_FALSE(cinematics->gameCam->isActiveAndEnabled());
    Animation* clips = cinematics->cam->gameObject()->GetComponent<Animation>();
    EXPECT_TRUE(clips->IsPlaying("complete_game_01"));

    // The escape screen comes 1 s before the clip ends, and pays once it has faded in.
    GameUIController* ui = GameUIController::instance;
    RunFor(7.8f);  // 9 s since the padlock
    EXPECT_FALSE(ui->completed);
    EXPECT_LT(cinematics->cam->transform().position().z, -5.0f) << "the camera ran out along the drive";
    RunFor(1.2f);
    EXPECT_TRUE(ui->completed);
    EXPECT_TRUE(Queued(DataEventType::COMPLETE_ESCAPE).empty());
    // On a first run the bunker is still dark: its opening plays before the escape is paid.
    MuseumBehaviour* bunker = MuseumBehaviour::instance;
    ASSERT_NE(bunker, nullptr);
    ASSERT_EQ(bunker->turnedOnLights, 0);
    RunFor(1.0f);
    EXPECT_EQ(cinematics->lastCinematic, "OpeningBunker");
    EXPECT_TRUE(Queued(DataEventType::COMPLETE_ESCAPE).empty());
    RunFor(4.0f);
    EXPECT_GT(bunker->turnedOnLights, 0) << "its countdown ran out";
    EXPECT_LT(cinematics->cam->transform().position().y, -1.0f) << "seen from inside the bunker";
    RunFor(4.0f);  // the escape screen back over 2 s, 1 s more, then the pay
    EXPECT_FALSE(CinematicsManager::Showing()) << "the bunker's scene hands the screen back";
    ASSERT_EQ(Queued(DataEventType::COMPLETE_ESCAPE).size(), 1u);
    const CompleteEscapeSaveEvent paid = CompleteEscapeSaveEvent::FromJSON(Queued(DataEventType::COMPLETE_ESCAPE)[0].properties);
    EXPECT_EQ(paid.id, static_cast<int>(EscapeOption::MAINDOOR));
    EXPECT_EQ(paid.reward, reward);
    EXPECT_EQ(paid.mode, static_cast<int>(Difficulty::NORMAL));
    EXPECT_EQ(VirtualCurrency::instance->coins(), reward);
    EXPECT_EQ(ui->rewardAmountLabel->text, std::to_string(reward));
    EXPECT_TRUE(GameUIController::Shown(ui->gameComplete_menuButton));

    // The rate prompt follows 3 s after the payment.
    RunFor(2.6f);
    EXPECT_FALSE(GameUIController::Shown(ui->rateWindow));
    RunFor(0.4f);
    EXPECT_TRUE(GameUIController::Shown(ui->rateWindow));
    EXPECT_EQ(ui->completeGameText->term, "message_complete_game_basic");
}
