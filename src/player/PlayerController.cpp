/*
 * Turns what the player looks at and how the body moves into labels, buttons, sounds and events.
 * DoUpdate runs its steps in a fixed order: the ray step leaves its answer in hasTouchableInFront
 * and current, and the button step reads them right after. The blocked flag gates the tick:
 * StopControlling and BlockPlayer set it, and OnFinishStartCinematic and BackToControlling clear
 * it. Footsteps and the hand ray run beside the tick as named coroutines, started and stopped by
 * the same name. Posture changes go through one shape table, so the capsule, eyes and feet stay in
 * step.
 */
#include "player/PlayerController.h"

#include <string>

#include "ai/NoiseBehaviour.h"
#include "ai/NunsManager.h"
#include "chapters/DreamModeManager.h"
#include "chapters/MuseumBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "foundation/DeveloperMode.h"
#include "foundation/Input.h"
#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/DynamiteBoxBehaviour.h"
#include "level/MiniGameLogicBehaviour.h"
#include "level/TouchableChickenMachine.h"
#include "level/OllasBoxBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "level/PushBehaviour.h"
#include "level/TrampolineBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/localization/Localization.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"
#include "player/CameraMoveAnimation.h"
#include "player/FastHide.h"
#include "player/JumpAction.h"
#include "player/PlayerMovement.h"
#include "player/PlayerRagDollBehaviour.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableBootsOfHaste.h"
#include "player/TakeableObject.h"
#include "screens/GameUIController.h"
#include "screens/Joystick.h"
#include "screens/TipsManager.h"
#include "screens/TutorialController.h"

namespace {
using UI = GameUIController;
constexpr float kStandStep = 0.45f, kCrawlStep = 0.15f;
constexpr float kWalkThreshold = 1.0f;  // m/s
// Lower than kWalkThreshold on purpose of use: at 0.7 m/s footsteps sound, yet WalkingEvents
// counts no walk.
constexpr float kFootstepSpeed = 0.5f;  // m/s
constexpr float kTeleportReach = 30.0f;

SoundManager* Sound() { return SoundManager::Instance(); }
UI* Ui() { return UI::instance; }
constexpr auto Show = &UI::Show;
// The ray stops at its first hit, so a collider on the touchable layer without one of these tags
// hides what is behind it and counts as nothing in front.
bool InteractionTag(const GameObject& g) {
    return g.CompareTag("Touchable") || g.CompareTag("Takeable") || g.CompareTag("Epic") || g.CompareTag("Climb");
}
// The stick is hidden only when the joystick is in use; callers may run this before the interface
// exists.
void ResetJoystick() {
    UI* ui = Ui();
    if (!ui) return;
    if (ui->j) ui->j->Reset();
    if (ui->useJoystick) UI::SetShown(ui->joystickUI, false);
}
}  // namespace

// Heights are relative to the capsule's centre. A step offset is given only for the stand button,
// so a caller with shift false must set the offset itself if it matters, as StartControlling does.
PlayerController::Shape PlayerController::ShapeOf(bool standing, bool shift) {
    if (standing) return {kStandHeight, shift ? kStandStep : -1.0f, 0.6f, -0.6f};
    return {kCrawlHeight, shift ? kCrawlStep : -1.0f, shift ? 0.2f : 0.1f, -0.15f};
}

// The movement component is looked up once and may be absent, which is why each use of it below
// tests for null.
void PlayerController::Awake() {
    MyController::Awake();
    movement = gameObject()->GetComponent<PlayerMovement>();
}

// ---- the tick -------------------------------------------------------------------------------------------

void PlayerController::DoUpdate() {
    if (DreamModeManager::IsOn()) return;
    // A blocked player keeps no fire: the meter is cleared on each blocked tick, so burning from
    // before a cutscene does not carry on after it.
    if (blocked) {
        fireCOllisionAmount = 0;
        Show(&UI::interactionEnabledSprite, false);
        return;
    }
    DeveloperTeleport();
    // The meter loses 1 a tick and leaves here at 10 at most. From 10, two touches before the next
    // tick give 14 and the player lives; three give 16, which passes kFireDeath (15).
    fireCOllisionAmount = std::clamp(fireCOllisionAmount - 1.0f, 0.0f, 10.0f);
    AmbientStinger();
    // When the tutorial cuts the tick short, the buttons, walking events, trampoline check and
    // base update are all skipped too.
    if (!InteractionRay()) return;
    ActionButtons();
    WalkingEvents();
    TrampolineLanding();
    MyController::DoUpdate();
}

void PlayerController::DeveloperTeleport() {
    if (!DeveloperMode::enabled || !raycastTransform || !Input::GetKey(KeyCode::T)) return;
    const Transform& view = raycastTransform->transform();
    RaycastHit hit;
    if (!Physics::Raycast(view.position(), view.forward(), hit, kTeleportReach, tpLayers)) return;
    if (!hit.collider->CompareTag("Floor")) return;
    Log::Debug("PlayerController", "ir a:" + hit.collider->gameObject()->name);
    // The transform sits at the capsule's centre, so the body is placed half a height above the
    // hit point: 0.675 when standing, 0.2 when crawling. Without it the capsule would be sunk in
    // the floor.
    float half = controller ? controller->height / 2 : 0.0f;
    transform().SetPosition(hit.point + Vector3::up() * half);
}

// Plays only when no nun is seen within 30, the previous stinger has ended and the current gap has
// passed. A new gap is drawn from 30 to 50 seconds after each play, so the rhythm can't be learnt.
// The clock restarts even when there is no sound manager.
void PlayerController::AmbientStinger() {
    SoundManager* s = Sound();
    if (!NunsManager::DontSeeAnyNunIn(30.0f)) return;
    if (s && s->IsSoundGroupPlaying("gameplay_stinger")) return;
    if (Time::time() - lastMusicTime <= minSecsForNextStinger) return;
    lastMusicTime = Time::time();
    if (s) s->PlaySound("gameplay_stinger", 0.5f);
    minSecsForNextStinger = static_cast<float>(Random::Range(30, 50));
}

bool PlayerController::InteractionRay() {
    RaycastHit hit;
    bool counts = false;
    if (raycastTransform) {
        const Transform& view = raycastTransform->transform();
        counts = Physics::Raycast(view.position(), view.forward().normalized(), hit,
                                  VariablesGlobales::distanceToInteract, touchableLayer,
                                  QueryTriggerInteraction::Ignore) &&
                 InteractionTag(*hit.collider->gameObject());
    }
    // Only the flag is cleared here; current keeps pointing at the last element, so readers must
    // test hasTouchableInFront before trusting it.
    if (!counts) {
        hasTouchableInFront = false;
        Show(&UI::interactionEnabledSprite, false);
        return true;
    }
    if (TutorialController::IsOn()) {
        // Before tutorial step 3 a tagged hit ends the tick, and hasTouchableInFront keeps the
        // value it had.
        if (TutorialController::instance->tutorialStep < 3) return false;
        TutorialController::instance->OnInteractStarted();
    }
    GameObject* g = hit.collider->gameObject();
    auto* element = g->GetComponent<TouchableElement>();
    // An element that is switched off falls through to the code below and is treated like a tagged
    // object with no element at all.
    if (element && element->interactuable) {
        hasTouchableInFront = true;
        current = element;
        bool jumpWhileCrawling = false;
        if (auto* item = dynamic_cast<TakeableObject*>(element)) {
            // firstSeen makes the tip call happen once per item, though the ray meets the same
            // item tick after tick.
            if (!item->firstSeen) {
                TipsManager::OnSeenItem(item->id);
                item->firstSeen = true;
            }
        } else if (dynamic_cast<JumpAction*>(element) && !standup) {
            jumpWhileCrawling = true;
        }
        if (jumpWhileCrawling) {
            hasTouchableInFront = false;
            Show(&UI::interactionEnabledSprite, false);
        }
        ShowElement(*element);
        return true;
    }
    // The stare counts only on day 1 and only while the logo is still inactive, so once it has
    // been shown the timer stays at zero and the reward can't repeat.
    bool staring = g->CompareTag("Epic") && ProgressManager::instance && ProgressManager::instance->day == 1 &&
                   epicLogo && !epicLogo->activeSelf();
    if (staring) {
        lastTime += Time::deltaTime();
        if (lastTime > kSecretStare) {
            lastTime = 0;
            epicLogo->SetActive(true);
            if (DeveloperMode::enabled) Show(&UI::secretButton, true);  // free flight is a developer's
            if (SoundManager* s = Sound()) s->PlaySound("ascensor_button");
        }
    } else {
        lastTime = 0;
    }
    hasTouchableInFront = false;
    Show(&UI::interactionEnabledSprite, false);
    return true;
}

void PlayerController::ShowElement(TouchableElement& e) {
    if (touchingItemNameTxt) {
        // With special localization the label shows the action text with the player's name put in
        // for each {0}; the name is the chosen one or the random one, depending on ownName.
        if (e.specialLocalization) {
            std::string text = Localization::GetTranslation(e.actionName);
            std::string name = VariablesGlobales::ownName ? VariablesGlobales::playerOwnName.value_or("")
                                                          : VariablesGlobales::randomName.value_or("");
            // The search resumes after the inserted name, not at its start. A name that itself
            // contained {0} would otherwise be replaced again and again without end.
            for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + name.size()))
                text.replace(at, 3, name);
            touchingItemNameTxt->text = text;
            touchingItemNameTxt->gameObject()->SetActive(true);
        } else if (e.labelName.empty()) {
            // An element without a label hides the text object, so the label of the element aimed
            // at before doesn't linger.
            touchingItemNameTxt->gameObject()->SetActive(false);
        } else {
            touchingItemNameTxt->gameObject()->SetActive(true);
            touchingItemNameTxt->text = Localization::GetTranslation(e.labelName);
        }
    }
    Show(&UI::interactionEnabledSprite, true);
    if (actionNameTxt) actionNameTxt->text = Localization::GetTranslation(e.actionName);
}

// Picks the buttons by the id of the element in front. The special ids are tried first and return
// early; whatever is left gets the plain action button. In the special cases canCheckAction
// (ready) still decides whether the button is shown.
void PlayerController::ActionButtons() {
    UI* ui = Ui();
    if (!ui) return;
    auto set = [](const Ref<GameObject>& w, bool on) { UI::SetShown(w, on); };
    // Both tests are needed: the flag can be false while current is still set, and current can be
    // empty.
    if (!hasTouchableInFront || !current) {
        for (auto* w : {&ui->actionButton, &ui->buyBunkerButton, &ui->adForOllaButton, &ui->adForDynamiteButton,
                        &ui->rechargeFoodButton, &ui->buyCokeButton})
            set(*w, false);
        return;
    }
    const bool ready = canCheckAction;
    const int id = current->id;
    // The buy and advert buttons follow the element in front: aiming at another element hides them.
    if (id != 733) set(ui->buyCokeButton, false);
    if (id != 9870) set(ui->adForDynamiteButton, false);
    if (id != 9871) set(ui->adForOllaButton, false);
    if (id == 733) {
        TvBehaviour* tv = TvBehaviour::instance;
        // The purchase is offered only while the TV is playing and chapter 4 is current; at other
        // times this element shows no button at all.
        if (ready && tv && tv->playingChapter && tv->IsCurrentChapter(4)) {
            set(ui->buyCokeButton, true);
            set(ui->actionButton, false);
        } else {
            set(ui->actionButton, false);
            set(ui->buyBunkerButton, false);
            set(ui->buyCokeButton, false);
        }
        return;
    }
    if (id == 3000) {
        MuseumBehaviour* museum = MuseumBehaviour::instance;
        // The bunker purchase is withheld during the tutorial and once a light has been turned on
        // in the museum.
        if (ready && !TutorialController::IsOn() && !(museum && museum->turnedOnLights > 0)) {
            set(ui->buyBunkerButton, true);
            set(ui->actionButton, false);
        } else {
            set(ui->actionButton, false);
            set(ui->buyBunkerButton, false);
        }
        return;
    }
    MiniGameLogicBehaviour* gallery = MiniGameLogicBehaviour::instance;
    TouchableChickenMachine* machine = gallery ? gallery->chickenMachine.get() : nullptr;
    // Only a machine that is empty after its food was used gets the recharge button beside the
    // action button. In any other state it falls through to the plain action button.
    if (id == 3100 && machine && !machine->hasFood && machine->foodUsed) {
        set(ui->actionButton, ready);
        set(ui->rechargeFoodButton, ready);
        return;
    }
    // The advert button replaces the action button only while the box can't be taken for free;
    // when it can, the code runs on to the plain case. The next box works the same way.
    if (id == 9870 && DynamiteBoxBehaviour::instance && !DynamiteBoxBehaviour::instance->canTakeForFree) {
        set(ui->adForDynamiteButton, ready);
        set(ui->actionButton, false);
        return;
    }
    if (id == 9871 && OllasBoxBehaviour::instance && !OllasBoxBehaviour::instance->canTakeForFree) {
        set(ui->adForOllaButton, ready);
        set(ui->actionButton, false);
        return;
    }
    set(ui->actionButton, ready);
    set(ui->buyBunkerButton, false);
    set(ui->rechargeFoodButton, false);
    set(ui->adForDynamiteButton, false);
    set(ui->adForOllaButton, false);
}

bool PlayerController::HidesInDoorlessSpot() const {
    return isHidden && dynamic_cast<FastHide*>(currentHide.get()) != nullptr;
}

// Compares this tick's speed with the last one. Speeds of 0, 1.5, 1.4 and 0.3 raise nothing,
// start, walking and stop in turn.
void PlayerController::WalkingEvents() {
    // Leaves lastVelocity untouched while hidden, so the next comparison is with the speed from
    // before hiding.
    if (HidesInDoorlessSpot()) return;
    float speed = CapsuleSpeed();
    if (speed >= kWalkThreshold && lastVelocity == 0.0f)
        OnStartWalking();
    else if (lastVelocity >= kWalkThreshold && speed >= kWalkThreshold)
        IsWalking();
    if (lastVelocity >= kWalkThreshold && speed < kWalkThreshold) OnStopWalking();
    lastVelocity = speed;
}

// The feet point sits above the capsule's bottom; the trampoline's distance is counted from the soles, or
// a child standing on the bed would never be found on it.
float PlayerController::SolesBelowFeet() const {
    // Standing gives -0.6 + 0.675 = 0.075 and crawling gives -0.15 + 0.2 = 0.05. The shift
    // argument doesn't matter here, as it never changes feetY or height.
    const Shape s = ShapeOf(standup, false);
    return std::max(0.0f, s.feetY + s.height / 2);
}

void PlayerController::TrampolineLanding() {
    if (!feetPosition) return;
    RaycastHit hit;
    if (!Physics::Raycast(feetPosition->transform().position(), Vector3::down(), hit, Physics::kInfinity,
                          Physics::kAllLayers, QueryTriggerInteraction::Ignore))
        return;
    // With the boots on, the player never counts as being on the trampoline, and
    // OnFallInTrampoline isn't called.
    if (movement && movement->usingBoots) {
        onTrampoline = false;
    } else if (hit.collider->CompareTag("trampolin") && hit.distance - SolesBelowFeet() < distanceToCheckIsOnTrampoline) {
        onTrampoline = true;
        if (auto* t = hit.collider->gameObject()->GetComponentInParent<TrampolineBehaviour>()) t->OnFallInTrampoline(false);
    } else {
        onTrampoline = false;
    }
}

// ---- fire -----------------------------------------------------------------------------------------------

void PlayerController::OnTouchFire() {
    if (DreamModeManager::IsOn()) return;
    // The meter isn't capped here, only in DoUpdate, so touches between two ticks add up in full
    // and can reach the deadly value.
    fireCOllisionAmount += 2;
    if (fireCOllisionAmount >= kFireDeath) DieByFireDelayed();
}

void PlayerController::DieByFireDelayed() {
    if (!blocked) DieInFire();
}

// ---- postures -------------------------------------------------------------------------------------------

void PlayerController::ApplyShape(const Shape& s) {
    if (controller) {
        controller->height = s.height;
        // A zero centre keeps the capsule even around the transform. The half-height sums in
        // UpdateStandUp, DeveloperTeleport, SolesBelowFeet and FootSteps rely on it.
        controller->center = Vector3::zero();
        if (s.stepOffset >= 0) controller->stepOffset = s.stepOffset;
    }
    if (eyesTrans) eyesTrans->transform().localPosition = Vector3(0, s.eyesY, 0);
    if (feetPosition) feetPosition->transform().localPosition = Vector3(0, s.feetY, 0);
}

// Reads standup rather than changing it, so the flag must already hold the new posture when this
// is called.
void PlayerController::UpdateStandUp() {
    ApplyShape(ShapeOf(standup, true));
    if (cam && eyesTrans) cam->transform().SetPosition(eyesTrans->transform().position());
    // Half the height difference, (1.35 - 0.4) / 2 = 0.475, keeps the soles in place. On standing
    // up, the bottom goes from y - 0.2 to y + 0.475 - 0.675, which is the same point. Without the
    // move the taller capsule would reach into the floor.
    const float shift = (kStandHeight - kCrawlHeight) / 2;
    Vector3 p = transform().position() + Vector3::up() * (standup ? shift : -shift);
    if (controller) controller->Teleport(p);
    else transform().SetPosition(p);
}

// Sets the flag and shape but leaves the body where it is, so the caller must have placed it for
// the new height.
void PlayerController::UpdateStandUp(bool set) {
    ApplyShape(ShapeOf(set, false));
    if (cam && eyesTrans) cam->transform().localPosition = eyesTrans->transform().localPosition;
    standup = set;
    if (UI* ui = Ui()) ui->UpdateStandupSprite();
}

// ---- control --------------------------------------------------------------------------------------------

void PlayerController::StartControlling() {
    StopCoroutine("FootSteps");
    dead = false;
    currentHide = nullptr;
    isHidden = false;
    if (movement) movement->applyGravity = true;
    if (playerStartPosition) {
        const Transform& start = playerStartPosition->transform();
        if (controller) controller->Teleport(start.position());
        else transform().SetPosition(start.position());
        Vector3 f = start.forward();
        // Only the heading of the start point is used, so a tilted marker can't tip the body. A
        // marker pointing straight up or down leaves no heading, and the rotation is then kept.
        f.y = 0;
        if (f.sqrMagnitude() > 0) transform().SetRotation(Quaternion::LookRotation(f));
    }
    if (UI* ui = Ui()) {
        ui->SetBloodInCamera(false);
        UI::SetShown(ui->fastHiddingUI, false);
    }
    UpdateStandUp(true);
    // UpdateStandUp(true) leaves the step offset alone, so a day begun after crawling would
    // otherwise keep the low 0.15 step.
    if (controller) controller->stepOffset = kStandStep;
    for (NoiseBehaviour* n : GameObject::FindObjectsOfType<NoiseBehaviour>()) n->Reset();
    if (!DreamModeManager::IsOn()) {
        if (startRoomDoor && startRoomDoor->initialized) startRoomDoor->Reset();
        if (startRoomDoor) startRoomDoor->startingState = OpenCloseBehaviour::openState::CLOSED;
        isOnLaundry = false;
    }
}

void PlayerController::OnFinishStartCinematic() {
    UI* ui = Ui();
    bool tutorial = TutorialController::IsOn();
    if (ui) {
        // During the tutorial these buttons and the joystick are not shown here; only the centre
        // point appears.
        if (!tutorial) {
            for (auto* w : {&ui->pauseButton, &ui->shopButton, &ui->standupButton, &ui->hintsButtonParent})
                UI::SetShown(*w, true);
        }
        UI::SetShown(ui->centerPoint, true);
        if (ui->useJoystick && !tutorial) UI::SetShown(ui->joystickUI, true);
    }
    if (CameraMoveAnimation* bob = CameraMoveAnimation::instance) {
        bob->StopAllAnimations();
        bob->canAnimate = true;
    }
    if (controller) controller->SetEnabled(true);
    if (movement) movement->SetEnabled(true);
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->StartCamera();
    // Cleared before the routines start, as the hand ray only idles while the player is blocked.
    blocked = false;
    if (!tutorial && !DreamModeManager::IsOn()) StartMessage();
    StartCoroutine("FootSteps", FootSteps());
    StartCoroutine("CheckHandsBehaviour", CheckHandsBehaviour());
}

// Undoes StopControlling. CheckHandsBehaviour isn't restarted because StopControlling leaves it
// running.
void PlayerController::BackToControlling() {
    if (CameraMoveAnimation* bob = CameraMoveAnimation::instance) bob->StopAllAnimations();
    UI* ui = Ui();
    Show(&UI::pauseButton, true);
    Show(&UI::shopButton, true);
    // A player still hidden in such a spot gets the unhide button back but not the joystick,
    // controller or movement, so they can't walk out of it.
    if (auto* spot = dynamic_cast<FastHide*>(currentHide.get()); spot && isHidden) {
        Show(&UI::fastHiddingUI, true);
        if (ui && ui->hideButtonTxt) ui->hideButtonTxt->text = Localization::GetTranslation("unhide");
        spot->OnHide();
    } else {
        if (ui && ui->useJoystick) UI::SetShown(ui->joystickUI, true);
        Show(&UI::standupButton, true);
        Show(&UI::hintsButtonParent, true);
        if (controller) controller->SetEnabled(true);
        if (movement) movement->SetEnabled(true);
        if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->OnFinishUsingDoll();
    }
    StartCoroutine("Breathing", Breathing());
    StartCoroutine("FootSteps", FootSteps());
    blocked = false;
    MyController::BackToControlling();
}

// FootSteps has no test of blocked, so it must be stopped by name here or it would go on polling.
void PlayerController::StopControlling() {
    StopCoroutine("Breathing");
    StopCoroutine("FootSteps");
    if (movement) movement->SetEnabled(false);
    hasTouchableInFront = false;
    blocked = true;
    for (auto w : {&UI::interactionEnabledSprite, &UI::releaseButton, &UI::standupButton, &UI::actionButton,
                   &UI::fastHiddingUI, &UI::hintsButtonParent})
        Show(w, false);
    ResetJoystick();
    MyController::StopControlling();
}

// Goes further than StopControlling: it ends the chase music, takes the player off a ladder and
// hides the pause button and centre point as well. It doesn't stop the coroutines; StopRoutines
// does that for two of them.
void PlayerController::BlockPlayer() {
    if (ZombieBehaviour* nun = NunsManager::MainNun()) nun->FinishPersecutionMusic();
    if (movement) {
        movement->onLadder = false;
        movement->SetEnabled(false);
        // Gravity is put back together with clearing onLadder, so a player blocked halfway up
        // isn't left without it.
        movement->applyGravity = true;
    }
    fireCOllisionAmount = 0;
    blocked = true;
    hasTouchableInFront = false;
    Show(&UI::interactionEnabledSprite, false);
    for (auto w : {&UI::startDollButton, &UI::shootButton, &UI::leaveLookingHoleButton, &UI::releaseButton,
                   &UI::buyBunkerButton, &UI::standupButton, &UI::pauseButton, &UI::actionButton,
                   &UI::adForTipButton, &UI::adForOllaButton, &UI::adForDynamiteButton, &UI::useExtintorButton,
                   &UI::useFireGunButton, &UI::buyMaskPieceButton, &UI::hintsButtonParent, &UI::buyCokeButton,
                   &UI::fastHiddingUI})
        Show(w, false);
    ResetJoystick();
    Show(&UI::centerPoint, false);
    MyController::BlockPlayer();
}

void PlayerController::StopRoutines() {
    StopCoroutine("FootSteps");
    StopCoroutine("CheckHandsBehaviour");
}

void PlayerController::OnUseBoots() {
    if (SoundManager* s = Sound()) s->PlaySound("grab");
    if (movement) movement->usingBoots = true;
}

void PlayerController::OnBootsFinished() {
    if (movement) movement->usingBoots = false;
}

// ---- every frame ----------------------------------------------------------------------------------------

void PlayerController::LateUpdate() {
    // Done here each frame and not in the tick, whose longer steps would make the held object
    // trail the view.
    if (Holds()) FollowView(*objectOnHand);
}

void PlayerController::OnControllerColliderHit(const ControllerColliderHit& hit) {
    Collider* c = hit.collider;
    if (!c) return;
    // Takeable things are only knocked about above 3 m/s, so walking up to one slowly doesn't push
    // it away. Touchable ones are never pushed.
    if ((c->CompareTag("Takeable") && lastVelocity <= 3.0f) || c->CompareTag("Touchable")) return;
    Rigidbody* body = c->attachedRigidbody();
    if (!body || body->isKinematic) return;
    Vector3 forward = transform().forward().normalized();
    // This is the body's own speed, read once. The limits below stop contact from speeding up
    // something that already moves. A resting Pushable passes both tests and gets 15 and then 30.
    float speed = body->velocity.magnitude();
    if (c->CompareTag("Pushable") && speed < 0.3f) {
        body->AddForceAtPosition(forward * 15.0f, hit.point);
        if (auto* push = c->gameObject()->GetComponentInParent<PushBehaviour>()) push->ContactWithPlayer();
    }
    if (c->CompareTag("Nun")) {
        if (speed < 0.1f) body->AddForceAtPosition(forward * 800.0f, hit.point);
    } else if (speed < 0.3f) {
        body->AddForceAtPosition(forward * 30.0f, hit.point);
    }
}

// ---- routines -------------------------------------------------------------------------------------------

Routine PlayerController::FootSteps() {
    // Each path through the loop must wait before going round again, or the coroutine would never
    // hand control back.
    for (;;) {
        float speed = CapsuleSpeed();
        bool ladder = movement && movement->onLadder;
        bool grounded = controller && controller->isGrounded();
        SoundManager* s = Sound();
        // Steps sound from the soles, half a capsule below the centre, taken afresh for each step.
        Vector3 feet = transform().position() - Vector3::up() * (controller ? controller->height / 2 : 0.0f);
        auto play = [&](const char* group, float volume) {
            if (s) s->PlaySound3DAtPoint(group, feet, volume);
        };
        if (!ladder && grounded && speed > kFootstepSpeed) {
            // Crawling where there is no room to stand has its own sound and a slower beat, 0.5 to
            // 0.7 s against 0.4 to 0.6 s.
            if (!standup && !CanStandup()) {
                play("player_crawl", 0.4f);
                co_await WaitForSeconds(Random::Range(0.5f, 0.7f));
                continue;
            }
            if (standup && movement && movement->usingBoots) {
                // The boots are told of each step from here, so their count follows the footsteps
                // heard and not the distance covered.
                if (TakeableBootsOfHaste* boots = TakeableBootsOfHaste::instance) boots->OnDoStep();
                play("player_step_boots", 1.0f);
            } else if (!standup) {
                play("crawl_floor", 0.4f);
            } else {
                play("player_step", 1.0f);
            }
            co_await WaitForSeconds(Random::Range(0.4f, 0.6f));
        } else if (ladder && speed > kFootstepSpeed) {
            play("ladder_step", 1.0f);
            co_await WaitForSeconds(Random::Range(0.3f, 0.45f));
        } else {
            // When no step is due, speed is polled again after 0.2 s, so the first step can come
            // that much late.
            co_await WaitForSeconds(0.2f);
        }
    }
}

Routine PlayerController::CheckHandsBehaviour() {
    for (;;) {
        if (blocked) {
            // Waiting a frame rather than half a second lets the ray resume as soon as the player
            // is unblocked.
            co_await NextFrame();
            continue;
        }
        if (raycastTransform) {
            const Transform& view = raycastTransform->transform();
            RaycastHit hit;
            // Looks for one element only, id 10000, and tells it that it was seen. It uses its own
            // layer and reach, and leaves current and the buttons alone.
            if (Physics::Raycast(view.position(), view.forward(), hit, handDetectionDistance, handLayer,
                                 QueryTriggerInteraction::Ignore) &&
                hit.collider->CompareTag("Touchable"))
                if (auto* e = hit.collider->gameObject()->GetComponent<TouchableElement>(); e && e->id == 10000)
                    e->OnJustSee();
        }
        co_await WaitForSeconds(0.5f);
    }
}
