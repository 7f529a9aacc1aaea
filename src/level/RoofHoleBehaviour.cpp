/*
 * Plays the scene in which the broom pushes the hole open. Touched checks that the broom is in the
 * hand, frees the cookie box, records the puzzle step and starts UseBroom. That coroutine takes
 * away the player's control and interface, runs the animation and tweens, waits them out and gives
 * control back. DieDuringCinematic ends it midway with a clean-up of its own, and inCinematic is
 * true from the start until either ending.
 */
#include "level/RoofHoleBehaviour.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableObject.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"

namespace {
constexpr int kBroomStep = 2;             // the first hint puzzle's step the broom completes
const Vector3 kOpened(0, 0, -90);         // the hole's local Euler angles once pushed open
constexpr float kLookTurn = 0.5f;         // s
constexpr float kOpenDelay = 1.5f, kOpenTime = 2.5f, kSceneLength = 4.0f;  // s

// Takes a pointer to a member, so callers can name a widget without first checking that the
// interface exists; with no interface the call does nothing.
void Show(Ref<GameObject> GameUIController::*widget, bool shown) {
    if (GameUIController* ui = GameUIController::instance) GameUIController::SetShown(ui->*widget, shown);
}

// Brings an Euler angle from the 0 to 360 range into -180 to 180: 350 becomes -10, while 30 and
// 180 stay as they are.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

Animation* ClipsOf(TakeableObject* item) { return item ? item->gameObject()->GetComponent<Animation>() : nullptr; }
}  // namespace

void RoofHoleBehaviour::Initialize() {
    instance = this;
    TouchableElement::Initialize();
}

void RoofHoleBehaviour::OnDestroy() {
    // Clears the slot only while it still points here, so a hole destroyed late does not wipe out
    // a newer one's registration.
    if (instance == this) instance = nullptr;
}

void RoofHoleBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    MyController* body = PlayersManager::Current();
    const bool broomInHand = body && body->hasObjectOnHand && body->objectOnHand && body->objectOnHand->id == kBroom;
    if (!broomInHand) {
        MessagesManager::ShowMessage("secretary_roof_try_message");
        return;
    }
    if (cookiesBox) {
        cookiesBox->SetActive(true);
        if (auto* rb = cookiesBox->GetComponent<Rigidbody>()) {
            // Physics moves the box only once it is no longer kinematic, and continuous detection
            // keeps a fast fall from passing through thin colliders.
            rb->isKinematic = false;
            rb->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
        }
    }
    if (TipsManager* tips = TipsManager::instance) {
        // A step already in the completed list is not reported a second time.
        const bool done = std::any_of(tips->completedSteps.begin(), tips->completedSteps.end(), [](const TipsManager::Step& s) {
            return s.type == PuzzleType::FirstSteps && s.step == kBroomStep;
        });
        if (!done) TipsManager::OnCompleteStep(PuzzleType::FirstSteps, kBroomStep);
    }
    // Started under a name because DieDuringCinematic stops it by that same name.
    StartCoroutine("UseBroom", UseBroom());
}

Routine RoofHoleBehaviour::UseBroom() {
    inCinematic = true;
    MyController* body = PlayersManager::Current();
    // The hand is emptied first, so the broom can be moved and animated apart from the player; the
    // remaining flags keep him from walking or acting during the scene.
    if (body) {
        body->hasObjectOnHand = false;
        body->objectOnHand = nullptr;
        body->blocked = true;
        body->canCheckAction = false;
        if (body->movement) body->movement->SetEnabled(false);
    }
    for (auto w : {&GameUIController::standupButton, &GameUIController::hintsButtonParent, &GameUIController::centerPoint,
                   &GameUIController::joystickUI, &GameUIController::releaseButton})
        Show(w, false);
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    if (look) look->canLook = false;
    if (broom) {
        // The broom becomes a sibling of the hole, not its child, so the hole's own rotation does
        // not carry it along. Its world pose is kept.
        broom->transform().SetParent(transform().parent(), true);
        if (Animation* clips = ClipsOf(broom.get())) clips->Play("use_broom");
    }
    if (look) Tweens::DOLookAt(&look->transform(), transform().position(), kLookTurn);
    // Begins after 1.5 s and takes 2.5 s, so it finishes at 4.0 s, exactly when the wait below
    // ends. Change one of these times and the others must follow.
    Tweens::DOLocalRotate(&transform(), kOpened, kOpenTime)->SetDelay(kOpenDelay)->SetEase(rotationCurve);
    co_await WaitForSeconds(kSceneLength);

    interactuable = false;
    if (broom) broom->Touched(true, false, nullptr);
    // Fetched again because the current player may have changed during the wait.
    body = PlayersManager::Current();
    if (look) {
        // Copies the direction the tween left the camera in, so mouse look resumes from there and
        // not from where it pointed before the scene. A pitch of 340 is stored as -20.
        const Vector3 angles = look->transform().eulerAngles();
        look->desiredX = angles.y;
        look->desiredY = Signed(angles.x);
    }
    if (body) {
        body->blocked = false;
        if (body->movement) body->movement->SetEnabled(true);
    }
    Show(&GameUIController::standupButton, true);
    if (GameUIController* ui = GameUIController::instance; ui && ui->useJoystick) GameUIController::SetShown(ui->joystickUI, true);
    Show(&GameUIController::centerPoint, true);
    Show(&GameUIController::hintsButtonParent, true);
    if (look) look->canLook = true;
    if (body) body->canCheckAction = true;
    inCinematic = false;
}

void RoofHoleBehaviour::DieDuringCinematic() {
    // None of the coroutine's restoring steps will run after this, so what must still happen
    // follows here: the hole stops taking touches, and the broom is detached where it is, with its
    // physics and collider on, to drop into the level.
    StopCoroutine("UseBroom");
    inCinematic = false;
    interactuable = false;
    if (!broom) return;
    if (Animation* clips = ClipsOf(broom.get())) clips->Stop();
    broom->transform().SetParent(nullptr, true);
    if (broom->rb) broom->rb->isKinematic = false;
    if (broom->col) broom->col->SetEnabled(true);
}
