// The blue child: his talk and hut, and his watch over the laundry van across the school passage.
#include "ai/BlueChildBehaviour.h"

#include "ai/BlueChildTouchableTrigger.h"
#include "ai/NearCarTriggersManager.h"
#include "ai/NunDriverController.h"
#include "chapters/BalloonBehaviour.h"
#include "chapters/BalloonRecipeTakeable.h"
#include "level/LaundryCarController.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Tweens.h"
#include "player/MaskPowerBehaviour.h"
#include "screens/MessagesManager.h"

namespace {

using State = ChildBehaviour::ChildState;
using Task = ChildBehaviour::ChildTask;
using Car = BlueChildBehaviour::OnCarState;

// Index of the fourth hint. The talk that finds lastMessageID at 3 also hands the hut door back
// and gives the mask's power.
constexpr int kLastHint = 3;

LaundryCarController* Van() { return LaundryCarController::instance.get(); }
// Null when the level has no driver nun; ExitingCar then leaves him where he sat instead of moving
// him to the door.
GameObject* VanDoor() {
    NunDriverController* driver = NunDriverController::instance.get();
    return driver ? driver->carDoorPosition.get() : nullptr;
}

}  // namespace

void BlueChildTouchableTrigger::Touched(bool, bool, ZombieBehaviour*) {
    if (child) child->OnTouchChild();
}

void BlueChildBehaviour::Awake() {
    instance = this;
    if (debug) Log::SetEnabled("ChildBehaviour", true);
}

void BlueChildBehaviour::Start() {
    if (tapa_negra) tapa_negra->SetActive(false);
}

void BlueChildBehaviour::ShowTrigger(bool shown) {
    if (trigger) trigger->gameObject()->SetActive(shown);
}

// ---- the talk and the hut -------------------------------------------------------------------------------

void BlueChildBehaviour::OnTouchChild() {
    SoundManager* sound = SoundManager::Instance();
    auto say = [&](const char* clip, const std::string& term) {
        if (sound) sound->PlaySound3DAtPoint(clip, transform().position());
        MessagesManager::ShowMessage(term, kMessageTime);
    };
    BalloonBehaviour* balloon = BalloonBehaviour::instance;
    // One child short of the number needed before the player boards: he says so and returns, so
    // lastMessageID keeps its place among the hints.
    if (balloon && balloon->childInsideCount == BalloonBehaviour::kSeatedBeforePlayer - 1) {
        say("blue_speak", "message_child_left");
        return;
    }
    if (lastMessageID == 1 && balloonRecipe && !balloonRecipe->gameObject()->activeSelf())
        balloonRecipe->gameObject()->SetActive(true);
    // While he still has hints to give, the hut door is out of the player's hands; the last hint
    // sets interactuable back to true. A door in motion or locked ends the talk before the counter
    // moves, so the same hint comes on the next touch.
    if (casetaDoor) {
        switch (casetaDoor->state) {
            case OpenCloseBehaviour::openState::CLOSED: casetaDoor->interactuable = false; break;
            case OpenCloseBehaviour::openState::OPENED:
                casetaDoor->interactuable = false;
                casetaDoor->Touched(true, false, nullptr);
                break;
            default: return;  // opening, closing or locked: he does not answer yet
        }
    }
    MaskPowerBehaviour* power = MaskPowerBehaviour::instance;
    const bool powerEnabled = power && power->maskPowerEnabled;
    // With the mask's power already on, the fourth talk uses another message instead of the hint
    // that would introduce it. The size check on the other branch keeps a short list, or a counter
    // past its end, from being indexed.
    if (lastMessageID == kLastHint && powerEnabled) say("blue_surprise", "message_bc_vis");
    else if (static_cast<size_t>(lastMessageID) < messages.size())
        say(lastMessageID == kLastHint ? "blue_surprise" : "blue_speak", messages[lastMessageID]);
    // Depends on the counter alone, so the door and the power are handled even if the list has no
    // fourth text. Hiding the trigger ends the talks until ChildMissing shows it again.
    if (lastMessageID == kLastHint) {
        if (casetaDoor) casetaDoor->interactuable = true;
        ShowTrigger(false);
        if (!powerEnabled && power) {
            if (sound) sound->PlaySound("puzle_complete");
            power->OnEnableMaskPowerEnabled();
        }
    }
    ++lastMessageID;
}

void BlueChildBehaviour::OpenCaseta() {
    ShowTrigger(true);
    if (!casetaDoor) return;
    // Touched acts on the door's state, so the state is forced to CLOSED first, whatever it was
    // before, LOCKED included.
    casetaDoor->state = OpenCloseBehaviour::openState::CLOSED;
    casetaDoor->Touched(true, false, nullptr);
}

// ---- the van --------------------------------------------------------------------------------------------

float BlueChildBehaviour::VanClip(const std::string& clip) const {
    // 0 when the van, its animation or the clip is absent; the passage timers then run for
    // kClipMargin alone, 1 s, and the sequence still goes on.
    LaundryCarController* van = Van();
    const AnimationClip* c = van && van->anim ? van->anim->GetClip(clip) : nullptr;
    return c ? c->length : 0.0f;
}

void BlueChildBehaviour::PlayVan(const std::string& clip) {
    if (LaundryCarController* van = Van(); van && van->anim) van->anim->Play(clip);
}

bool BlueChildBehaviour::NunNearCar() const {
    NearCarTriggersManager* near = NearCarTriggersManager::instance;
    return near && near->nunInside;
}

// Without a manager the place counts as empty and NunNearCar says no, so once seated he goes
// through CloseWay and OnFinishClosing straight to ExitCar.
bool BlueChildBehaviour::NobodyNearCar() const {
    NearCarTriggersManager* near = NearCarTriggersManager::instance;
    return !near || near->people.empty();
}

void BlueChildBehaviour::PrepareBallonAndCar() {
    canSearch = false;
    canMove = false;
    state = State::ON_TASK;
    task = Task::MOVE_CAR;
    if (LaundryCarController* van = Van()) van->SetBlockingSchool();
    if (BalloonBehaviour* balloon = BalloonBehaviour::instance) balloon->PrepareCaseta();
    PlayVan("closeSchool");
    EnterCar();
}

void BlueChildBehaviour::EnterCar() {
    // Drops pending timers (an OpenWay retry, a finish call) and running coroutines, his decision
    // loop among them, so none acts on him in the van. It has to come before StartCoroutine, or it
    // would stop EnteringCar too. ExitingCar starts the decision loop again.
    CancelInvoke();
    StopAllCoroutines();
    StartCoroutine("EnteringCar", EnteringCar());
}

Routine BlueChildBehaviour::EnteringCar() {
    CancelCurrentPathRequest();
    // The controller is off while he is attached to the seat, and comes back on in ExitingCar
    // after he is set down outside.
    if (CharacterController* c = mController()) c->SetEnabled(false);
    canSearch = false;
    canMove = false;
    // A tween still running on his transform would compete with the turn toward the seat below.
    Tweens::Kill(&transform());
    state = State::ON_TASK;
    task = Task::MOVE_CAR;
    // During ENTERING, NeedToBeOpened and NeedToClose return at once; whoever came or left
    // meanwhile is picked up by the NobodyNearCar check at the end.
    carState = Car::ENTERING;
    onCar = true;
    if (anim) anim->Play("open_door");
    LaundryCarController* van = Van();
    if (van) van->OpenDriverDoor();
    if (carSitPosition) {
        Vector3 seat = carSitPosition->transform().position();
        // The look target is put at his own height, so he turns about the vertical and does not
        // tilt toward the seat.
        seat.y = transform().position().y;
        Tweens::DOLookAt(&transform(), seat, 0.3f);
    }
    co_await WaitForSeconds(ClipLength("open_door"));
    if (carSitPosition) {
        // As a child of the seat he moves with the van; the zeroed local pose puts him exactly on
        // the seat point.
        transform().SetParent(&carSitPosition->transform(), true);
        transform().localPosition = Vector3::zero();
        transform().localRotation = Quaternion::identity();
    }
    if (anim) anim->Play("sit");
    // The van is fetched anew because it may have gone during the wait.
    if ((van = Van())) van->CloseDriverDoor();
    carState = Car::CLOSED;
    // With nobody waiting, CloseWay finds the van CLOSED and goes through OnFinishClosing to
    // ExitCar, so he gets out again without moving it.
    if (NobodyNearCar()) CloseWay();
    else OpenWay();
}

void BlueChildBehaviour::NeedToBeOpened() {
    // carState starts as ENTERING, so these calls have no effect until he has sat in the van for
    // the first time.
    if (carState == Car::ENTERING || carState == Car::EXITING) return;
    // If the van is in motion OpenWay does nothing, and the finish handler looks at the people
    // again. Outside the van he walks to its door, and OnTargetReached boards him.
    if (onCar && state == State::ON_TASK) OpenWay();
    else GoToCar();
}

void BlueChildBehaviour::NeedToClose() {
    if (carState == Car::ENTERING || carState == Car::EXITING) return;
    CloseWay();
}

void BlueChildBehaviour::GoToCar() {
    // This task is what makes OnTargetReached call EnterCar on arrival.
    task = Task::MOVE_CAR;
    SendTo(VanDoor());
}

void BlueChildBehaviour::OpenWay() {
    // The nun keeps the passage shut: he tries again every 5 s while she stays, and the conditions
    // below are tested afresh each time. If the people have gone by then, the retry ends there.
    if (NunNearCar()) {
        Invoke("OpenWay", kNunRetry, [this] { OpenWay(); });
        return;
    }
    if (!onCar || carState != Car::CLOSED || NobodyNearCar()) return;
    carState = Car::OPENING;
    PlayVan("openSchool");
    if (LaundryCarController* van = Van()) van->OnOpenSchool();
    // The passage counts as moved after the clip plus a margin: a 2 s clip gives OPENED after 3 s.
    // Until then the state stays OPENING and CloseWay has no effect.
    Invoke("OnFinishOpening", VanClip("openSchool") + kClipMargin, [this] { OnFinishOpening(); });
}

void BlueChildBehaviour::OnFinishOpening() {
    carState = Car::OPENED;
    // Makes up for a NeedToClose that came while the van was still opening.
    if (NobodyNearCar() || NunNearCar()) CloseWay();
}

void BlueChildBehaviour::CloseWay() {
    // In the van, CLOSED needs no clip and goes straight to the decision in OnFinishClosing, while
    // OPENED plays the clip first. OPENING and CLOSING are left to their own timers. Outside the
    // van, a walk toward it is given up for the balloon.
    if (onCar) {
        if (carState == Car::CLOSED) {
            OnFinishClosing();
        } else if (carState == Car::OPENED) {
            carState = Car::CLOSING;
            PlayVan("closeSchool");
            if (LaundryCarController* van = Van()) van->OnCloseSchool();
            Invoke("OnFinishClosing", VanClip("closeSchool") + kClipMargin, [this] { OnFinishClosing(); });
        }
    } else if (carState == Car::CLOSED) {
        BackToBalloon();
    }
}

void BlueChildBehaviour::OnFinishClosing() {
    carState = Car::CLOSED;
    // With the nun near he leaves even if people wait; otherwise waiting people get the passage
    // opened again.
    if (NobodyNearCar() || NunNearCar()) ExitCar();
    else OpenWay();
}

void BlueChildBehaviour::ExitCar() { StartCoroutine("ExitingCar", ExitingCar()); }

Routine BlueChildBehaviour::ExitingCar() {
    // Lets one exit run at a time, and only from a closed passage: EXITING is set before the first
    // wait, so a second call ends here.
    if (!onCar || carState != Car::CLOSED) co_return;
    if (LaundryCarController* van = Van()) van->OpenDriverDoor();
    carState = Car::EXITING;
    co_await WaitForSeconds(0.4f);
    // Detached with his world pose kept, since as the seat's child he would go on moving with the
    // van.
    transform().SetParent(nullptr, true);
    if (GameObject* door = VanDoor()) transform().SetPosition(door->transform().position() + Vector3(0, 0.5f, 0));
    // The movement code gets the new position too, before the controller is enabled and a new walk
    // begins.
    SetSimulatedPosition(transform().position());
    if (CharacterController* c = mController()) c->SetEnabled(true);
    if (anim) anim->CrossFade("idle_normal");
    if (LaundryCarController* van = Van()) {
        Ref<LaundryCarController> held = van;
        // The timer belongs to the van, so a CancelInvoke on the child does not leave the door
        // open; the Ref is tested because the van may be gone after 0.3 s.
        van->Invoke("CloseDriverDoor", 0.3f, [held] {
            if (held) held->CloseDriverDoor();
        });
    }
    co_await WaitForSeconds(0.3f);
    // Cleared before BackToBalloon, because BlueChildEnterBalloon sends him nowhere while onCar is
    // true.
    onCar = false;
    carState = Car::CLOSED;
    StartCoroutine("DoingIA", DoingIA());
    BackToBalloon();
}

void BlueChildBehaviour::BackToBalloon() {
    BalloonBehaviour* balloon = BalloonBehaviour::instance;
    // This is where a boarding call that came while he was in the van takes effect: playerInside
    // sends him to his seat rather than to his watching place.
    if (balloon && balloon->playerInside) {
        BlueChildEnterBalloon();
        return;
    }
    CancelCurrentPathRequest();
    task = Task::SUPERVISE_BALLOON;
    SendTo(balloonPosition.get());
}

// ---- boarding -------------------------------------------------------------------------------------------

void BlueChildBehaviour::BlueChildEnterBalloon() {
    task = Task::GO_TO_BALLOON;
    BalloonBehaviour* balloon = BalloonBehaviour::instance;
    insideBalloonPosition = balloon ? balloon->insideBluePosition : Ref<GameObject>();
    if (onCar) return;  // he reaches his seat once he is out of the van
    SendTo(insideBalloonPosition.get());
}

void BlueChildBehaviour::StartEnteringChildsToBalloon() {
    // He counts the children only while watching the balloon; in the van or on the way his current
    // clip goes on.
    if (state == State::ON_TASK && task == Task::SUPERVISE_BALLOON && anim) anim->CrossFade("idle_count_childs");
}

// Brings back the touch target the last hint hid, so the player can ask and hear that a child is
// left.
void BlueChildBehaviour::ChildMissing() { ShowTrigger(true); }

void BlueChildBehaviour::ChildNotMissing() { ShowTrigger(false); }

void BlueChildBehaviour::OnTargetReached() {
    Log::Debug("ChildBehaviour", gameObject()->name + ": destino alcanzado");
    if (task == Task::MOVE_CAR) {
        Log::Debug("ChildBehaviour", gameObject()->name + ": ha llegado al coche");
        EnterCar();
    }
    ChildBehaviour::OnTargetReached();
}
