/*
 * Turns a touch on a leaf into the opening of both, provided the stones object counts exactly
 * kKinds stones as set; otherwise a message says the door is closed. In OpenDoor a leaf swings,
 * sounds and reports for itself, and passes the call on to a partner that is still touchable.
 */
#include "chapters/MausoleoDoorBehaviour.h"

#include <cmath>

#include "chapters/MausoleoStonesBehaviour.h"
#include "chapters/TombsManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "screens/MessagesManager.h"
#include "services/AnalyticsController.h"

void MausoleoDoorBehaviour::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* nun) {
    TouchableElement::Touched(byPlayer, trapPlayer, nun);
    TombsManager* tombs = TombsManager::instance;
    MausoleoStonesBehaviour* stones = tombs ? tombs->stonesBehaviour.get() : nullptr;
    if (stones && stones->stoneAmount() == MausoleoStonesBehaviour::kKinds) OpenDoor();
    else MessagesManager::ShowMessage("mausoleum_door_closed_message");
}

void MausoleoDoorBehaviour::OpenDoor() {
    // Cleared before the partner is called: the partner tests this flag, so two leaves that point
    // at each other do not call back and forth without end.
    interactuable = false;
    if (otherDoor && otherDoor->interactuable) otherDoor->OpenDoor();
    auto turn = Tweens::DOLocalRotate(&transform(), rotationOpened, actionTime);
    if (openCurve) turn->SetEase(*openCurve);
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint("mausoleum_door", transform().position());
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnSolvePuzzle("Open_Mausoleum_Door", 0);
    MyController* body = PlayersManager::Current();
    // Heard only when the current player is less than 1.5 m above or below the leaf; at exactly
    // 1.5 m it stays silent.
    if (audioOpen.empty() || !body || std::fabs(body->transform().position().y - transform().position().y) >= kHearingHeight)
        return;
    if (SoundManager* s = SoundManager::Instance())
        s->PlaySound3DAtPoint(audioOpen, transform().TransformPoint(noiseLocalPosition));
}
