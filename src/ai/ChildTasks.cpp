// What a child does when it arrives somewhere: the laundry's three cycles. Washers carry dirty clothes from
// the dirty basket to a sink, wash them and hang them on the line; ironers take them off the line, iron them
// and take them to the clean basket; carriers shuttle between the lift and the two baskets.
#include "ai/CestaChildBehaviour.h"
#include "ai/ChildBehaviour.h"
#include "ai/TendereteBehaviour.h"
#include "level/FregaderoBehaviour.h"
#include "level/GarageElevatorBehaviour.h"
#include "level/PlanchaBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace {

using State = ChildBehaviour::ChildState;
using Task = ChildBehaviour::ChildTask;

// A uniform cloth kind from `from` up to `to`, both included.
clothType AnyCloth(int from, int to) { return static_cast<clothType>(Random::Range(from, to + 1)); }

}  // namespace

TweenPtr ChildBehaviour::StepOnto(GameObject* place, float seconds) {
    // The places lie on the floor; the child's own height keeps its feet there.
    Vector3 to = place->transform().position();
    to.y = transform().position().y;
    return Tweens::DOMove(&transform(), to, seconds);
}

Routine ChildBehaviour::StepInto(GameObject* place) {
    Tweens::DORotate(&transform(), place->transform().eulerAngles(), 1.0f);
    co_await StepOnto(place, 1.0f);
}

Routine ChildBehaviour::Work(std::string start, std::string loop) {
    if (anim) {
        anim->CrossFade(start);
        anim->CrossFadeQueued(loop);
    }
    co_await WaitForSeconds(Loops(loop, 5, 8));
}

Routine ChildBehaviour::IA() {
    if (state == State::RUNNING || state == State::QUEUE) {
        CheckWayInPath();
        co_return;
    }
    if (state != State::ON_TASK) co_return;
    avoidObstacle = false;
    maxSpeed = 0.0f;
    canMove = false;
    switch (task) {
        case Task::LAVAR: co_await Washer(); break;
        case Task::PLANCHAR: co_await Ironer(); break;
        case Task::ELEVATOR: co_await Carrier(); break;
        default: break;
    }
}

Routine ChildBehaviour::Washer() {
    GameObject* home = currentHome.get();
    if (tenderetePosition && home == tenderetePosition->taskPosition.get()) {
        co_await Tweens::DORotate(&transform(), home->transform().eulerAngles(), 0.3f);
        Idle();
        if (TendereteBehaviour* line = TendereteBehaviour::instance) line->OnArriveChildToSetCloth(tenderetePosition.get(), wearingClothType);
        wearingClothType = clothType::NONE;
        Drop();
        co_await WaitForSeconds(1.0f);
        SendTo(cestoSucioPosition.get());
    } else if (home && home == fregaderoPosition.get()) {
        co_await StepInto(home);
        const clothType type = AnyCloth(1, 5);
        wearingClothType = type;
        if (fregaderoAsignado) fregaderoAsignado->StartTaskWithCloth(type);
        Drop();
        if (esponjaUsar) esponjaUsar->SetActive(true);
        co_await Work("clean_cloth_start", "clean_cloth_loop_edited");
        TenderetePositionBehaviour* slot = nullptr;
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

Routine ChildBehaviour::Ironer() {
    GameObject* home = currentHome.get();
    if (tenderetePosition && home == tenderetePosition->taskPosition.get()) {
        co_await Tweens::DORotate(&transform(), home->transform().eulerAngles(), 0.5f);
        Idle();
        if (TendereteBehaviour* line = TendereteBehaviour::instance)
            wearingClothType = line->OnArriveChildToTakeCloth(tenderetePosition.get());
        carryingSomething = true;
        co_await WaitForSeconds(1.0f);
        SendTo(planchaPosition.get());
    } else if (home && home == planchaPosition.get()) {
        co_await StepInto(home);
        if (planchaAsignada) planchaAsignada->StartTaskWithCloth(wearingClothType);
        wearingClothType = clothType::NONE;
        Drop();
        if (planchaUsar) planchaUsar->SetActive(true);
        co_await Work("planchar_start", "planchar_loop_edited");
        CrossFade("planchar_end");
        co_await WaitForSeconds(ClipLength("planchar_end"));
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
        tenderetePosition = line ? line->GetClothPosition() : nullptr;
        // Without a cloth on the line it stays at the basket; the next pass asks again.
        if (tenderetePosition) SendTo(tenderetePosition->taskPosition.get());
    }
}

Routine ChildBehaviour::Carrier() {
    GameObject* home = currentHome.get();
    if (home && home == elevatorPosition.get()) {
        Idle();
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
        wearingClothType = AnyCloth(0, 5);
        SendTo(elevatorPosition.get());
    }
}
