/*
 * Starts the child, then tells it the opening cinematic is over, if both exist.
 */
#include "app/scenes/LevelStart.h"

#include "player/PlayerController.h"
#include "player/PlayersManager.h"

void LevelStart::Start() {
    if (!players) return;
    players->StartChild();
    if (PlayerController* child = players->GetChild()) child->OnFinishStartCinematic();
}
