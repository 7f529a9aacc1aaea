/*
 * Runs the mask's jump from unlocking to the rest after a landing. While the power is activated,
 * LateUpdate calls ComputePower, which fills the landing point, the arc and the decal; a valid aim
 * spends energy, and a failed one goes to ResetPower. OnUsed starts the Jumping coroutine, which
 * copies the landing point before ResetPower wipes it and sets `recharging`, so that aiming
 * pauses. The flags activated, canJump, canUse and recharging tie these steps together. The energy
 * used stays in currentUseAmount until OnRechargePower zeroes it.
 */
#include "player/MaskPowerBehaviour.h"

#include <algorithm>

#include "level/LevelLayers.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "screens/GameUIController.h"

namespace {
// A rotation that turns an object's up onto `normal`.
Quaternion FacingUp(const Vector3& normal) {
    const Vector3 n = normal.normalized();
    Vector3 side = Vector3::Cross(n, Vector3::forward());
    // A normal along world forward gives a zero cross product, so the right axis stands in. For a
    // flat floor, normal (0,1,0), side is (1,0,0) and the decal looks along (0,0,1).
    if (side.sqrMagnitude() < 1e-6f) side = Vector3::Cross(n, Vector3::right());
    return Quaternion::LookRotation(Vector3::Cross(side.normalized(), n), n);
}
}  // namespace

void MaskPowerBehaviour::Awake() { instance = this; }

void MaskPowerBehaviour::Start() {
    if (PlayersManager* players = PlayersManager::instance) player_ = players->GetChild();
    if (targetDecal)
        for (MeshRenderer* r : targetDecal->GetComponentsInChildren<MeshRenderer>(true))
            if (auto m = r->OwnMaterial()) {
                m->color = EndColor;
                m->SetColor("_TintColor", EndColor);
            }
    // The interface is built by the game, not by the level: its widgets are taken from it.
    if (GameUIController* ui = GameUIController::instance) {
        // Only an empty reference is filled, so a widget that is already set is kept.
        if (!useButton) useButton = ui->useMaskPowerButton;
        if (!foreground) foreground = ui->maskEnergyBar;
        if (!loadTimeForeground) loadTimeForeground = ui->maskRestBar;
    }
    activated = canJump = canUse = false;
    calculatedPowerDistance = maxPowerDistance;
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) {
        lookObject_ = look->gameObject();
        Transform& t = look->transform();
        // The camera on the look's first child is preferred, then one on the look itself. With
        // neither, mCamera_ stays null and no start marker is made.
        Camera* cam = t.childCount() > 0 ? t.GetChild(0)->gameObject()->GetComponent<Camera>() : nullptr;
        mCamera_ = cam ? cam : look->gameObject()->GetComponent<Camera>();
    }
}

float MaskPowerBehaviour::FlightTime(float distance) const {
    // With the default 0.02 s per metre, 20 m takes 0.4 s, 3 m is raised from 0.06 to 0.1 s, and
    // 60 m is cut from 1.2 to 1 s.
    return std::clamp(distance * timePerMeter, kMinFlight, kMaxFlight);
}

std::vector<Vector3> MaskPowerBehaviour::ArcPoints(const Vector3& start, const Vector3& middle, const Vector3& end,
                                                   int count) {
    // At least two points, or the division by count - 1 below would be by zero.
    count = std::max(count, 2);
    std::vector<Vector3> points(static_cast<size_t>(count));
    points[0] = start;
    for (int i = 1; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        // The curve bends towards `middle` without passing through it: at t = 0.5 a point is a
        // quarter start, half middle and a quarter end. The last point, t = 1, is `end` itself.
        points[static_cast<size_t>(i)] = start * ((1 - t) * (1 - t)) + middle * (2 * t * (1 - t)) + end * (t * t);
    }
    return points;
}

void MaskPowerBehaviour::ShowWidget(const Ref<GameObject>& widget, bool shown) {
    // Acts only on a change, since LateUpdate asks for the use button on each aiming frame.
    if (widget && widget->activeSelf() != shown) widget->SetActive(shown);
}

void MaskPowerBehaviour::ShowActivateButton(bool shown) const { GameUIController::Show(&GameUIController::activateMaskPower, shown); }

// The use button's place on the screen, seen through the camera, startPointOffset metres out.
void MaskPowerBehaviour::RecalculateRefPosition() {
    Camera* cam = mCamera_.get();
    if (!cam) return;
    // The screen's centre serves when the button is missing or its rectangle has no width yet.
    Vector3 viewport(0.5f, 0.5f, 0);
    if (useButton && Screen::width() > 0 && Screen::height() > 0)
        if (auto* rt = useButton->GetComponent<RectTransform>(); rt && rt->screenRect().width > 0) {
            const Vector2 c = rt->screenRect().center();
            // The vertical axis is flipped between screen and viewport: on a 1920 x 1080 screen a
            // button centred at (1440, 810) gives (0.75, 0.25).
            viewport = Vector3(c.x / static_cast<float>(Screen::width()), 1.0f - c.y / static_cast<float>(Screen::height()), 0);
        }
    const Ray ray = cam->ViewportPointToRay(viewport);
    calculatedStartPoint = ray.origin + ray.direction.normalized() * startPointOffset;
    // The old marker goes first, so repeated calls do not pile markers up under the camera.
    if (posRef) Object::Destroy(posRef.get());
    GameObject* marker = gameObject()->scene()->CreateGameObject("power_start_position");
    marker->transform().SetPosition(calculatedStartPoint);
    marker->transform().SetParent(&cam->transform(), true);
    posRef = marker;
    transform().SetPosition(calculatedStartPoint);
}

Vector3 MaskPowerBehaviour::StartPoint() const { return posRef ? posRef->transform().position() : calculatedStartPoint; }

void MaskPowerBehaviour::LateUpdate() {
    if (!maskPowerEnabled || recharging) return;
    PlayerController* child = player_.get();
    if (child && child->usingMask) {
        if (child->blocked && activated) {
            // This call toggles, so the test of `activated` above is what makes it a switch-off.
            OnSwitchMaskPower();
            ShowActivateButton(false);
            return;
        }
        if (!child->blocked && !activated && !child->isHidden) {
            GameUIController* ui = GameUIController::instance;
            if (ui && !GameUIController::Shown(ui->activateMaskPower)) ShowActivateButton(true);
        }
    }
    if (!activated) return;
    canJump = ComputePower();
    // A failed aim returns before the energy is counted, so looking at an invalid spot costs
    // nothing.
    if (!canJump) {
        ResetPower();
        return;
    }
    ShowWidget(useButton, true);
    currentUseAmount += Time::deltaTime();
    // With the default 50 s, 12.5 s of valid aiming leave the bar at 0.75.
    if (foreground) foreground->fillAmount = currentUseAmountNormalized();
    if (currentUseAmount >= static_cast<float>(maxUseAmount)) OnFinishMaskEnergy();
}

bool MaskPowerBehaviour::ComputePower() {
    if (posRef) {
        // The marker moves with the camera, so its position is read again on each aim. This object
        // is moved there too, because the forward ray starts from its position.
        calculatedStartPoint = posRef->transform().position();
        transform().SetPosition(calculatedStartPoint);
    } else {
        RecalculateRefPosition();
    }
    // ArcPoints returns at least two points, and the line's position count set below has to match.
    if (sectionDetail <= 1) sectionDetail = 2;
    if (LineRenderer* arc = lineRenderer1.get()) {
        arc->startWidth = StartSize;
        arc->endWidth = EndSize;
        arc->startColor = StartColor;
        arc->endColor = EndColor;
        arc->SetPositionCount(sectionDetail);
    }
    PlayerController* child = player_.get();
    if (!child || !lookObject_) return false;
    const Vector3 forward = lookObject_->transform().forward();
    const Vector3 from = transform().position();
    if (!Physics::Raycast(from, forward, hit_, maxPowerDistance, checkDistanceLayer)) return false;
    calculatedPowerDistance = hit_.distance;
    // The floor ray starts over the child's own position carried forward by the hit distance, 1 m
    // up and a little off the surface, so it falls on the near side of a wall. A child at (0,0,0)
    // facing a wall 6 m along z gives (0, 1, 5.9).
    const Vector3 probe = child->transform().position() + forward * calculatedPowerDistance + Vector3::up() +
                          hit_.normal * hitNormalOffset;
    // This ray overwrites hit_, so the forward hit's distance and normal must be used before it.
    // From here on hit_ is the floor.
    if (!Physics::Raycast(probe, Vector3::down(), hit_, hitDistance, checkPowerLayer)) return false;
    if (!hit_.collider || hit_.collider->gameObject()->layer != LevelLayers::kFloor) return false;
    if ((hit_.point - from).magnitude() <= kMinJump) return false;

    if (lineRenderer1) lineRenderer1->gameObject()->SetActive(true);
    mousePos_ = hit_.point + hit_.normal * DecalOffset;
    if (targetDecal) {
        targetDecal->SetActive(true);
        targetDecal->transform().SetPosition(mousePos_);
        targetDecal->transform().SetRotation(FacingUp(hit_.normal));
    }
    predictedPosition = hit_.point + Vector3(0, 0.5f, 0);

    const Vector3 feet = child->feetPosition ? child->feetPosition->transform().position() : child->transform().position();
    // A decal 3 m below the feet gives 1.5 with the default multiplier; one level with the feet or
    // above them gives minHeight.
    const float h = std::clamp((feet.y - mousePos_.y) * heightMultiplier, minHeight, maxHeight);
    if (arcHeight != h) arcHeight = Mathf::Lerp(arcHeight, h, Time::deltaTime() * smoothHeight);
    const float d = (calculatedStartPoint - mousePos_).magnitude();
    // The control point is straight above the decal. At 10 m with arcHeight 1 and distanceVal 5 it
    // is 2 m up.
    middle_ = mousePos_ + Vector3(0, d * arcHeight / distanceVal, 0);
    end_ = mousePos_;
    if (lineRenderer1) lineRenderer1->SetPositions(ArcPoints(calculatedStartPoint, middle_, end_, sectionDetail));
    return true;
}

// Clears the aim and hides its graphics but leaves `activated` alone, so aiming can resume next
// frame. It also clears `recharging` and predictedPosition: a caller needing either must copy or
// set it around this call.
void MaskPowerBehaviour::ResetPower() {
    canJump = false;
    recharging = false;
    predictedPosition = Vector3::zero();
    mousePos_ = transform().position();
    if (targetDecal) {
        targetDecal->transform().SetPosition(mousePos_);
        targetDecal->SetActive(false);
    }
    if (lineRenderer1) lineRenderer1->gameObject()->SetActive(false);
    ShowWidget(useButton, false);
}

void MaskPowerBehaviour::OnEnableMaskPowerEnabled() {
    maskPowerEnabled = true;
    // player_ is filled in Start; until then the child is looked up through the manager.
    if (PlayerController* child = player_ ? player_.get() : (PlayersManager::instance ? PlayersManager::instance->GetChild() : nullptr);
        child && child->usingMask)
        ShowActivateButton(true);
}

void MaskPowerBehaviour::OnSwitchMaskPower() {
    activated = !activated;
    ShowWidget(activatedEffect, activated);
    if (activated) {
        canUse = true;
    } else {
        ResetPower();
        canUse = false;
    }
    // Stays false until the next LateUpdate finds a valid target.
    canJump = false;
}

void MaskPowerBehaviour::OnUsed() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound("use_mask_power", 1.0f);
    StartCoroutine("Jumping", Jumping());
}

Routine MaskPowerBehaviour::Jumping() {
    PlayerController* child = player_.get();
    if (!child) co_return;
    const Vector3 target = predictedPosition;
    const float d = (child->transform().position() - target).magnitude();
    const float flight = FlightTime(d);
    // The flight is not awaited: it runs beside the field-of-view steps below, whose 0.1, 0.8 and
    // 0.1 shares add up to the same time.
    Tweens::DOMove(&child->transform(), target, flight);
    if (loadTimeForeground) Tweens::DOFillAmount(loadTimeForeground.get(), 0.0f, flight);
    ResetPower();
    canUse = false;
    // Must follow ResetPower, which clears this flag; otherwise LateUpdate would aim during the
    // flight.
    recharging = true;
    Ref<Camera> cam = mCamera_;
    auto fovGet = [cam] { return cam ? cam->fieldOfView : kRestingFov; };
    auto fovSet = [cam](float v) {
        if (cam) cam->fieldOfView = v;
    };
    // With the default linear curve a 10 m jump is half of maxDistance, so the view widens to 75
    // degrees.
    const float kick = Mathf::Lerp(minFOV, maxFOV, fovCurveByDistance.Evaluate(std::clamp(d / maxDistance, 0.0f, 1.0f)));
    co_await Tweens::To(fovGet, fovSet, kick, flight * 0.1f);
    co_await WaitForSeconds(flight * 0.8f);
    co_await Tweens::To(fovGet, fovSet, kRestingFov, flight * 0.1f);
    // Tested after the view is back to its resting angle, so switching off in flight does not
    // leave it widened.
    if (!activated) co_return;
    ShowWidget(useButton, true);
    if (loadTimeForeground) co_await Tweens::DOFillAmount(loadTimeForeground.get(), 1.0f, canUsePowerDelayTime);
    else co_await WaitForSeconds(canUsePowerDelayTime);
    // Ends the rest by clearing `recharging`. The power may have been switched off during the
    // wait, hence the second test of `activated`.
    ResetPower();
    if (activated) {
        canJump = false;
        canUse = true;
    }
}

// Running dry marks all the energy as used; dying keeps the amount used so far. Both tell the
// interface and the child that the mask is out.
void MaskPowerBehaviour::EndPower(bool spendAll) {
    activated = false;
    ResetPower();
    ShowActivateButton(false);
    if (spendAll) currentUseAmount = static_cast<float>(maxUseAmount);
    if (GameUIController* ui = GameUIController::instance) ui->MaskOutOfEnergy();
    if (PlayerController* child = player_.get()) child->MaskOutOfEnergy();
}

void MaskPowerBehaviour::OnFinishMaskEnergy() { EndPower(true); }

void MaskPowerBehaviour::OnDied() { EndPower(false); }

void MaskPowerBehaviour::OnRechargePower() {
    currentUseAmount = 0;
    for (Image* bar : {foreground.get(), loadTimeForeground.get()})
        if (bar) {
            // A rest-bar tween still running would overwrite the full bar set next.
            Tweens::Kill(bar);
            bar->fillAmount = 1.0f;
        }
    activated = false;
    ShowWidget(activatedEffect, false);
}

// Unlike OnRechargePower, keeps currentUseAmount and the energy bar, so the mask resumes with what
// was left.
void MaskPowerBehaviour::OnContinuePower() {
    Log::Debug("MaskPowerBehaviour", "the mask goes on again with energy left");
    if (Image* bar = loadTimeForeground.get()) {
        Tweens::Kill(bar);
        bar->fillAmount = 1.0f;
    }
    activated = false;
    ShowWidget(activatedEffect, false);
}

void MaskPowerBehaviour::StopPower() {
    ShowActivateButton(false);
    ShowWidget(useButton, false);
    activated = false;
    canUse = false;
}

void MaskPowerBehaviour::ReadyToUse() {
    canJump = false;
    canUse = true;
}
