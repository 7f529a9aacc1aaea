#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "player/TouchableElement.h"

class CharacterController;
class Collider;
class HiddenElement;
class NavMeshCut;
class Transform;

// Every door, locker, drawer, trap door, shutter, lever, window and lid: a touchable that tweens a
// transform between an opened and a closed pose, knows how it is locked, makes noise for the nuns when
// the player uses it, lets creatures pass through while it moves, and cuts the walkable floor while it
// stands open. The player, the nuns and the children all reach it through Touched.
class OpenCloseBehaviour : public TouchableElement {
public:
    enum class objectType {
        LOCKER = 0, DOOR = 1, DRAWER = 2, TRAP_DOOR = 3, PERSIANA = 4, PALANCA = 5, TAKEABLE = 6, WINDOW = 7,
        PERSIANA_SMALL = 8, TAPA_VERTICAL = 9,
    };
    // CLOSED_BY_KEY is locked for the player only; CLOSED_BY_MACHINE_CODE ignores the player and lets
    // creatures through; CLOSED_FOREVER is locked for everybody; CLOSED_WITH_PLANK ignores every touch.
    enum class openState {
        OPENED = 0, CLOSED = 1, CLOSING = 2, OPENING = 3, CLOSING_AUTOMATIC = 4, CLOSED_BY_KEY = 5,
        CLOSED_BY_MACHINE_CODE = 6, CLOSED_FOREVER = 7, CLOSED_WITH_PLANK = 8,
    };
    static constexpr float kSameFloorHeight = 1.5f;  // sounds at the end of a move need the player this close in height, m

    // Tuning (scene data).
    objectType type = objectType::DOOR;
    Ref<GameObject> trans;  // what moves; the own object when empty
    Vector3 rotationOpened, rotationClosed;  // local Euler angles, degrees
    float openedHeight = 0, closedHeight = 0;  // target coordinate of the sliding kinds, m
    bool needObjectToOpen = false;
    int neededObjectID = 0;
    std::string needObjectKeyMessage;
    std::string keyUsedMessageKey;
    openState startingState = openState::CLOSED;
    std::string audioOpen, audioClose;  // sound groups; empty: none
    bool closeSoundOnStart = false;
    float actionTime = 0.5f;  // s
    float closeTime = 0.5f;   // s, closing of LOCKER, DOOR, PALANCA and TAPA_VERTICAL
    float maxHearDistance = 10.0f;  // loudness for the nuns; 0 or less: silent
    std::vector<Ref<GameObject>> openPositionForEnemie;  // enter points, one per side
    std::vector<Ref<TouchableElement>> linkedDoors;       // animated shutters opened by every touch
    std::vector<Ref<TouchableElement>> multipleDoors;     // companions touched together with this one
    std::vector<Ref<Collider>> colliders;
    std::optional<AnimationCurve> openCurve, closeCurve;  // none: the tween's default easing
    bool nunCanOpenIfClosed = true;
    bool openedOnDreamMode = true;
    Vector3 noiseLocalPosition;  // in the object's local space: where its sounds and noises come from
    Ref<GameObject> noisePosition;  // where a nun stands to check the locker
    Ref<GameObject> keyInDoor;

    // Run-time state.
    openState state = openState::CLOSED;
    Vector2 cutRectangle;  // the cut's size while open, from the cut at initialisation
    bool initialized = false;
    Ref<HiddenElement> hiddenTrigger;  // set by the hiding place behind this door
    bool byPlayer_last = false;  // the last touch was the player's
    bool byChild_last = false;   // the last touch was a child's

    OpenCloseBehaviour() { startInteractuable = true; }

    void Initialize() override;
    // The one way to open, close, unlock or rattle it. The nun is not used.
    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
    // End of an opening or closing tween.
    virtual void OnFinishAction();
    // Back to startingState at once (a new day, a nun's reset); tweens and timers are left running.
    virtual void Reset();
    void SetColliders(bool solid);
    void EnableNavMeshCut();
    // Shut for good, or locked with a key the nun may not use: nobody who walks the navigation mesh opens it.
    bool LockedForTheNun() const;
    // While it is shut, the cut its lock asks for: a door nobody who walks the mesh can open (locked for the
    // nun, or barred with a plank) keeps its leaf's cut across the way; one the walkers open lets paths through.
    // Run whenever the state or the nun's key changes, whoever changed it.
    void FitCutToLock();
    void LateUpdate() override;
    // The rattle of a locked object.
    void FlickDoor(bool byPlayer);
    // Timer handlers.
    void CloseIfOpened();
    void NoiseAtClose();
    void FinishUnlockingDoor();
    void InitDelayed();
    void PlayTestSound();

    // Enter points.
    GameObject* GetRandomEnterPosition() const;
    GameObject* GetNearestEnterPosition(const Vector3& point) const;
    GameObject* GetOppositePosition(const GameObject* given) const;
    Vector3 GetNoisePosition() const;

    // World position of the noise point.
    Vector3 NoisePoint() const;
    Transform& Moving();
    static bool InClosedGroup(openState s);

    // How a kind moves one way: what the tween drives, whether it takes closeTime and closeCurve (else
    // actionTime and openCurve), whether it keeps the tween's default easing, and whether audioClose
    // plays as it starts.
    struct Move {
        enum class Axis { None, LocalRotation, LocalX, LocalY, WorldY } axis;
        bool closeTime, closeCurve, defaultEase, soundAtStart;
    };
    static Move MoveOf(objectType kind, bool opening, bool closeSoundOnStart);

protected:
    // The moves by kind.
    void Open(bool byPlayer, bool child);
    void Close(bool byPlayer, bool child);
    void StartTween(bool opening);
    void PlayAtNoisePoint(const std::string& group) const;
    // The body under control is within kSameFloorHeight in height.
    bool PlayerNear() const;
    void SetCut(const Vector2& size);
    NavMeshCut* Cut() const;
    void LockedTouch(bool byPlayer);
    void UseKey();
    static bool EasyOrGhost();
    // While the player's swing moves it, its colliders let the body under control through.
    void LetPlayerThrough(bool through);

private:
    Ref<CharacterController> passing_;  // the capsule the moving door lets through, if any
    bool cutFollowsLock_ = false;       // set once initialised outside dream mode
    openState cutState_ = openState::CLOSED;
    bool cutNunOpens_ = true;
};
