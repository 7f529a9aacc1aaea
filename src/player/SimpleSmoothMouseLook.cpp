/*
 * Steers the first-person view and lends the camera to hiding places, windows, the shooting
 * gallery, the doll and the game-over scene. Input changes desiredX and desiredY; LateUpdate eases
 * the camera, or the gallery gun, towards them and turns the body. Most special views first call
 * Store and later come back through BackToEyes or the stored pose. There is one set of stored
 * values, so a second Store before the return replaces the first. While canLook is false, drags
 * are dropped and LateUpdate leaves the view alone.
 */
#include "player/SimpleSmoothMouseLook.h"

#include <algorithm>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "level/MiniGameGunBehaviour.h"
#include "level/MiniGameLogicBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/physics/Physics.h"
#include "player/FastHide.h"
#include "screens/GameUIController.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "player/CameraMoveAnimation.h"
#include "player/MyController.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "screens/TutorialController.h"

namespace {
bool DollDriven() { return PlayersManager::instance && PlayersManager::instance->isBaby; }
// Either flag is enough, so the gallery counts as on when it is enabled but not yet being played.
bool GalleryOn() {
    MiniGameLogicBehaviour* g = MiniGameLogicBehaviour::instance;
    return g && (g->isPlaying || g->minigameEnabled);
}
void StopBob() {
    if (CameraMoveAnimation* bob = CameraMoveAnimation::instance) bob->StopAllAnimations();
}
// Normalised linear interpolation of rotations, the shorter way round.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A quaternion and its negative are the same rotation. A negative dot product means the
    // straight path would go the long way, so the target's sign is flipped.
    if (Quaternion::Dot(a, b) < 0) b = Quaternion(-b.x, -b.y, -b.z, -b.w);
    Quaternion q(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
    float m = std::sqrt(Quaternion::Dot(q, q));
    // Interpolating shortens the quaternion, so it is scaled back to unit length; a length near
    // zero cannot be divided by, and the target is returned instead.
    return m > 1e-6f ? Quaternion(q.x / m, q.y / m, q.z / m, q.w / m) : b;
}
}  // namespace

// The left third of the screen does not start a look, except in the gallery or with the doll. The
// division is whole-number: at width 1000 the limit is 333, so 333 is refused and 334 accepted.
bool SimpleSmoothMouseLook::DragStartsLook(float x, int width, bool galleryOrDoll) {
    return galleryOrDoll || x > static_cast<float>(width / 3);
}

// A positive delta lowers the pitch unless inverted: pitch 10, delta 20 and speed 0.1 give 8, or
// 12 inverted. The doll has its own limits, which need not be symmetric.
float SimpleSmoothMouseLook::NextPitch(float pitch, float delta, float speed, bool invert, bool doll) {
    pitch += (invert ? delta : -delta) * speed;
    return doll ? std::clamp(pitch, kDollPitchMin, kDollPitchMax) : std::clamp(pitch, -kPitchLimit, kPitchLimit);
}

void SimpleSmoothMouseLook::Awake() {
    instance = this;
    if (!camTransform) camTransform = gameObject();
}

void SimpleSmoothMouseLook::Start() {
    canLook = true;
    // Starts from the player's placed heading; otherwise the first LateUpdate would turn the body
    // away from it.
    if (player) desiredX = player->transform().eulerAngles().y;
}

void SimpleSmoothMouseLook::ChangeCameraSensivity(float v) {
    sensivityValue = v;
    PlayerPrefs::SetFloat(kSensitivityKey, v);
}

void SimpleSmoothMouseLook::OnStartOrbit(Vector2 pointer) {
    // The screen position is checked at the press alone, so a drag that began on the right may
    // carry on over the left third.
    if (!DragStartsLook(pointer.x, screenWidth, GalleryOn() || DollDriven())) return;
    draging = true;
    if (TutorialController* tutorial = TutorialController::instance) tutorial->OnCameraControlFinished();
}

void SimpleSmoothMouseLook::DoOrbit(float dx, float dy, bool pc) {
    if (!(draging || pc) || !canLook) return;
    // A mouse delta already grows with the length of the frame, so it is scaled by a constant; a
    // drag is scaled by the frame time.
    float speed = sensivityValue * (pc ? kMouseFrame : Time::deltaTime());
    desiredX += dx * speed;
    desiredY = NextPitch(desiredY, dy, speed, invertY, DollDriven());
}

// After every frame.
void SimpleSmoothMouseLook::LateUpdate() {
    if (!canLook || !camTransform) return;
    float t = kEase * Time::deltaTime();
    if (minigameMode) {
        // The targets themselves are clamped, so dragging past a limit stores up nothing that must
        // be dragged back first.
        desiredX = std::clamp(desiredX, minX, maxX);
        desiredY = std::clamp(desiredY, minY, maxY);
        if (minigameGunController) {
            Transform& gun = minigameGunController->transform();
            // The camera rides on the gun at a yaw of -90, so turning the gun about its Z axis is
            // what tips the view up and down.
            gun.SetRotation(Nlerp(gun.rotation(), Quaternion::Euler(0, desiredX, desiredY), t));
        }
        return;
    }
    Transform& cam = camTransform->transform();
    // The camera eases towards the angles while the body takes the yaw at once, so movement
    // follows the new heading without lag.
    cam.SetRotation(Nlerp(cam.rotation(), Quaternion::Euler(desiredY, desiredX, 0), t));
    MyController* body = PlayersManager::Current();
    if (body)
        body->transform().SetRotation(Quaternion::Euler(0, desiredX, 0));
    else if (player)
        player->transform().SetRotation(Quaternion::Euler(0, desiredX, 0));
    if (body && DollDriven()) DollCamera(*body->gameObject(), Time::deltaTime());
}

// While the doll is driven the camera follows it from behind, closer when something is in the way.
void SimpleSmoothMouseLook::DollCamera(GameObject& doll, float dt) {
    auto* body = doll.GetComponent<MyController>();
    if (!body || !body->eyesTrans) return;
    Transform& eyes = body->eyesTrans->transform();
    // A ray goes backwards from a point offset from the eyes. With no hit the camera's target is
    // the eyes themselves.
    Vector3 from = eyes.TransformPoint(bumperRayOffset);
    Vector3 target = eyes.position();
    RaycastHit hit;
    if (Physics::Raycast(from, eyes.forward() * -1.0f, hit, bumperDistanceCheck) &&
        hit.transform != &eyes && minZoomPosition) {
        float d = Vector3::Distance(eyes.position(), hit.point);
        // The ray starts at the offset point but d is measured from the eyes, so d can exceed the
        // check distance. With a check of 2 and d of 2.5 the target lies 0.8 of the way to
        // minZoomPosition; at 2 or less it is that position.
        float k = d > 0 ? std::clamp(bumperDistanceCheck / d, 0.0f, 1.0f) : 1.0f;
        target = Vector3::Lerp(eyes.position(), minZoomPosition->transform().position(), k);
    }
    Transform& cam = transform();
    // The exponential makes the easing independent of frame rate. At zoomSpeed 5, one step of 0.1
    // s covers about 39 percent of the gap, and so do two steps of 0.05 s.
    cam.SetPosition(Vector3::Lerp(cam.position(), target, 1.0f - std::exp(-zoomSpeed * dt)));
    // The doll turns with the view. The camera hangs under the child's turned body, so its own yaw is
    // read in the world.
    Vector3 e = doll.transform().localEulerAngles();
    doll.transform().SetLocalEulerAngles(Vector3(e.x, cam.eulerAngles().y, e.z));
}

void SimpleSmoothMouseLook::BackToEyes(GameObject* eyes, const Vector3& forward) {
    if (eyes) transform().SetPosition(eyes->transform().position());
    // A zero vector has no direction to look along, so the rotation is then left as it is.
    if (forward.sqrMagnitude() > 0) transform().SetRotation(Quaternion::LookRotation(forward));
}

void SimpleSmoothMouseLook::HideIn(FastHide* hide) {
    if (!hide) return;
    if (CameraMoveAnimation* bob = CameraMoveAnimation::instance) {
        bob->canAnimate = true;
        bob->CameraIdleAnimation();
    }
    MyController* body = PlayersManager::Current();
    // Stored before the body and camera are moved, so the heading from before hiding is there for
    // HideOut.
    if (body) Store(*body->gameObject());
    canLook = false;
    if (body && hide->nunPositionDiscover) body->transform().SetPosition(hide->nunPositionDiscover->transform().position());
    if (hide->camPosition) {
        transform().SetPosition(hide->camPosition->transform().position());
        transform().SetRotation(Quaternion::LookRotation(hide->camPosition->transform().forward()));
    }
}

void SimpleSmoothMouseLook::HideOut(FastHide* hide) {
    if (!hide) return;
    PlayersManager* players = PlayersManager::instance;
    PlayerController* child = players ? players->GetChild() : nullptr;
    // The child comes out at the hiding place's own point, not at the stored position; of the
    // stored pose only the heading is used here.
    if (child && hide->nunPositionDiscover) child->transform().SetPosition(hide->nunPositionDiscover->transform().position());
    MyController* body = PlayersManager::Current();
    if (body) body->transform().SetEulerAngles(playerLastDir);
    Vector3 forward = hide->camPosition ? hide->camPosition->transform().forward() : transform().forward();
    BackToEyes(body ? body->eyesTrans.get() : nullptr, forward);
    // The angles are taken from the view just set, with level pitch. Left at their old values,
    // they would make LateUpdate swing the camera back.
    desiredX = transform().eulerAngles().y;
    desiredY = 0;
    canLook = true;
}

void SimpleSmoothMouseLook::OnOpenWindow(const Vector3& pos) {
    PlayersManager* players = PlayersManager::instance;
    if (PlayerController* child = players ? players->GetChild() : nullptr) Store(*child->gameObject());
    transform().SetPosition(pos);
    canLook = true;
    // The look angles are kept apart from Store's values because looking around at the window
    // changes them; OnHideWindow puts them back.
    lastXEuler = desiredX;
    lastYEuler = desiredY;
}

void SimpleSmoothMouseLook::OnHideWindow() {
    PlayersManager* players = PlayersManager::instance;
    PlayerController* child = players ? players->GetChild() : nullptr;
    if (child) {
        child->transform().SetPosition(lastPos);
        child->transform().SetEulerAngles(playerLastDir);
    }
    BackToEyes(child ? child->eyesTrans.get() : nullptr, lastDirection);
    canLook = true;
    desiredX = lastXEuler;
    desiredY = lastYEuler;
}

void SimpleSmoothMouseLook::OnStartShotMinigame() {
    minigameMode = true;
    PlayersManager* players = PlayersManager::instance;
    // The pose and angles are saved before the camera moves to the gun, since Store reads the
    // camera's own forward and the angles are zeroed below.
    if (PlayerController* child = players ? players->GetChild() : nullptr) Store(*child->gameObject());
    lastXEuler = desiredX;
    lastYEuler = desiredY;
    StopBob();
    if (minigameGunController) {
        transform().SetParent(&minigameGunController->transform(), true);
        if (minigameGunController->camPosition)
            transform().SetPosition(minigameGunController->camPosition->transform().position());
        transform().SetLocalEulerAngles(Vector3(5, -90, 0));
    }
    desiredX = desiredY = 0;
}

void SimpleSmoothMouseLook::OnFinishShotMinigame() {
    PlayersManager* players = PlayersManager::instance;
    PlayerController* child = players ? players->GetChild() : nullptr;
    if (child) {
        child->transform().SetPosition(lastPos);
        child->transform().SetEulerAngles(playerLastDir);
    }
    // The camera leaves the gun before it is placed at the eyes. Still parented there, it would go
    // on turning with the gun.
    transform().SetParent(child && child->cam ? &child->cam->transform() : nullptr, true);
    BackToEyes(child ? child->eyesTrans.get() : nullptr, lastDirection);
    canLook = true;
    desiredX = lastXEuler;
    desiredY = lastYEuler;
    minigameMode = false;
}

void SimpleSmoothMouseLook::StartGameOverAnimation() {
    // Without the animation rig nothing happens at all: the game-over screen is not scheduled
    // either.
    if (!gameOverAnim) return;
    Transform& rig = gameOverAnim->transform();
    transform().SetParent(&rig, false);
    transform().localPosition = offset;
    transform().SetLocalEulerAngles(Vector3::zero());
    if (transform().childCount() > 0) transform().GetChild(0)->localPosition = Vector3::zero();
    // This world rotation replaces the local one set above, so the view starts rolled over by 180
    // degrees whatever way the rig faces.
    transform().SetEulerAngles(Vector3(15, 0, 180));
    StopBob();
    rig.gameObject()->SetActive(true);
    gameOverAnim->Play();
    if (GameUIController* ui = GameUIController::instance) {
        // The timer holds a Ref and tests it when it fires, as the interface may be gone after six
        // seconds.
        Ref<GameUIController> armed = ui;
        ui->Invoke("ShowGameOver", 6.0f, [armed] {
            if (armed) armed->ShowGameOver();
        });
    }
}

// Position and heading come from the body, but the direction is the camera's, which also carries
// the pitch.
void SimpleSmoothMouseLook::Store(GameObject& body) {
    playerLastDir = body.transform().eulerAngles();
    lastPos = body.transform().position();
    lastDirection = transform().forward();
}

void SimpleSmoothMouseLook::OnUsedDoll() {
    if (PlayersManager* players = PlayersManager::instance)
        if (MyController* body = players->GetCurrentController()) Store(*body->gameObject());
}

void SimpleSmoothMouseLook::OnFinishUsingDoll() {
    PlayersManager* players = PlayersManager::instance;
    PlayerController* child = players ? players->GetChild() : nullptr;
    if (child) child->transform().SetPosition(lastPos);
    // The position above goes to the child, while heading and eyes are those of the body under
    // control. They belong to the same body once isBaby is false.
    if (MyController* body = PlayersManager::Current()) {
        body->transform().SetEulerAngles(playerLastDir);
        if (body->eyesTrans) transform().SetPosition(body->eyesTrans->transform().position());
    }
    if (lastDirection.sqrMagnitude() > 0) transform().SetRotation(Quaternion::LookRotation(lastDirection));
    canLook = true;
}

void SimpleSmoothMouseLook::StartLookingNun() {
    // Looking is switched off first, or LateUpdate would pull the camera back to the desired
    // angles during the tween. The nun's position is read once, so the turn does not follow her if
    // she moves.
    canLook = false;
    StopBob();
    if (ZombieBehaviour* nun = NunsManager::MainNun()) Tweens::DOLookAt(&transform(), nun->transform().position(), 0.2f);
}

// Nothing here turns looking on again; that is left to the methods that return the view, such as
// HideOut.
void SimpleSmoothMouseLook::OnFallInHole() {
    canLook = false;
    StopBob();
}
