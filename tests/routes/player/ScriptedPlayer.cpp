#include "routes/player/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <utility>

#include "ai/NunSenses.h"
#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "app/scenes/GameScenes.h"
#include "foundation/ProgressManager.h"
#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "meta/DailyRewardManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Clock.h"
#include "platform/level/LevelDescription.h"
#include "platform/level/LevelFile.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavPath.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "player/FastHide.h"
#include "player/MyController.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableObject.h"
#include "level/OpenCloseBehaviour.h"
#include "screens/CardManager.h"
#include "screens/CinematicsManager.h"
#include "screens/ExtraLifeWindowController.h"
#include "screens/GameUIController.h"
#include "screens/MenuManager.h"
#include "screens/StartMenuManager.h"
#include "screens/TutorialController.h"
#include "services/GDPRWindowController.h"

namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kEyes = 1.275f;  // m above the feet, standing

float Wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

float Across(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The play menu's tab of each mode.
const char* TabOf(Difficulty mode) {
    if (static_cast<int>(mode) == VariablesGlobales::kDreamMode) return "DreamBox";
    switch (mode) {
        case Difficulty::EASY: return "EasyBox";
        case Difficulty::NORMAL: return "NormalBox";
        case Difficulty::HARD: return "HardBox";
        case Difficulty::GHOST: return "GhostBox";
        case Difficulty::EXTREME: return "ExtremeBox";
    }
    return "NormalBox";
}

// Where the eye aims at an object: the middle of its box when it has one.
Vector3 AimPoint(GameObject& target) {
    if (auto* box = target.GetComponent<BoxCollider>()) return target.transform().TransformPoint(box->center);
    return target.transform().position();
}

// Where the eye at `eye` aims at an object: the part of its box nearest the eye, a little in from the edge,
// so that a wide thing (a hatch in the floor) is reached by its near side.
Vector3 AimPoint(GameObject& target, const Vector3& eye) {
    const Vector3 middle = AimPoint(target);
    auto* box = target.GetComponent<BoxCollider>();
    if (!box) return middle;
    const Vector3 nearest = box->ClosestPoint(eye);
    return nearest + (middle - nearest) * 0.25f;
}

// How far ahead along `out` the floor under the child ends (a hole's or a ledge's rim), within `within`
// metres; a negative answer when it goes on or a wall or railing comes first.
float RimAhead(const Vector3& feet, const Vector3& out, float within) {
    RaycastHit hit;
    const Vector3 knee = feet + Vector3::up() * 0.5f;
    for (float x = 0.0f; x <= within; x += 0.05f) {
        if (Physics::Raycast(knee, out, hit, x, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore))
            return -1.0f;
        if (!Physics::Raycast(knee + out * x, Vector3::down(), hit, 0.8f, Physics::kDefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore))
            return x;
    }
    return -1.0f;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(Runtime& runtime) : runtime_(runtime), input_(runtime.input()) {}

// ---- the clock ----------------------------------------------------------------------------------------

void ScriptedPlayer::Frame(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (stopWhenLost && RunLost()) {
            frames_ += frames - i;
            return;
        }
        runtime_.engine().Frame(kFrame);
        ++frames_;
        CatchPending();
    }
}

// A catch is counted once, as the child falls.
bool ScriptedPlayer::CatchPending() {
    PlayerController* c = child();
    const bool dead = c && c->dead;
    const bool fell = dead && !wasDead_;
    wasDead_ = dead;
    if (fell) {
        ++catches;
        caught = true;
        ZombieBehaviour* nun = NunsManager::MainNun();
        const float away = nun && c ? Vector3::Distance(nun->transform().position(), c->transform().position()) : -1;
        Note("caught (day " + std::to_string(day()) + ", the nun " + std::to_string(away) + " m away)");
        for (KeyCode k : held_) input_.ReleaseKey(k);
        held_.clear();
    }
    return fell;
}

void ScriptedPlayer::Wait(float seconds) { Frame(std::max(1, static_cast<int>(seconds / kFrame + 0.5f))); }

// A waiting player keeps an eye out for the nun, as a walking one does.
bool ScriptedPlayer::WaitUntil(const std::function<bool()>& done, float seconds) {
    const long end = frames_ + static_cast<long>(seconds / kFrame);
    while (frames_ < end) {
        if (done()) return true;
        if (Playing()) KeepWatch();
        Frame();
    }
    return done();
}

// ---- the menus ----------------------------------------------------------------------------------------

bool ScriptedPlayer::Click(const std::string& name, GameObject* within) {
    Frame();  // a window the last click opened gets its layout
    GameObject* go = nullptr;
    if (within) {
        if (Transform* t = within->transform().Find(name)) go = t->gameObject();
    } else {
        go = GameObject::Find(name);
    }
    RectTransform* rect = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rect || !go->activeInHierarchy()) {
        Note("no " + name + " on screen");
        return false;
    }
    const Rect& r = rect->screenRect();
    mouse_ = {r.x + r.width / 2, r.y + r.height / 2};
    input_.PressMouse(MouseButton::Left, mouse_);
    Frame();
    input_.ReleaseMouse(MouseButton::Left, mouse_);
    Frame();
    Note("clicked " + name);
    return true;
}

bool ScriptedPlayer::PlayFromTheMenus(Difficulty mode) {
    // A returning player: the consent answered, today's reward taken, the tutorial done.
    PlayerPrefs::SetInt(GDPRWindowController::pprefsKey, 1);
    PlayerPrefs::SetInt(DailyRewardManager::dr_day_key, 1);
    PlayerPrefs::SetString(DailyRewardManager::dr_time_key, Clock::UtcNowIso8601());
    PlayerPrefs::SetInt(TutorialController::kPrefKey, 0);
    PlayerPrefs::SetInt("firstload", 1);

    // From the logo when the game starts; back at the main menu after a run, from there.
    if (!StartMenuManager::instance) runtime_.engine().scenes().LoadScene(0);
    if (!WaitUntil([] { return StartMenuManager::instance != nullptr; }, 10)) return Note("no main menu"), false;
    if (!WaitUntil([] {
            GameObject* start = GameObject::Find("startButton");
            return start && start->activeInHierarchy();
        }, 10))
        return Note("no start button"), false;
    Wait(1.0f);  // the menu fades in
    if (!Click("startButton")) return false;
    if (!WaitUntil([] { return MenuManager::instance != nullptr; }, 5)) return Note("no play menu"), false;
    Wait(0.5f);
    MenuManager* menu = MenuManager::instance;
    if (menu->cardManager && menu->cardManager->cardWindow && menu->cardManager->cardWindow->activeSelf())
        Click("CloseCardButton", menu->cardManager->cardWindow.get());
    if (!Click(TabOf(mode))) return false;
    if (VariablesGlobales::difficultyMode != static_cast<int>(mode)) return Note("the mode did not change"), false;
    if (!VariablesGlobales::skipIntro) Click("skipIntroCheckBox");
    if (!Click("playButton")) return false;
    // The level loads; its first day's text and cut-scene hand the child over.
    const bool handedOver = WaitUntil(
        [this] { return Playing() && CinematicsManager::instance && CinematicsManager::instance->lastCinematic == "NewDay"; }, 30);
    if (!handedOver) return Note("the child was never handed over"), false;
    Note("in the school on " + std::string(TabOf(mode)));
    lastDay_ = day();
    return true;
}

// ---- the child ----------------------------------------------------------------------------------------

PlayerController* ScriptedPlayer::child() const {
    return PlayersManager::instance ? PlayersManager::instance->GetChild() : nullptr;
}

Vector3 ScriptedPlayer::Feet() const {
    PlayerController* c = child();
    if (!c) return {};
    const float half = c->controller ? c->controller->height / 2 : 0.0f;
    return c->transform().position() - Vector3::up() * half;
}

int ScriptedPlayer::day() const { return ProgressManager::instance ? ProgressManager::instance->day : 0; }

bool ScriptedPlayer::Playing() const {
    PlayerController* c = child();
    GameUIController* ui = GameUIController::instance;
    return c && !c->dead && !c->blocked && c->controller && c->controller->enabled() && !CinematicsManager::Showing() &&
           ui && !GameUIController::Shown(ui->newDayPanel) && !ui->completed && !ui->gameOver;
}

float ScriptedPlayer::Sensitivity() const {
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    return look ? look->sensivityValue : 1.0f;
}

// The mouse moved by what turns the view `yaw` degrees right and `pitch` down, in this frame.
void ScriptedPlayer::TurnBy(float yaw, float pitch) {
    const float perPixel = Sensitivity() * SimpleSmoothMouseLook::kMouseFrame;
    if (perPixel <= 0 || (yaw == 0 && pitch == 0)) return;
    mouse_ = mouse_ + Vector2(yaw / perPixel, pitch / perPixel);
    input_.MoveMouse(mouse_);
}

void ScriptedPlayer::LookLevel() {
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) TurnBy(0, -look->desiredY);
}

void ScriptedPlayer::Press(KeyCode key) {
    if (std::find(held_.begin(), held_.end(), key) != held_.end()) return;
    input_.PressKey(key);
    held_.push_back(key);
}

void ScriptedPlayer::Release(KeyCode key) {
    auto it = std::find(held_.begin(), held_.end(), key);
    if (it == held_.end()) return;
    input_.ReleaseKey(key);
    held_.erase(it);
}

void ScriptedPlayer::Tap(KeyCode key) {
    input_.PressKey(key);
    Frame();
    input_.ReleaseKey(key);
    Frame();
}

// The point of the mesh nearest `target` that the child can walk to from where he stands: the nearest point
// itself, or round it, the nearest of a ring's (a table's top is mesh too, but no walk leads onto it).
Vector3 ScriptedPlayer::ReachablePointNear(NavMesh& mesh, const Vector3& target) const {
    const NavMesh::Hit end = mesh.NearestPoint(target);
    if (end.found && mesh.IsPathPossible(Feet(), end.position)) return end.position;
    Vector3 best = end.found ? end.position : target;
    float bestDistance = 1e9f;
    for (float r : {0.6f, 1.0f, 1.5f, 2.0f}) {
        for (int i = 0; i < 16; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / 16;
            const NavMesh::Hit h = mesh.NearestPoint(target + Vector3(std::cos(a) * r, 0, std::sin(a) * r));
            if (!h.found || !mesh.IsPathPossible(Feet(), h.position)) continue;
            const float d = Vector3::Distance(h.position, target);
            if (d < bestDistance) {
                bestDistance = d;
                best = h.position;
            }
        }
        if (bestDistance < 1e9f) break;
    }
    return best;
}

bool ScriptedPlayer::WalkTo(const Vector3& target, float reach) {
    caught = false;
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    if (!mesh || !child()) return Note("no mesh or no child"), false;
    const Vector3 goal = ReachablePointNear(*mesh, target);
    float lastLeft = 1e9f;
    int diversions = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!Playing()) {
            if (!WaitUntil([this] { return Playing(); }, 40)) return false;
            if (caught) return false;
        }
        const float left = Across(Feet(), goal);
        if (left <= reach && std::fabs(Feet().y - goal.y) < 1.2f) return true;
        NavPath path = WayRoundShutDoors(*mesh, goal);
        if (path.status == NavPath::Status::Failed || path.empty()) {
            // Off the mesh (out of a hiding spot under furniture, say): first straight back onto it.
            const NavMesh::Hit on = mesh->NearestPoint(Feet());
            if (attempt < 2 && on.found && Across(on.position, Feet()) > 0.05f && Across(on.position, Feet()) < 3.0f) {
                Note("steps back onto the mesh");
                FollowCorner(on.position, false, 0.1f);
                Release(KeyCode::W);
                if (caught) return false;
                continue;
            }
            Note("no path to " + std::to_string(goal.x) + "," + std::to_string(goal.z));
            return false;
        }
        bool clear = true;
        bool diverted = false;
        for (size_t i = 1; i < path.corners.size() && clear; ++i) {
            const bool last = i + 1 == path.corners.size();
            if (path.linkStart[i - 1] && path.corners[i].y > Feet().y + 1.0f && !WaitTillClearAbove(path.corners[i])) {
                diverted = true;
                break;
            }
            clear = FollowCorner(path.corners[i], path.linkStart[i - 1], last ? reach : 0.35f);
            if (caught) return false;
            if (aborted_) {
                aborted_ = false;
                return false;
            }
            diverted = std::exchange(diverted_, false);
        }
        Release(KeyCode::W);
        // Out of the nun's way and back: the way is planned again from where he is.
        if (diverted && ++diversions < 30) {
            --attempt;
            continue;
        }
        const float now = Across(Feet(), goal);
        if (now <= reach && std::fabs(Feet().y - goal.y) < 1.2f) return true;
        if (clear && path.status == NavPath::Status::Partial && now >= lastLeft - 0.1f) {
            Note("the way ends short of the goal");
            return false;
        }
        lastLeft = std::min(lastLeft, now);
    }
    Note("never got there");
    return false;
}

// Walks (or climbs, up a ladder link) to one corner of the path, the stick held forward and the view
// turned to it at every frame.
bool ScriptedPlayer::FollowCorner(const Vector3& corner, bool climb, float reach) {
    float best = 1e9f;
    long bestAt = frames_;
    int unsticks = 0;
    Press(KeyCode::W);
    for (long limit = frames_ + static_cast<long>(90 / kFrame); frames_ < limit;) {
        if (!Playing()) {
            Release(KeyCode::W);
            WaitUntil([this] { return Playing(); }, 40);
            return false;
        }
        if (hiding_ && abort_ && abort_()) {
            Release(KeyCode::W);
            aborted_ = true;
            return false;
        }
        if (KeepWatch()) diverted_ = true;
        if (caught) return false;
        if (diverted_) {
            Release(KeyCode::W);
            return false;
        }
        Press(KeyCode::W);
        const Vector3 feet = Feet();
        const float left = Across(feet, corner);
        if (left <= reach && std::fabs(corner.y - feet.y) < (climb ? 0.3f : 1.0f)) return true;
        if (left < best - 0.15f || (climb && std::fabs(corner.y - feet.y) < best - 0.15f)) {
            best = climb ? std::fabs(corner.y - feet.y) : left;
            bestAt = frames_;
        } else if (frames_ - bestAt > static_cast<long>(2.0f / kFrame)) {
            Release(KeyCode::W);
            if (++unsticks > 3 || !Unstick()) return false;
            best = 1e9f;
            bestAt = frames_;
            continue;
        }
        SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
        if (look) {
            const float yaw = std::atan2(corner.x - feet.x, corner.z - feet.z) * kDegrees;
            // Up a ladder the eyes look up the rungs; down one, down them.
            const float pitch = climb ? (corner.y > feet.y ? -45.0f : 45.0f) : 0.0f;
            TurnBy(Wrap(yaw - look->desiredX), pitch - look->desiredY);
        }
        Frame();
    }
    Release(KeyCode::W);
    return false;
}

// No headway: a closed door in front is opened; otherwise the child steps back and aside.
bool ScriptedPlayer::Unstick() {
    PlayerController* c = child();
    if (!c) return false;
    auto* door = dynamic_cast<OpenCloseBehaviour*>(c->current.get());
    if (door && c->hasTouchableInFront && door->interactuable) {
        if (door->state != OpenCloseBehaviour::openState::CLOSED) {
            Note(door->gameObject()->name + " is locked");
            return false;
        }
        if (!WaitOutOfEarshot(door->NoisePoint(), door->maxHearDistance)) {
            diverted_ = true;
            return true;
        }
        Note("opens " + door->gameObject()->name);
        Wait(0.6f);
        Tap(KeyCode::E);
        Wait(1.2f);
        return true;
    }
    Note("stuck at " + std::to_string(Feet().x) + "," + std::to_string(Feet().z) + ": steps aside");
    Press(KeyCode::S);
    Wait(0.4f);
    Release(KeyCode::S);
    const KeyCode side = (frames_ / 7) % 2 ? KeyCode::A : KeyCode::D;
    Press(side);
    Wait(0.5f);
    Release(side);
    return true;
}

bool ScriptedPlayer::AimAt(GameObject& target, float seconds) { return AimTurn(target, nullptr, seconds); }

bool ScriptedPlayer::AimAt(GameObject& target, const Vector3& point, float seconds) { return AimTurn(target, &point, seconds); }

// The view turned to `point`, or without one to the point of the target nearest the eyes.
bool ScriptedPlayer::AimTurn(GameObject& target, const Vector3* point, float seconds) {
    PlayerController* c = child();
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    if (!c || !look || !c->raycastTransform) return false;
    auto* element = target.GetComponent<TouchableElement>();
    const Ref<GameObject> alive(&target);  // a thing can be used up while he turns to it (a torch burnt out)
    const long end = frames_ + static_cast<long>(seconds / kFrame);
    int settled = 0;
    while (frames_ < end) {
        if (!Playing() || !alive) return false;
        if (c->hasTouchableInFront && element && c->current.get() == element && ++settled > 3) return true;
        const Vector3 eye = c->raycastTransform->transform().position();
        const Vector3 to = (point ? *point : AimPoint(target, eye)) - eye;
        const float yaw = std::atan2(to.x, to.z) * kDegrees;
        const float pitch = -std::atan2(to.y, std::hypot(to.x, to.z)) * kDegrees;
        TurnBy(Wrap(yaw - look->desiredX), pitch - look->desiredY);
        Frame();
    }
    return false;
}

bool ScriptedPlayer::StandingPointFor(const Vector3& aim, Vector3& feet, GameObject* target) const {
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    PlayerController* c = child();
    if (!mesh || !c) return false;
    // Some slack under the interaction distance: the walk ends within 0.15 m of the point.
    const float reach = VariablesGlobales::distanceToInteract - 0.2f;
    float best = 1e9f;
    for (float r : {0.4f, 0.7f, 1.0f, 1.3f})
        for (int i = 0; i < 24; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / 24;
            const Vector3 around = aim + Vector3(std::cos(a) * r, -1.2f, std::sin(a) * r);
            const NavMesh::Hit h = mesh->NearestPoint(around);
            // What he reaches lies on the floor he stands on or up to 2 m above it, not on another storey.
            const float below = aim.y - h.position.y;
            if (!h.found || below < -0.3f || below > 2.2f || !mesh->IsPathPossible(Feet(), h.position)) continue;
            const Vector3 eye = h.position + Vector3::up() * kEyes;
            const Vector3 to = (target ? AimPoint(*target, eye) : aim) - eye;
            const float d = to.magnitude();
            if (d > reach) continue;
            // Clear by a little more than a ray's width, so that he does not aim past a corner that the ray
            // may just as well meet.
            // A bare point is a place on a top: the sphere goes to just above it, not through the top it lies on.
            constexpr float kWidth = 0.06f;
            const Vector3 view = target ? to : to + Vector3::up() * kWidth;
            RaycastHit hit;
            bool clear = !Physics::SphereCast(eye, kWidth, view, hit, view.magnitude(), c->touchableLayer,
                                              QueryTriggerInteraction::Ignore) ||
                         (target && hit.collider->gameObject() == target) || hit.distance >= view.magnitude() - 0.15f;
            // Nor past another thing he could use, however near the target (the next key of a keypad seen from
            // the side): the view's thin ray meets that one first, and the press goes to it. Both the ray to the
            // point he aims at and the one to the target's middle, so that a glance past a neighbour's corner,
            // which the least turn of the view loses, does not count. Seen as well from where the walk may end,
            // short of the point on the side he comes from: seen from the side, a step there can put the
            // neighbour in the way.
            Vector3 back = Feet() - h.position;
            back.y = 0.0f;
            const Vector3 shortOf = back.magnitude() > 0.12f ? eye + back.normalized() * 0.12f : eye;
            if (target)
                for (const auto& [from, at] : {std::pair{eye, eye + to}, std::pair{eye, AimPoint(*target)},
                                               std::pair{shortOf, AimPoint(*target, shortOf)},
                                               std::pair{shortOf, AimPoint(*target)}}) {
                    const Vector3 ray = at - from;
                    if (!clear || !Physics::Raycast(from, ray.normalized(), hit, ray.magnitude(), c->touchableLayer,
                                                    QueryTriggerInteraction::Ignore))
                        continue;
                    GameObject* met = hit.collider->gameObject();
                    auto* other = met->GetComponent<TouchableElement>();
                    clear = met == target || !other || !other->interactuable;
                }
            // The nearest of the clear ones to where he stands, so that he need not walk round.
            const float walk = Across(h.position, Feet());
            if (clear && walk < best) {
                best = walk;
                feet = h.position;
            }
        }
    return best < 1e9f;
}

bool ScriptedPlayer::ActOn(GameObject& target, const std::function<bool()>& done, float seconds) {
    // What he goes to can be used up on his way (a torch burnt out): he stops when it is gone.
    const Ref<GameObject> alive(&target);
    const std::string name = target.name;
    for (int tries = 0; tries < 3; ++tries) {
        if (done()) return true;
        if (!alive) {
            Note(name + " is gone");
            return false;
        }
        Vector3 feet;
        // Where he can stand to reach it; without one, the mesh below it (what he reaches for lies up to
        // 2 m above the floor he stands on, not on the storey above).
        const bool standing = StandingPointFor(AimPoint(target), feet, &target);
        if (!standing) feet = AimPoint(target) - Vector3::up() * 1.2f;
        if (!WalkTo(feet, standing ? 0.12f : 0.6f) && caught) return false;
        if (!alive) continue;
        ClimbDownFor(target);
        if (!AimAt(target)) {
            if (!alive) continue;
            PlayerController* c = child();
            const Vector3 at = AimPoint(target);
            char line[200];
            std::snprintf(line, sizeof line, "cannot aim at %s (%.1f %.1f %.1f) from %.1f %.1f %.1f; in front: %s",
                          target.name.c_str(), at.x, at.y, at.z, Feet().x, Feet().y, Feet().z,
                          c && c->hasTouchableInFront && c->current ? c->current->gameObject()->name.c_str() : "nothing");
            Note(line);
            continue;
        }
        Wait(0.5f);  // the action waits half a second after an earlier press
        if (!alive) continue;
        // The view settles while it waits: a press is only for the target, never for a part beside it.
        PlayerController* c = child();
        auto* element = target.GetComponent<TouchableElement>();
        if (c && element && c->current.get() != element) {
            Note("the view settled on " + std::string(c->current ? c->current->gameObject()->name : "nothing") +
                 ", not on " + target.name);
            continue;
        }
        Tap(KeyCode::E);
        if (WaitUntil(done, seconds)) return true;
    }
    LookLevel();
    return done();
}

bool ScriptedPlayer::Holds(GameObject& item) const {
    PlayerController* c = child();
    return c && c->hasObjectOnHand && c->objectOnHand && c->objectOnHand->gameObject() == &item;
}

bool ScriptedPlayer::Take(GameObject& item) {
    const std::string name = item.name;  // the item may be gone by the end
    const bool taken = ActOn(item, [this, &item] { return Holds(item); });
    Note((taken ? "took " : "could not take ") + name);
    LookLevel();
    return taken;
}

GameObject* ScriptedPlayer::Object(const std::string& name) const {
    Scene* scene = runtime_.engine().scenes().GetActiveScene();
    if (!scene) return nullptr;
    for (GameObject* g : scene->AllObjects())
        if (g->name == name) return g;
    return nullptr;
}

bool ScriptedPlayer::LookAt(const Vector3& point, float seconds) {
    PlayerController* c = child();
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    if (!c || !look) return false;
    const long end = frames_ + static_cast<long>(seconds / kFrame);
    while (frames_ < end) {
        if (!Playing()) return false;
        const Transform& view = look->transform();
        const Vector3 to = point - view.position();
        if (Vector3::Angle(view.forward(), to) < 1.0f) return true;
        const float yaw = std::atan2(to.x, to.z) * kDegrees;
        const float pitch = -std::atan2(to.y, std::hypot(to.x, to.z)) * kDegrees;
        TurnBy(Wrap(yaw - look->desiredX), pitch - look->desiredY);
        Frame();
    }
    return false;
}

bool ScriptedPlayer::Drop() {
    PlayerController* c = child();
    if (!c || !c->hasObjectOnHand) return true;
    Wait(0.5f);  // the buttons wait half a second after an earlier press
    Tap(KeyCode::Q);
    return WaitUntil([c] { return !c->hasObjectOnHand; }, 1.0f);
}

bool ScriptedPlayer::DriveTo(const Vector3& target, float reach, float seconds) {
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    MyController* body = PlayersManager::Current();
    if (!look || !mesh || !body) return false;
    // Along the mesh's way, corner by corner.
    const NavMesh::Hit from = mesh->NearestPoint(body->transform().position()), to = mesh->NearestPoint(target);
    std::vector<Vector3> corners;
    if (from.found && to.found) {
        NavPath path = mesh->FindPath(from.position, to.position);
        if (path.status != NavPath::Status::Failed)
            corners.assign(path.corners.begin() + (path.corners.empty() ? 0 : 1), path.corners.end());
    }
    corners.push_back(target);
    const long end = frames_ + static_cast<long>(seconds / kFrame);
    for (size_t i = 0; i < corners.size() && frames_ < end; ++i) {
        const bool last = i + 1 == corners.size();
        while (frames_ < end) {
            body = PlayersManager::Current();
            if (!body) break;
            const Vector3 at = body->transform().position();
            if (Across(at, corners[i]) <= (last ? reach : 0.3f)) break;
            const float yaw = std::atan2(corners[i].x - at.x, corners[i].z - at.z) * kDegrees;
            TurnBy(Wrap(yaw - look->desiredX), -look->desiredY);
            Press(KeyCode::W);
            Frame();
        }
    }
    Release(KeyCode::W);
    body = PlayersManager::Current();
    return body && Across(body->transform().position(), target) <= reach;
}

// The nearest edge of the mesh at a rim with nothing standing on it (no railing) over which the item, let go
// from the hand with the child at the rim, falls clear `metres` or more onto a floor he can walk to.
bool ScriptedPlayer::DropFromHeight(float metres, float within) {
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    PlayerController* c = child();
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    if (!mesh || !c || !look || !c->hasObjectOnHand) return false;
    constexpr float kHand = 0.3f;        // how far ahead of the eyes a let-go item appears
    constexpr float kAtTheRim = 0.12f;   // how near the rim the child's feet go
    constexpr float kAcross = 0.15f;     // half the width of what he lets fall
    const Vector3 from = Feet();
    Vector3 spot, out;
    float best = 1e9f;
    for (float dy = -6.0f; dy <= 9.0f; dy += 3.0f)
        for (float x = from.x - within; x <= from.x + within; x += 1.0f)
            for (float z = from.z - within; z <= from.z + within; z += 1.0f) {
                // A point off the mesh snaps to its edge; the way over the edge is towards the point.
                const Vector3 q(x, from.y + dy, z);
                const NavMesh::Hit h = mesh->NearestPoint(q);
                if (!h.found || Across(h.position, q) < 0.4f || std::fabs(h.position.y - q.y) > 2.0f) continue;
                const float walk = Across(h.position, from) + std::fabs(h.position.y - from.y) * 4;
                if (walk >= best) continue;
                Vector3 way = q - h.position;
                way.y = 0;
                way = way.normalized();
                const float rim = RimAhead(h.position, way, 0.8f);
                if (rim < 0) continue;
                const Vector3 hand = h.position + way * (rim - kAtTheRim + kHand) + Vector3::up() * kEyes;
                // The way down is clear for a thing a hand's width across: the hand is let go only kHand less
                // kAtTheRim past the rim, and a wider sphere met the rim's own edge.
                RaycastHit hit;
                if (!Physics::SphereCast(hand, kAcross, Vector3::down(), hit, 30.0f, Physics::kDefaultRaycastLayers,
                                         QueryTriggerInteraction::Ignore) ||
                    !hit.collider->CompareTag("Floor") || hand.y - hit.point.y < metres + 0.2f ||
                    !mesh->IsPathPossible(from, h.position) || !mesh->IsPathPossible(from, hit.point))
                    continue;
                // Not through something that looks as if it would hold the item (a grate over a hole).
                const auto below = Physics::RaycastAll(hand, Vector3::down(), hit.distance, Physics::kDefaultRaycastLayers,
                                                       QueryTriggerInteraction::Collide);
                if (std::any_of(below.begin(), below.end(), [](const RaycastHit& b) {
                        return b.collider->gameObject()->GetComponent<TouchableElement>() != nullptr;
                    }))
                    continue;
                best = walk;
                spot = h.position;
                out = way;
            }
    if (best >= 1e9f) return Note("no edge to drop from"), false;
    char line[120];
    std::snprintf(line, sizeof line, "goes to drop it from %.1f %.1f %.1f", spot.x, spot.y, spot.z);
    Note(line);
    if (!WalkTo(spot, 0.15f)) return false;
    const float yaw = std::atan2(out.x, out.z) * kDegrees;
    for (int i = 0; i < 30; ++i) {
        TurnBy(Wrap(yaw - look->desiredX), -look->desiredY);
        Frame();
    }
    // Up to the rim in short steps.
    for (int step = 0; step < 40; ++step) {
        const float rim = RimAhead(Feet(), out, 0.8f);
        if (rim >= 0 && rim <= kAtTheRim) break;
        Press(KeyCode::W);
        Frame();
        Release(KeyCode::W);
        Frame(2);
    }
    Note("lets it drop");
    Tap(KeyCode::Q);
    const bool gone = WaitUntil([c] { return !c->hasObjectOnHand; }, 1.0f);
    return gone;
}

void ScriptedPlayer::Turn(float yaw, float pitch) { TurnBy(yaw, pitch); }

// Off the foot of a ladder something fallen there (a box) keeps him from standing on the floor: he hangs in
// the ladder's hold above it, where he climbs along his view and nothing pulls him down. Going for a thing
// below him there, he looks down and climbs down till his feet are on the floor.
void ScriptedPlayer::ClimbDownFor(GameObject& target) {
    PlayerController* c = child();
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    if (!c || !c->movement || !c->movement->onLadder || !look || AimPoint(target).y > Feet().y + 0.5f) return;
    const auto floorBelow = [this] {
        RaycastHit hit;
        return Physics::Raycast(Feet() + Vector3::up() * 0.05f, Vector3::down(), hit, 4.0f, Physics::kDefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore)
                   ? hit.point.y
                   : Feet().y;
    };
    if (Feet().y - floorBelow() < 0.15f) return;
    Note("hangs on the ladder above the floor: climbs down");
    Press(KeyCode::W);
    for (long end = frames_ + static_cast<long>(3.0f / kFrame); frames_ < end && Playing() && Feet().y - floorBelow() > 0.05f;) {
        TurnBy(0, 85.0f - look->desiredY);
        Frame();
    }
    Release(KeyCode::W);
    LookLevel();
}

// ---- the nun ------------------------------------------------------------------------------------------

bool ScriptedPlayer::NunHuntsNear(float metres) const {
    using S = ZombieBehaviour::NunState;
    ZombieBehaviour* nun = NunsManager::MainNun();
    PlayerController* c = child();
    if (!nun || !c || !nun->isActiveAndEnabled()) return false;
    const S s = nun->state;
    const bool hunting = s == S::SEEN_PLAYER || s == S::FOLLOWING_PLAYER || s == S::ATTACK ||
                         s == S::FOLLOWING_LAST_SEEN_POSITION || nun->canSeePlayer;
    return hunting && Vector3::Distance(nun->transform().position(), c->transform().position()) < metres;
}

namespace {

using NunState = ZombieBehaviour::NunState;

// She is after the child: she sees him, runs to where she saw him, or goes to the spot she saw him hide in.
bool Hunting(const ZombieBehaviour& nun) {
    const NunState s = nun.state;
    return nun.canSeePlayer || s == NunState::SEEN_PLAYER || s == NunState::FOLLOWING_PLAYER || s == NunState::ATTACK ||
           s == NunState::FOLLOWING_LAST_SEEN_POSITION || s == NunState::GO_TO_HIDE;
}

float Length(const NavPath& path) {
    float length = 0;
    for (size_t k = 1; k < path.corners.size(); ++k) length += Vector3::Distance(path.corners[k - 1], path.corners[k]);
    return length;
}

// How near the way passes `point`, along each of its legs.
float Closest(const NavPath& path, const Vector3& point) {
    float nearest = 1e9f;
    for (size_t k = 1; k < path.corners.size(); ++k) {
        const Vector3 p = path.corners[k - 1], pq = path.corners[k] - p;
        const float t = std::clamp(Vector3::Dot(point - p, pq) / std::max(1e-4f, pq.sqrMagnitude()), 0.0f, 1.0f);
        nearest = std::min(nearest, Vector3::Distance(p + pq * t, point));
    }
    return nearest;
}

// A way on foot: complete, with no ladder on it (a ladder is too slow to flee up).
bool OnFoot(const NavPath& path) {
    return path.status == NavPath::Status::Complete && path.corners.size() >= 2 &&
           std::none_of(path.linkStart.begin(), path.linkStart.end(), [](bool link) { return link; });
}

constexpr float kHerPace = 2.0f / PlayerMovement::kStandSpeed;  // her chase's pace against his run
constexpr float kWatchFor = 18.0f;  // she sees 15 m on normal: he keeps out of her line of sight within this, m

}  // namespace

Vector3 ScriptedPlayer::HerEyes() const {
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!nun) return {};
    if (nun->eyesTrans) return nun->eyesTrans->transform().position();
    return nun->transform().position() + Vector3::up() * 0.7f;
}

// Nothing of the school stands between her eyes and his, were he standing at `feet`: she sees him there as
// soon as she looks his way, and he sees her.
bool ScriptedPlayer::InHerSight(const Vector3& feet) const {
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!nun) return false;
    const Vector3 from = HerEyes(), to = feet + Vector3::up() * (kEyes - 0.2f);
    const float d = Vector3::Distance(from, to);
    if (d < 0.3f) return true;
    RaycastHit hit;
    if (!Physics::Raycast(from, (to - from) * (1.0f / d), hit, d, nun->layersToCheckifSeePlayer) || !hit.collider)
        return true;
    return hit.collider->gameObject()->CompareTag("Player") || hit.distance > d - 0.35f;
}

// Her way to `point` on foot, metres; far when she has none.
float ScriptedPlayer::HerWayTo(const Vector3& point) const {
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!mesh || !nun) return 1e3f;
    const NavPath path = mesh->FindPath(nun->Feet(), point);
    return path.status == NavPath::Status::Complete ? Length(path) : 1e3f;
}

// What he watches for while he walks or waits: the nun after him, in his line of sight, or close behind a wall
// or a door on her way to him.
bool ScriptedPlayer::Threatened() {
    PlayerController* c = child();
    ZombieBehaviour* nun = NunsManager::MainNun();
    // Up or down a ladder he climbs on: there is no turning there.
    if (!c || !nun || !nun->isActiveAndEnabled() || nun->state == NunState::NONE || nun->state == NunState::DEAD ||
        c->isHidden || (c->movement && c->movement->onLadder))
        return false;
    const Vector3 feet = Feet();
    const float d = Vector3::Distance(nun->Feet(), feet);
    if (d > kWatchFor + 4) return false;
    if (Hunting(*nun)) return true;
    if (d < kWatchFor && InHerSight(feet)) return true;
    return d < 7.0f && HerWayTo(feet) < 9.0f;
}

bool ScriptedPlayer::KeepWatch() {
    if (!avoidNun || hiding_ || frames_ < watchFrom_) return false;
    if (VariablesGlobales::difficultyMode == static_cast<int>(Difficulty::GHOST)) return false;
    watchFrom_ = frames_ + 6;  // a look about ten times a second
    if (!Threatened()) return false;
    HideFromTheNun();
    return true;
}

// Out of her way until she is gone: away from her while she is after him; otherwise out of her line of sight,
// into a hiding spot he reaches well before her or round a corner, and there until she has gone her way.
bool ScriptedPlayer::HideFromTheNun() {
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!child() || !nun) return false;
    hiding_ = true;
    bool hid = false;
    long calmSince = -1;
    for (int legs = 0; legs < 40 && !caught && Playing();) {
        const long legFrom = frames_;
        const Vector3 feet = Feet();
        const float d = Vector3::Distance(nun->Feet(), feet);
        const bool seen = d < kWatchFor && InHerSight(feet);
        if (Hunting(*nun)) {
            // While she has lost sight of him he may still slip into a hiding spot well ahead of her.
            calmSince = -1;
            if (nun->canSeePlayer || seen || !TakeRefuge(true)) FleeLeg();
        } else if (seen || (d < 8.0f && HerWayTo(feet) < 10.0f)) {
            calmSince = -1;
            hid = TakeRefuge(false) || hid;
        } else {
            // Out of her sight: he waits there until she has been out of the way for a while.
            if (calmSince < 0) calmSince = frames_;
            if (frames_ - calmSince > static_cast<long>((d > kWatchFor ? 1.5f : 3.0f) / kFrame)) break;
            Frame();
            continue;
        }
        ++legs;
        if (frames_ - legFrom < 10) Wait(0.3f);  // nowhere to go: he stands and looks again
    }
    Release(KeyCode::W);
    abort_ = nullptr;
    hiding_ = false;
    watchFrom_ = frames_;
    return hid;
}

namespace {

// The doors shut to the child (locked with a key, a code, a plank or for good), though their leaves may let
// the nun through.
std::vector<OpenCloseBehaviour*> DoorsShutToHim() {
    using S = OpenCloseBehaviour::openState;
    std::vector<OpenCloseBehaviour*> shut;
    for (OpenCloseBehaviour* door : GameObject::FindObjectsOfType<OpenCloseBehaviour>()) {
        const S s = door->state;
        if (s != S::CLOSED_BY_KEY && s != S::CLOSED_BY_MACHINE_CODE && s != S::CLOSED_FOREVER && s != S::CLOSED_WITH_PLANK)
            continue;
        if (door->type != OpenCloseBehaviour::objectType::DOOR && door->type != OpenCloseBehaviour::objectType::TRAP_DOOR)
            continue;
        shut.push_back(door);
    }
    return shut;
}

// The first of `doors` whose shut leaf the way runs through: a point of it, at his waist, lies in (or all but
// in) the leaf.
OpenCloseBehaviour* FirstDoorOn(const NavPath& path, const std::vector<OpenCloseBehaviour*>& doors) {
    for (OpenCloseBehaviour* door : doors)
        for (const Ref<Collider>& leaf : door->colliders) {
            if (!leaf) continue;
            for (size_t k = 1; k < path.corners.size(); ++k) {
                const Vector3 p = path.corners[k - 1], q = path.corners[k];
                const int steps = std::max(1, static_cast<int>(Vector3::Distance(p, q) / 0.1f));
                for (int i = 0; i <= steps; ++i) {
                    const Vector3 at = p + (q - p) * (static_cast<float>(i) / steps) + Vector3::up() * 0.8f;
                    if (Vector3::Distance(leaf->ClosestPoint(at), at) < 0.12f) return door;
                }
            }
        }
    return nullptr;
}

}  // namespace

OpenCloseBehaviour* ScriptedPlayer::DoorLockedToHimOn(const NavPath& path) const {
    return FirstDoorOn(path, DoorsShutToHim());
}

namespace {

// Either side of every doorway of the level (arches, doors, gates), 0.8 m off the gap's middle, as its file
// describes them; read once.
const std::vector<Vector3>& DoorwaySides() {
    static std::vector<Vector3> sides;
    static std::string level;
    const std::string name = GameScenes::gameLevel().empty() ? std::string(GameScenes::kSchool) : GameScenes::gameLevel();
    if (level == name) return sides;
    level = name;
    sides.clear();
    LevelDescription description;
    LevelFile::Load(LevelFile::PathOf(name), LevelLayers::Conventions(), GameComponents::Registry(), description);
    for (const LevelBlock& block : description.blocks) {
        if (block.kind != LevelBlockKind::Door || block.openingWidth <= 0.5f) continue;
        for (float w : {-0.8f, 0.8f})
            sides.push_back(block.position + Quaternion::Euler(0, block.yaw, 0) * Vector3(block.openingOffset, 0, w));
    }
    return sides;
}

}  // namespace

NavPath ScriptedPlayer::WayRoundShutDoors(NavMesh& mesh, const Vector3& goal) {
    NavPath path = mesh.FindPath(Feet(), goal);
    if (path.status == NavPath::Status::Failed || path.empty()) return path;
    const std::vector<OpenCloseBehaviour*> shut = DoorsShutToHim();
    OpenCloseBehaviour* inTheWay = FirstDoorOn(path, shut);
    if (!inTheWay) return path;
    // The shortest way from doorway to doorway (A*, legs of the mesh's own ways up to 25 m long, none through
    // a shut door), from where he stands (first) to the goal (last).
    std::vector<Vector3> at{path.start};
    for (const Vector3& side : DoorwaySides()) {
        const NavMesh::Hit h = mesh.NearestPoint(side);
        if (h.found && Across(h.position, side) < 0.6f && std::fabs(h.position.y - side.y) < 0.6f) at.push_back(h.position);
    }
    at.push_back(path.endPoint());
    const size_t n = at.size(), end = n - 1;
    std::vector<float> way(n, 1e9f);
    std::vector<bool> done(n, false);
    std::vector<NavPath> leg(n);
    std::vector<size_t> from(n, 0);
    way[0] = 0;
    for (int expanded = 0; expanded < 60; ++expanded) {
        size_t next = n;
        for (size_t i = 0; i < n; ++i)
            if (!done[i] && way[i] < 1e9f &&
                (next == n || way[i] + Vector3::Distance(at[i], at[end]) < way[next] + Vector3::Distance(at[next], at[end])))
                next = i;
        if (next == n || next == end) break;
        done[next] = true;
        for (size_t i = 1; i < n; ++i) {
            if (done[i] || (i != end && Vector3::Distance(at[next], at[i]) > 25.0f)) continue;
            if (way[next] + Vector3::Distance(at[next], at[i]) >= way[i]) continue;
            NavPath step = mesh.FindPath(at[next], at[i]);
            const bool whole = step.status == NavPath::Status::Complete || (i == end && step.status == path.status);
            if (!whole || step.corners.size() < 2 || way[next] + step.Length() >= way[i] || FirstDoorOn(step, shut)) continue;
            way[i] = way[next] + step.Length();
            leg[i] = std::move(step);
            from[i] = next;
        }
    }
    if (way[end] >= 1e9f) {
        Note(inTheWay->gameObject()->name + " is shut to him and there is no way round it");
        return path;
    }
    NavPath round = leg[end];
    for (size_t i = from[end]; i != 0; i = from[i]) {
        round.corners.insert(round.corners.begin(), leg[i].corners.begin(), leg[i].corners.end() - 1);
        round.linkStart.insert(round.linkStart.begin(), leg[i].linkStart.begin(), leg[i].linkStart.end() - 1);
    }
    round.start = path.start;
    char line[160];
    std::snprintf(line, sizeof line, "goes round %s, shut to him (%.0f m against %.0f m)", inTheWay->gameObject()->name.c_str(),
                  way[end], path.Length());
    Note(line);
    return round;
}

// One leg of a flight: to a point he reaches well before her, as far from her as her own way goes, round a
// corner if he can; the leg is cut short after a while to look again.
void ScriptedPlayer::FleeLeg() {
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!mesh || !nun) return;
    const NavMesh::Hit under = mesh->NearestPoint(Feet());
    const Vector3 feet = under.found ? under.position : Feet(), her = nun->Feet();
    const float keepOff = std::min(2.5f, 0.7f * Vector3::Distance(feet, her));  // how near the way may pass her
    Vector3 to;
    float best = -1e9f;
    // Cornered (a dead end behind him), he tries to slip past her, out of her arms' reach.
    for (const auto& [clear, lead] : {std::pair{keepOff, 2.0f}, std::pair{1.8f, -2.0f}}) {
        for (float r : {5.0f, 9.0f, 14.0f, 20.0f})
            for (int i = 0; i < 16; ++i) {
                const float a = static_cast<float>(i) * 6.2831853f / 16;
                const NavMesh::Hit h = mesh->NearestPoint(feet + Vector3(std::cos(a) * r, 0, std::sin(a) * r));
                if (!h.found || std::fabs(h.position.y - feet.y) > 4.0f || Across(h.position, feet) < 3.0f) continue;
                const NavPath path = mesh->FindPath(feet, h.position);
                if (!OnFoot(path) || Closest(path, her) < clear || DoorLockedToHimOn(path)) continue;
                const float mine = Length(path), hers = std::min(HerWayTo(h.position), 40.0f);
                if (hers - mine * kHerPace < lead) continue;
                const float score = hers - mine * kHerPace + (InHerSight(h.position) ? 0.0f : 6.0f);
                if (score > best) {
                    best = score;
                    to = h.position;
                }
            }
        if (best > -1e9f) break;
    }
    if (best <= -1e9f) {
        // Nowhere better: straight away from her.
        Vector3 away = feet - her;
        away.y = 0;
        to = ReachablePointNear(*mesh, feet + away.normalized() * 6.0f);
    }
    Note("runs away from the nun");
    const long until = frames_ + static_cast<long>(2.5f / kFrame);
    abort_ = [this, nun, until] {
        // Cut short to look again, or once she has lost him and he is out of her sight.
        return frames_ > until || (!Hunting(*nun) && !InHerSight(Feet()));
    };
    WalkTo(to, 1.0f);
    abort_ = nullptr;
}

// Out of her line of sight before she looks his way: into the nearest quick hiding spot that he reaches well
// before she could, or (unless `spotOnly`) to the nearest point round a corner on his side of her. True when he
// hid; false at once with `spotOnly` and no spot at hand.
bool ScriptedPlayer::TakeRefuge(bool spotOnly) {
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    ZombieBehaviour* nun = NunsManager::MainNun();
    PlayerController* c = child();
    if (!mesh || !nun || !c) return false;
    const NavMesh::Hit under = mesh->NearestPoint(Feet());
    const Vector3 feet = under.found ? under.position : Feet(), her = nun->Feet();
    FastHide* spot = nullptr;
    float bestSpot = 25.0f;  // m of his way, at most
    for (FastHide* candidate : GameObject::FindObjectsOfType<FastHide>()) {
        const Vector3 at = candidate->transform().position();
        if (Vector3::Distance(at, feet) > bestSpot) continue;
        const NavPath path = mesh->FindPath(feet, at);
        if (!OnFoot(path) || Closest(path, her) < 3.0f || DoorLockedToHimOn(path)) continue;
        // She must not see him go in.
        if (Vector3::Distance(at, her) < kWatchFor && InHerSight(at)) continue;
        const float mine = Length(path);
        if (mine < bestSpot && HerWayTo(at) > mine * kHerPace + 5.0f) {
            bestSpot = mine;
            spot = candidate;
        }
    }
    if (!spot && spotOnly) return false;
    Vector3 cover;
    float bestCover = -1e9f;
    if (!spot)
        for (float r : {3.0f, 5.0f, 8.0f, 11.0f, 14.0f})
            for (int i = 0; i < 16; ++i) {
                const float a = static_cast<float>(i) * 6.2831853f / 16;
                const NavMesh::Hit h = mesh->NearestPoint(feet + Vector3(std::cos(a) * r, 0, std::sin(a) * r));
                if (!h.found || std::fabs(h.position.y - feet.y) > 1.5f || InHerSight(h.position)) continue;
                const NavPath path = mesh->FindPath(feet, h.position);
                if (!OnFoot(path) || Closest(path, her) < 3.0f || DoorLockedToHimOn(path)) continue;
                const float mine = Length(path), hers = std::min(HerWayTo(h.position), 30.0f);
                if (hers < 8.0f || hers - mine * kHerPace < 4.0f) continue;
                const float score = hers - 0.6f * mine;
                if (score > bestCover) {
                    bestCover = score;
                    cover = h.position;
                }
            }
    if (!spot && bestCover <= -1e9f) {
        FleeLeg();
        return false;
    }
    // On the way he keeps watching: once she is after him (sees him, on the way to a spot), he runs instead.
    abort_ = [nun, spotOnly] { return spotOnly ? nun->canSeePlayer : Hunting(*nun); };
    if (!spot) {
        Note("keeps out of the nun's sight");
        WalkTo(cover, 0.5f);
        abort_ = nullptr;
        return false;
    }
    Note("runs to hide at " + spot->gameObject()->name);
    const bool there = WalkTo(spot->transform().position(), 0.3f) &&
                       WaitUntil([c, spot] { return c->currentHide.get() == spot; }, 0.5f);
    abort_ = nullptr;
    // Hiding before her eyes is no hiding.
    const float d = Vector3::Distance(nun->Feet(), Feet());
    if (!there || caught || nun->canSeePlayer || d < 2.0f || (d < kWatchFor && InHerSight(Feet()) &&
                                                       NunSenses::WithinAngle(nun->transform().position(), nun->transform().forward(),
                                                                              c->transform().position(), NunSenses::kFovDegrees)))
        return false;
    Tap(KeyCode::F);
    if (!WaitUntil([c] { return c->isHidden; }, 1.0f)) return false;
    ++hides;
    Note("hides");
    // Out again once she has been out of the way, 12 m off, not after him and not walking his way within 20 m
    // (out before her eyes as she comes is being seen), for 4 s; at once when she comes for the spot (she saw him
    // hide after all).
    long calmSince = frames_, lookedAt = frames_;
    float herWay = HerWayTo(Feet());
    WaitUntil(
        [&] {
            if (nun->state == NunState::GO_TO_HIDE) return true;
            if (Hunting(*nun) || Vector3::Distance(nun->Feet(), Feet()) < 12.0f) calmSince = frames_;
            // Her way to him, looked at twice a second: shorter than before, she is coming.
            if (frames_ - lookedAt >= 30) {
                const float way = HerWayTo(Feet());
                if (way < 20.0f && way < herWay - 0.3f) calmSince = frames_;
                herWay = way;
                lookedAt = frames_;
            }
            return caught || frames_ - calmSince > static_cast<long>(4.0f / kFrame);
        },
        120);
    if (!caught && c->isHidden) {
        Tap(KeyCode::F);
        Wait(1.0f);
        Note(nun->state == NunState::GO_TO_HIDE ? "comes out: the nun saw him hide" : "comes out");
    }
    return true;
}

// Before a noise of `loudness` at `noise` (a door he opens): while he keeps the door shut, he waits where he is,
// keeping watch (once she is after him he gets out of her way), for at most 30 s. False when he had to get out
// of her way meanwhile.
bool ScriptedPlayer::WaitOutOfEarshot(const Vector3& noise, float loudness) {
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!nun || !avoidNun || loudness <= 0 || VariablesGlobales::difficultyMode == static_cast<int>(Difficulty::GHOST) ||
        VariablesGlobales::difficultyMode == static_cast<int>(Difficulty::EASY))
        return true;
    return WaitWatchingWhile([&] { return KeepsTheDoorShut(noise, loudness); }, 30.0f,
                             "waits for the nun to walk out of earshot");
}

// At the foot of a ladder up to `top`: while the nun is about the top, on its floor and in sight of it or a short
// way from it, he waits below, out of her sight, for at most 60 s, keeping watch; up there he could not turn
// and would step out before her eyes. False when he had to get out of her way meanwhile.
bool ScriptedPlayer::WaitTillClearAbove(const Vector3& top) {
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!nun || !avoidNun || VariablesGlobales::difficultyMode == static_cast<int>(Difficulty::GHOST)) return true;
    auto about = [&] {
        const Vector3 her = nun->Feet();
        if (std::fabs(her.y - top.y) > 1.5f || Vector3::Distance(her, top) > kWatchFor) return false;
        return InHerSight(top) || HerWayTo(top) < 15.0f;
    };
    return WaitWatchingWhile(about, 60.0f, "waits below the ladder for the nun to leave its top");
}

// While `near` holds he waits where he is, keeping watch (looking again ten times a second), for at most
// `seconds`, noting `what` once. False when he had to get out of her way meanwhile.
bool ScriptedPlayer::WaitWatchingWhile(const std::function<bool()>& near, float seconds, const char* what) {
    bool noted = false;
    for (long end = frames_ + static_cast<long>(seconds / kFrame); frames_ < end && Playing();) {
        if (!near()) return true;
        if (!noted) Note(what);
        noted = true;
        for (int i = 0; i < 6; ++i) {
            if (KeepWatch()) return false;
            Frame();
        }
    }
    return true;
}

// As she hears: the noise added to all she has heard and not yet forgotten, against how far it is as the crow
// flies (farther across a floor), not her way there; with two metres to spare, for the steps she takes meanwhile.
bool ScriptedPlayer::SheWouldHear(const Vector3& noise, float loudness) const {
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!nun) return false;
    const float far = nun->GetDistanceBetween(noise, nun->transform().position()) - 2.0f;
    return NunSenses::HearsNoise(nun->currentNoiseDistance + loudness, far, nun->specialBehaviour);
}

// In flight the door on his way is opened at once: she is after him, and a nun after him hears no door.
bool ScriptedPlayer::KeepsTheDoorShut(const Vector3& noise, float loudness) const {
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!nun) return false;
    if (Hunting(*nun)) return !hiding_;
    return SheWouldHear(noise, loudness);
}

// ---- what happened ------------------------------------------------------------------------------------

void ScriptedPlayer::Note(const std::string& line) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%7.1f s] ", time());
    journal.push_back(stamp + line);
}

std::string ScriptedPlayer::Journal(int lastLines) const {
    std::ostringstream out;
    const size_t from = journal.size() > static_cast<size_t>(lastLines) ? journal.size() - lastLines : 0;
    for (size_t i = from; i < journal.size(); ++i) out << journal[i] << "\n";
    return out.str();
}

bool ScriptedPlayer::RunLost() const {
    GameUIController* ui = GameUIController::instance;
    ExtraLifeWindowController* offer = ExtraLifeWindowController::instance;
    return (ui && ui->gameOver) || (offer && GameUIController::Shown(offer->window));
}
