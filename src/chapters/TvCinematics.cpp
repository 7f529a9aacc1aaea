// The television hub's cut-scenes: the start of a chapter (the cup put in, the slot's picture, the table's
// spin, the drawer and the title card), the final mask, and a chapter's completion at the pedestal or
// bought in the shop. Each holds the player still and hands control back where the camera ends.
#include <algorithm>
#include <cmath>

#include "chapters/TakeableMask.h"
#include "chapters/TvBehaviour.h"
#include "level/ItemsManager.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/VolumetricLightBeam.h"
#include "platform/tween/Tweens.h"
#include "player/GrialBehaviour.h"
#include "player/MyController.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TouchableMessage.h"
#include "progress/ShopManager.h"
#include "screens/CinematicsManager.h"
#include "screens/GameUIController.h"
#include "screens/Joystick.h"
#include "screens/MessagesManager.h"
#include "services/AnalyticsController.h"

namespace {
constexpr const char* kLog = "TvBehaviour";
constexpr float kSpinTurns = 1080.0f;      // degrees added to the chosen angle: three whole turns
constexpr float kSpinTime = 5.0f;          // s
constexpr float kScreenDrop = 0.3f;        // m below the television, where the start cut-scenes look
constexpr float kBeamRestAngle = 20.0f;    // degrees
constexpr float kBeamOpenAngle = 120.0f;   // degrees
constexpr float kShortMessage = 5.0f, kTipMessage = 10.0f, kLongMessage = 15.0f;  // s
constexpr int kFirstPiece = 101, kLastPiece = 106;

using UI = GameUIController;

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

SoundManager* Sound() { return SoundManager::Instance(); }

void Play2D(const char* group) {
    if (SoundManager* s = Sound()) s->PlaySound(group);
}

void StopAll(const char* group) {
    if (SoundManager* s = Sound()) s->StopAllOfSound(group);
}

Transform* LookTransform() { return SimpleSmoothMouseLook::instance ? &SimpleSmoothMouseLook::instance->transform() : nullptr; }

// An angle as the look component keeps it: -180 to 180 degrees.
float Signed(float degrees) {
    // fmod keeps the sign of its dividend, so a negative remainder is lifted by a full turn before
    // the shift back. 350 gives 530, then 170, then -10; -200 gives -20, then 340, then 160. An
    // input of exactly 180 comes out as -180.
    float a = std::fmod(degrees + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

// The look component takes its target angles from the camera as it stands, so control resumes without a jump.
void KeepCameraAngles() {
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    if (!look) return;
    const Vector3 e = look->transform().eulerAngles();
    // The pitch is wrapped because Euler angles may come back as 350 for a view tilted by -10,
    // which as a target would lie almost a full turn away. The yaw is stored as it is read.
    look->desiredY = Signed(e.x);
    look->desiredX = e.y;
}

// The player held still while a cut-scene plays, and handed back afterwards.
void LockPlayer(bool locked) {
    // On release the angles are copied first, while the look component is still off; it is
    // switched on in the last line and then starts from the view the cut-scene ended on.
    if (!locked) KeepCameraAngles();
    if (CinematicsManager* c = CinematicsManager::instance) c->isShowingCinematic = locked;
    if (MyController* body = PlayersManager::Current()) {
        body->blocked = locked;
        body->canCheckAction = !locked;
        if (body->movement) body->movement->SetEnabled(!locked);
    }
    if (UI* ui = UI::instance)
        for (const Ref<GameObject>* w : {&ui->standupButton, &ui->joystickUI, &ui->centerPoint, &ui->hintsButtonParent})
            UI::SetShown(*w, !locked);
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->canLook = !locked;
}

// The camera turns to face `point` in `seconds`, eased by `ease` (none: the tween's own ease).
TweenPtr LookAt(const Vector3& point, float seconds, const AnimationCurve* ease = nullptr) {
    Transform* camera = LookTransform();
    if (!camera) return nullptr;
    TweenPtr turn = Tweens::DOLookAt(camera, point, seconds);
    if (ease && turn) turn->SetEase(*ease);
    return turn;
}

MeshRenderer* RendererOf(const Ref<GameObject>& object) { return object ? object->GetComponent<MeshRenderer>() : nullptr; }

void SetMaterial(MeshRenderer* r, const std::shared_ptr<Material>& m) {
    if (!r || !m) return;
    // Only the first material slot is replaced; further slots of the renderer keep theirs.
    if (r->materials.empty()) r->materials.push_back(m);
    else r->materials[0] = m;
}
}  // namespace

Vector3 TvBehaviour::ScreenPoint() const { return transform().position() - Vector3::up() * kScreenDrop; }

// ---------------------------------------------------------------------------------------------------------
// Starting a chapter
// ---------------------------------------------------------------------------------------------------------

Routine TvBehaviour::StartRandomChapter() {
    LockPlayer(true);
    LookAt(ScreenPoint(), 2.0f, &lookTv);
    SetShown(machine_cup, true);
    // The candidates point into `chapters`, and the chosen one later becomes currentChapter, so
    // the vector must not be resized while a chapter is held. Records without a mask are left out
    // as well as completed ones.
    std::vector<ChapterData*> candidates;
    for (ChapterData& c : chapters)
        if (!c.completed && c.mask) candidates.push_back(&c);
    ChapterData* chosen = ChooseChapter(candidates);
    // The player is already locked here, so this early exit has to release him itself.
    if (!chosen) {
        Log::Debug(kLog, "no chapter left to choose");
        LockPlayer(false);
        co_return;
    }
    // The slot follows the number of completed chapters, not the chosen one: with two completed,
    // slot 2 is presented whichever chapter was drawn. It is taken before the waits, so the whole
    // start works with one value.
    const int slot = CompletedChapters();
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnStartChapter(chosen->chapterID);
    if (SoundManager* s = Sound()) s->PlaySound3DAtPoint("place_challace", transform().position());
    if (tv) tv->Play("put_cup");
    co_await WaitForSeconds(2.0f);

    co_await PresentSlot(slot);
    LookAt(ScreenPoint(), 2.0f, &lookTv);
    co_await WaitForSeconds(0.7f);

    // The spin: three whole turns and on to the chosen drawer, the long way round.
    if (tv) tv->Play("spin");
    if (SoundManager* s = Sound()) {
        s->PlaySound3DAtPoint("tv_static", transform().position());
        s->PlaySound3DFollowTransform("spin_device_loop", transform());
    }
    if (table) {
        // Only Y changes; X and Z keep their present values. An angle of 60 gives a target of
        // 1140, and the FastBeyond360 mode lets the tween run through the full turns instead of
        // reducing the target to 60.
        const Vector3 e = table->transform().localEulerAngles();
        TweenPtr spin = Tweens::DOLocalRotate(&table->transform(), {e.x, chosen->angle + kSpinTurns, e.z}, kSpinTime,
                                              RotateMode::FastBeyond360);
        if (spin) spin->SetEase(finishCurve);
    }
    // This wait and the one-second wait below add up to kSpinTime. The loop gives way to the
    // stopping sound for the last second, and the chapter's own animation starts as the table
    // comes to rest.
    co_await WaitForSeconds(4.0f);
    if (SoundManager* s = Sound()) {
        s->StopSoundsOfTransform(transform(), "spin_device_loop");
        s->PlaySound3DAtPoint("spin_device_stop", transform().position());
    }
    co_await WaitForSeconds(1.0f);
    for (const Ref<GameObject>& n : noisePicture) SetShown(n, false);
    if (tv && !chosen->animName.empty()) tv->Play(chosen->animName);
    co_await WaitForSeconds(1.0f);
    OpenDrawer(*chosen);
    // Set only once the drawer opens; until then currentChapter still holds the previous chapter
    // or null. The calls below read it, so it has to be in place before the title card.
    currentChapter = chosen;
    co_await WaitForSeconds(1.0f);

    // The title card, with the ambience faded out around it.
    KeepCameraAngles();
    // The fade runs alongside the title card, while the card itself is awaited, so the ambience
    // comes back only after the card has finished.
    if (SoundManager* s = Sound()) s->FadeBusToVolume("AMBIENT", 0.0f, 0.5f);
    if (UI* ui = UI::instance) co_await ui->NewChapterRoutine();
    if (SoundManager* s = Sound()) s->FadeBusToVolume("AMBIENT", 1.0f, 0.5f);
    MessagesManager::ShowMessage("new_chapter_tip_message", kTipMessage);
    currentChapter->EnableChapter();
    LockPlayer(false);
    UnLockOnStartChapter();
    // While this chapter runs, the shop is narrowed to its piece; MaskCompletedRoutine lifts the
    // restriction at the end.
    if (ShopManager* shop = ShopManager::instance) shop->DisableAllMaskPiecesExcept(currentChapter->shopID);
}

Routine TvBehaviour::StartLastChapter() {
    LockPlayer(true);
    LookAt(ScreenPoint(), 2.0f, &lookTv);
    // Both the renderer and the object are switched on, since either one being off would keep the
    // mask from being drawn. The separate pieces are hidden so that they do not overlap it.
    if (MeshRenderer* r = RendererOf(entireMask)) r->SetEnabled(true);
    SetShown(entireMask, true);
    SetShown(maskPiecesParent, false);
    SetShown(machine_cup, true);
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnStartChapter(lastChapter.chapterID);
    if (SoundManager* s = Sound()) s->PlaySound3DAtPoint("place_challace", transform().position());
    // Stays 0 when there is no television or no such clip; the wait below then shrinks to half a
    // second instead of failing.
    float clip = 0;
    if (tv) {
        tv->Play("put_cup_final");
        if (AnimationState* s = tv->GetState("put_cup_final")) clip = s->length();
    }
    co_await WaitForSeconds(clip + 0.5f);
    // The last chapter has a fixed slot, 7 - 1 = 6, where the other chapters count theirs.
    co_await PresentSlot(kSlots - 1);
    currentChapter = &lastChapter;
    lastChapter.EnableChapter();
    LockPlayer(false);
    UnLockOnStartChapter();
    co_await NextFrame();
}

Routine TvBehaviour::PresentSlot(int slot) {
    // A slot past the end of the list or with an empty reference has no board. Its steps are
    // skipped, but the picture is still presented.
    const bool hasBoard = slot < static_cast<int>(riverObjects.size()) && riverObjects[slot];
    if (hasBoard) {
        // Tilted before it is activated, so the board is not seen in another pose first.
        TiltSlot(slot, false);
        riverObjects[slot]->SetActive(true);
    }
    co_await WaitForSeconds(0.5f);
    if (hasBoard && riverObjects[slot]->transform().childCount() > 0)
        if (TweenPtr turn = LookAt(riverObjects[slot]->transform().GetChild(0)->position(), 1.5f, &lookPicture1))
            co_await turn;

    const Ref<GameObject> picture = slot < static_cast<int>(pictures.size()) ? pictures[slot] : Ref<GameObject>();
    MeshRenderer* r = RendererOf(picture);
    // The picture's own material, and a copy of it that fades in.
    std::shared_ptr<Material> diff = picturesDiff ? picturesDiff : (r ? r->material() : nullptr);
    // Without a scene-given transparent material a copy is made, so that the alpha changes below
    // do not touch the picture's own material.
    std::shared_ptr<Material> trans = picturesTrans ? picturesTrans : (diff ? std::make_shared<Material>(*diff) : nullptr);
    // Alpha goes to 0 before the material is assigned and before ShowSlot reveals the picture;
    // otherwise it would appear opaque and then start to fade in.
    if (trans) {
        Color c = trans->GetColor("_Color");
        c.a = 0;
        trans->SetColor("_Color", c);
        SetMaterial(r, trans);
    }
    // The turn is awaited so that the picture is revealed only once the camera faces it.
    if (picture)
        if (TweenPtr turn = LookAt(picture->transform().position(), 1.5f, &lookPicture2)) co_await turn;
    ShowSlot(slot, false);
    Play2D("puzle_complete");
    if (trans) {
        Color opaque = trans->GetColor("_Color");
        opaque.a = 1;
        Tweens::DOColor(trans, opaque, 1.5f);
    }
    // Outlasts the 1.5 s fade by half a second. The picture's own material goes back on only then,
    // when the swap no longer cuts the fade short.
    co_await WaitForSeconds(2.0f);
    SetMaterial(RendererOf(picture), diff);
}

// ---------------------------------------------------------------------------------------------------------
// The final mask
// ---------------------------------------------------------------------------------------------------------

Routine TvBehaviour::FinalMaskCinematic() {
    LockPlayer(true);
    if (entireMask) LookAt(entireMask->transform().position(), 2.0f);
    // Matches the two-second turn, so the stand is enabled once the camera faces the mask; the
    // player then stays locked for seven more seconds.
    co_await WaitForSeconds(2.0f);
    if (UI* ui = UI::instance)
        if (ui->j) ui->j->Reset();
    if (takeableMask) takeableMask->OnEnableTakeable(true);
    co_await WaitForSeconds(7.0f);
    LockPlayer(false);
}

// ---------------------------------------------------------------------------------------------------------
// Completion
// ---------------------------------------------------------------------------------------------------------

void TvBehaviour::EndCurrentChapter() {
    // Needs a current chapter: both callers make sure of one. It runs before the cut-scene, so the
    // completion is stored before the animation begins and the counts taken there can include it.
    SetShown(machine_cup, false);
    StopAll("tv_static");
    playingChapter = false;
    currentChapter->SaveChapter();
    if (AnalyticsController* analytics = AnalyticsController::instance)
        analytics->OnCompleteChapter(currentChapter->chapterID);
}

void TvBehaviour::ChapterCompleted() {
    if (!currentChapter) {
        Log::Debug(kLog, "a piece placed with no chapter chosen");
        return;
    }
    EndCurrentChapter();
    StartCoroutine("MaskCompletedRoutine", MaskCompletedRoutine());
}

Routine TvBehaviour::MaskCompletedRoutine() {
    LockPlayer(true);
    co_await WaitForSeconds(1.0f);
    // Calls the handler for stepping off the platform directly, whether or not the player has
    // moved.
    OnExitPlatform();
    for (const Ref<GameObject>& n : noisePicture) SetShown(n, true);
    SetShown(flare, true);
    if (vlb) {
        // The beam is put back to its resting colour and angle first, so the effect starts the
        // same way whatever state it was left in.
        vlb->color = start;
        vlb->spotAngle = kBeamRestAngle;
        Tweens::DOColor(vlb.get(), end, 4.0f);
    }
    Transform* camera = LookTransform();
    // Taken before the first turn, so the view can be given back at the end. After a purchase this
    // is the marker's rotation, which OnPayForMaskPieceRoutine has already applied.
    const Quaternion saved = camera ? camera->rotation() : Quaternion::identity();
    if (TweenPtr turn = LookAt(transform().position(), 1.0f, &lookPicture1)) co_await turn;
    co_await WaitForSeconds(1.0f);

    // The cup flies out of the television.
    if (SoundManager* s = Sound()) s->PlaySound3DFollowTransform("mask_place_anim", transform());
    GrialBehaviour* cup = grial_cup.get();
    GameObject* cushion = cup && cup->transform().childCount() > 0 ? cup->transform().GetChild(0)->gameObject() : nullptr;
    if (cup) {
        if (cushion) cushion->SetActive(false);
        cup->gameObject()->SetActive(true);
        StopAll(GrialBehaviour::kHum);
        if (grialAnimation && grialAnimation->transform().childCount() > 0) {
            // The cup becomes a child of the animated object with a zero local pose, so it follows
            // the flight exactly. Its own first child is hidden meanwhile.
            cup->transform().SetParent(grialAnimation->transform().GetChild(0), false);
            cup->transform().localPosition = Vector3::zero();
            cup->transform().localRotation = Quaternion::identity();
        }
        cup->setRotation = false;
    }
    if (grialAnimation) grialAnimation->Play("grial_movement");
    if (vlb) Tweens::DOSpotAngle(vlb.get(), kBeamOpenAngle, 2.5f);
    co_await WaitForSeconds(1.5f);
    TrailRenderer* trail = cup ? cup->gameObject()->GetComponent<TrailRenderer>() : nullptr;
    if (trail) trail->SetEnabled(true);
    if (vlb) {
        // This wait also paces the flight: the cup is hidden as soon as the beam has returned to
        // its resting colour.
        if (TweenPtr back = Tweens::DOColor(vlb.get(), start, 3.0f)) co_await back;
    }
    const bool all = CompletedChapters() >= kChapters;
    MessagesManager::ShowMessage(all ? "message_mask_completed_final" : "search_grial_message", kShortMessage);
    if (cup) {
        cup->gameObject()->SetActive(false);
        if (cushion) cushion->SetActive(true);
        // Detached with its world pose kept, so the cup stays where the flight ended and later
        // plays of the animation no longer carry it.
        cup->transform().SetParent(nullptr, true);
    }
    co_await WaitForSeconds(5.0f);
    if (camera) {
        if (TweenPtr back = Tweens::DORotateQuaternion(camera, saved, 1.0f)) {
            back->SetEase(lookPicture1);
            co_await back;
        }
    }

    // Comes after the camera has turned back, because unlocking takes the look angles from
    // wherever the camera points.
    LockPlayer(false);
    if (cup) {
        if (cushion) cushion->SetActive(true);
        cup->gameObject()->SetActive(true);
        if (ItemsManager* items = ItemsManager::instance) items->ReorderItem(itemName::CUP);
        if (trail) trail->SetEnabled(false);
        if (SoundManager* s = Sound()) s->PlaySound3DFollowTransform(GrialBehaviour::kHum, cup->transform());
    }
    const int done = CompletedChapters();
    if (done >= kChapters) MessagesManager::ShowMessage("mask_completed_congrats", kLongMessage);
    else
        MessagesManager::ShowMessage("complete_p_mask_saved_message", std::to_string(done), kLongMessage);
    if (ShopManager* shop = ShopManager::instance) shop->EnableAllDisabledMaskPieces();
    // Set last, so the hub is not offered for touching again until the cut-scene has run to its
    // end.
    interactuable = true;
}

void TvBehaviour::OnPayForMaskPiece(int shopID) {
    // Accepts 101 to 106 inclusive; 100 or 107 returns with nothing changed.
    if (shopID < kFirstPiece || shopID > kLastPiece) return;
    // With no chapter running, the bought piece selects its own chapter and marks it as playing.
    // With one running, that chapter stays current: buying 103 while the chapter of piece 101 runs
    // completes the chapter of 101.
    if (!playingChapter) {
        auto it = std::find_if(chapters.begin(), chapters.end(), [shopID](const ChapterData& c) { return c.shopID == shopID; });
        if (it == chapters.end()) return;
        currentChapter = &*it;
        playingChapter = true;
    } else if (!currentChapter || currentChapter->shopID != shopID) {
        Log::Debug(kLog, "piece " + std::to_string(shopID) + " bought while another chapter runs: that one completes");
        if (!currentChapter) return;
    }
    if (UI* ui = UI::instance) {
        UI::SetShown(ui->buyMaskPieceButton, false);
        UI::SetShown(ui->adForTipButton, false);
    }
    // The purchase acts on the child, whoever is driven.
    PlayersManager* players = PlayersManager::instance;
    if (PlayerController* child = players ? players->GetChild() : nullptr) {
        // The child is about to be moved to the marker, so the laundry and ladder states of the
        // old place are cleared first.
        child->isOnLaundry = false;
        if (child->movement) child->movement->onLadder = false;
    }
    StartCoroutine("OnPayForMaskPieceRoutine", OnPayForMaskPieceRoutine());
}

Routine TvBehaviour::OnPayForMaskPieceRoutine() {
    PlayersManager* players = PlayersManager::instance;
    PlayerController* child = players ? players->GetChild() : nullptr;
    if (child && playerPositionPayForMaskPiece) {
        const Transform& marker = playerPositionPayForMaskPiece->transform();
        // The controller is off while the position is written, so the jump is not treated as an
        // ordinary movement.
        if (child->controller) child->controller->SetEnabled(false);
        child->transform().SetPosition(marker.position());
        if (child->controller) child->controller->SetEnabled(true);
        if (Transform* camera = LookTransform()) {
            // Read after the child has moved, so the camera lands at the eyes' new position; the
            // direction comes from the marker.
            if (child->eyesTrans) camera->SetPosition(child->eyesTrans->transform().position());
            camera->SetRotation(marker.rotation());
        }
        KeepCameraAngles();
    }
    EndCurrentChapter();
    // Awaited rather than started separately, because the cup's return and the reload below must
    // wait until the cut-scene has finished with the cup and camera.
    co_await MaskCompletedRoutine();
    if (ItemsManager* items = ItemsManager::instance) items->SetGrialOnStartPosition();
    // Loads the hub again from the stored records; the rewards, including the one just bought,
    // follow through UpdateSchool after its delay.
    Initialize();
}
