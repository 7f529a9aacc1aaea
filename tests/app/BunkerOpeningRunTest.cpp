// The bunker's opening after an escape in the school as the program assembles it: on a first run the bunker
// is still dark, so the escape screen gives way to its cut-scene, in which the bunker's own countdown runs
// down in three seconds, the bunker is granted and its door opens.
#include "chapters/MuseumBehaviour.h"
#include "chapters/MuseumDoorButtonBehaviour.h"
#include "level/SecretDoorBehaviour.h"
#include "player/PlayersManager.h"
#include "player/PlayerController.h"
#include "progress/ShopManager.h"
#include "screens/CinematicsManager.h"
#include "screens/GameUIController.h"
#include "support/MenuClickTest.h"
#include "support/TutorialDone.h"

namespace {

class BunkerOpeningRun : public MenuClickTest {};

}  // namespace

TEST_F(BunkerOpeningRun, TheEscapeOfAFirstRunRunsTheBunkersCountdownDownAndOpensIt) {
    FinishedTheTutorial();
    OpenMenu();
    engine().scenes().LoadScene(5);
    Advance(1.5f);
    ASSERT_EQ(loads.back(), 5);
    PlayerController* child = PlayersManager::instance->GetChild();
    UntilTheHandOver();
    ASSERT_FALSE(child->blocked);

    MuseumBehaviour* bunker = MuseumBehaviour::instance;
    ASSERT_NE(bunker, nullptr);
    ASSERT_EQ(bunker->turnedOnLights, 0) << "a first run: the day-long countdown still runs";

    // The escape screen; once it has faded in, the bunker's scene takes over.
    GameUIController* ui = GameUIController::instance;
    ui->ShowGameCompletePanel();
    Advance(1.2f);
    CinematicsManager* cinematics = CinematicsManager::instance;
    ASSERT_EQ(cinematics->lastCinematic, "OpeningBunker");
    EXPECT_TRUE(bunker->IsRoutineRunning("FastCountdown"));
    EXPECT_FALSE(bunker->IsRoutineRunning("TimerBehaviour")) << "the real-time countdown gives way";
    Advance(1.5f);
    EXPECT_EQ(bunker->turnedOnLights, 0) << "halfway down";
    Advance(1.7f);
    EXPECT_EQ(bunker->turnedOnLights, 1) << "run down in three seconds";
    EXPECT_TRUE(ShopManager::IsItemBought(MuseumBehaviour::kBunkerItem)) << "the bunker is granted";
    Advance(1.5f);
    ASSERT_NE(bunker->secretDoor, nullptr);
    ASSERT_NE(bunker->secretDoor->buttonBehaviour, nullptr);
    EXPECT_TRUE(bunker->secretDoor->buttonBehaviour->touched) << "its door's button is used: the door opens";
}
