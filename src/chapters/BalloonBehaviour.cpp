/*
 * Runs the balloon from laying out its cloth to the escape. PrepareCaseta opens the first sewing
 * spots; children claim spots, and OnPreparedToSew and OnCompleteSewing work through the cloths by
 * one shared count, childsSewed. The last cloth starts a chain of timed calls that ends with the
 * balloon inflated. SetFire lights the burner and, after a delay, opens boarding, where
 * OnChildInside counts passengers until the cinematic can start. That clip's events then call back
 * here for the credits and the nun's appearances.
 */
#include "chapters/BalloonBehaviour.h"

#include "ai/BlueChildBehaviour.h"
#include "ai/CrafterChildBehaviour.h"
#include "ai/NunsManager.h"
#include "ai/SewPositionBehaviour.h"
#include "ai/SecretChildBehaviour.h"
#include "ai/WaitingToSewPositionBehaviour.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/CartelCasetaRotation.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "screens/CinematicsManager.h"

namespace {

void Show(const Ref<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// A missing animation or clip counts as 0 seconds, so a timer built on it still fires after its
// fixed extra delay.
float Length(Animation* anim, const std::string& clip) {
    const AnimationClip* c = anim ? anim->GetClip(clip) : nullptr;
    return c ? c->length : 0.0f;
}

}  // namespace

void BalloonBehaviour::Awake() {
    // Set before the early return, so the balloon can be found even when it has no animation.
    instance = this;
    if (!anim) return;
    anim->Play("start");
    // The clips reach these methods by name alone; renaming an event in a clip without changing
    // its string here cuts the link.
    anim->RegisterAnimationEvent(this, "ShowCredits", [this] { ShowCredits(); });
    anim->RegisterAnimationEvent(this, "NunAppearInParking", [this] { NunAppearInParking(); });
    anim->RegisterAnimationEvent(this, "NunAppearNearPinkRoom", [this] { NunAppearNearPinkRoom(); });
    anim->RegisterAnimationEvent(this, "NunAppearInPPinkRoomBed", [this] { NunAppearInPPinkRoomBed(); });
}

void BalloonBehaviour::Start() {
    Show(objetosInterior, true);
    Show(globo, false);
    Show(bombonas, false);
}

// A missing cut is skipped. Refresh follows the switch in both directions, so the navigation takes
// up the new state.
void BalloonBehaviour::Cut(NavMeshCut* cut, bool on) {
    if (!cut) return;
    cut->gameObject()->SetActive(on);
    cut->Refresh();
}

// ---- laying out and sewing ------------------------------------------------------------------------------

void BalloonBehaviour::PrepareCaseta() {
    if (cartel) {
        // The component is disabled before the rotation is cleared, so its own updates do not turn
        // the sign again.
        cartel->SetEnabled(false);
        cartel->transform().SetRotation(Quaternion::identity());
    }
    if (anim) anim->Play("prepare_1");
    Cut(ballonPreparingMeshCut.get(), true);
    if (ballonStartNavMeshCut) {
        // This cut is shrunk to an empty rectangle rather than switched off, as the preparing cut
        // takes its place.
        ballonStartNavMeshCut->SetRectangle(Vector2(0, 0));
        ballonStartNavMeshCut->Refresh();
    }
    Show(objetosInterior, false);
    Unlock({0, 1});
    Show(cuerdas, true);
}

// Indexes past the end and empty entries are skipped, so a scene with fewer spots still works.
// Spots are only ever opened here, not locked again.
void BalloonBehaviour::Unlock(std::initializer_list<size_t> spots) {
    for (size_t i : spots)
        if (i < sewPositions.size() && sewPositions[i]) sewPositions[i]->unlocked = true;
}

// Finding and claiming are one step: the spot is busy before the child sets off, so the next one
// asking cannot get the same. The first free spot in list order wins; null means none is open and
// the child has to wait.
SewPositionBehaviour* BalloonBehaviour::GetAvailablePositionToSew() {
    for (const Ref<SewPositionBehaviour>& spot : sewPositions)
        if (spot && spot->unlocked && !spot->busy) {
            spot->busy = true;
            return spot.get();
        }
    return nullptr;
}

WaitingToSewPositionBehaviour* BalloonBehaviour::GetAvailablePositionForWaitingToSew() {
    for (const Ref<WaitingToSewPositionBehaviour>& spot : waitingPositions)
        if (spot && !spot->busy) {
            spot->busy = true;
            return spot.get();
        }
    return nullptr;
}

// Counts children ready at their spots and brings out a cloth when its group is complete. The
// groups are 2, 3, 4 and 2, so the totals are 2, 5, 9 and 11. For example, the fifth child finds
// `before` at 4, which shows cloth 1 and allows sewing; the third finds 2 and only adds to the
// count.
void BalloonBehaviour::OnPreparedToSew(SewPositionBehaviour*) {
    const int before = childsSewed++;
    int cloth = -1;
    switch (before) {
        case 1: cloth = 0; break;
        case 4: cloth = 1; break;
        case 8: cloth = 2; break;
        case 10: cloth = 3; break;
        default: return;
    }
    canSew = true;
    if (static_cast<size_t>(cloth) < sewingCloths.size()) Show(sewingCloths[cloth], true);
}

void BalloonBehaviour::FinishCloth(size_t cloth) {
    canSew = false;
    if (cloth < finishedCloths.size()) Show(finishedCloths[cloth], true);
    if (cloth < sewingCloths.size()) Show(sewingCloths[cloth], false);
}

// Leaves the count alone and uses its value to tell which cloth was finished. Each stage opens
// exactly the spots the next group needs: at 2 come spots 2 to 4, making 5 in all, at 5 four more
// for 9, at 9 the last two for 11. Other totals do nothing.
void BalloonBehaviour::OnCompleteSewing(SewPositionBehaviour*) {
    switch (childsSewed) {
        case 2:
            Unlock({2, 3, 4});
            FinishCloth(0);
            break;
        case 5:
            Unlock({5, 6, 7, 8});
            FinishCloth(1);
            break;
        case 9:
            Unlock({9, 10});
            FinishCloth(2);
            break;
        case kChildrenWhoSew:
            balloonReadyToSetFire = true;
            canSew = false;
            // The last cloth has no finished piece to show: the single cloths are hidden below and
            // the whole balloon appears in their place.
            if (sewingCloths.size() > 3) Show(sewingCloths[3], false);
            Cut(balloonOnFloorNavMeshCut.get(), true);
            if (anim) anim->PlayQueued("prepare_5");
            for (const Ref<GameObject>& c : finishedCloths) Show(c, false);
            Show(globo, true);
            Show(cuerdas, false);
            Invoke("OnFinishSewingAllCloths", 0.5f, [this] { OnFinishSewingAllCloths(); });
            break;
        default: break;
    }
}

void BalloonBehaviour::OnArriveChildToSew(SewPositionBehaviour* spot) {
    if (spot) spot->SewCloth();
}

void BalloonBehaviour::OnFinishSewingAllCloths() {
    if (CrafterChildBehaviour* crafter = CrafterChildBehaviour::instance.get()) crafter->OnBalloonCompleted();
    if (anim) anim->Play("prepare_6");
    // Waits for the clip to end and half a second more before the balloon counts as inflated.
    Invoke("SetInflated", Length(anim.get(), "prepare_6") + 0.5f, [this] { SetInflated(); });
}

void BalloonBehaviour::SetInflated() { balloonInflated = true; }

// ---- bottles and burner ---------------------------------------------------------------------------------

void BalloonBehaviour::SetBombonas() {
    // The first call fits one set, later calls the second. The sound comes from the first set's
    // place in both cases, so without it there is none.
    const Ref<GameObject>& fitted = bombonasParts == 0 ? bombonas : bombonas2;
    Show(fitted, true);
    if (SoundManager* sound = SoundManager::Instance(); sound && bombonas)
        sound->PlaySound3DAtPoint("fit_fueltank", bombonas->transform().position());
    ++bombonasParts;
}

void BalloonBehaviour::SetFire() {
    if (globo && !globo->activeSelf()) globo->SetActive(true);
    fireEnabled = true;
    Show(fire, true);
    if (anim) {
        anim->Play("prepare_7");
        anim->PlayQueued("idle_fly");
    }
    // Both cuts are lifted now, ahead of boarding, which OnReadyToMount opens after
    // kBoardingDelay.
    Cut(balloonOnFloorNavMeshCut.get(), false);
    Cut(ballonPreparingMeshCut.get(), false);
    Invoke("OnReadyToMount", kBoardingDelay, [this] { OnReadyToMount(); });
}

void BalloonBehaviour::StartBurn() { Show(fireBalloon, true); }

void BalloonBehaviour::StopBurn() { Show(fireBalloon, false); }

// ---- boarding -------------------------------------------------------------------------------------------

void BalloonBehaviour::OnReadyToMount() {
    startedEnteringChilds = true;
    Show(balloonReadyToGoNavMeshCut, true);
    if (CrafterChildBehaviour* crafter = CrafterChildBehaviour::instance.get()) crafter->CallChildrenToEnterBalloon();
    if (SpecialChildBehaviour* special = SpecialChildBehaviour::instance.get()) special->EnterBalloon();
    if (BlueChildBehaviour* blue = BlueChildBehaviour::instance.get()) blue->StartEnteringChildsToBalloon();
}

// Hands out the places in list order, one per call. When they run out it returns null and the
// counter stays put.
GameObject* BalloonBehaviour::GetInsidePosition() {
    if (childsInside < 0 || static_cast<size_t>(childsInside) >= insideBalloonPositions.size()) return nullptr;
    return insideBalloonPositions[childsInside++].get();
}

// Looks for the first child of the first child and falls back one level at a time, so the result
// is never null.
Transform* BalloonBehaviour::PassengerAnchor() {
    Transform& t = transform();
    if (t.childCount() == 0) return &t;
    Transform* basket = t.GetChild(0);
    return basket->childCount() > 0 ? basket->GetChild(0) : basket;
}

// Called once for each arrival. The tests are for equality, so each stage runs at one exact count:
// one short of kSeatedBeforePlayer the crafter and the blue child report someone missing, at that
// number they take it back and the player's trigger opens, and at kAboard the cinematic starts.
void BalloonBehaviour::OnChildInside() {
    ++childInsideCount;
    CrafterChildBehaviour* crafter = CrafterChildBehaviour::instance.get();
    BlueChildBehaviour* blue = BlueChildBehaviour::instance.get();
    if (childInsideCount == kSeatedBeforePlayer) {
        Show(triggerInsideBalloon, true);
        if (blue) blue->ChildNotMissing();
        if (crafter) crafter->ChildNotMissing();
    } else if (childInsideCount == kSeatedBeforePlayer - 1) {
        if (blue) blue->ChildMissing();
        if (crafter) crafter->ChildMissing();
    } else if (childInsideCount == kAboard) {
        if (casetaDoor && casetaDoor->state != OpenCloseBehaviour::openState::CLOSED) casetaDoor->Touched(true, false, nullptr);
        if (CinematicsManager* cinematics = CinematicsManager::instance) cinematics->StartBalloonCinematic(anim.get());
    }
}

// Brings in the two children who waited for the player, then hides the trigger so it cannot be
// entered again.
void BalloonBehaviour::OnPlayerEnter() {
    playerInside = true;
    if (CrafterChildBehaviour* crafter = CrafterChildBehaviour::instance.get()) crafter->CrafterEnterBalloon();
    if (BlueChildBehaviour* blue = BlueChildBehaviour::instance.get()) blue->BlueChildEnterBalloon();
    Show(triggerInsideBalloon, false);
    if (CinematicsManager* cinematics = CinematicsManager::instance) cinematics->BlockPlayerBeforeStartBalloonCinematic();
}

// ---- the escape clip's events ---------------------------------------------------------------------------

void BalloonBehaviour::ShowCredits() {
    Show(lights, true);
    Show(creditsScrollView, true);
    if (!creditsScrollView) return;
    // Linear easing keeps the credits rolling at one speed for the whole 35 seconds.
    if (auto* rect = creditsScrollView->GetComponent<RectTransform>())
        Tweens::DOAnchorPosY(rect, 600.0f, 35.0f)->SetEase(Ease::Linear);
}

// Needs the nun and both points; if one is missing the clip simply goes on without her.
void BalloonBehaviour::NunAppearInParking() {
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!nun || !parking_startPoint || !parking_endPoint) return;
    nun->OnStartCinematic(parking_startPoint->transform(), parking_endPoint->transform());
    nun->EnableHeadLook();
}

void BalloonBehaviour::NunAppearNearPinkRoom() {
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!nun || !pinkroom_startPoint || !pinkroom_endPoint) return;
    nun->OnStartCinematic(pinkroom_startPoint->transform(), pinkroom_endPoint->transform());
    nun->DisableHeadLook();
}

void BalloonBehaviour::NunAppearInPPinkRoomBed() {
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!nun) return;
    // She is stopped and her pending timed calls are dropped before she is moved, so none of them
    // can pull her out of the pose. Without a bed point she takes the pose where she stands.
    nun->BlockNun();
    nun->CancelInvoke();
    if (pinkroom_bedPoint) {
        nun->transform().SetPosition(pinkroom_bedPoint->transform().position());
        nun->transform().SetRotation(pinkroom_bedPoint->transform().rotation());
    }
    if (nun->anim) nun->anim->Play("sit_cinematic");
}
