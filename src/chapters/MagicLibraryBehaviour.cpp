/*
 * Takes the book from the player's hand, raises the pedestal and clears the crawl entrance.
 * Touched lays the book down and starts two things side by side: the light effect, and a delayed
 * StartPedestal. The end of the rise calls DiscoverEntrance, which throws the blocker aside and
 * switches the entrance on.
 */
#include "chapters/MagicLibraryBehaviour.h"

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/VolumetricLightBeam.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"

namespace {
constexpr float kTorque = 15.0f, kPush = -10.0f;  // impulses on the blocker
}  // namespace

void MagicLibraryBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    PlayersManager* players = PlayersManager::instance;
    MyController* body = PlayersManager::Current();
    // The hand must hold something as well, since the object in it is what gets laid down below.
    if (!players || !players->HasObject(kBookID) || !body || !body->objectOnHand) {
        MessagesManager::ShowMessage("need_fit_space");
        return;
    }
    TakeableObject* book = body->objectOnHand.get();
    book->interactuable = false;
    book->ResetScale();
    // Local position and rotation are zeroed so that the book sits exactly on its holder, whatever
    // its pose in the hand was.
    if (bookParent) {
        book->transform().SetParent(&bookParent->transform(), false);
        book->transform().localPosition = Vector3::zero();
        book->transform().localRotation = Quaternion::identity();
    }
    // Both hand fields are cleared together; otherwise the player would still count as holding the
    // book now on the pedestal.
    body->objectOnHand = nullptr;
    body->hasObjectOnHand = false;
    interactuable = false;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound("grab");
    StartCoroutine("DoEffect", DoEffect());
    // The timer holds a Ref instead of a bare pointer, so it can check that the pedestal still
    // exists when it fires.
    Ref<MagicLibraryBehaviour> self = this;
    Invoke("StartPedestal", kStartDelay, [self] {
        if (self) self->StartPedestal();
    });
}

// With a beam this lasts about 5 s: 1 s in, 3 s held, 1 s out. The pedestal starts 0.3 s later and
// rises for 5 s, so the light goes out just before the entrance opens.
Routine MagicLibraryBehaviour::DoEffect() {
    if (effect) effect->SetActive(true);
    if (vlb) {
        vlb->color = start;
        if (TweenPtr t = Tweens::DOColor(vlb.get(), end, 1.0f)) co_await t;
    }
    co_await WaitForSeconds(3.0f);
    if (vlb)
        if (TweenPtr t = Tweens::DOColor(vlb.get(), start, 1.0f)) co_await t;
    if (effect) effect->SetActive(false);
}

void MagicLibraryBehaviour::StartPedestal() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint("pedestal", transform().position());
    Ref<MagicLibraryBehaviour> self = this;
    Tweens::DOLocalMoveY(&transform(), usedPositionY, kRiseTime)->OnComplete([self] {
        if (self) self->DiscoverEntrance();
    });
}

void MagicLibraryBehaviour::DiscoverEntrance() {
    if (blocker) {
        if (auto* rb = blocker->GetComponent<Rigidbody>()) {
            // Must come before the impulses, as a kinematic body ignores forces.
            rb->isKinematic = false;
            rb->AddTorque(transform().forward() * kTorque, ForceMode::Impulse);
            rb->AddForce(transform().right() * kPush, ForceMode::Impulse);
        }
        ZombieBehaviour* nun = NunsManager::MainNun();
        // An empty rectangle stops the cut from blocking the way. It is left in place only for a
        // main nun marked NO_CRAWL; with no main nun it is emptied too.
        if (!(nun && nun->specialBehaviour == SpecialBehaviour::NO_CRAWL))
            if (auto* cut = blocker->GetComponent<NavMeshCut>()) cut->SetRectangle({0, 0});
    }
    if (crawlEntranceBiblio) crawlEntranceBiblio->SetActive(true);
}
