/*
 * Tells the component registry which chapter types exist, which data keys fill their members and
 * which conditions their data must meet. Register calls one function per group, and each group
 * names its types, the base a type extends, its fields and its rules. A rule pairs a readable
 * description with a test on one component. Lists of records come as one list per record field,
 * joined by index, so many rules compare lengths before anything relies on the index. The groups
 * share no state except the registry passed to them.
 */
#include "chapters/ChapterComponents.h"

#include <algorithm>
#include <functional>

#include "chapters/BalloonBehaviour.h"
#include "chapters/BalloonInsideTrigger.h"
#include "chapters/BalloonRecipeTakeable.h"
#include "chapters/BombonaTakeable.h"
#include "chapters/BombonasHolderTouchable.h"
#include "chapters/CartelCasetaRotation.h"
#include "chapters/CasetaDoorBehaviour.h"
#include "chapters/CraftingRecipeBehaviour.h"
#include "chapters/DreamLetterBehaviour.h"
#include "chapters/DreamModeManager.h"
#include "ai/SewPositionBehaviour.h"
#include "ai/WaitingToSewPositionBehaviour.h"
#include "level/LaundryCarController.h"
#include "platform/navigation/NavMeshCut.h"
#include "chapters/HandBehaviour.h"
#include "chapters/BookBlockingBehaviour.h"
#include "chapters/ChildTombStonePosition.h"
#include "chapters/CodeDrawerBehaviour.h"
#include "chapters/GreekLetterCodeBehaviour.h"
#include "chapters/LibrarySpawnerBehaviour.h"
#include "chapters/LibrarySpawnerManager.h"
#include "chapters/MagicLibraryBehaviour.h"
#include "chapters/MausoleoDoorBehaviour.h"
#include "chapters/MausoleoStonesBehaviour.h"
#include "chapters/MaskPuzleBehaviour.h"
#include "chapters/MuseumBehaviour.h"
#include "chapters/MuseumDoorButtonBehaviour.h"
#include "chapters/OpenCloseBehaviourCollider.h"
#include "chapters/NunKeyBehaviour.h"
#include "chapters/PlayerDrawerBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "chapters/RoomPuzzleComponents.h"
#include "chapters/MausoleumStone.h"
#include "chapters/MausoleumStoneHole.h"
#include "chapters/TakeableMask.h"
#include "chapters/TombBehaviour.h"
#include "chapters/TombDoorBehaviour.h"
#include "chapters/TombsManager.h"
#include "chapters/TakeableMaskBehaviour.h"
#include "chapters/TriggerFinalMask.h"
#include "chapters/TvAnimationEvents.h"
#include "chapters/TvBehaviour.h"
#include "chapters/TvPlatformBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/navigation/NavMeshCut.h"
#include "level/PersianaElevatorBehaviour.h"
#include "level/SecretDoorBehaviour.h"
#include "level/SecretDoorLockerWoodBehaviour.h"
#include "level/StrongBoxBehaviour.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Text.h"
#include "platform/animation/Animation.h"
#include "player/GrialBehaviour.h"
#include "screens/TipsManager.h"
#include "player/MaskChargeAnimation.h"
#include "player/MaskPowerBehaviour.h"
#include "platform/render/VolumetricLightBeam.h"
#include "player/TakeableObject.h"

namespace {

// The hub's chapter records come as parallel lists, "chapters.<field>" one entry per chapter in chapter-id
// order and "lastChapter.<field>" a single value.
template <class V>
void RecordField(ComponentRegistry::Binder<TvBehaviour>& b, const std::string& name, V ChapterData::*field) {
    // The record list grows to the longest field list seen and is not cut back, so the field lists
    // may come in any order and none wipes what another has written. With six chapterID values and
    // then five angle values there are still six records, and the sixth keeps its default angle.
    // The lambda captures the member pointer by value because it outlives this call.
    b.Setter<std::vector<V>>("chapters." + name, [field](TvBehaviour& tv, const std::vector<V>& values) {
        if (tv.chapters.size() < values.size()) tv.chapters.resize(values.size());
        for (size_t i = 0; i < values.size(); ++i) tv.chapters[i].*field = values[i];
    });
    // The closing chapter is one record outside the list, so its value is assigned directly and no
    // index or resize is involved.
    b.Setter<V>("lastChapter." + name, [field](TvBehaviour& tv, const V& value) { tv.lastChapter.*field = value; });
}

// Checks that the record at index i has id i + 1, which lets a chapter be found by its id minus
// one. Ids 1, 2, 4 fail at index 2, where 3 is expected. An empty list passes, so the rule that
// uses this also tests the count.
bool Ordered(const TvBehaviour& tv) {
    for (size_t i = 0; i < tv.chapters.size(); ++i)
        if (tv.chapters[i].chapterID != static_cast<int>(i) + 1) return false;
    return true;
}

// Describes the hub's television, whose data mixes plain references with the chapter records. The
// value fields of a chapter go into ChapterData through RecordField, while its scene objects go
// into separate lists on TvBehaviour.
void Hub(ComponentRegistry& r) {
    using T = TvBehaviour;
    // The binder is kept in a named variable because RecordField takes it by reference and adds
    // setters to it between the chained calls.
    auto b = r.Register<TvBehaviour>("TvBehaviour");
    b.Extends(r, "TouchableElement");
    RecordField(b, "chapterID", &ChapterData::chapterID);
    RecordField(b, "shopID", &ChapterData::shopID);
    RecordField(b, "chapterName", &ChapterData::chapterName);
    RecordField(b, "angle", &ChapterData::angle);
    RecordField(b, "animName", &ChapterData::animName);
    // These lists belong to TvBehaviour itself, so filling them does not resize chapters. Of the
    // five lists with an entry per chapter, only chapterMasks has a length rule below. The two
    // unlock lists are a pair of their own: entry i of the second gives the chapter of object i in
    // the first, so they are compared with each other and not with the chapter count.
    b.Field("chapters.drawerItem", &T::chapterDrawerItems)
        .Field("chapters.mask", &T::chapterMasks)
        .Field("chapters.maskPieceToCollect", &T::chapterMaskPieces)
        .Field("chapters.drawer", &T::chapterDrawers)
        .Field("chapters.drawerButton", &T::chapterDrawerButtons)
        .Field("chapters.unlockObjects", &T::unlockObjects)
        .Field("chapters.unlockObjectsChapterID", &T::unlockObjectsChapterID);
    b.Field("flare", &T::flare)
        .Field("tv", &T::tv)
        .Field("table", &T::table)
        .Field("machine_cup", &T::machine_cup)
        .Field("riverObjects", &T::riverObjects)
        .Field("pictures", &T::pictures)
        .Field("grial_cup", &T::grial_cup)
        .Field("secretDoorLock", &T::secretDoorLock)
        .Field("blackDoor", &T::blackDoor)
        .Field("pinkDoor", &T::pinkDoor)
        .Field("usedPinkKey", &T::usedPinkKey)
        .Field("usedBlackKey", &T::usedBlackKey)
        .Field("recetaMunecaBomba", &T::recetaMunecaBomba)
        .Field("recetaPistolaChicles", &T::recetaPistolaChicles)
        .Field("recetaBotas", &T::recetaBotas)
        .Field("persianaElevador", &T::persianaElevador)
        .Field("noisePicture", &T::noisePicture)
        .Field("devmode", &T::devmode)
        .Field("finalMaskTrigger", &T::finalMaskTrigger)
        .Field("entireMask", &T::entireMask)
        .Field("maskPiecesParent", &T::maskPiecesParent)
        .Field("ruedaFinal", &T::ruedaFinal)
        .Field("laundryDoorCode", &T::laundryDoorCode)
        .Field("vlb", &T::vlb)
        .Field("start", &T::start)
        .Field("end", &T::end)
        .Field("finishCurve", &T::finishCurve)
        .Field("lookPicture1", &T::lookPicture1)
        .Field("lookPicture2", &T::lookPicture2)
        .Field("lookTv", &T::lookTv)
        .Field("grialAnimation", &T::grialAnimation)
        .Field("takeableMask", &T::takeableMask)
        .Field("playerPositionPayForMaskPiece", &T::playerPositionPayForMaskPiece)
        .Rule("chapters holds six records in chapter-id order",
              [](const T& tv) { return tv.chapters.size() == T::kChapters && Ordered(tv); })
        .Rule("every chapter has its mask",
              [](const T& tv) {
                  // The count has to be tested as well as the entries, since all_of is true for an
                  // empty list and would accept a hub with no masks.
                  return tv.chapterMasks.size() == T::kChapters &&
                         std::all_of(tv.chapterMasks.begin(), tv.chapterMasks.end(),
                                     [](const Ref<GameObject>& m) { return static_cast<bool>(m); });
              })
        .Rule("lastChapter is chapter 7", [](const T& tv) { return tv.lastChapter.chapterID == 7; })
        .Rule("seven pictures and seven riverObjects",
              [](const T& tv) { return tv.pictures.size() == T::kSlots && tv.riverObjects.size() == T::kSlots; })
        .Rule("every unlock object names its chapter",
              [](const T& tv) { return tv.unlockObjects.size() == tv.unlockObjectsChapterID.size(); });
}

// Registers the helpers around the hub. Those with no field calls take no data of their own here;
// the registration still ties the type to its name.
void Companions(ComponentRegistry& r) {
    r.Register<TvPlatformBehaviour>("TvPlatformBehaviour");
    r.Register<TvAnimationEvents>("TvAnimationEvents");
    r.Register<TriggerFinalMask>("TriggerFinalMask")
        .Field("pedestal", &TriggerFinalMask::pedestal)
        .Field("maskPuzzle", &TriggerFinalMask::maskPuzzle);
    r.Register<MaskPuzleBehaviour>("MaskPuzleBehaviour").Extends(r, "TouchableElement");
}

// Covers the mask's charging animation and two separate mask types that are easy to confuse:
// TakeableMask extends TouchableElement, while TakeableMaskBehaviour extends TakeableObject. A
// field added to one does not reach the other.
void Mask(ComponentRegistry& r) {
    r.Register<MaskChargeAnimation>("MaskChargeAnimation")
        .Field("anim", &MaskChargeAnimation::anim)
        .Field("animationName", &MaskChargeAnimation::animationName)
        .Field("animationDuration", &MaskChargeAnimation::animationDuration)
        .Field("startAnimationDelay", &MaskChargeAnimation::startAnimationDelay)
        .Field("chargeEffect", &MaskChargeAnimation::chargeEffect)
        .Field("effect", &MaskChargeAnimation::effect)
        .Field("vlb", &MaskChargeAnimation::vlb)
        .Field("start", &MaskChargeAnimation::start)
        .Field("end", &MaskChargeAnimation::end);
    r.Register<TakeableMask>("TakeableMask")
        .Extends(r, "TouchableElement")
        .Field("maskCharge", &TakeableMask::maskCharge)
        .Field("maskPower", &TakeableMask::maskPower)
        .Field("maskGraphic", &TakeableMask::maskGraphic);
    // The rule compares with TakeableMask::kSpentMaskID, not with a literal, while the number in
    // the description is plain text. If the constant changes, the description has to be changed by
    // hand.
    r.Register<TakeableMaskBehaviour>("TakeableMaskBehaviour")
        .Extends(r, "TakeableObject")
        .Field("maskCharge", &TakeableMaskBehaviour::maskCharge)
        .Field("maskPower", &TakeableMaskBehaviour::maskPower)
        .Field("aguaPoderosa", &TakeableMaskBehaviour::aguaPoderosa)
        .Rule("the id 5000", [](const TakeableMaskBehaviour& m) { return m.id == TakeableMask::kSpentMaskID; });
}

// Groups the museum with its countdown data, the library's spawners and pedestal, and the
// touchable parts that refer to a door.
void Bunker(ComponentRegistry& r) {
    using M = MuseumBehaviour;
    r.Register<MuseumBehaviour>("MuseumBehaviour")
        .Field("hours", &M::hours)
        .Field("minutes", &M::minutes)
        .Field("seconds", &M::seconds)
        .Field("lights", &M::lights)
        .Field("tapa", &M::tapa)
        .Field("secretDoor", &M::secretDoor)
        .Field("openedImage", &M::openedImage)
        .Field("closedImage", &M::closedImage)
        .Field("countdownCurve", &M::countdownCurve)
        .Field("screen", &M::screen)
        .Field("spawners", &M::spawners);
    r.Register<LibrarySpawnerManager>("LibrarySpawnerManager")
        .Field("maxBookAmount", &LibrarySpawnerManager::maxBookAmount)
        .Field("book_template", &LibrarySpawnerManager::book_template)
        .Field("book_meshes", &LibrarySpawnerManager::book_meshes);
    // Only the base is declared, so this type adds no data keys of its own; its settings come from
    // what it extends, and the book limits sit on LibrarySpawnerManager.
    r.Register<LibrarySpawnerBehaviour>("LibrarySpawnerBehaviour").Extends(r, "TouchableElement");
    r.Register<MagicLibraryBehaviour>("MagicLibraryBehaviour")
        .Extends(r, "TouchableElement")
        .Field("bookParent", &MagicLibraryBehaviour::bookParent)
        .Field("blocker", &MagicLibraryBehaviour::blocker)
        .Field("usedPositionY", &MagicLibraryBehaviour::usedPositionY)
        .Field("crawlEntranceBiblio", &MagicLibraryBehaviour::crawlEntranceBiblio)
        .Field("effect", &MagicLibraryBehaviour::effect)
        .Field("vlb", &MagicLibraryBehaviour::vlb)
        .Field("start", &MagicLibraryBehaviour::start)
        .Field("end", &MagicLibraryBehaviour::end);
    // Only pedestal is bound. The blocking flag is left out, so it starts from its initial value
    // of true and the first touch finds it set. Without a pedestal reference the book can still be
    // taken, but nothing is woken.
    r.Register<BookBlockingBehaviour>("BookBlockingBehaviour")
        .Extends(r, "TakeableObject")
        .Field("pedestal", &BookBlockingBehaviour::pedestal);
    r.Register<MuseumDoorButtonBehaviour>("MuseumDoorButtonBehaviour")
        .Extends(r, "TouchableElement")
        .Field("door", &MuseumDoorButtonBehaviour::door);
    r.Register<OpenCloseBehaviourCollider>("OpenCloseBehaviourCollider")
        .Extends(r, "TouchableElement")
        .Field("door", &OpenCloseBehaviourCollider::door);
}

// The hint model of the level, with its puzzle chains.
void Hints(ComponentRegistry& r) {
    using H = TipsManager;
    // The puzzles are flattened into five lists. Four have one entry per puzzle; puzzles.itemID
    // strings the items of all puzzles together, and itemCount tells how many belong to each.
    r.Register<TipsManager>("TipsManager")
        .Field("puzzles.type", &H::puzzleTypes)
        .Field("puzzles.chapterID", &H::puzzleChapterIDs)
        .Field("puzzles.itemCount", &H::puzzleItemCounts)
        .Field("puzzles.itemID", &H::puzzleItemIDs)
        .Field("puzzles.stepCount", &H::puzzleStepCounts)
        .Rule("every puzzle has its chapter, items and steps",
              [](const H& h) {
                  // Adds up the items the puzzles claim. Counts of 2, 0 and 3 need exactly five
                  // ids: the first puzzle owns ids 0 and 1 by position, the second none, the third
                  // positions 2 to 4. One id too few or too many would shift or break the split
                  // for later puzzles.
                  int items = 0;
                  for (int n : h.puzzleItemCounts) items += n;
                  const size_t n = h.puzzleTypes.size();
                  // The per-puzzle lists must all be as long as puzzleTypes, since one index reads
                  // them together. For the step counts only the number of entries is tested, not
                  // their values.
                  return h.puzzleChapterIDs.size() == n && h.puzzleItemCounts.size() == n && h.puzzleStepCounts.size() == n &&
                         static_cast<int>(h.puzzleItemIDs.size()) == items;
              });
}

// Covers what the player keeps or touches by hand: the drawer, the recipes, the nun's key and the
// hands.
void Hands(ComponentRegistry& r) {
    // Boots, doll and gun each have a position and a list of items to disable. The mask differs:
    // it has a position and a takeable reference but no such list.
    r.Register<PlayerDrawerBehaviour>("PlayerDrawerBehaviour")
        .Extends(r, "OpenCloseBehaviour")
        .Field("bootsPosition", &PlayerDrawerBehaviour::bootsPosition)
        .Field("dollPosition", &PlayerDrawerBehaviour::dollPosition)
        .Field("gunPosition", &PlayerDrawerBehaviour::gunPosition)
        .Field("maskPosition", &PlayerDrawerBehaviour::maskPosition)
        .Field("maskTakeable", &PlayerDrawerBehaviour::maskTakeable)
        .Field("bootsItemsToDisable", &PlayerDrawerBehaviour::bootsItemsToDisable)
        .Field("dollItemsToDisable", &PlayerDrawerBehaviour::dollItemsToDisable)
        .Field("gunItemsToDisable", &PlayerDrawerBehaviour::gunItemsToDisable);
    r.Register<CraftingRecipeBehaviour>("CraftingRecipeBehaviour")
        .Extends(r, "TakeableObject")
        .Field("inDrawer", &CraftingRecipeBehaviour::inDrawer);
    r.Register<NunKeyBehaviour>("NunKeyBehaviour").Extends(r, "TakeableObject").Field("inDrawer", &NunKeyBehaviour::inDrawer);
    // The sheet may hold more than kFrames frames, as the rule sets a lower limit only. The id
    // must be exactly 10000 and is tested here on the finished component, whether or not the data
    // set it.
    r.Register<HandBehaviour>("HandBehaviour")
        .Extends(r, "TouchableElement")
        .Field("isChapterHand", &HandBehaviour::isChapterHand)
        .Field("chapterID", &HandBehaviour::chapterID)
        .Field("sheet", &HandBehaviour::sheet)
        .Field("frameRateInSeconds", &HandBehaviour::frameRateInSeconds)
        .Field("maxAlpha", &HandBehaviour::maxAlpha)
        .Rule("five frames in sheet", [](const HandBehaviour& h) { return h.sheet.size() >= HandBehaviour::kFrames; })
        .Rule("the id 10000", [](const HandBehaviour& h) { return h.id == 10000; });
}

// Each letter cube carries the floating letter of its record's key.
bool LettersMatch(const DreamModeManager& d) {
    // Equal lengths come first because the loop uses the cube's index to read letterKeys. Two
    // empty lists would match, so the separate rule for five letters is what demands that there
    // are any.
    if (d.letterCubes.size() != d.letterKeys.size()) return false;
    for (size_t i = 0; i < d.letterCubes.size(); ++i) {
        // An empty cube reference gives a null letter in place of a lookup on nothing, so an unset
        // cube and a cube without DreamLetterBehaviour both fail the same way.
        const DreamLetterBehaviour* l = d.letterCubes[i] ? d.letterCubes[i]->GetComponent<DreamLetterBehaviour>() : nullptr;
        // Letters are compared place by place, so the same letter may occur twice in the word, but
        // two cubes in swapped order fail even though the set of letters is right.
        if (!l || l->letter != d.letterKeys[i]) return false;
    }
    return true;
}

// Describes the dream mode and its floating letters. The cube and key lists are parallel, while
// letterPositions is a pool that may be larger than the number of letters but not smaller, so that
// each letter can have a place of its own.
void Dream(ComponentRegistry& r) {
    using D = DreamModeManager;
    r.Register<DreamModeManager>("DreamModeManager")
        .Field("deactivateItems", &D::deactivateItems)
        .Field("activateItems", &D::activateItems)
        .Field("letterItems.letterCube", &D::letterCubes)
        .Field("letterItems.letter", &D::letterKeys)
        .Field("letterPositions", &D::letterPositions)
        .Field("startPosition", &D::startPosition)
        .Field("opaqueLetter", &D::opaqueLetter)
        .Rule("five letters in letterItems", [](const D& d) { return d.letterCubes.size() == D::kLetters; })
        .Rule("every letterCube carries the DreamLetterBehaviour of its letter", LettersMatch)
        .Rule("at least as many letterPositions as letters",
              [](const D& d) { return d.letterPositions.size() >= d.letterCubes.size(); })
        .Rule("a startPosition", [](const D& d) { return static_cast<bool>(d.startPosition); });
    r.Register<DreamLetterBehaviour>("DreamLetterBehaviour")
        .Field("letter", &DreamLetterBehaviour::letter)
        .Rule("a letter key", [](const DreamLetterBehaviour& l) { return !l.letter.empty(); });
}

// The cemetery: the tombs and their manager, the coffin lids, the stone's hiding body and the wheel drawer.
void Cemetery(ComponentRegistry& r) {
    using M = TombsManager;
    // The caracters records are built from two lists, letter and caracterString, through setters,
    // because the members sit inside a record and not in lists on the manager.
    r.Register<TombsManager>("TombsManager")
        .Field("tombs", &M::tombs)
        .Setter<std::vector<int>>("caracters.letter",
                                  [](M& m, const std::vector<int>& letters) {
                                      // Grows the records without shrinking them, so it makes no
                                      // difference whether the letters or their strings arrive
                                      // first.
                                      if (m.caracters.size() < letters.size()) m.caracters.resize(letters.size());
                                      // The data holds letters as integers, so their numbers must
                                      // follow the order of the GreekLetter enumeration;
                                      // reordering that enumeration changes the meaning of
                                      // existing data.
                                      for (size_t i = 0; i < letters.size(); ++i) m.caracters[i].letter = static_cast<GreekLetter>(letters[i]);
                                  })
        .Setter<std::vector<std::string>>("caracters.caracterString",
                                          [](M& m, const std::vector<std::string>& shown) {
                                              // Repeats the growth test of the letter setter, as
                                              // this list may be the first to arrive or the longer
                                              // one. Entry i then joins letter i in the same
                                              // record.
                                              if (m.caracters.size() < shown.size()) m.caracters.resize(shown.size());
                                              for (size_t i = 0; i < shown.size(); ++i) m.caracters[i].caracterString = shown[i];
                                          })
        .Field("ground_stone_takeable", &M::ground_stone_takeable)
        .Field("cemeteryDoor", &M::cemeteryDoor)
        .Field("blackboard_nun_names", &M::blackboard_nun_names)
        .Field("nmc", &M::nmc)
        .Field("stonesBehaviour", &M::stonesBehaviour)
        .Rule("at least five tombs", [](const M& m) { return m.tombs.size() >= M::kNuns; })
        .Rule("every tomb holds a child's record for each children's tomb",
              [](const M& m) {
                  // The tombs beyond the nuns' five are children's. Taking the smaller number
                  // first keeps the unsigned subtraction from wrapping: twelve tombs give 12 - 5 =
                  // 7 children, and three tombs give 3 - 3 = 0 where 3 - 5 would become a huge
                  // number.
                  const size_t children = m.tombs.size() - std::min(m.tombs.size(), static_cast<size_t>(M::kNuns));
                  // Each tomb, not only the children's, needs a body for every possible child.
                  // With twelve tombs that means at least seven childBodies in all twelve. An
                  // empty tomb reference fails the rule.
                  return std::all_of(m.tombs.begin(), m.tombs.end(),
                                     [children](const Ref<TombBehaviour>& t) { return t && t->childBodies.size() >= children; });
              })
        .Rule("a caracter for each letter of a code",
              [](const M& m) {
                  // Asks the manager's own lookup for each letter from 0 up to kCodeLetters, so
                  // the rule tests the same answer a caller of that lookup gets. An empty text
                  // counts as missing.
                  for (int l = 0; l < M::kCodeLetters; ++l)
                      if (m.GetGreekCaracter(static_cast<GreekLetter>(l)).empty()) return false;
                  return true;
              })
        .Rule("a blackboard name plate per nun", [](const M& m) { return m.blackboard_nun_names.size() == M::kNuns; });
    using T = TombBehaviour;
    // The child and nun records are spread over parallel lists, and the keys differ from the
    // member names, as with nun_tombs.urna and nunUrns. The key is what the data uses, so a member
    // can be renamed freely as long as its key stays.
    r.Register<TombBehaviour>("TombBehaviour")
        .Extends(r, "TouchableElement")
        .Field("ataud", &T::ataud)
        .Field("ataud_door", &T::ataud_door)
        .Field("meshes", &T::meshes)
        .Field("codeText", &T::codeText)
        .Field("nunBook", &T::nunBook)
        .Field("child_tombs.body", &T::childBodies)
        .Field("child_tombs.hand", &T::childHands)
        .Field("nun_tombs.body", &T::nunBodies)
        .Field("nun_tombs.urna", &T::nunUrns)
        .Field("nun_tombs.nunID", &T::nunIDs)
        .Field("nun_tombs.nunName", &T::nunNames)
        .Rule("a nun record for each nun id 0 to 4",
              [](const T& t) {
                  // Each nun id must occur exactly once, in any order. Ids 0, 1, 2, 3, 3 fail
                  // because 3 occurs twice; 4, 2, 0, 1, 3 pass. This makes a search by id give one
                  // clear answer.
                  for (int id = 0; id < TombsManager::kNuns; ++id)
                      if (std::count(t.nunIDs.begin(), t.nunIDs.end(), id) != 1) return false;
                  // Bodies and names are read by the index of the matching id, so both lists must
                  // be as long as nunIDs. The urns are not part of this test.
                  return t.nunBodies.size() == t.nunIDs.size() && t.nunNames.size() == t.nunIDs.size();
              })
        .Rule("three ground meshes", [](const T& t) { return t.meshes.size() == TombsManager::kStages; });
    // The ease is written in the data by name, and these four names are the ones mapped. Offering
    // another ease means adding its pair here.
    r.Register<TombDoorBehaviour>("TombDoorBehaviour")
        .Extends(r, "TouchableElement")
        .Field("forceVector", &TombDoorBehaviour::forceVector)
        .Field("openAnimType", &TombDoorBehaviour::openAnimType,
               {{"Linear", Ease::Linear}, {"OutQuad", Ease::OutQuad}, {"OutCubic", Ease::OutCubic}, {"OutBack", Ease::OutBack}});
    r.Register<ChildTombStonePosition>("ChildTombStonePosition")
        .Field("localStonePosition", &ChildTombStonePosition::localStonePosition)
        .Field("localStoneRotation", &ChildTombStonePosition::localStoneRotation);
    // The number of wheels is tied to kCodeDigits of TombsManager, the same class that supplies
    // the code's letters, so changing the code's length also changes how many wheels the drawer
    // must have.
    r.Register<CodeDrawerBehaviour>("CodeDrawerBehaviour")
        .Field("drawer", &CodeDrawerBehaviour::drawer)
        .Field("special_stone", &CodeDrawerBehaviour::special_stone)
        .Field("greekLetters", &CodeDrawerBehaviour::greekLetters)
        .Rule("three letter wheels", [](const CodeDrawerBehaviour& d) { return d.greekLetters.size() == TombsManager::kCodeDigits; });
    // The limit belongs to smoothTime, the field just before it: a smoothing time has to be
    // greater than zero.
    r.Register<GreekLetterCodeBehaviour>("GreekLetterCodeBehaviour")
        .Extends(r, "TouchableElement")
        .Field("drawer", &GreekLetterCodeBehaviour::drawer)
        .Field("smoothTime", &GreekLetterCodeBehaviour::smoothTime).Above(0);
}

// The mausoleum: its stones, their holes and its two door leaves.
void Mausoleum(ComponentRegistry& r) {
    // One table of names serves the shown stones, the stones to carry and the holes, so a kind is
    // spelled the same in all three. It lives until this function returns, which covers each
    // registration that uses it. A new kind must also go into the loop of the rule below.
    const std::initializer_list<std::pair<const char*, SpecialStone>> kinds{
        {"SUN", SpecialStone::SUN}, {"MOON", SpecialStone::MOON}, {"GROUND", SpecialStone::GROUND}};
    using M = MausoleoStonesBehaviour;
    r.Register<MausoleoStonesBehaviour>("MausoleoStonesBehaviour")
        .Field("stones.stoneType", &M::stoneTypes, kinds)
        .Field("stones.stone", &M::stoneObjects)
        .Field("doors", &M::doors)
        .Field("stone_takeables", &M::stone_takeables)
        .Field("safe", &M::safe)
        .Rule("a shown stone for each kind, once",
              [](const M& m) {
                  // The types and objects are parallel lists and must both have kKinds entries
                  // before the kinds are counted.
                  if (m.stoneObjects.size() != m.stoneTypes.size() || m.stoneTypes.size() != M::kKinds) return false;
                  // Counting each kind separately catches a repeated one that the length test lets
                  // through: SUN, SUN, MOON has three entries, yet SUN occurs twice and GROUND not
                  // at all.
                  for (SpecialStone kind : {SpecialStone::SUN, SpecialStone::MOON, SpecialStone::GROUND})
                      if (std::count(m.stoneTypes.begin(), m.stoneTypes.end(), kind) != 1) return false;
                  // Each kind also needs an object to show, so an entry with a type but an empty
                  // reference fails.
                  return std::all_of(m.stoneObjects.begin(), m.stoneObjects.end(), [](const Ref<GameObject>& o) { return static_cast<bool>(o); });
              });
    r.Register<SpecialStoneBehaviour>("SpecialStoneBehaviour")
        .Extends(r, "TakeableObject")
        .Field("stoneType", &SpecialStoneBehaviour::stoneType, kinds);
    // The rule tests only that door is set; it does not look at whether the hole's stone type fits
    // that door.
    r.Register<SpecialStoneHoleBehaviour>("SpecialStoneHoleBehaviour")
        .Extends(r, "TouchableElement")
        .Field("stoneType", &SpecialStoneHoleBehaviour::stoneType, kinds)
        .Field("door", &SpecialStoneHoleBehaviour::door)
        .Rule("the mausoleum it fills", [](const SpecialStoneHoleBehaviour& h) { return static_cast<bool>(h.door); });
    using D = MausoleoDoorBehaviour;
    // actionTime has to be greater than zero, like the other timed movement with such a limit, the
    // letter wheel's smoothTime.
    r.Register<MausoleoDoorBehaviour>("MausoleoDoorBehaviour")
        .Extends(r, "TouchableElement")
        .Field("rotationOpened", &D::rotationOpened)
        .Field("openCurve", &D::openCurve)
        .Field("audioOpen", &D::audioOpen)
        .Field("actionTime", &D::actionTime).Above(0)
        .Field("noiseLocalPosition", &D::noiseLocalPosition)
        .Field("otherDoor", &D::otherDoor);
}

// The rescue balloon and its hut: its spots and seats must do for every child who sews and boards.
void Balloon(ComponentRegistry& r) {
    using B = BalloonBehaviour;
    // Binds the balloon's scene references only. Counters and flags such as childsSewed,
    // bombonasParts and fireEnabled are left out, so they start from the values in the class and
    // not from data. The cloth rule asks for at least four entries in both lists, one finished and
    // one being sewn for each of the four cloths.
    r.Register<B>("BalloonBehaviour")
        .Field("anim", &B::anim)
        .Field("insideBluePosition", &B::insideBluePosition)
        .Field("insideCrafterPosition", &B::insideCrafterPosition)
        .Field("insideBalloonPositions", &B::insideBalloonPositions)
        .Field("ballonStartNavMeshCut", &B::ballonStartNavMeshCut)
        .Field("ballonPreparingMeshCut", &B::ballonPreparingMeshCut)
        .Field("balloonOnFloorNavMeshCut", &B::balloonOnFloorNavMeshCut)
        .Field("balloonReadyToGoNavMeshCut", &B::balloonReadyToGoNavMeshCut)
        .Field("triggerInsideBalloon", &B::triggerInsideBalloon)
        .Field("globo", &B::globo)
        .Field("bombonas", &B::bombonas)
        .Field("bombonas2", &B::bombonas2)
        .Field("cuerdas", &B::cuerdas)
        .Field("lights", &B::lights)
        .Field("fire", &B::fire)
        .Field("objetosInterior", &B::objetosInterior)
        .Field("finishedCloths", &B::finishedCloths)
        .Field("sewingCloths", &B::sewingCloths)
        .Field("casetaDoor", &B::casetaDoor)
        .Field("cartel", &B::cartel)
        .Field("waitingPositions", &B::waitingPositions)
        .Field("sewPositions", &B::sewPositions)
        .Field("fireBalloon", &B::fireBalloon)
        .Field("creditsScrollView", &B::creditsScrollView)
        .Field("parking_startPoint", &B::parking_startPoint)
        .Field("parking_endPoint", &B::parking_endPoint)
        .Field("pinkroom_startPoint", &B::pinkroom_startPoint)
        .Field("pinkroom_endPoint", &B::pinkroom_endPoint)
        .Field("pinkroom_bedPoint", &B::pinkroom_bedPoint)
        .Rule("a sewing spot for each of the eleven children who sew (sewPositions)",
              [](const B& b) {
                  // Spare spots are allowed, but all_of walks the whole list, so an empty
                  // reference among the spares fails too. Eleven filled spots pass; twelve with
                  // one empty do not. With fewer than eleven, a child could ask for a spot and get
                  // none.
                  return b.sewPositions.size() >= B::kChildrenWhoSew &&
                         std::all_of(b.sewPositions.begin(), b.sewPositions.end(), [](const auto& s) { return static_cast<bool>(s); });
              })
        .Rule("a waiting spot for each of the eleven children who sew (waitingPositions)",
              [](const B& b) {
                  // The waiting spots follow the same test as the sewing spots, because all eleven
                  // children may be waiting before any sewing spot opens.
                  return b.waitingPositions.size() >= B::kChildrenWhoSew &&
                         std::all_of(b.waitingPositions.begin(), b.waitingPositions.end(), [](const auto& s) { return static_cast<bool>(s); });
              })
        .Rule("a seat for each of the twelve children who board before the player (insideBalloonPositions), and the "
              "crafter's and the blue child's (insideCrafterPosition, insideBluePosition)",
              [](const B& b) {
                  // The seats add up to the number that starts the escape: twelve in the list plus
                  // one each for the crafter and the blue child make fourteen, which is kAboard.
                  // The two named seats are separate references, so they must not be counted among
                  // the twelve.
                  return b.insideBalloonPositions.size() >= B::kSeatedBeforePlayer && b.insideCrafterPosition &&
                         b.insideBluePosition &&
                         std::all_of(b.insideBalloonPositions.begin(), b.insideBalloonPositions.end(),
                                     [](const auto& s) { return static_cast<bool>(s); });
              })
        .Rule("four cloths, finished and being sewn (finishedCloths, sewingCloths)",
              [](const B& b) { return b.finishedCloths.size() >= 4 && b.sewingCloths.size() >= 4; });
    // The trigger needs no data, as it finds the balloon through BalloonBehaviour::instance when
    // the player enters.
    r.Register<BalloonInsideTrigger>("BalloonInsideTrigger");
    r.Register<BombonasHolderTouchable>("BombonasHolderTouchable").Extends(r, "TouchableElement");
    // The bottle adds no members to TakeableObject, and the holder recognises it by its id. The
    // data must therefore give it the id in kBottleId, or the holder will not accept it.
    r.Register<BombonaTakeable>("BombonaTakeable").Extends(r, "TakeableObject");
    r.Register<BalloonRecipeTakeable>("BalloonRecipeTakeable").Extends(r, "TakeableObject");
    // The turning speed is a constant in the class, so there is no key for it here.
    r.Register<CartelCasetaRotation>("CartelCasetaRotation");
    r.Register<CasetaDoorBehaviour>("CasetaDoorBehaviour").Extends(r, "OpenCloseBehaviour");
}

}  // namespace

// The single entry point for all groups. The group functions are local to this source, so a new
// one has no effect until it is called from here, and a type left out of its group is not known to
// the registry by name through this path.
void ChapterComponents::Register(ComponentRegistry& r) {
    Hub(r);
    Companions(r);
    Mask(r);
    Bunker(r);
    Hints(r);
    Hands(r);
    Dream(r);
    Cemetery(r);
    // The room puzzles keep their registrations in a class of their own and add them to the same
    // registry.
    RoomPuzzleComponents::Register(r);
    Mausoleum(r);
    Balloon(r);
}
