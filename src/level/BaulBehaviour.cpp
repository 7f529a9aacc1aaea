// The van's trunk: the lid, the clothes dirtied with the dirty item, hiding in the empty trunk and the
// escape that starts when the driver nun shuts the back doors on it.
#include "level/BaulBehaviour.h"

#include "ai/NunDriverController.h"
#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "foundation/ProgressManager.h"
#include "level/GarageElevatorAlarmBehaviour.h"
#include "meta/AchievementType.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "player/CameraMoveAnimation.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableObject.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "services/AnalyticsController.h"

namespace {

constexpr float kLidSeconds = 0.5f;

void Show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

// A sleeping nun still counts as long as the alarm is not broken, or when the level has no alarm
// at all; only sleep combined with a broken alarm rules her out. A missing or dead driver gives
// false straight away.
bool BaulBehaviour::SomebodyCanCloseTheDoors() const {
    const NunDriverController* nun = driver ? driver.get() : NunDriverController::instance.get();
    if (!nun || nun->state == NunDriverController::NunDriverState::DEAD) return false;
    const GarageElevatorAlarmBehaviour* alarm = GarageElevatorAlarmBehaviour::instance.get();
    return !(nun->sleeping && alarm && alarm->broken);
}

// The driver's own flag is enough, but the main nun must both have the player in sight and have
// him in her field of view.
bool BaulBehaviour::PlayerSeen() const {
    if (driver && driver->seePlayer) return true;
    ZombieBehaviour* nun = NunsManager::MainNun();
    return nun && nun->canSeePlayer && nun->IsInFOV();
}

// The first touch only raises the lid, whatever the trunk holds. Every later touch finds
// tapaAbierta set and goes on to the contents: an empty trunk tries to hide the player, a full one
// answers about the clothes.
void BaulBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    SoundManager* sound = SoundManager::Instance();
    if (!tapaAbierta) {
        if (sound) sound->PlaySound3DAtPoint("openstrongbox", transform().position());
        if (tapa) Tweens::DOLocalRotate(&tapa->transform(), Vector3(-65, 0, 0), kLidSeconds);
        tapaAbierta = true;
        return;
    }
    const bool seen = PlayerSeen();
    if (!clothInside) {
        // The empty trunk hides the player only while he is unseen and somebody will drive him out.
        if (seen || !SomebodyCanCloseTheDoors()) MessagesManager::ShowMessage("canthide_message");
        else Hide();
        return;
    }
    Answer(seen);
}

// The answers of the open trunk with the clothes in it.
void BaulBehaviour::Answer(bool report) {
    // Tested before the hand is looked at, so a second dirty item is not used up on clothes that
    // are already dirty.
    if (clothDirty) {
        MessagesManager::ShowMessage("clothes_aredirty_message");
        return;
    }
    MyController* body = PlayersManager::Current();
    // Holds() comes before the id test because objectOnHand is dereferenced there.
    if (body && body->Holds() && body->objectOnHand->id == kDirtyItem) {
        DirtyClothes(report);
        return;
    }
    MessagesManager::ShowMessage("clothes_trunk_try_message");
}

void BaulBehaviour::DirtyClothes(bool report) {
    MessagesManager::ShowMessage("clothes_dirt_message");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("dirt_cloth", transform().position());
    if (MyController* body = PlayersManager::Current(); body && body->Holds()) body->objectOnHand->OnDestroyItem();
    // From here on Answer stops at its first test, so the clothes are dirtied once.
    clothDirty = true;
    Show(nunCleanClothes, false);
    Show(nunDirtyClothes, true);
    // The dirty looks' colours go onto the trunk and its lid.
    const auto dirty = [](const Ref<GameObject>& holder, const Ref<GameObject>& look) {
        auto* to = holder ? holder->GetComponent<MeshRenderer>() : nullptr;
        auto* from = look ? look->GetComponent<MeshRenderer>() : nullptr;
        if (to && from) to->SetMaterial(from->material());
    };
    dirty(rendererTapaBaul, baul_tapa_sucio);
    dirty(rendererBaul, baul_sucio);
    if (report)
        if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnSolvePuzzle("Clothes_Dirty", 0);
}

// Moves the player into the trunk and freezes the scene around him. Without a child controller it
// returns before anything has changed. The view stays locked until OnCloseBackDoors releases it.
void BaulBehaviour::Hide() {
    PlayersManager* players = PlayersManager::instance;
    PlayerController* child = players ? players->GetChild() : nullptr;
    if (!child) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("openstrongbox", transform().position());
    if (tapa) Tweens::DOLocalRotate(&tapa->transform(), Vector3(-5, 0, 0), kLidSeconds);
    interactuable = false;
    // OnCloseBackDoors starts the escape only when this is set.
    hidden = true;
    if (GameUIController* ui = GameUIController::instance) {
        GameUIController::SetShown(ui->boots_countdown, false);
        GameUIController::SetShown(ui->centerPoint, false);
    }
    MyController* body = PlayersManager::Current();
    if (body) body->BlockPlayer();
    if (body && body->Holds()) {
        TakeableObject* item = body->objectOnHand.get();
        // The held item is detached and switched off before the body is parented to the trunk, so
        // it does not travel in with the player.
        item->transform().SetParent(nullptr, true);
        item->gameObject()->SetActive(false);
        body->hasObjectOnHand = false;
    }
    if (ZombieBehaviour* nun = NunsManager::MainNun()) nun->BlockNun();
    // Movement and the controller are off before the body is placed by hand further down, so
    // neither works against the new position.
    if (child->movement) child->movement->SetEnabled(false);
    if (child->controller) child->controller->SetEnabled(false);
    if (CameraMoveAnimation* bob = CameraMoveAnimation::instance) bob->ResetAnimation();
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    if (look) look->canLook = false;
    if (body) {
        body->transform().SetParent(&transform(), false);
        body->transform().localPosition = Vector3::zero();
    }
    if (look && camPosition) {
        Transform& cam = look->transform();
        cam.SetParent(&transform(), true);
        // The local position is copied as it stands, which matches the marker only if camPosition
        // is a direct child of this trunk. The rotation is rebuilt from the marker's world forward
        // direction, so any roll it has is dropped.
        cam.localPosition = camPosition->transform().localPosition;
        cam.SetRotation(Quaternion::LookRotation(camPosition->transform().forward()));
        // The look script's targets are brought into line with the new view, yaw from y and pitch
        // from x. Euler angles come back as 0 to 360, so a pitch of 350 is stored as -10, while 20
        // stays 20.
        const Vector3 e = cam.eulerAngles();
        look->desiredX = e.y;
        look->desiredY = e.x > 180 ? e.x - 360 : e.x;
    }
}

// The escape begins here, and only for a hidden player; for an empty trunk the shut doors mean
// nothing.
void BaulBehaviour::OnCloseBackDoors() {
    if (!hidden) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("openstrongbox", transform().position());
    if (tapa) Tweens::DOLocalRotate(&tapa->transform(), Vector3(-80, 0, 0), kLidSeconds);
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    // The camera waits out the 0.5 s the lid takes to swing, then glides for another 0.5 s, so it
    // arrives 1 s after the doors shut.
    if (look && positionToLookInEscape)
        Tweens::DOLocalMove(&look->transform(), positionToLookInEscape->transform().localPosition, 0.5f)->SetDelay(0.5f);
    if (look) look->canLook = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("02 Introspective Theme Short", 0.7f);
    // Without a ProgressManager the run is reported as day 1.
    const int day = ProgressManager::instance ? ProgressManager::instance->day : 1;
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnCompleteGame(day, AchievementType::ESCAPE_PARKING);
}
