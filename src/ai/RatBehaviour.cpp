/*
 * Drives the rat with one coroutine, started at each enabling and stopped at each disabling. While
 * running, each frame moves it, refreshes the alert and then checks whether the waypoint is
 * reached, which may pause it, switch its path or pick the next point. The pair lastPoint and
 * currentPoint carries its direction along the loop; when both are equal, RatPath picks a
 * direction at random. OnBeHitByGum changes the shared state from outside, and the loop acts on it
 * when it next reaches its switch.
 */
#include "ai/RatBehaviour.h"

#include <algorithm>
#include <cmath>

#include "ai/RatPath.h"
#include "ai/RatPathManager.h"
#include "ai/RatPathPoint.h"
#include "chapters/TvBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "screens/TipsManager.h"

namespace {
// Stands for the height difference when no body is under control; it exceeds both height limits,
// so there is neither alert nor chance squeak.
constexpr float kFar = 1e9f;
}

void RatBehaviour::Start() {
    // MoveStep holds the rat at this height from now on, whatever the height of the waypoints.
    ratHeight = transform().position().y;
    ratPathManager = RatPathManager::instance;
    if (ratPathManager && !ratPathManager->paths.empty()) currentPath = ratPathManager->paths.front();
    if (currentPath) currentPoint = currentPath->GetNearestPointInPath(transform().position());
    lastPoint = currentPoint;
    state = RatState::Idle;
}

void RatBehaviour::OnEnable() { StartCoroutine("Behaviour", BehaviourLoop()); }

void RatBehaviour::OnDisable() { StopAllCoroutines(); }

bool RatBehaviour::RunsInCurrentChapter() {
    TvBehaviour* hub = TvBehaviour::instance;
    if (!hub) return true;
    // Between chapters the rat appears only once the chapter at index 3 is completed. The size
    // test guards that index: a hub with three chapters gives false.
    if (!hub->playingChapter) {
        return static_cast<int>(hub->chapters.size()) > kChapterIndex && hub->chapters[kChapterIndex].completed;
    }
    return hub->currentChapter && hub->currentChapter->chapterID == kChapterId;
}

Routine RatBehaviour::BehaviourLoop() {
    co_await WaitForSeconds(kStartDelay);
    // Set directly, so this start brings no squeak or crossfade. A rat enabled again begins here
    // too, whatever state it was left in.
    state = RatState::Running;
    // The gate is tested once per enabling, after the start delay; a later change of chapter does
    // not stop a rat already running.
    if (!RunsInCurrentChapter()) {
        gameObject()->SetActive(false);
        co_return;
    }
    for (;;) {
        switch (state) {
            case RatState::Running:
                // The order matters: the alert is measured from the new position, and
                // CheckWaypoint then decides with this frame's alert.
                MoveStep(Time::deltaTime());
                UpdateAlert();
                CheckWaypoint();
                break;
            // The stay lasts 10 + 0.25 s in all. Another hit meanwhile does not lengthen it, since
            // ChangeState ignores a change to the same state.
            case RatState::Trapped:
                if (gumObject) gumObject->SetActive(true);
                co_await WaitForSeconds(kTrapTime);
                if (gumObject) gumObject->SetActive(false);
                co_await WaitForSeconds(kTrapAfter);
                ChangeState(RatState::Running);
                break;
            case RatState::Idle: {
                // Only its own clock and the alert end the pause; a gum hit meanwhile does not.
                const float idleTime = static_cast<float>(Random::Range(3, 6));
                // The integer draw excludes 6, so a calm pause lasts about 3, 4 or 5 s.
                float elapsed = 0;
                for (;;) {
                    if (elapsed >= idleTime) {
                        ChangeState(RatState::Running);
                        break;
                    }
                    elapsed += Time::deltaTime();
                    UpdateAlert();
                    // A player coming near cuts the pause short, after a reaction delay of half a
                    // second to a second.
                    if (alertForChangePath) {
                        co_await WaitForSeconds(Random::Range(0.5f, 1.0f));
                        ChangeState(RatState::Running);
                        break;
                    }
                    co_await NextFrame();
                }
                break;
            }
        }
        // Hands control back after every pass; without it the running case would loop forever
        // within one frame.
        co_await NextFrame();
    }
}

void RatBehaviour::MoveStep(float dt) {
    if (!currentPoint) return;
    Vector3 direction = currentPoint->transform().position() - transform().position();
    // Practically on the point there is no usable direction to normalise.
    if (direction.magnitude() < 1e-6f) return;
    direction = direction.normalized();
    // The step is not cut off at the waypoint, so it should stay small beside
    // distanceToCheckWaypoint: at 0.75 m/s and 0.02 s it is 0.015 m against 0.1 m.
    Vector3 p = transform().position() + direction * (dt * moveSpeed);
    // CheckWaypoint measures in 3-D, so a waypoint more than distanceToCheckWaypoint above or
    // below this height can never be reached.
    p.y = ratHeight;
    transform().SetPosition(p);
    const Quaternion from = transform().rotation(), to = Quaternion::LookRotation(direction);
    // The cap keeps a long frame from turning past the target.
    const float t = std::min(1.0f, dt * rotateSpeed);
    // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
    // the shorter way round.
    const float sign = Quaternion::Dot(from, to) < 0 ? -1.0f : 1.0f;
    Quaternion q{from.x + (to.x * sign - from.x) * t, from.y + (to.y * sign - from.y) * t,
                 from.z + (to.z * sign - from.z) * t, from.w + (to.w * sign - from.w) * t};
    // Blending component by component shortens the quaternion, so it is scaled back to unit length
    // before its angles are read.
    const float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (m > 1e-6f) q = {q.x / m, q.y / m, q.z / m, q.w / m};
    // Only the yaw is kept, so a waypoint higher or lower does not tilt the rat.
    transform().SetRotation(Quaternion::Euler(0, q.eulerAngles().y, 0));
}

float RatBehaviour::HeightDifferenceToPlayer() const {
    MyController* body = PlayersManager::Current();
    if (!body) return kFar;
    return std::abs(body->transform().position().y - transform().position().y);
}

void RatBehaviour::UpdateAlert() {
    MyController* body = PlayersManager::Current();
    if (body && HeightDifferenceToPlayer() <= kAlertHeight)
        alertForChangePath = Vector3::Distance(body->transform().position(), transform().position()) < alertDistance;
    else
        alertForChangePath = false;
}

void RatBehaviour::CheckWaypoint() {
    if (!currentPoint || !currentPath) return;
    if (Vector3::Distance(transform().position(), currentPoint->transform().position()) > distanceToCheckWaypoint)
        return;
    // A calm rat switches only at a junction, with a 35% chance, after more than half the path's
    // point count: 4 steps for 6 points, 3 for 5. The lastPoint test bars a second switch right
    // after joining a path, where both points are equal.
    if (!alertForChangePath) {
        if (currentPoint->IsJunction() && currentPoint.get() != lastPoint.get() && Random::value() > kSwitchDraw &&
            currentPathWalkedPointsCount > static_cast<int>(currentPath->pathPoints.size()) / 2.0f) {
            ChangePathRandom();
            return;
        }
        // The next point is still chosen below, so after the pause the rat moves on instead of
        // reaching this point again.
        if (Random::value() > kSwitchDraw) ChangeState(RatState::Idle);
    } else if (ChangePath()) {
        return;
    }
    SetNextPoint();
}

RatPathPoint* RatBehaviour::GetNextWaypointForCurrentPath() const {
    return currentPath ? currentPath->GetNext(lastPoint.get(), currentPoint.get()) : nullptr;
}

void RatBehaviour::SetNextPoint() {
    // Must be read before lastPoint is overwritten, as the direction comes from the old pair.
    RatPathPoint* next = GetNextWaypointForCurrentPath();
    lastPoint = currentPoint;
    currentPoint = next;
    ++currentPathWalkedPointsCount;
}

bool RatBehaviour::ChangePath() {
    if (!currentPoint || !currentPoint->IsJunction() || !ratPathManager) return false;
    RatPath* before = currentPath.get();
    currentPath = ratPathManager->GetBestPath(currentPoint.get(), before);
    // The count restarts even when the path stays the same, which also puts off the next calm
    // switch.
    currentPathWalkedPointsCount = 0;
    // GetBestPath gives back the path it was handed when it has nothing better, null included, so
    // past this line currentPath is set.
    if (currentPath.get() == before) return false;
    currentPoint = currentPath->GetNearestPointInPath(transform().position());
    lastPoint = currentPoint;
    return true;
}

// Needs currentPoint set and at a junction, which CheckWaypoint has tested.
void RatBehaviour::ChangePathRandom() {
    currentPath = currentPoint->GetOtherPath(currentPath.get());
    currentPathWalkedPointsCount = 0;
    currentPoint = currentPath->GetNearestPointInPath(transform().position());
    lastPoint = currentPoint;
}

void RatBehaviour::OnBeHitByGum() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound3DFollowTransform("rat_noise", transform());
    TipsManager::OnUsedItem(kGumGunItem);
    ChangeState(RatState::Trapped);
}

void RatBehaviour::ChangeState(RatState newState) {
    if (newState == state) return;
    // A squeak comes with about one change in five. It is separate from the one in OnBeHitByGum,
    // so a hit may sound twice.
    if (Random::value() > kNoiseDraw && HeightDifferenceToPlayer() < kNoiseHeight)
        if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound3DFollowTransform("rat_noise", transform());
    if (anim) {
        switch (newState) {
            case RatState::Running: anim->CrossFade(runAnimationName, kRunFade); break;
            case RatState::Trapped:
                if (!trappedAnimationName.empty()) anim->CrossFade(trappedAnimationName, kRunFade);
                break;
            case RatState::Idle:
                if (!idleAnimationNames.empty())
                    anim->CrossFade(idleAnimationNames[static_cast<size_t>(
                                        Random::Range(0, static_cast<int>(idleAnimationNames.size())))],
                                    kIdleFade);
                break;
        }
    }
    state = newState;
}
