// The driver nun's work cycle: one pass of IA every 0.2 s checks where she stands against her destination,
// does the work due there and picks the next destination. The whole cycle lives in currentHome, lastHome,
// the two basket counts, wearingBasket, takingDirtyClothes, elevatorOpened and sleeping.
#include <cmath>

#include "ai/NunDriverController.h"
#include "level/BaulBehaviour.h"
#include "level/GarageDoorButtonBehaviour.h"
#include "level/GarageElevatorAlarmBehaviour.h"
#include "level/GarageElevatorBehaviour.h"
#include "level/LaundryCarController.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"

namespace {

using S = NunDriverController::NunDriverState;

// A missing entry or an index outside the list is skipped, so callers can pass a slot worked out
// from the basket counts.
void ShowAt(const std::vector<Ref<GameObject>>& list, int i, bool on) {
    if (i >= 0 && i < static_cast<int>(list.size()) && list[static_cast<size_t>(i)]) list[static_cast<size_t>(i)]->SetActive(on);
}

}  // namespace

// Waits the full time even with no spot to take the rotation from, so the pace of the work stays
// the same.
Routine NunDriverController::TurnTo(const Ref<GameObject>& spot, float seconds) {
    if (spot) Tweens::DORotateQuaternion(&transform(), spot->transform().rotation(), seconds);
    co_await WaitForSeconds(seconds);
}

void NunDriverController::MoveLiftDoor(float localY, float seconds) {
    if (!elevatorDoor) return;
    Transform& door = elevatorDoor->transform();
    Tweens::DOLocalMoveY(&door, localY, seconds)->SetEase(Ease::Linear);
    MyController* body = PlayersManager::Current();
    if (body && std::fabs(body->transform().position().y - door.position().y) < 1.5f)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("elevator_door_open", door.position(), 0.3f);
}

// Sets both fields, so a detour to a garage button, which changes currentHome alone, can bring her
// back to this spot.
void NunDriverController::SendHome(const Ref<GameObject>& spot) { currentHome = lastHome = spot; }

Routine NunDriverController::IA() {
    // While she walks the agent does the moving; the pass just drops her to IDLE when the way
    // ahead is blocked, so a later pass can start again.
    if (state == S::RUNNING) {
        if (!IsWayInDirection(path())) state = S::IDLE;
        co_await NextFrame();
        co_return;
    }
    if (state != S::IDLE) {
        co_await NextFrame();
        co_return;
    }
    maxSpeed = 0;
    bool nearHome = false;
    const Vector3 here = transform().position();
    const auto distanceTo = [this, &here](const Ref<GameObject>& o) {
        return o ? GetDistanceBetween(here, o->transform().position()) : INFINITY;
    };
    // Tested at 1.2 m, wider than the 0.5 m at which she boards, so the door can be opening before
    // she gets there.
    if (currentHome && currentHome == carDoorPosition && distanceTo(carDoorPosition) < kOpenDriverDoor && car)
        car->OpenDriverDoor();

    if (currentHome && distanceTo(currentHome) < kAtHome) {
        nearHome = true;
        const GameObject* home = currentHome.get();
        const auto buttonAt = [home](const Ref<GarageDoorButtonBehaviour>& b) { return b && b->position.get() == home; };
        if (home == parkingPosition.get()) {
            // The run for the parking is over: the flames go out and she makes for the van she can no longer take.
            Show(fireBody, false);
            seePlayer = true;
            SendHome(carDoorPosition);
            co_await NextFrame();
            co_return;
        } else if (buttonAt(gdoorBehaviourExterior) || buttonAt(gdoorBehaviourInterior)) {
            GarageDoorButtonBehaviour* button =
                buttonAt(gdoorBehaviourExterior) ? gdoorBehaviourExterior.get() : gdoorBehaviourInterior.get();
            // A button already opened is not touched again. Either way lastHome then puts back the
            // destination the detour replaced.
            if (!button->opened) button->Touched(false, false, nullptr);
            currentHome = lastHome;
        } else if (home == laundryPosition.get()) {
            // Read before the work: if she came here in flight, the pass ends after it and a later
            // one sets off for the van.
            const bool done = seePlayer;
            co_await WorkAtLaundry();
            if (done) {
                co_await NextFrame();
                co_return;
            }
        } else if (home == sleepPosition.get()) {
            co_await WorkAtChair();
        } else if (home == carBackPosition.get()) {
            bool passEnds = false;
            co_await WorkAtCarBack(&passEnds);
            if (passEnds) {
                co_await NextFrame();
                co_return;
            }
        } else if (!burning) {
            // TakeCar stops the very routine running here, so nothing may follow it but the
            // return.
            TakeCar();  // the driver door; this pass and the decision loop stop here
            co_return;
        }
    }

    // nearHome is set when she stood at her destination in this pass, so she sets out for the next
    // one a pass later. RUNNING comes before the request because OnPathComplete ignores paths in
    // IDLE.
    if (isWayHome && !nearHome && currentHome) {
        state = S::RUNNING;
        TryToSetTargetPosition(currentHome->transform().position());
    } else if (wearingBasket) {
        BasketIdle();
    } else {
        RandomIdle();
    }
    co_await NextFrame();
}

// In front of the lift: the load she carries goes up, or a clean basket comes down into her arms; seeing
// the player she only shuts the lift and heads for the van.
Routine NunDriverController::WorkAtLaundry() {
    co_await TurnTo(laundryPosition, 0.3f);
    GarageElevatorBehaviour* lift = GarageElevatorBehaviour::instance.get();
    if (seePlayer) {
        if (elevatorOpened) {
            MoveLiftDoor(kLiftShut, 1.5f);
            elevatorOpened = false;
        }
        SendHome(carDoorPosition);
        co_return;
    }
    if (wearingBasket) {
        if (!elevatorOpened) {
            MoveLiftDoor(kLiftOpen, 1.0f);
            co_await WaitForSeconds(1.3f);
            elevatorOpened = true;
        }
        // WorkAtCarBack lowered the count when she picked the load up: the first leaves 2 and goes
        // to slot 0, the last leaves 0 and goes to slot 2.
        const int at = 2 - dirtyBaskets;
        if (lift) {
            if (takingDirtyClothes) lift->SetRopaMonjasArriba(at, true);
            else lift->SetCestaSuciaArriba(at, true);
        }
        HideLoad();
        PlainIdle();
        co_await WaitForSeconds(1.0f);
        if (dirtyBaskets > 0) {
            SendHome(carBackPosition);
            co_return;
        }
        // Reached once the third load is up: the lift shuts and she goes off to her nap.
        if (elevatorOpened) {
            MoveLiftDoor(kLiftShut, 1.5f);
            elevatorOpened = false;
        }
        co_await WaitForSeconds(0.5f);
        SendHome(sleepPosition);
        co_return;
    }
    // A count of 3 marks the first fetch after the nap: the lift's dirty baskets give way to clean
    // ones before its door opens.
    if (cleanBaskets == 3) {
        if (lift) {
            lift->SetCestasSuciasArriba(false);
            lift->SetCestasLimpiasArriba(true);
        }
        if (!elevatorOpened) {
            MoveLiftDoor(kLiftOpen, 1.5f);
            elevatorOpened = true;
            co_await WaitForSeconds(1.5f);
        }
    }
    PlainIdle();
    co_await WaitForSeconds(1.0f);
    // Lowered first, so the new count is the slot to empty in the lift: 2 for the first basket,
    // then 1 and 0.
    --cleanBaskets;
    wearingBasket = true;
    Show(cesta, true);
    Show(cleanClothWearing, true);
    Show(dirtyClothWearing, false);
    Show(nunClothWearing, false);
    if (lift) lift->SetCestaLimpiaArriba(cleanBaskets, false);
    CrossFadeUnlessPlaying("take_basket");
    const AnimationState* take = anim ? anim->GetState("take_basket") : nullptr;
    co_await WaitForSeconds(take ? take->length() : 0.0f);
    BasketIdle();
    SendHome(carBackPosition);
}

// Her nap on the chair, until whatever clears `sleeping` (the alarm, fire, the player seen) wakes her.
Routine NunDriverController::WorkAtChair() {
    // The agent is held so it does not pull her off the chair while the tween slides her there.
    canMove = false;
    sleeping = true;
    if (sleepPosition) {
        const Transform& chair = sleepPosition->transform();
        Tweens::DORotateQuaternion(&transform(), chair.rotation(), 0.5f);
        // The chair marks the place for her feet, so the height of her transform over them is
        // added to the target.
        const Vector3 from = transform().position(), to = chair.position() + (transform().position() - Feet());
        // The tween may outlive her; the Ref is tested at each step so it does not touch a nun
        // already gone.
        Ref<NunDriverController> self = this;
        Tweens::To([from] { return from; }, [self](Vector3 p) {
            if (self) self->SetSimulatedPosition(p);
        }, to, 0.5f);
    }
    if (anim) {
        anim->CrossFade("sit_chair", 0.5f);
        anim->CrossFadeQueued("sleeping", 0.5f);
    }
    if (GarageElevatorAlarmBehaviour* alarm = GarageElevatorAlarmBehaviour::instance.get()) alarm->ActivateAlarm();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DFollowTransform("nun_snoring", transform());
    // There is no time limit: the pass, and with it the decision loop, rests here until the flag
    // clears.
    co_await WaitWhile([this] { return sleeping; });
    if (anim) anim->CrossFade("sit_chair", 0.5f);
    co_await WaitForSeconds(0.1f);
    canMove = true;
    // After the clothes trip nothing clean is waiting, so she goes straight to the van with
    // cleanBaskets still 0. After the normal trips the three clean baskets become due at the lift.
    if (takingDirtyClothes) {
        currentHome = carBackPosition;
        takingDirtyClothes = false;
    } else {
        currentHome = laundryPosition;
        cleanBaskets = 3;
    }
    lastHome = currentHome;
}

// Behind the van: a clean basket goes in, a dirty basket (or a clothes pack) comes out, or, with nothing
// left, the back doors shut and she heads for the driver door.
Routine NunDriverController::WorkAtCarBack(bool* passEnds) {
    co_await TurnTo(carBackPosition, 0.4f);
    co_await WaitForSeconds(0.3f);
    if (wearingBasket) {
        HideLoad();
        // The count was lowered at the lift, so the first basket (2 left) fills slot 0 of the van
        // and the third (0 left) slot 2.
        if (car) ShowAt(car->cleanBaskets, 2 - cleanBaskets, true);
        PlainIdle();
        co_await WaitForSeconds(1.0f);
    }
    if (dirtyBaskets > 0) {
        if (car && !car->doorOpened) {
            PlainIdle();
            car->OpenBackDoor();
            co_await WaitForSeconds(0.8f);
        }
        SendHome(laundryPosition);
        // Lowered before the load is shown, so the count is the slot to empty: 3 becomes 2 and
        // slot 2 is hidden. WorkAtLaundry works out its lift slot from this same count.
        --dirtyBaskets;
        wearingBasket = true;
        Show(cesta, true);
        if (takingDirtyClothes) {
            Show(cleanClothWearing, false);
            Show(dirtyClothWearing, false);
            Show(nunClothWearing, true);
            if (baul) {
                // With the last pack out, the test further down cannot start another clothes trip.
                if (dirtyBaskets == 0) baul->clothInside = false;
                ShowAt(baul->dirtyClothPacks, dirtyBaskets, false);
            }
        } else {
            if (car) ShowAt(car->baskets, dirtyBaskets, false);
            Show(dirtyClothWearing, true);
            Show(cleanClothWearing, false);
            Show(nunClothWearing, false);
        }
        BasketWalk();
        const AnimationState* take = anim ? anim->GetState("take_basket") : nullptr;
        co_await WaitForSeconds(take ? take->length() : 0.0f);
        BasketIdle();
        co_return;
    }
    if (cleanBaskets >= 1) {
        SendHome(laundryPosition);
        co_return;
    }
    if (dirtyBaskets == 0 && cleanBaskets == 0 && baul && baul->tapaAbierta && baul->clothDirty && baul->clothInside &&
        !takingDirtyClothes) {
        // Starts one more round of three trips, now with the clothes packs. currentHome is left
        // alone, so the next pass finds her at this same spot and takes the first pack.
        dirtyBaskets = 3;
        takingDirtyClothes = true;
        *passEnds = true;
        co_return;
    }
    if (car && car->doorOpened) {
        PlainIdle();
        car->CloseBackDoor();
        co_await WaitForSeconds(0.8f);
        if (baul) baul->OnCloseBackDoors();
    }
    // Both counts are 0 here, so the round is over; at the driver door IA calls TakeCar.
    SendHome(carDoorPosition);
}
