#include "player/SimpleSmoothMouseLook.h"

#include <algorithm>

#include "ai/NunsManager.h"
#include "level/MiniGameLogicBehaviour.h"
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
    if (Quaternion::Dot(a, b) < 0) b = Quaternion(-b.x, -b.y, -b.z, -b.w);
    Quaternion q(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
    float m = std::sqrt(Quaternion::Dot(q, q));
    return m > 1e-6f ? Quaternion(q.x / m, q.y / m, q.z / m, q.w / m) : b;
}
}  // namespace

bool SimpleSmoothMouseLook::DragStartsLook(float x, int width, bool galleryOrDoll) {
    return galleryOrDoll || x > static_cast<float>(width / 3);
}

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
    if (player) desiredX = player->transform().eulerAngles().y;
}

void SimpleSmoothMouseLook::ChangeCameraSensivity(float v) {
    sensivityValue = v;
    PlayerPrefs::SetFloat(kSensitivityKey, v);
}

void SimpleSmoothMouseLook::OnStartOrbit(Vector2 pointer) {
    if (!DragStartsLook(pointer.x, screenWidth, GalleryOn() || DollDriven())) return;
    draging = true;
    if (TutorialController* tutorial = TutorialController::instance) tutorial->OnCameraControlFinished();
}

void SimpleSmoothMouseLook::DoOrbit(float dx, float dy, bool pc) {
    if (!(draging || pc) || !canLook) return;
    float speed = sensivityValue * Time::deltaTime();
    desiredX += dx * speed;
    desiredY = NextPitch(desiredY, dy, speed, invertY, DollDriven());
}

// After every frame.
void SimpleSmoothMouseLook::LateUpdate() {
    if (!canLook || !camTransform) return;
    float t = kEase * Time::deltaTime();
    if (minigameMode) {
        desiredX = std::clamp(desiredX, minX, maxX);
        desiredY = std::clamp(desiredY, minY, maxY);
        return;  // the gallery gun arrives with the gallery
    }
    Transform& cam = camTransform->transform();
    cam.SetRotation(Nlerp(cam.rotation(), Quaternion::Euler(desiredY, desiredX, 0), t));
    if (MyController* body = PlayersManager::Current())
        body->transform().SetRotation(Quaternion::Euler(0, desiredX, 0));
    else if (player)
        player->transform().SetRotation(Quaternion::Euler(0, desiredX, 0));
}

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
    if (MyController* body = PlayersManager::Current()) {
        body->transform().SetEulerAngles(playerLastDir);
        if (body->eyesTrans) transform().SetPosition(body->eyesTrans->transform().position());
    }
    if (lastDirection.sqrMagnitude() > 0) transform().SetRotation(Quaternion::LookRotation(lastDirection));
    canLook = true;
}

void SimpleSmoothMouseLook::StartLookingNun() {
    canLook = false;
    StopBob();
    if (ZombieBehaviour* nun = NunsManager::MainNun()) Tweens::DOLookAt(&transform(), nun->transform().position(), 0.2f);
}

void SimpleSmoothMouseLook::OnFallInHole() {
    canLook = false;
    StopBob();
}
