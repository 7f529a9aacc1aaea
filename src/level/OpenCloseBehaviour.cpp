/*
 * Runs a touchable that swings or slides between two poses as a small state machine. Touched is
 * the way in: it rattles or unlocks a locked object, or starts Open or Close, which set a moving
 * state and start one tween; OnFinishAction then settles the resting state, the colliders and the
 * floor cut. A touch during a move neither stops nor reverses it. The state field is the lock as
 * it is now, while startingState is the lock that returns after a creature has passed and on
 * Reset. LateUpdate matches the cut to state changes made from outside.
 */
#include "level/OpenCloseBehaviour.h"

#include <cmath>

#include "ai/NunsManager.h"
#include "chapters/DreamModeManager.h"
#include "chapters/TvBehaviour.h"
#include "foundation/VariablesGlobales.h"
#include "level/DoorsManager.h"
#include "level/PersianaCustomAnimationBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"

namespace {
constexpr float kShakeStrength = 0.5f;  // degrees about the up axis
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
constexpr float kRelockDelay = 1.0f;    // s, a creature-opened locked door closes again
constexpr float kUnlockDelay = 1.0f;    // s, a creature's rattle unlocks a door for good
constexpr float kRegisterDelay = 0.5f;  // s

// The locks that come back once a creature has passed: OnFinishAction restores them after a close,
// and CloseIfOpened shuts the door only for them.
bool Closes(OpenCloseBehaviour::openState s) {
    using S = OpenCloseBehaviour::openState;
    return s == S::CLOSED_BY_KEY || s == S::CLOSED_BY_MACHINE_CODE;
}

void Show(const std::string& term, float seconds = 5.0f) { MessagesManager::ShowMessage(term, seconds); }

}  // namespace

// Picks the resting pose for Initialize and Reset: these four states give rotationClosed, the rest
// rotationOpened.
bool OpenCloseBehaviour::InClosedGroup(openState s) {
    return s == openState::CLOSED || s == openState::CLOSED_BY_KEY || s == openState::CLOSED_BY_MACHINE_CODE ||
           s == openState::CLOSED_FOREVER;
}

bool OpenCloseBehaviour::EasyOrGhost() {
    const int mode = VariablesGlobales::difficultyMode;
    return VariablesGlobales::IsDifficulty(mode, Difficulty::EASY) || VariablesGlobales::IsDifficulty(mode, Difficulty::GHOST);
}

Transform& OpenCloseBehaviour::Moving() { return trans ? trans->transform() : transform(); }

Vector3 OpenCloseBehaviour::NoisePoint() const { return transform().TransformPoint(noiseLocalPosition); }

NavMeshCut* OpenCloseBehaviour::Cut() const { return gameObject()->GetComponent<NavMeshCut>(); }

// A size of {0, 0} leaves the component in place but cuts nothing, so cutRectangle can bring the
// cut back later.
void OpenCloseBehaviour::SetCut(const Vector2& size) {
    if (NavMeshCut* cut = Cut()) {
        cut->SetRectangle(size);
        cut->Refresh();
    }
}

void OpenCloseBehaviour::EnableNavMeshCut() { SetCut(cutRectangle); }

bool OpenCloseBehaviour::LockedForTheNun() const {
    return state == openState::CLOSED_FOREVER || (state == openState::CLOSED_BY_KEY && !nunCanOpenIfClosed);
}

void OpenCloseBehaviour::FitCutToLock() {
    cutState_ = state;
    cutNunOpens_ = nunCanOpenIfClosed;
    // With CLOSED_BY_KEY the nun's key decides: nunCanOpenIfClosed false gives the full cut, true
    // gives {0, 0}. Open, moving and machine-code states match neither branch and keep the cut
    // they have.
    if (LockedForTheNun() || state == openState::CLOSED_WITH_PLANK) EnableNavMeshCut();
    else if (state == openState::CLOSED || state == openState::CLOSED_BY_KEY) SetCut({0, 0});
}

// Puzzles, keys, bars and the chapter hub set the state directly: the cut follows it here.
void OpenCloseBehaviour::LateUpdate() {
    // Both values are compared because either one can change the answer of LockedForTheNun. In
    // dream mode the flag stays false, since Initialize returns before cutRectangle is read.
    if (cutFollowsLock_ && (state != cutState_ || nunCanOpenIfClosed != cutNunOpens_)) FitCutToLock();
}

bool OpenCloseBehaviour::PlayerNear() const {
    MyController* body = PlayersManager::Current();
    // Only height counts, not distance along the floor: with the door at 0 m, a player at 1.4 m is
    // near and one at 3 m is not.
    return body && std::fabs(body->transform().position().y - transform().position().y) < kSameFloorHeight;
}

void OpenCloseBehaviour::PlayAtNoisePoint(const std::string& group) const {
    if (group.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint(group, NoisePoint());
}

// Triggers do not block bodies, so a creature can walk through the leaf while it swings;
// OnFinishAction and Reset make the colliders solid again.
void OpenCloseBehaviour::SetColliders(bool solid) {
    for (auto& c : colliders)
        if (c) c->isTrigger = !solid;
}

// Once, from the start of the element.
void OpenCloseBehaviour::Initialize() {
    if (initialized) return;
    initialized = true;
    if (!trans) trans = gameObject();
    // Dream mode only poses or hides the object: no lock is set, no cut is read and the door is
    // not registered with DoorsManager.
    if (DreamModeManager::IsOn()) {
        if (type == objectType::PALANCA || (type == objectType::DOOR && openedOnDreamMode))
            Moving().SetLocalEulerAngles(rotationOpened);
        if (!linkedDoors.empty()) {
            for (auto& linked : linkedDoors)
                if (auto* shutter = dynamic_cast<PersianaCustomAnimationBehaviour*>(linked.get()); shutter && shutter->anim)
                    shutter->anim->gameObject()->SetActive(false);
            trans->SetActive(false);
        }
        return;
    }
    // The size has to be read before FitCutToLock below, which may set the cut to {0, 0} and lose
    // it.
    if (NavMeshCut* cut = Cut()) cutRectangle = cut->rectangle();
    Moving().SetLocalEulerAngles(InClosedGroup(startingState) ? rotationClosed : rotationOpened);
    state = startingState;
    // The object's own collider joins the list so that it turns into a trigger and back together
    // with the others.
    if (auto* own = gameObject()->GetComponent<Collider>()) colliders.emplace_back(own);
    SetColliders(true);
    if (state == openState::OPENED) EnableNavMeshCut();
    else FitCutToLock();
    cutFollowsLock_ = true;
    if (type == objectType::DOOR || type == objectType::TRAP_DOOR)
        Invoke("InitDelayed", kRegisterDelay, [this] { InitDelayed(); });
}

void OpenCloseBehaviour::InitDelayed() {
    if (DoorsManager* doors = DoorsManager::instance) doors->AddDoor(this);
}

void OpenCloseBehaviour::Touched(bool byPlayer, bool child, ZombieBehaviour*) {
    // Stored before any check, because OnFinishAction and NoiseAtClose read them later. A touch
    // that arrives during a move changes them too, and so decides whether the lock comes back.
    byPlayer_last = byPlayer;
    byChild_last = child;
    // This comes before the lock checks, so linked shutters roll up even when the door itself
    // stays locked.
    for (auto& linked : linkedDoors)
        if (auto* shutter = dynamic_cast<PersianaCustomAnimationBehaviour*>(linked.get())) shutter->OpenPersiana();
    if ((state == openState::CLOSED_BY_KEY && byPlayer) || state == openState::CLOSED_FOREVER) {
        LockedTouch(byPlayer);
        return;
    }
    // The machine lock gives way to a creature for one passage: the state becomes CLOSED, the next
    // line opens it, and OnFinishAction locks it again after the creature's close.
    if (state == openState::CLOSED_BY_MACHINE_CODE && !byPlayer) state = openState::CLOSED;
    if (state == openState::CLOSED) Open(byPlayer, child);
    else if (state == openState::OPENED) Close(byPlayer, child);
}

// A touch on a door locked for this toucher: a held key unlocks it, else it rattles and says why.
void OpenCloseBehaviour::LockedTouch(bool byPlayer) {
    MyController* body = PlayersManager::Current();
    if (needObjectToOpen && body && body->Holds() && body->objectOnHand->id == neededObjectID) {
        // startingState changes as well, otherwise a creature's close or a Reset would lock the
        // door again. This touch only unlocks; it takes another one to open.
        startingState = state = openState::CLOSED;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("puzle_complete");
        UseKey();
        return;
    }
    if (needObjectToOpen) Show("key_closed");
    FlickDoor(byPlayer);
    // FlickDoor shows no text of its own for the player at these two ids, so the code message is
    // given here.
    if (id == 99 || id == 100) {
        Show("need_code_door");
    } else if (needObjectToOpen) {
        // Key 1100 maps to chapter 3 and key 1200 to chapter 1; other ids give 0 and go straight
        // to the object's own message. A missing TvBehaviour counts as the chapter not playing.
        const int chapter = neededObjectID == 1100 ? 3 : neededObjectID == 1200 ? 1 : 0;
        TvBehaviour* tv = TvBehaviour::instance;
        // The chapter doors say which chapter they belong to until that chapter plays.
        if (chapter != 0 && !(tv && tv->IsCurrentChapter(chapter)))
            MessagesManager::ShowNeedChapter(chapter);
        else
            Show(needObjectKeyMessage);
    }
}

// What a matching key does beside unlocking.
void OpenCloseBehaviour::UseKey() {
    MyController* body = PlayersManager::Current();
    TakeableObject* key = body ? body->objectOnHand.get() : nullptr;
    // Keys 45, 1100 and 1200 are used up, while 1199 stays in the hand and switches on keyInDoor.
    // An id not listed has no effect here beyond the unlocking already done.
    switch (neededObjectID) {
        case 45:
            if (key) key->OnDestroyItem();
            PlayAtNoisePoint("LockerLocked");
            Show("use_locker_code");
            break;
        case 1100:
            if (key) key->OnDestroyItem();
            Show("use_pink_key");
            if (TvBehaviour* tv = TvBehaviour::instance) tv->UsedPinkDoorChapterItem();
            break;
        case 1199:
            Show(keyUsedMessageKey);
            if (keyInDoor) keyInDoor->SetActive(true);
            break;
        case 1200:
            if (key) key->OnDestroyItem();
            Show("black_key_used_message");
            if (TvBehaviour* tv = TvBehaviour::instance) tv->UsedBlackDoorChapterItem();
            break;
        default: break;
    }
}

// A door the player swings passes through his capsule while it moves, as a creature's swing passes through
// her, so that its leaf never sweeps him off the doorway; he meets the leaf again once it stands still.
void OpenCloseBehaviour::LetPlayerThrough(bool through) {
    CharacterController* body = nullptr;
    if (through)
        if (MyController* current = PlayersManager::Current()) body = current->controller.get();
    // Gives collision back to the capsule let through earlier, either because the swing is over
    // and body is null or because another body is now under control. Without passing_ the old
    // capsule would go on ignoring the leaf.
    if (passing_ && passing_.get() != body) {
        for (auto& c : colliders)
            if (c) Physics::IgnoreCollision(c.get(), passing_.get(), false);
    }
    passing_ = body;
    if (!body) return;
    for (auto& c : colliders)
        if (c) Physics::IgnoreCollision(c.get(), body, true);
}

void OpenCloseBehaviour::Open(bool byPlayer, bool child) {
    // A rattle's shake drives the same transform and would fight with the new move.
    Tweens::Kill(&Moving());
    // For a creature or a child the colliders turn into triggers for everybody; for the player's
    // own swing of a DOOR they stay solid and ignore only his capsule.
    if (!byPlayer || child) SetColliders(false);
    else if (type == objectType::DOOR) LetPlayerThrough(true);
    StartTween(true);
    state = openState::OPENING;
    if (!audioOpen.empty() && PlayerNear()) PlayAtNoisePoint(audioOpen);
    if (!byPlayer) return;
    const bool easy = EasyOrGhost();
    // A trap door is heard at every difficulty. Other kinds are silent on easy and ghost, and a
    // locker makes no noise here but is reported through OnPlayerUsedLocker.
    if (type == objectType::TRAP_DOOR || (!easy && type != objectType::LOCKER)) {
        if (maxHearDistance > 0) NunsManager::AddNoise(NoisePoint(), maxHearDistance);
    }
    if (type == objectType::LOCKER && !easy) NunsManager::OnPlayerUsedLocker(this);
    if (type == objectType::DOOR) NunsManager::OnDoorUsedByPlayer(this);
}

void OpenCloseBehaviour::Close(bool byPlayer, bool child) {
    if (!byPlayer || child) SetColliders(false);
    else if (type == objectType::DOOR) LetPlayerThrough(true);
    state = openState::CLOSING;
    Tweens::Kill(&Moving());
    StartTween(false);
    if (byPlayer && type == objectType::DOOR) NunsManager::OnDoorUsedByPlayer(this);
    // Timed by actionTime even for kinds whose closing lasts closeTime.
    Invoke("NoiseAtClose", actionTime, [this] { NoiseAtClose(); });
}

OpenCloseBehaviour::Move OpenCloseBehaviour::MoveOf(objectType kind, bool opening, bool closeSoundOnStart) {
    using K = objectType;
    using A = Move::Axis;
    // The values are axis, closeTime, closeCurve, defaultEase and soundAtStart. A closing DOOR
    // with closeSoundOnStart false gives {LocalRotation, true, true, false, false}: it uses
    // closeTime and closeCurve, and its sound waits for OnFinishAction.
    switch (kind) {
        case K::LOCKER:
        case K::DOOR:
        case K::PALANCA:
            if (opening) return {A::LocalRotation, false, false, false, false};
            return {A::LocalRotation, true, true, false, closeSoundOnStart};
        case K::TAPA_VERTICAL: return {A::LocalRotation, !opening, !opening, false, false};
        case K::TRAP_DOOR: return {A::LocalRotation, false, !opening, false, false};
        case K::DRAWER: return {A::LocalX, false, !opening, false, !opening};
        case K::PERSIANA: return {A::WorldY, false, !opening, false, !opening};
        case K::WINDOW: return {A::WorldY, false, false, true, false};
        case K::PERSIANA_SMALL: return {A::LocalY, false, true, false, true};
        case K::TAKEABLE: break;
    }
    return {A::None, false, false, false, false};
}

void OpenCloseBehaviour::StartTween(bool opening) {
    const Move m = MoveOf(type, opening, closeSoundOnStart);
    Transform* t = &Moving();
    const float seconds = m.closeTime ? closeTime : actionTime;
    const float height = opening ? openedHeight : closedHeight;
    TweenPtr tween;
    switch (m.axis) {
        case Move::Axis::LocalRotation:
            tween = Tweens::DOLocalRotate(t, opening ? rotationOpened : rotationClosed, seconds);
            break;
        case Move::Axis::LocalX: tween = Tweens::DOLocalMoveX(t, height, seconds); break;
        case Move::Axis::LocalY: tween = Tweens::DOLocalMoveY(t, height, seconds); break;
        case Move::Axis::WorldY: tween = Tweens::DOMoveY(t, height, seconds); break;
        case Move::Axis::None: return;  // no movement and no completion
    }
    const auto& curve = m.closeCurve ? closeCurve : openCurve;
    // A missing curve leaves the tween's default easing, which a WINDOW keeps even when curves are
    // set.
    if (!m.defaultEase && curve) tween->SetEase(*curve);
    tween->OnComplete([self = Ref<OpenCloseBehaviour>(this)] {
        if (self) self->OnFinishAction();
    });
    if (m.soundAtStart) PlayAtNoisePoint(audioClose);
}

void OpenCloseBehaviour::OnFinishAction() {
    if (state == openState::CLOSING) {
        // The shut leaf first lets paths through; if the lock restored below bars the nun,
        // LateUpdate sees the changed state and puts the full cut back.
        SetCut({0, 0});
        state = openState::CLOSED;
        // Drawers, shutters of kind PERSIANA and objects with closeSoundOnStart are left out
        // because their sound belongs to the start of the move.
        if (type != objectType::DRAWER && type != objectType::PERSIANA && !closeSoundOnStart && !audioClose.empty() &&
            PlayerNear())
            PlayAtNoisePoint(audioClose);
        // With startingState CLOSED_BY_KEY, a creature's close ends in CLOSED_BY_KEY, while the
        // player's leaves the door at CLOSED.
        if (Closes(startingState) && !byPlayer_last) state = startingState;
    } else if (state == openState::OPENING) {
        state = openState::OPENED;
        EnableNavMeshCut();
        // Only a creature that is not a child shuts the door behind it. With actionTime at 0.5 s,
        // closing begins about 1.5 s after the touch: 0.5 s of opening and 1 s of delay.
        if (Closes(startingState) && !byPlayer_last && !byChild_last)
            Invoke("CloseIfOpened", kRelockDelay, [this] { CloseIfOpened(); });
    }
    SetColliders(true);
    LetPlayerThrough(false);
}

void OpenCloseBehaviour::CloseIfOpened() {
    // Checked again because during the delay the door may have been closed by a touch, or
    // startingState changed.
    if (state == openState::OPENED && Closes(startingState)) Touched(false, false, nullptr);
}

void OpenCloseBehaviour::NoiseAtClose() {
    // Reads the last touch when the timer fires, not the one that started the close.
    if (byPlayer_last && !EasyOrGhost() && maxHearDistance > 0) NunsManager::AddNoise(NoisePoint(), maxHearDistance);
}

void OpenCloseBehaviour::FlickDoor(bool byPlayer) {
    if (byPlayer || PlayerNear()) PlayAtNoisePoint(type == objectType::LOCKER ? "LockerLocked" : "flick_door");
    Tweens::DOShakeRotation(&Moving(), byPlayer ? 1.5f : 1.0f, {0, kShakeStrength, 0}, kShakeVibrato, kShakeRandomness,
                            true);
    // Id 100 stops here for everybody, so a rattle never unlocks it; id 99 stops only for the
    // player, and a creature's rattle goes on to the unlock timer.
    if ((id == 99 && byPlayer) || id == 100) return;
    if (byPlayer) {
        Show(state == openState::CLOSED_FOREVER ? "blocked" : "key_closed");
        return;
    }
    Log::Debug("OpenCloseBehaviour", "a creature rattles " + gameObject()->name);
    Invoke("FinishUnlockingDoor", kUnlockDelay, [this] { FinishUnlockingDoor(); });
}

// startingState is left alone, so a key or machine lock returns after the creature closes the
// door.
void OpenCloseBehaviour::FinishUnlockingDoor() { state = openState::CLOSED; }

void OpenCloseBehaviour::Reset() {
    Moving().SetLocalEulerAngles(InClosedGroup(startingState) ? rotationClosed : rotationOpened);
    state = startingState;
    SetColliders(true);
    // For a door unlocked with its key, startingState is already CLOSED, so it stays unlocked
    // after a reset.
    if (startingState == openState::CLOSED_FOREVER) EnableNavMeshCut();
    else FitCutToLock();
}

void OpenCloseBehaviour::PlayTestSound() { PlayAtNoisePoint(audioOpen); }

GameObject* OpenCloseBehaviour::GetRandomEnterPosition() const {
    if (openPositionForEnemie.empty()) return nullptr;
    return openPositionForEnemie[Random::Range(0, static_cast<int>(openPositionForEnemie.size()))].get();
}

// Compares only the first two points; a tie goes to the second, and an empty first or second entry
// makes the first one the answer.
GameObject* OpenCloseBehaviour::GetNearestEnterPosition(const Vector3& point) const {
    if (openPositionForEnemie.empty()) return nullptr;
    GameObject* first = openPositionForEnemie[0].get();
    if (openPositionForEnemie.size() == 1 || !first) return first;
    GameObject* second = openPositionForEnemie[1].get();
    if (!second) return first;
    const float a = Vector3::Distance(first->transform().position(), point);
    const float b = Vector3::Distance(second->transform().position(), point);
    return a < b ? first : second;
}

// Needs exactly two points, otherwise the result is null. A given object that is not the first
// point, null included, yields the first.
GameObject* OpenCloseBehaviour::GetOppositePosition(const GameObject* given) const {
    if (openPositionForEnemie.size() != 2) return nullptr;
    if (given == openPositionForEnemie[0].get()) return openPositionForEnemie[1].get();
    return openPositionForEnemie[0].get();
}

// Without an enter point it falls back to one metre ahead of the moving part, along its forward
// axis.
Vector3 OpenCloseBehaviour::GetNoisePosition() const {
    if (GameObject* p = GetRandomEnterPosition()) return p->transform().position();
    const Transform& t = trans ? trans->transform() : transform();
    return t.position() + t.forward();
}
