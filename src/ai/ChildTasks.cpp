// What a child does when it arrives somewhere: the laundry's three cycles. Washers carry dirty clothes from
// the dirty basket to a sink, wash them and hang them on the line; ironers take them off the line, iron them
// and take them to the clean basket; carriers shuttle between the lift and the two baskets. Once the balloon
// escape has started: sewing the balloon, waiting beside it and boarding; the crafter's and the blue child's
// spots at the balloon; the special child's walks.
#include "ai/CestaChildBehaviour.h"
#include "ai/SewPositionBehaviour.h"
#include "ai/SecretChildBehaviour.h"
#include "ai/WaitingToSewPositionBehaviour.h"
#include "chapters/BalloonBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "ai/ChildBehaviour.h"
#include "ai/TendereteBehaviour.h"
#include "level/FregaderoBehaviour.h"
#include "level/GarageElevatorBehaviour.h"
#include "level/PlanchaBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/TextLabel.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace {

BalloonBehaviour* Balloon() { return BalloonBehaviour::instance; }

using State = ChildBehaviour::ChildState;
using Task = ChildBehaviour::ChildTask;

// A uniform cloth kind from `from` up to `to`, both included.
clothType AnyCloth(int from, int to) { return static_cast<clothType>(Random::Range(from, to + 1)); }

}  // namespace

// Starts the level slide to a place and hands back its tween, so a caller can co_await the arrival
// or let it run beside other steps.
TweenPtr ChildBehaviour::StepOnto(GameObject* place, float seconds) {
    // The places lie on the floor; the child's own height keeps its feet there.
    Vector3 to = place->transform().position();
    to.y = transform().position().y;
    return Tweens::DOMove(&transform(), to, seconds);
}

// Turns and moves at once: the turn isn't awaited, but both tweens last 1 s, so the child also
// faces the right way when the awaited step ends.
Routine ChildBehaviour::StepInto(GameObject* place) {
    Tweens::DORotate(&transform(), place->transform().eulerAngles(), 1.0f);
    co_await StepOnto(place, 1.0f);
}

// Fades into the start clip, queues the loop behind it and waits for the time Loops gives for the
// loop with the bounds 5 and 8. No closing clip is played here: Washer and Ironer each play their
// own when the work may end.
Routine ChildBehaviour::Work(std::string start, std::string loop) {
    if (anim) {
        anim->CrossFade(start);
        anim->CrossFadeQueued(loop);
    }
    co_await WaitForSeconds(Loops(loop, 5, 8));
}

// One pass of the child's decisions. While it runs or queues, this only checks the way. On task,
// the task picks a routine, and that routine compares currentHome with the child's places to tell
// which stop of the cycle has been reached.
Routine ChildBehaviour::IA() {
    if (state == State::RUNNING || state == State::QUEUE) {
        CheckWayInPath();
        co_return;
    }
    if (state != State::ON_TASK) co_return;
    avoidObstacle = false;
    // The child is brought to a stand before the dispatch because the routines below can last many
    // seconds, and within a stop they shift the child with tweens, not by walking.
    maxSpeed = 0.0f;
    canMove = false;
    switch (task) {
        case Task::LAVAR: co_await Washer(); break;
        case Task::PLANCHAR: co_await Ironer(); break;
        case Task::ELEVATOR: co_await Carrier(); break;
        // Both balloon tasks share one routine, since a child changes from going to waiting in the
        // middle of it.
        case Task::GO_TO_BALLOON:
        case Task::WAIT_TO_COMPLETE_BALLOON: co_await BalloonChild(); break;
        case Task::SUPERVISE_BALLOON: co_await Supervisor(); break;
        case Task::SECRET: co_await Secret(); break;
        default: break;
    }
}

// Goes round dirty basket, sink, line and back. Each call handles the one stop the child stands at
// and does nothing elsewhere. wearingClothType takes the cloth from stop to stop: SUCIA from the
// basket, a kind drawn at the sink, NONE once the line has been reached.
Routine ChildBehaviour::Washer() {
    GameObject* home = currentHome.get();
    if (tenderetePosition && home == tenderetePosition->taskPosition.get()) {
        co_await Tweens::DORotate(&transform(), home->transform().eulerAngles(), 0.3f);
        Idle();
        // The line must get the kind before the field is cleared below.
        if (TendereteBehaviour* line = TendereteBehaviour::instance) line->OnArriveChildToSetCloth(tenderetePosition.get(), wearingClothType);
        wearingClothType = clothType::NONE;
        Drop();
        co_await WaitForSeconds(1.0f);
        SendTo(cestoSucioPosition.get());
    } else if (home && home == fregaderoPosition.get()) {
        co_await StepInto(home);
        // The kind is drawn here and replaces the SUCIA brought from the basket. AnyCloth(1, 5)
        // asks for Random::Range(1, 6), whose upper end is left out, so 1 to 5 can come up. The
        // line is later given this same kind.
        const clothType type = AnyCloth(1, 5);
        wearingClothType = type;
        if (fregaderoAsignado) fregaderoAsignado->StartTaskWithCloth(type);
        Drop();
        if (esponjaUsar) esponjaUsar->SetActive(true);
        co_await Work("clean_cloth_start", "clean_cloth_loop_edited");
        TenderetePositionBehaviour* slot = nullptr;
        // Goes on washing until the line has room, asking once per length of the loop clip. With
        // no free slot, or no line at all, the child stays at the sink, so slot is never null
        // below.
        for (;;) {
            if (TendereteBehaviour* line = TendereteBehaviour::instance) slot = line->GetAvailablePosition();
            if (slot) break;
            co_await WaitForSeconds(ClipLength("clean_cloth_loop_edited"));
        }
        tenderetePosition = slot;
        if (anim) anim->Play("clean_cloth_end");
        co_await WaitForSeconds(ClipLength("clean_cloth_end"));
        carryingSomething = true;
        SendTo(slot->taskPosition.get());
        // The sink's task ends only now, with a slot found and the closing clip played; a child
        // held up by a full line keeps the sink's task open.
        if (fregaderoAsignado) fregaderoAsignado->EndTask();
        if (esponjaUsar) esponjaUsar->SetActive(false);
        Idle();
    } else if (home && home == cestoSucioPosition.get()) {
        co_await Tweens::DORotate(&transform(), home->transform().eulerAngles(), 0.5f);
        wearingClothType = clothType::SUCIA;
        co_await WaitForSeconds(0.5f);
        Idle();
        carryingSomething = true;
        SendTo(fregaderoPosition.get());
    }
}

// Goes round line, plancha, clean basket and back, one stop per call like Washer. The slot for the
// next round is chosen at the basket, not on the way.
Routine ChildBehaviour::Ironer() {
    GameObject* home = currentHome.get();
    if (tenderetePosition && home == tenderetePosition->taskPosition.get()) {
        co_await Tweens::DORotate(&transform(), home->transform().eulerAngles(), 0.5f);
        Idle();
        // The line decides the kind taken down; without a line the child keeps the kind it had.
        if (TendereteBehaviour* line = TendereteBehaviour::instance)
            wearingClothType = line->OnArriveChildToTakeCloth(tenderetePosition.get());
        carryingSomething = true;
        co_await WaitForSeconds(1.0f);
        SendTo(planchaPosition.get());
    } else if (home && home == planchaPosition.get()) {
        co_await StepInto(home);
        // The plancha is given the kind before the field is reset. From here to the basket the
        // child counts as carrying while its kind is NONE.
        if (planchaAsignada) planchaAsignada->StartTaskWithCloth(wearingClothType);
        wearingClothType = clothType::NONE;
        Drop();
        if (planchaUsar) planchaUsar->SetActive(true);
        co_await Work("planchar_start", "planchar_loop_edited");
        CrossFade("planchar_end");
        co_await WaitForSeconds(ClipLength("planchar_end"));
        // The plancha's task and the iron in the hand last until the closing clip has run its
        // length.
        if (planchaAsignada) planchaAsignada->EndTask();
        if (planchaUsar) planchaUsar->SetActive(false);
        Idle();
        carryingSomething = true;
        SendTo(cestoLimpioPosition.get());
    } else if (home && home == cestoLimpioPosition.get()) {
        co_await Tweens::DORotate(&transform(), home->transform().eulerAngles(), 0.3f);
        Idle();
        Drop();
        co_await WaitForSeconds(1.0f);
        TendereteBehaviour* line = TendereteBehaviour::instance;
        // Storing the slot is what lets the first branch recognise the place when the child
        // arrives there.
        tenderetePosition = line ? line->GetClothPosition() : nullptr;
        // Without a cloth on the line it stays at the basket; the next pass asks again.
        if (tenderetePosition) SendTo(tenderetePosition->taskPosition.get());
    }
}

// Goes round lift, dirty basket, clean basket and back: with SUCIA on the first leg, empty-handed
// on the second and with a random kind on the third.
Routine ChildBehaviour::Carrier() {
    GameObject* home = currentHome.get();
    if (home && home == elevatorPosition.get()) {
        Idle();
        // Asks once a second and looks the lift up anew on each pass, so no pointer to it is held
        // across the wait.
        for (;;) {
            // A level without the garage lift sends its baskets all the same.
            GarageElevatorBehaviour* lift = GarageElevatorBehaviour::instance.get();
            if (!lift || lift->DirtyBasketAvailable()) break;
            co_await WaitForSeconds(1.0f);
        }
        carryingSomething = true;
        wearingClothType = clothType::SUCIA;
        SendTo(cestoSucioPosition.get());
    } else if (home && home == cestoSucioPosition.get()) {
        carryingSomething = false;
        SendTo(cestoLimpioPosition.get());
    } else if (home && home == cestoLimpioPosition.get()) {
        carryingSomething = true;
        // The draw starts at 0 here, against 1 at the sink, so six values can come up instead of
        // five.
        wearingClothType = AnyCloth(0, 5);
        SendTo(elevatorPosition.get());
    }
}

// Takes only the yaw of the place and sets pitch and roll to 0, so a tilted marker doesn't lean
// the child over.
TweenPtr ChildBehaviour::TurnToHeading(GameObject* place, float seconds) {
    return Tweens::DORotate(&transform(), Vector3(0, place->transform().eulerAngles().y, 0), seconds);
}

// Chooses the step by task and place together. A child leaves the clean basket for a sewing spot
// or, if none is free, a waiting spot; after sewing it waits empty-handed. The crafter's two
// places are tested before the general wait, so at them he isn't handed to Waiter.
Routine ChildBehaviour::BalloonChild() {
    GameObject* home = currentHome.get();
    BalloonBehaviour* balloon = Balloon();
    if (!home || !balloon) co_return;
    if (task == Task::GO_TO_BALLOON && home == insideBalloonPosition.get()) {
        // Its seat: it climbs in and rides along from now on.
        Tweens::DORotate(&transform(), home->transform().eulerAngles(), 1.0f);
        // Neither tween is awaited: the turn takes 1 s and the step 0.5 s, and the 1 s wait below
        // covers both before the child becomes a passenger.
        StepOnto(home, 0.5f);
        co_await WaitForSeconds(1.0f);
        BecomePassenger();
        balloon->OnChildInside();
        Idle();
        // The seat is the last stop, so the routine and the pending invokes are ended once the
        // child has been counted in.
        StopCoroutine("DoingIA");
        CancelInvoke();
    } else if (task == Task::GO_TO_BALLOON && home == cestoLimpioPosition.get()) {
        Idle();
        // A sewing spot comes first; a waiting spot is asked for only when there is none.
        currentSewPos = balloon->GetAvailablePositionToSew();
        if (!currentSewPos) currentWaitingPos = balloon->GetAvailablePositionForWaitingToSew();
        GameObject* spot = currentSewPos ? currentSewPos->taskPosition.get()
                                         : (currentWaitingPos ? currentWaitingPos->taskPosition.get() : nullptr);
        currentHome = spot;
        SetLastHome(spot);
        co_await WaitForSeconds(1.0f);
        wearingClothType = AnyCloth(1, 5);
        // This is also the mark that the child has yet to sew: the waiting spot's branch reads it
        // to choose between asking for a sewing spot and just waiting.
        carryingSomething = true;
        // The departure is set by hand. The new home was stored before the 1 s pause, but the
        // child runs only after it, with the cloth in its hands.
        state = State::RUNNING;
        canSearch = true;
        needChange = true;
    } else if (task == Task::GO_TO_BALLOON && currentSewPos && home == currentSewPos->taskPosition.get()) {
        SewPositionBehaviour* spot = currentSewPos.get();
        // The balloon hears of the arrival before the child begins to wait. The cloth stays in its
        // hands until canSew is set, which is checked every frame.
        balloon->OnPreparedToSew(spot);
        CrossFade("idle_carry");
        while (!balloon->canSew) co_await NextFrame();
        Drop();
        // A random 0.5 to 1.5 s keeps children released by the same canSew from kneeling down in
        // step.
        co_await WaitForSeconds(Random::Range(0.5f, 1.5f));
        if (anim) anim->Play("standup_to_crawl");
        co_await WaitForSeconds(ClipLength("standup_to_crawl"));
        if (anim) {
            anim->Play("start_sewing");
            anim->PlayQueued("sewing_loop");
        }
        co_await WaitForSeconds(Loops("sewing_loop", 10, 15));
        if (anim) anim->Play("end_sewing");
        co_await WaitForSeconds(ClipLength("end_sewing"));
        if (anim) anim->Play("crawl_to_standup");
        co_await WaitForSeconds(ClipLength("crawl_to_standup"));
        if (anim) anim->Play(idle_animation);
        balloon->OnCompleteSewing(spot);
        currentWaitingPos = balloon->GetAvailablePositionForWaitingToSew();
        // The task must change before the child leaves: at the waiting spot GO_TO_BALLOON would
        // match the branch below, while this task leads to Waiter. With no waiting spot free, the
        // child isn't sent anywhere and waits where it sewed.
        task = Task::WAIT_TO_COMPLETE_BALLOON;
        if (currentWaitingPos) SendTo(currentWaitingPos->taskPosition.get());
    } else if (task == Task::GO_TO_BALLOON && currentWaitingPos && home == currentWaitingPos->taskPosition.get()) {
        co_await TurnToHeading(home, 0.5f);
        co_await WaitForSeconds(0.5f);
        if (carryingSomething) {
            CrossFade("idle_carry");
            SewPositionBehaviour* spot = nullptr;
            while (!spot) {
                co_await WaitForSeconds(Random::Range(1.0f, 2.0f));
                spot = balloon->GetAvailablePositionToSew();
            }
            currentSewPos = spot;
            // The waiting spot is given back only once a sewing spot has been found, so the child
            // always has a place. The flag has to be cleared before the reference is dropped.
            currentWaitingPos->busy = false;
            currentWaitingPos = nullptr;
            SendTo(spot->taskPosition.get());
        } else {
            Idle();
            canSearch = false;
            task = Task::WAIT_TO_COMPLETE_BALLOON;
            needChange = false;
        }
    } else if (home == crafterBalloonPosition.get()) {
        co_await TurnToHeading(home, 0.5f);
        co_await WaitForSeconds(0.5f);
        CrossFade("crafter_idle1");
        task = Task::WAIT_TO_COMPLETE_BALLOON;
        // Holds him here until his task or his home changes; OnBalloonCompleted changes the task
        // and sends him to his second place.
        while (task == Task::WAIT_TO_COMPLETE_BALLOON && currentHome.get() == home) {
            co_await WaitForSeconds(1.0f);
            // A value above 0.8 comes up about once in five draws, so at one draw a second he
            // changes his idle roughly every 5 s.
            if (state == State::ON_TASK && Random::value() > 0.8f) PlayIdleOfQueue();
        }
    } else if (home == crafterBalloonCompletedPosition.get()) {
        co_await TurnToHeading(home, 0.5f);
        co_await WaitForSeconds(0.5f);
        PlayIdleOfQueue();
        while (task == Task::WAIT_TO_COMPLETE_BALLOON) {
            co_await WaitForSeconds(Random::Range(1.0f, 2.0f));
            if (state != State::ON_TASK) continue;
            if (balloon->startedEnteringChilds) CrossFade("crafter_ordering");
            else if (Random::value() > 0.8f) PlayIdleOfQueue();
        }
    } else if (task == Task::WAIT_TO_COMPLETE_BALLOON) {
        co_await Waiter();
    }
}

// Settles the child for the wait and then looks at the task once a second until it changes. A
// child without a waiting spot skips the turn and settles facing as it stands.
Routine ChildBehaviour::Waiter() {
    if (currentWaitingPos) co_await TurnToHeading(currentWaitingPos->taskPosition.get(), 0.5f);
    co_await WaitForSeconds(0.5f);
    if (specialChild) {
        Idle();
    } else {
        // Getting down takes two clips, and each is waited out by its own length so the next
        // begins where it ends.
        CrossFade("standup_to_crawl");
        co_await WaitForSeconds(ClipLength("standup_to_crawl"));
        if (anim) anim->Play("crawl_to_sit");
        co_await WaitForSeconds(ClipLength("crawl_to_sit"));
        if (anim) anim->Play("sit_relaxing_" + std::to_string(Random::Range(1, 2)));
    }
    while (task == Task::WAIT_TO_COMPLETE_BALLOON) co_await WaitForSeconds(1.0f);
}

// Works only at balloonPosition. The turn isn't awaited, so the first pose fades in while he is
// still turning.
Routine ChildBehaviour::Supervisor() {
    GameObject* home = currentHome.get();
    if (!home || home != balloonPosition.get()) co_return;
    TurnToHeading(home, 0.5f);
    while (task == Task::SUPERVISE_BALLOON) {
        if (state == State::ON_TASK) {
            // Looked up again every second, so the thinking pose gives way to the counting one
            // within about a second of boarding having started.
            BalloonBehaviour* balloon = Balloon();
            CrossFade(balloon && balloon->startedEnteringChilds ? "idle_count_childs" : "idle_think");
        }
        co_await WaitForSeconds(1.0f);
    }
}

// Walks that belong to the special child alone: another child with this task returns at once.
// Except for the balloon seat, each known place holds the routine until her home changes, so its
// arrival steps run once per visit.
Routine ChildBehaviour::Secret() {
    GameObject* home = currentHome.get();
    SpecialChildBehaviour* self = SpecialChildBehaviour::instance.get();
    if (!home || self != this) co_return;
    // Onto a seat at once; the places lie on the floor, so her own height keeps her feet there.
    auto snap = [this](GameObject* place) {
        transform().SetRotation(place->transform().rotation());
        Vector3 to = place->transform().position();
        to.y = transform().position().y;
        transform().SetPosition(to);
        // The simulated position is moved along with the transform; otherwise the two would
        // disagree after the jump.
        SetSimulatedPosition(to);
    };
    if (home == vaterSitPosition.get()) {
        Tweens::DORotate(&transform(), home->transform().eulerAngles(), 1.0f);
        co_await StepOnto(home, 1.0f);
        CrossFade("special_idle_sit");
    } else if (home == sleepingRoom.get()) {
        snap(home);
        if (anim) anim->Play("special_idle_sit");
        if (self->trigger) self->trigger->SetEnabled(false);
        if (self->manta_old) self->manta_old->SetActive(false);
        if (self->manta_new) self->manta_new->SetActive(true);
        if (self->code) self->code->SetActive(true);
        // The text is copied at the moment she reaches the room, so it shows the code as it stands
        // then.
        if (self->codeTxt && self->roomCode) self->codeTxt->text = self->roomCode->currentCode;
        // The crafter's OnTouchChild refuses to start the escape until this is set.
        self->revealedCode = true;
        CancelInvoke("Scream");
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("puzle_complete");
    } else if (home == balloonPosition.get()) {
        if (self->trigger) self->trigger->SetEnabled(false);
        self->waitingToEnterBalloon = true;
        Tweens::DORotate(&transform(), home->transform().eulerAngles(), 1.0f);
        canSearch = false;
        CrossFade("special_idle");
    } else if (home == esconditeSitPosition.get()) {
        snap(home);
        CrossFade("special_idle_sit");
    } else if (home == insideBalloonPosition.get()) {
        Log::Debug("ChildBehaviour", "especial ha entrado al globo");
        if (BalloonBehaviour* balloon = Balloon()) balloon->OnChildInside();
        CrossFade("special_idle");
        StepOnto(home, 0.5f);
        StopCoroutine("DoingIA");
        CancelInvoke();
        BecomePassenger();
        co_return;
    } else {
        co_return;
    }
    while (currentHome.get() == home) co_await WaitForSeconds(1.0f);
}
