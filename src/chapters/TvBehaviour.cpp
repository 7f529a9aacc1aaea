/*
 * Runs the chapters from the television: it loads their saved state, gives back what finished ones
 * earned and starts the next. Awake joins the level's parallel lists into records, Initialize
 * reads the saves and shows the slots, and UpdateSchool follows after a delay with doors, lift and
 * recipes. In play, stepping on the platform makes the television touchable, and a touch spends
 * the cup and starts a chapter's coroutine. playingChapter and currentChapter carry the state that
 * these steps and ChapterAvailable share.
 */
#include "chapters/TvBehaviour.h"

#include <algorithm>

#include "chapters/MaskPuzleBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "chapters/TakeableMask.h"
#include "chapters/MausoleoStonesBehaviour.h"
#include "chapters/TombsManager.h"
#include "foundation/DeveloperMode.h"
#include "level/ElevatorCageTrigger.h"
#include "level/MiniGameLogicBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "level/PersianaElevatorBehaviour.h"
#include "level/SecretDoorLockerWoodBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "player/GrialBehaviour.h"
#include "player/MaskPowerBehaviour.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "player/TouchableMessage.h"
#include "progress/ShopManager.h"
#include "screens/CinematicsManager.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"
#include "services/AnalyticsController.h"

namespace {
constexpr const char* kLog = "TvBehaviour";
constexpr float kMessageSeconds = 5.0f;

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlayAt(const std::string& group, const Vector3& at) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint(group, at);
}

// A door of a chapter: openable once its chapter is done, locked for good until then. Only its lock
// changes: the leaf stays where it stands (open, in a dream), and the door fits its cut to the new lock itself.
void SetChapterDoor(OpenCloseBehaviour* door, bool unlocked) {
    if (!door) return;
    using S = OpenCloseBehaviour::openState;
    // Both fields change together, so the door's starting state agrees with its present lock.
    door->state = door->startingState = unlocked ? S::CLOSED : S::CLOSED_FOREVER;
}
}  // namespace

void TvBehaviour::Awake() {
    instance = this;
    // The records' references, as the level gives them in parallel lists.
    for (size_t i = 0; i < chapters.size(); ++i) {
        // A list shorter than chapters leaves the matching field of the later records untouched.
        ChapterData& c = chapters[i];
        if (i < chapterDrawerItems.size()) c.drawerItem = chapterDrawerItems[i];
        if (i < chapterMasks.size()) c.mask = chapterMasks[i];
        if (i < chapterMaskPieces.size()) c.maskPieceToCollect = chapterMaskPieces[i];
        if (i < chapterDrawers.size()) c.drawer = chapterDrawers[i];
        if (i < chapterDrawerButtons.size()) c.drawerButton = chapterDrawerButtons[i];
    }
    // These two lists pair an object with a chapter id, not an index, so several objects may name
    // the same chapter; an id without a record is dropped.
    for (size_t i = 0; i < unlockObjects.size() && i < unlockObjectsChapterID.size(); ++i)
        if (ChapterData* c = Record(unlockObjectsChapterID[i])) c->unlockObjects.push_back(unlockObjects[i]);
}

void TvBehaviour::OnDestroy() {
    if (instance == this) instance = nullptr;
}

ChapterData* TvBehaviour::Record(int id) {
    // The last chapter is held outside the list and has to be compared separately. The result
    // points into this object's own data, or is null for an unknown id.
    if (id == lastChapter.chapterID) return &lastChapter;
    for (ChapterData& c : chapters)
        if (c.chapterID == id) return &c;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Level start
// ---------------------------------------------------------------------------------------------------------

void TvBehaviour::Initialize() {
    for (const Ref<GameObject>& p : pictures) SetShown(p, false);
    for (int k = 0; k < static_cast<int>(riverObjects.size()); ++k)
        if (riverObjects[k]) {
            riverObjects[k]->SetActive(false);
            TiltSlot(k, false);
        }
    // Slots fill in order without gaps: with only the second and fifth chapters done, slots 0 and
    // 1 show, not 1 and 4.
    int slot = 0;
    for (ChapterData& c : chapters) {
        c.LoadChapter();
        if (c.completed) ShowSlot(slot++, true);
    }
    lastChapter.LoadChapter();
    if (lastChapter.completed) {
        // With this set the platform callbacks return at once and Touched starts nothing, so a
        // finished game begins no new chapter.
        playingChapter = true;
        secretLaundryEntranceOpened = true;
        if (ruedaFinal) ruedaFinal->Play("use_mask_completed");
        if (tv) tv->Play("put_cup_final");
        currentChapter = &lastChapter;
        lastChapter.EnableChapter();
        // The last slot is reserved for the final chapter, however many slots the loop above has
        // filled.
        ShowSlot(kSlots - 1, true);
        SetShown(maskPiecesParent, false);
        SetShown(machine_cup, true);
        Invoke("DisableMaskPuzle", kDisableMaskPuzleDelay, [this] { DisableMaskPuzle(); });
        if (MaskPowerBehaviour* power = MaskPowerBehaviour::instance) power->OnEnableMaskPowerEnabled();
        EnableLaundryCode();
    }
    // Scheduled for every level start, finished or not, because the doors of unfinished chapters
    // must be locked too.
    Invoke("UpdateSchool", kUpdateSchoolDelay, [this] { UpdateSchool(); });
}

void TvBehaviour::ShowSlot(int slot, bool upright) {
    if (slot < 0) return;
    // Each list has its own bounds check, so pictures and riverObjects may differ in length.
    if (slot < static_cast<int>(pictures.size()) && pictures[slot]) {
        pictures[slot]->SetActive(true);
        if (Transform* parent = pictures[slot]->transform().parent())
            if (auto* message = parent->gameObject()->GetComponent<TouchableMessage>())
                message->startInteractuable = message->interactuable = true;
    }
    if (slot < static_cast<int>(riverObjects.size()) && riverObjects[slot]) {
        riverObjects[slot]->SetActive(true);
        TiltSlot(slot, upright);
    }
}

void TvBehaviour::TiltSlot(int slot, bool upright) {
    // Nothing is checked here: the index and the object must be valid, as Initialize and ShowSlot
    // make sure before they call.
    Transform& t = riverObjects[slot]->transform();
    Vector3 e = t.eulerAngles();
    t.SetEulerAngles({e.x, e.y, upright ? 0.0f : kTilt});
}

void TvBehaviour::UpdateSchool() {
    // Takes a list index, not a chapter id, so done(0) asks about the first record. An index past
    // the end counts as not done.
    const auto done = [this](int index) { return index < static_cast<int>(chapters.size()) && chapters[index].completed; };
    if (done(0)) UsedBlackDoorChapterItem();
    else {
        SetChapterDoor(blackDoor.get(), false);
        SetShown(usedBlackKey, false);
    }
    if (done(1)) UsedExplosiveDollChapterItem();
    else SetShown(recetaMunecaBomba, false);
    if (done(2)) {
        if (MiniGameLogicBehaviour* gallery = MiniGameLogicBehaviour::instance) gallery->maskPieceCompleted = true;
        UsedPinkDoorChapterItem();
    } else {
        SetChapterDoor(pinkDoor.get(), false);
        SetShown(usedPinkKey, false);
    }
    if (done(3)) UsedGumGunChapterItem();
    else SetShown(recetaPistolaChicles, false);
    if (done(4)) UsedBootsOfHasteItem();
    else SetShown(recetaBotas, false);
    // This one has no else branch: OpenCemetery only opens, and there is nothing to lock or hide
    // here.
    if (done(5)) UsedCemeteryChapterItem();
    if (CompletedChapters() == kChapters && lastChapter.completed && grial_cup) grial_cup->DeActivateItem();
}

// ---------------------------------------------------------------------------------------------------------
// Rewards
// ---------------------------------------------------------------------------------------------------------

void TvBehaviour::UsedBlackDoorChapterItem() {
    SetChapterDoor(blackDoor.get(), true);
    SetShown(usedBlackKey, true);
}

void TvBehaviour::UsedExplosiveDollChapterItem() {
    LiftRecipeReward(102, &ElevatorCageTrigger::EnableDollRecipe, recetaMunecaBomba);
}

void TvBehaviour::UsedPinkDoorChapterItem() {
    SetChapterDoor(pinkDoor.get(), true);
    SetShown(usedPinkKey, true);
}

void TvBehaviour::UsedGumGunChapterItem() {
    LiftRecipeReward(101, &ElevatorCageTrigger::EnableGunRecipe, recetaPistolaChicles);
}

void TvBehaviour::UsedBootsOfHasteItem() {
    LiftRecipeReward(103, &ElevatorCageTrigger::EnableBootsRecipe, recetaBotas);
}

// A recipe chapter's reward: the hint model hears of the recipe, the lift may be used and knows it, and its
// sheet shows at the lift.
void TvBehaviour::LiftRecipeReward(int recipe, void (ElevatorCageTrigger::*enable)(), const Ref<GameObject>& sheet) {
    TipsManager::OnUsedItem(recipe);
    if (persianaElevador) persianaElevador->canUse = true;
    // The member pointer lets the three recipe rewards share this body. Without a lift instance
    // the call is skipped, but the hint and the sheet still go ahead.
    if (ElevatorCageTrigger* cage = ElevatorCageTrigger::instance) (cage->*enable)();
    SetShown(sheet, true);
}

void TvBehaviour::UsedCemeteryChapterItem() {
    TombsManager* tombs = TombsManager::instance;
    if (!tombs) return;
    // The stones are optional; the gate opens with or without them.
    if (tombs->stonesBehaviour) tombs->stonesBehaviour->OnChapterIsCompleted();
    tombs->OpenCemetery();
}

// ---------------------------------------------------------------------------------------------------------
// Starting a chapter
// ---------------------------------------------------------------------------------------------------------

bool TvBehaviour::BunkerOpen() const {
    // Only the fully opened state counts, and a level with no secret door set reads as closed, so
    // it does not block the television.
    return secretDoorLock && secretDoorLock->state == OpenCloseBehaviour::openState::OPENED;
}

void TvBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    // Tested before anything else, so an open bunker shows its message even off the platform or
    // during a chapter.
    if (BunkerOpen()) {
        MessagesManager::ShowMessage("bunker_need_close_message", kMessageSeconds);
        return;
    }
    if (!playerOnPlatform || playingChapter) return;
    // Needs both this object's own flag and the global developer mode. It waives the cup and leads
    // straight to the last chapter.
    const bool dev = devmode && DeveloperMode::enabled;
    PlayersManager* players = PlayersManager::instance;
    const bool hasCup = players && players->HasObject(kCupID);
    if (!hasCup && !dev) {
        MessagesManager::ShowMessage("bunker_need_item_message", kMessageSeconds);
        return;
    }
    // Set before the coroutine starts, so a second touch cannot spend another cup, and stepping
    // off the platform no longer folds the television away.
    playingChapter = true;
    // A developer start without the cup skips this and leaves whatever is in the hand alone.
    if (hasCup)
        if (MyController* body = PlayersManager::Current())
            if (TakeableObject* cup = body->objectOnHand.get()) cup->DeActivateItem();
    interactuable = false;
    // One chapter short of kChapters still gives a random one; the full count is needed for the
    // last.
    if (CompletedChapters() >= kChapters || dev) StartCoroutine("StartLastChapter", StartLastChapter());
    else StartCoroutine("StartRandomChapter", StartRandomChapter());
}

// Counts the list only, so lastChapter never adds to the result and has to be tested on its own.
int TvBehaviour::CompletedChapters() const {
    return static_cast<int>(std::count_if(chapters.begin(), chapters.end(), [](const ChapterData& c) { return c.completed; }));
}

ChapterData* TvBehaviour::ChooseChapter(const std::vector<ChapterData*>& candidates) {
    // No candidates gives null, which the caller must handle; otherwise three candidates draw
    // index 0, 1 or 2.
    if (candidates.empty()) return nullptr;
    return candidates[Random::Range(0, static_cast<int>(candidates.size()))];
}

void TvBehaviour::OpenDrawer(ChapterData& chapter) {
    SetShown(chapter.drawerButton, false);
    if (chapter.drawer) PlayAt("open_drawer_01", chapter.drawer->transform().position());
    SlideDrawer(chapter, -kDrawerSlide);
    SetShown(chapter.drawerItem, true);
    SetShown(flare, false);
}

void TvBehaviour::CloseDrawer() {
    // Closes the current chapter's drawer, so currentChapter must still be the chapter whose
    // drawer was opened.
    if (!currentChapter || !currentChapter->drawer) {
        Log::Debug(kLog, "no drawer for the current chapter");
        return;
    }
    PlayAt("close_drawer_01", currentChapter->drawer->transform().position());
    SlideDrawer(*currentChapter, kDrawerSlide);
}

void TvBehaviour::TakenFromDrawer(bool& inDrawer) {
    if (!inDrawer) return;
    // The caller's flag is cleared first, so taking the same item again does not slide the drawer
    // a second time.
    inDrawer = false;
    if (TvBehaviour* tv = instance) tv->CloseDrawer();
}

// Moves the drawer along its own right axis, as seen from its parent.
void TvBehaviour::SlideDrawer(ChapterData& chapter, float along) {
    if (!chapter.drawer) return;
    Transform& d = chapter.drawer->transform();
    Vector3 right = d.right();
    // The tween works on localPosition, so the axis is turned into the parent's space first. Under
    // a cabinet turned by 90 degrees the drawer would otherwise slide the wrong way.
    if (Transform* parent = d.parent()) right = parent->InverseTransformDirection(right);
    // The target is counted from where the drawer is now: at 1.0 along its axis, a step of -0.5
    // leads to 0.5. Opening and closing therefore cancel out only if the first slide has ended
    // before the second begins.
    Tweens::DOLocalMove(&d, d.localPosition + right * along, kDrawerSlideTime);
}

void TvBehaviour::UnLockOnStartChapter() {
    if (!currentChapter) return;
    // These are ids counted from 1. Chapters 2, 4 and 5 are the recipe chapters, done(1), done(3)
    // and done(4) in UpdateSchool, and they get the lift at their start, before the reward.
    switch (currentChapter->chapterID) {
        case 2:
        case 4:
        case 5:
            if (persianaElevador) persianaElevador->canUse = true;
            break;
        case 6:
            if (TombsManager* tombs = TombsManager::instance) tombs->OpenCemetery();
            break;
        case 7:
            // Initialize opens the laundry in the same way for a finished game but leaves this
            // trigger alone.
            SetShown(finalMaskTrigger, true);
            secretLaundryEntranceOpened = true;
            EnableLaundryCode();
            break;
        default: break;
    }
}

void TvBehaviour::EnableLaundryCode() {
    if (!laundryDoorCode) return;
    if (laundryDoorCode->door) laundryDoorCode->door->nunCanOpenIfClosed = true;
    std::string code;
    // The upper bound is left out, so the four digits run from 0 to 8. The code is text and keeps
    // leading zeros, as in "0472". A new call replaces the earlier code.
    for (int i = 0; i < 4; ++i) code += static_cast<char>('0' + Random::Range(0, 9));
    laundryDoorCode->currentCode = code;
}

// ---------------------------------------------------------------------------------------------------------
// Platform, mask and developer entries
// ---------------------------------------------------------------------------------------------------------

void TvBehaviour::OnEnterPlatform() {
    if (playingChapter) return;
    interactuable = true;
    playerOnPlatform = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("open_device", transform().position());
    if (!tv) return;
    // OnExitPlatform plays this same clip backwards, so the speed has to be put back to forward
    // here.
    if (AnimationState* open = tv->GetState("open")) open->speed = 1;
    tv->Play("open");
}

void TvBehaviour::OnExitPlatform() {
    if (playingChapter) return;
    interactuable = false;
    playerOnPlatform = false;
    if (!tv) return;
    AnimationState* open = tv->GetState("open");
    if (!open) return;
    // Leaving while the clip is 0.4 of the way through closes it from 0.4; if it is no longer
    // playing, the television is taken as fully open and closes from the end.
    const float t = tv->IsPlaying("open") ? open->normalizedTime() : 1.0f;
    open->speed = -1;
    tv->Play("open");
    // Set after Play, so that starting the clip cannot overwrite the position it should run back
    // from.
    open->SetNormalizedTime(t);
}

void TvBehaviour::DisableMaskPuzle() {
    if (MaskPuzleBehaviour* pedestal = MaskPuzleBehaviour::instance) pedestal->OnDisablePuzle();
    if (!takeableMask) return;
    takeableMask->OnEnableTakeable(false);
    // The renderer is switched off after the call above, so nothing done there can leave the mask
    // showing.
    if (takeableMask->maskGraphic)
        if (auto* r = takeableMask->maskGraphic->GetComponent<MeshRenderer>()) r->SetEnabled(false);
}

void TvBehaviour::OnEnableEntireMask() {
    if (!entireMask) return;
    if (auto* c = entireMask->GetComponent<MeshCollider>()) c->SetEnabled(true);
}

// The coroutine belongs to this object, not to TriggerFinalMask, which switches its own object off
// straight after calling.
void TvBehaviour::StartFinalMaskCinematic() { StartCoroutine("FinalMaskCinematic", FinalMaskCinematic()); }

void TvBehaviour::CompleteLastChapter() {
    // A developer shortcut: in normal play it returns before the save is written.
    if (!DeveloperMode::enabled) return;
    lastChapter.SaveChapter();
}

// ---------------------------------------------------------------------------------------------------------
// The chapter state, as the level reads it
// ---------------------------------------------------------------------------------------------------------

bool TvBehaviour::IsCurrentChapter(int id) const { return currentChapter && currentChapter->chapterID == id; }

bool TvBehaviour::ChapterAvailable(int id) const {
    // Relies on the records being listed in id order from 1. With six records, id 7 fails the
    // bounds test, so it is available only while it is being played; a finished last chapter
    // passes because Initialize makes it current.
    if (id >= 1 && id <= static_cast<int>(chapters.size()) && chapters[id - 1].completed) return true;
    return playingChapter && IsCurrentChapter(id);
}
