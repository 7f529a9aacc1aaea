#pragma once
#include <functional>
#include <string>
#include <vector>

#include "foundation/VariablesGlobales.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputEvent.h"

class GameObject;
class OpenCloseBehaviour;
class NavMesh;
class NavPath;
class PlayerController;
class Runtime;
class TouchableElement;
class ZombieBehaviour;

// A player of the real game, headless, who plays it only through its input: the mouse on the menus, the
// movement keys as the stick, the mouse as the look drag and the interface's keys as its buttons. It walks
// the child along paths it finds on the level's navigation mesh, opens the doors in its way, takes and uses
// what it is sent to, and, where the nun can see, keeps out of her sight: he watches for her as he goes, slips
// into a quick hiding spot or round a corner before she looks his way, runs from her when she is after him, and
// goes on once she has gone hers.
// Time is game time, in frames of 1/60 s run as fast as the machine allows.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(Runtime& runtime);

    // ---- the clock
    static constexpr float kFrame = 1.0f / 60.0f;
    void Frame(int frames = 1);
    void Wait(float seconds);
    // Runs frames until `done` holds (true) or `seconds` pass (false).
    bool WaitUntil(const std::function<bool()>& done, float seconds);
    float time() const { return static_cast<float>(frames_) * kFrame; }

    // ---- the menus, clicked with the mouse
    // A click in the middle of the widget named `name` (below `within` when given); false when it is not on
    // screen.
    bool Click(const std::string& name, GameObject* within = nullptr);
    // From the logo through the main menu and the play menu (the mode's tab, the intro skipped) into the
    // school, until the first day hands the child over. The preferences are the player's own: a returning
    // player's (consent given, the day's reward taken, the tutorial done) unless told otherwise. The play
    // menu's dream tab is the mode numbered VariablesGlobales::kDreamMode.
    bool PlayFromTheMenus(Difficulty mode);

    // ---- the child
    PlayerController* child() const;
    Vector3 Feet() const;
    int day() const;  // the run's day; 0 outside a level
    // The child can be moved: handed over, not dead, not blocked by a cut-scene.
    bool Playing() const;
    // Walks to within `reach` metres (across) of `target` along the navigation mesh. False when no path
    // leads there or the child is stuck, and when a catch ends the walk (`caught` tells).
    bool WalkTo(const Vector3& target, float reach = 0.5f);
    // Turns the view (through the look) until its ray meets `target`'s touchable; false after `seconds`.
    bool AimAt(GameObject& target, float seconds = 2.0f);
    // A key pressed one frame and let go the next.
    void Tap(KeyCode key);
    // A point of the mesh that the child can walk to, from where his eyes reach `aim` (within the interaction
    // distance, nothing of the school in between); false when there is none. With `target`, his eyes aim at
    // the near side of its box about `aim`.
    bool StandingPointFor(const Vector3& aim, Vector3& feet, GameObject* target = nullptr) const;
    // Walks to the object, looks at it and presses the action key; true once `done` holds.
    bool ActOn(GameObject& target, const std::function<bool()>& done, float seconds = 3.0f);
    // Walks to the item and takes it; true when it is in the hand.
    bool Take(GameObject& item);
    bool Holds(GameObject& item) const;
    // The level's object by name, active or not (the first found); null when there is none.
    GameObject* Object(const std::string& name) const;
    // Turns the view (through the look) until it points at `point` within a degree; false after `seconds`.
    bool LookAt(const Vector3& point, float seconds = 2.0f);
    // What is in the hand let go where the view points (the release key); true once the hand is empty.
    bool Drop();
    // Drives the body under control (the child, or the explosive doll he set walking) straight at `target`,
    // the stick held forward and the view turned to it, until it is within `reach` metres across; false
    // after `seconds`.
    bool DriveTo(const Vector3& target, float reach, float seconds);
    // Walks to an edge within `within` metres across (a railing, a stair well) over which the held item, let
    // go, falls at least `metres` onto a floor, and lets it go there; true once it has left the hand.
    bool DropFromHeight(float metres, float within = 40.0f);
    // As AimAt, the view turned to `point` of the target (the near edge of a hatch in the floor, whose middle
    // lies beyond the reach of his eyes).
    bool AimAt(GameObject& target, const Vector3& point, float seconds = 2.0f);
    // Moves the mouse by what turns the view `yaw` degrees right and `pitch` down, in this frame; at the
    // gallery's gun it turns the gun.
    void Turn(float yaw, float pitch);

    // ---- the nun
    // She hunts the child within `metres`: she sees him or runs to where she saw him.
    bool NunHuntsNear(float metres) const;
    // Out of her way until she has gone hers: away from her while she is after him; otherwise out of her line
    // of sight, into a quick hiding spot he reaches well before her (true when he hid) or round a corner.
    bool HideFromTheNun();
    // The door on the way that is shut to the child (locked with a key, a code, a plank or for good) though
    // its leaf may let the nun through; null when every door on it opens to his touch.
    OpenCloseBehaviour* DoorLockedToHimOn(const NavPath& path) const;
    // She would hear a noise of `loudness` made at `noise` now, or nearly (a few steps closer than she is).
    bool SheWouldHear(const Vector3& noise, float loudness) const;
    // He keeps a door (its noise of `loudness` at `noise`) shut for now: she would hear it, or, unless he is
    // running from her, she is after him or has him in sight (a glimpse of him is no reason to be heard too).
    bool KeepsTheDoorShut(const Vector3& noise, float loudness) const;

    // ---- what happened
    int catches = 0;        // days lost to a catch, counted at each new day
    int hides = 0;          // times the child hid
    bool caught = false;    // the last walk or wait ended in a catch
    bool avoidNun = true;   // hide when she hunts near
    std::vector<std::string> journal;  // what the player did, in order, for a failure's message
    std::string Journal(int lastLines = 25) const;
    void Note(const std::string& line);
    // The run is lost: the last day's catch offers the extra life (a route never buys it), or the game is over.
    bool RunLost() const;
    // Set while a route plays: once the run is lost, the clock runs on without the game, so that what is left
    // of a goal's steps (walks, waits) comes to its end at once.
    bool stopWhenLost = false;

private:
    Vector3 ReachablePointNear(NavMesh& mesh, const Vector3& target) const;
    bool AimTurn(GameObject& target, const Vector3* point, float seconds);
    bool FollowCorner(const Vector3& corner, bool climb, float reach);
    bool Unstick();
    Vector3 HerEyes() const;
    bool InHerSight(const Vector3& feet) const;
    float HerWayTo(const Vector3& point) const;
    bool Threatened();
    void FleeLeg();
    bool TakeRefuge(bool spotOnly);
    void TurnBy(float yawDegrees, float pitchDegrees);
    void LookLevel();
    bool KeepWatch();
    bool CatchPending();
    void ClimbDownFor(GameObject& target);
    float Sensitivity() const;
    void Release(KeyCode key);
    void Press(KeyCode key);
    bool WaitOutOfEarshot(const Vector3& noise, float loudness);
    bool WaitTillClearAbove(const Vector3& top);
    bool WaitWatchingWhile(const std::function<bool()>& near, float seconds, const char* what);
    // His way to `goal`: the mesh's own, unless it runs through a door shut to him (the mesh lets the nun through
    // a leaf locked with a key); then the shortest way from doorway to doorway that runs through no shut door;
    // the mesh's own when there is none.
    NavPath WayRoundShutDoors(NavMesh& mesh, const Vector3& goal);

    Runtime& runtime_;
    InputDriver input_;
    Vector2 mouse_{640, 360};
    long frames_ = 0;
    int lastDay_ = 0;
    bool wasDead_ = false;
    bool hiding_ = false;
    long watchFrom_ = 0;  // the frame from which the nun is watched for again
    std::function<bool()> abort_;  // while out of her way: when a walk is cut short
    bool aborted_ = false;         // the last corner's walk was cut short by abort_
    bool diverted_ = false;        // the last corner's walk stopped to get out of her way
    std::vector<KeyCode> held_;
};
