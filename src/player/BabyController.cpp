/*
 * Runs one drive of the doll, from StartControlling to an ending in Explode or OnFallDoll. The
 * start places and aims the body, restores its speed and launches the interface's countdown;
 * Update then moves it, and the controller's contacts feed the fall test. Both endings check that
 * the body is active and then call StopControlling, which deactivates it, so a second ending in
 * the same drive returns at once. After that the carried item is laid down, the return to the
 * child is requested and the item is emptied.
 */
#include "player/BabyController.h"

#include <cmath>

#include "level/DynamiteBoxBehaviour.h"
#include "level/DynamiteTakeable.h"
#include "level/EffectReferences.h"
#include "level/ExplosiveDollTakeable.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/level/LevelRoot.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "progress/ShopManager.h"
#include "player/CameraMoveAnimation.h"
#include "player/FastHide.h"
#include "player/HiddenElement.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableObject.h"
#include "screens/GameUIController.h"
#include "screens/Joystick.h"
#include "screens/MessagesManager.h"

namespace {
using UI = GameUIController;
constexpr const char* kMusic = "doll_music_countdown";
constexpr float kBrokenMessage = 5.0f;  // s
// The push the doll item gets when it is thrown out of the explosion, and the tied stick's at a fall.
constexpr float kBlastPush = 20.0f, kFallPush = 3.0f, kPushRadius = 5.0f, kPushUp = 3.0f, kPushAbove = 0.3f;

void Show(Ref<GameObject> UI::*widget, bool shown) {
    if (UI* ui = UI::instance) UI::SetShown(ui->*widget, shown);
}
void Shown(const Ref<GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}
void MakeDynamic(GameObject& g) {
    if (auto* rb = g.GetComponent<Rigidbody>()) rb->isKinematic = false;
}
// MakeDynamic has to come first, because a kinematic body does not react to forces. An object
// without a Rigidbody is left alone.
void Push(GameObject& g, float force, const Vector3& from) {
    if (auto* rb = g.GetComponent<Rigidbody>()) rb->AddExplosionForce(force, from, kPushRadius, kPushUp, ForceMode::Impulse);
}
// An assigned `col` wins over a search of the item's object. The result can be null, and the
// callers test it.
Collider* ColliderOf(TakeableObject* item) {
    if (!item) return nullptr;
    return item->col ? item->col.get() : item->gameObject()->GetComponent<Collider>();
}
}  // namespace

// ---- taking and giving up control -----------------------------------------------------------------------

void BabyController::StartControlling() {
    if (!movement) movement = gameObject()->GetComponent<PlayerMovement>();
    if (ShopManager::IsItemBought(kUpgradeItem)) {
        Shown(doll_normal, false);
        Shown(doll_pro, true);
        StartCoroutine("PutDynamites", PutDynamites());
    }
    if (UI* ui = UI::instance) ui->SetBloodInCamera(false);
    if (CameraMoveAnimation* bob = CameraMoveAnimation::instance) bob->StopAllAnimations();
    Show(&UI::pauseButton, true);
    Show(&UI::shopButton, true);
    Show(&UI::standupButton, false);
    Show(&UI::fastHiddingUI, false);
    Show(&UI::hintsButtonParent, false);
    if (UI* ui = UI::instance; ui && ui->useJoystick) UI::SetShown(ui->joystickUI, false);
    UpdateStandUp(true);

    if (playerStartPosition) {
        const Vector3 at = playerStartPosition->transform().position();
        if (controller) controller->Teleport(at);
        else transform().SetPosition(at);
    }
    // Read after the move to the start point. With a height from the last drive left here, the
    // first grounded contact would see a false change, and one above 2 m would end the drive at
    // once.
    lastHeight = transform().position().y;

    // It sets off along the quick spot's view, or away from the hiding door's nun point.
    PlayersManager* players = PlayersManager::instance;
    // The direction comes from the child's currentHide, which is separate from this body's own
    // currentHide, cleared further down.
    PlayerController* child = players ? players->GetChild() : nullptr;
    HiddenElement* hide = child ? child->currentHide.get() : nullptr;
    if (auto* spot = dynamic_cast<FastHide*>(hide)) {
        if (spot->camPosition) {
            Vector3 f = spot->camPosition->transform().forward();
            // A zero vector gives no direction to look along, so the body then keeps its present
            // heading.
            if (f.sqrMagnitude() > 0) transform().SetRotation(Quaternion::LookRotation(f));
        }
        Vector3 e = transform().eulerAngles();
        transform().SetEulerAngles(Vector3(kStartPitch, e.y, e.z));
    } else if (hide && hide->door && !hide->door->openPositionForEnemie.empty() && hide->door->openPositionForEnemie.front()) {
        Vector3 f = hide->door->openPositionForEnemie.front()->transform().forward() * -1.0f;
        if (f.sqrMagnitude() > 0) transform().SetRotation(Quaternion::LookRotation(f));
    }
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    if (look) {
        // The look gets the yaw after the turns above, so it starts on the same heading as the
        // body.
        look->desiredX = transform().eulerAngles().y;
        look->desiredY = kStartPitch;
    }

    if (controller) controller->SetEnabled(true);
    if (movement) movement->SetEnabled(true);
    // The countdown changes dollSpeed during a drive, so the value left by the last one is
    // replaced.
    dollSpeed = maxDollSpeed;
    currentHide = nullptr;
    isHidden = false;
    if (look) look->StartCamera();
    blocked = false;

    // The countdown is a coroutine of the interface, not of this body. Deactivating the body
    // therefore does not end it, and OnFallDoll stops it by a call of its own.
    if (UI* ui = UI::instance) ui->StartCoroutine("DollCountDown", ui->DollCountDown());
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(kMusic, 1.0f);
}

// Stops the stick coroutine first, so none is dropped while the drive is being closed. The body
// goes inactive here, but its transform can still be read, which DismountDoll relies on to place
// the item.
void BabyController::StopControlling() {
    StopCoroutine("PutDynamites");
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->canLook = false;
    if (SoundManager* s = SoundManager::Instance()) s->StopAllOfSound(kMusic);
    if (movement) movement->SetEnabled(false);
    BlockPlayer();
    gameObject()->SetActive(false);
    MyController::StopControlling();
}

void BabyController::BlockPlayer() {
    if (movement) movement->SetEnabled(false);
    hasTouchableInFront = false;
    // Update and the contact handler both return while this is set; StartControlling clears it.
    blocked = true;
    Show(&UI::interactionEnabledSprite, false);
    for (auto w : {&UI::releaseButton, &UI::leaveLookingHoleButton, &UI::standupButton, &UI::actionButton,
                   &UI::fastHiddingUI, &UI::hintsButtonParent})
        Show(w, false);
    if (UI* ui = UI::instance) {
        if (ui->j) ui->j->Reset();
        if (ui->useJoystick) UI::SetShown(ui->joystickUI, false);
    }
    MyController::BlockPlayer();
}

// ---- the drive ----------------------------------------------------------------------------------------

void BabyController::Update() {
    if (blocked || !controller || !controller->isActiveAndEnabled()) return;
    // Once the countdown has run out the doll stands: its mover is off.
    if (movement && !movement->enabled()) return;
    const float dt = Time::deltaTime();
    controller->Move(transform().forward() * dt * dollSpeed);
    // The fall does not gather speed: at a dt of 0.02 s the body is moved 0.16 m down. On level
    // ground this steady push keeps it pressed to the floor, which brings the contacts the fall
    // test needs.
    controller->Move(Vector3::down() * dt * kFallSpeed);
    lastVelocity = CapsuleSpeed();
}

// Compares the heights of two successive grounded contacts. Contacts in the air leave lastHeight
// alone, so a fall is measured from the last ground touched to the landing: from 3.5 to 1.2 the
// change is 2.3 and the doll breaks, while exactly 2.0 does not break it. A long slope does not
// add up, since lastHeight follows it down. The absolute value makes a sudden rise count as well.
void BabyController::OnControllerColliderHit(const ControllerColliderHit&) {
    if (blocked || !controller || !controller->isGrounded()) return;
    const float height = transform().position().y;
    const float change = std::fabs(lastHeight - height);
    lastHeight = height;
    if (BreaksAt(change)) OnFallDoll();
}

void BabyController::OnCountDownFinished() {
    if (SoundManager* s = SoundManager::Instance()) s->StopAllOfSound(kMusic);
    // Update reads this flag and stands still. `blocked` stays false and the body stays active, so
    // Explode still works.
    if (movement) movement->SetEnabled(false);
}

// Loops until StopControlling stops it by the same name. The wait comes before the drop, so a
// drive of 12 s leaves two sticks, at 5 s and 10 s. Clearing the list forgets the sticks of an
// earlier drive.
Routine BabyController::PutDynamites() {
    dynamites.clear();
    for (;;) {
        co_await WaitForSeconds(kStickEvery);
        DropStick();
    }
}

void BabyController::DropStick() {
    DynamiteBoxBehaviour* box = DynamiteBoxBehaviour::instance;
    LevelRoot* level = GameObject::FindObjectOfType<LevelRoot>();
    if (!box || !level || box->dynamite_template.empty()) return;
    GameObject* stick = level->Instantiate(box->dynamite_template, transform().position() + Vector3::up() * kStickAbove);
    if (!stick) return;  // logged by the level
    MakeDynamic(*stick);
    // Kept so that Explode can set it off. OnFallDoll does not touch the list, so a fall does not
    // trigger these sticks from here.
    dynamites.push_back(stick);
}

// ---- the end of a drive -------------------------------------------------------------------------------

void BabyController::OnTouchFire() {
    if (UI* ui = UI::instance) ui->OnClickExplodeButton();
    else Explode();
}

void BabyController::Explode() {
    // Once per drive: the body is put away when its drive ends.
    if (!gameObject()->activeInHierarchy()) return;
    if (EffectReferences* effects = EffectReferences::instance)
        effects->CreateExplosion(transform().position() + Vector3::up() * ExplosiveDollTakeable::kDollBlastRaise);
    for (const Ref<GameObject>& stick : dynamites)
        if (stick)
            if (auto* d = stick->GetComponent<DynamiteTakeable>()) d->Explode();
    StopControlling();
    DismountDoll(true);
    if (PlayersManager* players = PlayersManager::instance) players->WaitAndBackToChild();
    EmptyDollItem();
}

void BabyController::OnFallDoll() {
    if (!gameObject()->activeInHierarchy()) return;
    if (UI* ui = UI::instance) ui->StopCountDown();
    StopControlling();
    DismountDoll(false);
    if (PlayersManager* players = PlayersManager::instance) players->WaitAndBackToChild();
    EmptyDollItem();
}

void BabyController::EmptyDollItem() {
    if (doll) doll->WastedAmmunition();
}

void BabyController::DismountDoll(bool exploded) {
    const Vector3 at = transform().position();
    // The doll item may be gone by now (burnt, or blown up): then there is nothing to lay down, and the
    // tied stick is pushed from where the doll was.
    ExplosiveDollTakeable* item = doll.get();
    // Must come before the item is made active, or it could strike the table as it appears.
    DisableCollisionWithTable();
    if (item) {
        item->ResetScale();
        item->transform().SetPosition(at);
        item->gameObject()->SetActive(true);
        MakeDynamic(*item->gameObject());
        if (exploded) {
            Push(*item->gameObject(), kBlastPush, item->transform().position() + Vector3::up() * kPushAbove);
            ArmTableCollision();
            return;
        }
    } else if (exploded) {
        ArmTableCollision();
        return;
    }
    MessagesManager::ShowMessage("muneca_explosiva_broken", kBrokenMessage);
    if (GameObject* stick = dynamite.get()) {
        // Detached first, keeping its world pose: under an inactive parent, SetActive(true) would
        // not make it appear.
        stick->transform().SetParent(nullptr, true);
        stick->transform().SetPosition(at);
        stick->SetActive(true);
        MakeDynamic(*stick);
        const Vector3 from = item ? item->transform().position() : at;
        Push(*stick, kFallPush, from + Vector3::up() * kPushAbove);
    }
    ArmTableCollision();
}

void BabyController::ArmTableCollision() {
    // The call fires 2 s later, and the captured reference is tested then in case this body has
    // been destroyed meanwhile.
    Ref<BabyController> self = this;
    Invoke("EnableCollisionWithTable", kTableGrace, [self] {
        if (self) self->EnableCollisionWithTable();
    });
}

void BabyController::DisableCollisionWithTable() {
    Collider* c = ColliderOf(doll.get());
    if (c && tablePinatas) Physics::IgnoreCollision(c, tablePinatas.get(), true);
}

void BabyController::EnableCollisionWithTable() {
    if (!tablePinatas) return;
    // The item and the rope are handled separately, so a missing item does not keep the rope from
    // colliding with the table again.
    if (Collider* c = ColliderOf(doll.get())) Physics::IgnoreCollision(c, tablePinatas.get(), false);
    if (rope)
        if (auto* c = rope->GetComponent<Collider>()) Physics::IgnoreCollision(c, tablePinatas.get(), false);
}
