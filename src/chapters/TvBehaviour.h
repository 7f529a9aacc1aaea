#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chapters/ChapterData.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class Animation;
class ElevatorCageTrigger;
class GrialBehaviour;
class Material;
class TakeableMask;
class VolumetricLightBeam;
class OpenCloseBehaviour;
class PersianaElevatorBehaviour;
class RoomCodeBehaviour;
class SecretDoorLockerWoodBehaviour;

// The television hub in the bunker, which hands out the chapters: the cup put in on the platform starts a
// chapter chosen at random among those not yet completed, the last chapter once all six are. It is also the
// one place the level reads the chapter state from: which chapter plays, which are completed, whether the
// secret laundry entrance may be used. A chapter's reward takes effect when its item is used during the run
// and again at every level start.
class TvBehaviour : public TouchableElement {
public:
    static inline InstanceSlot<TvBehaviour> instance;
    static constexpr int kCupID = 995;
    static constexpr int kChapters = 6;
    static constexpr int kSlots = 7;  // pictures and river objects, the last chapter's is slot 6
    static constexpr float kUpdateSchoolDelay = 0.5f;     // s after every Initialize
    static constexpr float kDisableMaskPuzleDelay = 2.5f;  // s after a start with the last chapter completed
    static constexpr float kTilt = -3.0f;                 // Z of a slot object waiting for its chapter, degrees
    static constexpr float kDrawerSlide = 0.01f;          // m
    static constexpr float kDrawerSlideTime = 1.0f;       // s

    TvBehaviour() { startInteractuable = true; }

    // The chapter being played or last played; null until a chapter is chosen in this level.
    ChapterData* currentChapter = nullptr;
    bool playingChapter = false;

    // Scene data.
    Ref<GameObject> flare;
    Ref<VolumetricLightBeam> vlb;  // the hub's light beam, lit up at a completion
    Color start = Color::white(), end = Color::white();  // the beam's resting and completion colours
    Ref<Animation> tv;  // "open", "spin", "put_cup", "put_cup_final" and each chapter's animName
    Ref<GameObject> table;
    std::vector<ChapterData> chapters;  // the six, index i holds chapter i + 1
    ChapterData lastChapter;
    AnimationCurve finishCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);  // the table's spin
    Ref<GameObject> machine_cup;
    std::vector<Ref<GameObject>> riverObjects;  // seven slots; the first child is where the camera looks
    std::vector<Ref<GameObject>> pictures;      // seven slots; the parent carries a TouchableMessage
    // The camera's turns in the cut-scenes.
    AnimationCurve lookPicture1 = AnimationCurve::EaseInOut(0, 0, 1, 1), lookPicture2 = AnimationCurve::EaseInOut(0, 0, 1, 1),
                   lookTv = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // A picture's own material and the see-through copy it fades in with; taken from the picture when the
    // scene gives none.
    std::shared_ptr<Material> picturesDiff, picturesTrans;
    Ref<GrialBehaviour> grial_cup;
    Ref<SecretDoorLockerWoodBehaviour> secretDoorLock;  // OPENED: the bunker is open
    Ref<Animation> grialAnimation;  // "grial_movement": the cup's flight at a completion, on its first child
    Ref<OpenCloseBehaviour> blackDoor, pinkDoor;
    Ref<GameObject> usedPinkKey, usedBlackKey;
    Ref<GameObject> recetaMunecaBomba, recetaPistolaChicles, recetaBotas;
    Ref<PersianaElevatorBehaviour> persianaElevador;
    std::vector<Ref<GameObject>> noisePicture;
    bool devmode = false;  // no cup needed and every start is the last chapter (developer setting only)
    Ref<GameObject> finalMaskTrigger;
    Ref<GameObject> entireMask;  // the whole mask on its pedestal, drawn by its mesh renderer
    Ref<GameObject> maskPiecesParent;
    Ref<Animation> ruedaFinal;
    Ref<TakeableMask> takeableMask;  // the mask's charging stand
    Ref<RoomCodeBehaviour> laundryDoorCode;
    Ref<GameObject> playerPositionPayForMaskPiece;  // where the child stands when a piece is bought

    // Run-time state.
    bool playerOnPlatform = false;
    bool secretLaundryEntranceOpened = false;

    // Level-start loading: the slots, the chapter records and, once the last chapter is done, its state.
    void Initialize() override;
    // The rewards of the completed chapters, 0.5 s after every Initialize.
    void UpdateSchool();
    // The start of a chapter; the arguments are not read.
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnEnterPlatform();
    void OnExitPlatform();
    // What the current chapter switches on as it starts.
    void UnLockOnStartChapter();

    // The rewards of chapters 1 to 6: at level start and when the chapter's item is used. Idempotent.
    void UsedBlackDoorChapterItem();
    void UsedExplosiveDollChapterItem();
    void UsedPinkDoorChapterItem();
    void UsedGumGunChapterItem();
    void UsedBootsOfHasteItem();
    void UsedCemeteryChapterItem();

    // Draws the laundry keypad's four digits, each 0 to 8.
    void EnableLaundryCode();
    void DisableMaskPuzle();
    // The current chapter's drawer slides shut (its item was taken).
    void CloseDrawer();
    // A drawer item taken: the first take (`inDrawer` still set) clears it and shuts the drawer.
    static void TakenFromDrawer(bool& inDrawer);
    // An animation event of the scene: the whole mask can be touched.
    void OnEnableEntireMask();
    void StartFinalMaskCinematic();
    // The mask pedestal took the current chapter's piece: the chapter is stored and its cut-scene plays.
    void ChapterCompleted();
    // The shop's level loader, after one of the mask pieces 101 to 106 was bought (never for a free grant).
    void OnPayForMaskPiece(int shopID);
    // Developer entry: the last chapter stored as completed.
    void CompleteLastChapter();

    // The chapter gate of the level's mechanisms: chapter `id` (1 to 6) is completed, or it is the chapter
    // being played.
    bool ChapterAvailable(int id) const;
    // Chapter `id` is the current chapter (played or last played), whether or not it still runs.
    bool IsCurrentChapter(int id) const;
    // The completed records of `chapters`.
    int CompletedChapters() const;
    // The chapter a start would choose among `candidates`: uniform, from the engine's generator; null when
    // there is none.
    static ChapterData* ChooseChapter(const std::vector<ChapterData*>& candidates);

    // The records' references as the level file gives them, one entry per chapter in chapter-id order
    // ("chapters.drawerItem" ...); Awake puts them into `chapters`.
    std::vector<Ref<GameObject>> chapterDrawerItems, chapterMasks, chapterMaskPieces, chapterDrawers,
        chapterDrawerButtons;
    // Every chapter's unlock objects in one list, with the chapter (1 to 7) each belongs to.
    std::vector<Ref<GameObject>> unlockObjects;
    std::vector<int> unlockObjectsChapterID;

    void Awake() override;
    void OnDestroy() override;

private:
    // The hub's cut-scenes, started by name.
    Routine StartRandomChapter();
    Routine StartLastChapter();
    Routine FinalMaskCinematic();
    Routine MaskCompletedRoutine();
    Routine OnPayForMaskPieceRoutine();
    // Steps 2 to 6 of a start: the slot's board, the camera on it and on its picture as it fades in.
    Routine PresentSlot(int slot);
    // The chapter is over: the machine's cup and the static go, the completion is stored and reported.
    void EndCurrentChapter();
    // The television lowered a little: where the start cut-scenes look.
    Vector3 ScreenPoint() const;
    // Slot k of a chapter: its picture shown and readable, its river object upright or tilted.
    void ShowSlot(int slot, bool upright);
    void TiltSlot(int slot, bool upright);
    void OpenDrawer(ChapterData& chapter);
    void SlideDrawer(ChapterData& chapter, float along);
    bool BunkerOpen() const;
    void LiftRecipeReward(int recipe, void (ElevatorCageTrigger::*enable)(), const Ref<GameObject>& sheet);
    ChapterData* Record(int id);
};
