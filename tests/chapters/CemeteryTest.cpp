// The cemetery and the mausoleum in the school, headless, with the child driven through them: the level
// start's draw of the tombs, digging with and without the shovel, the coffin lid, the wheel drawer opened by
// the puzzle nun's code and left shut by another, the gate the hub or a dream opens; the three stones found
// and set in their holes, the wrong stone refused, and the double door that opens once all three are in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "chapters/ChildTombStonePosition.h"
#include "chapters/CodeDrawerBehaviour.h"
#include "chapters/GreekLetterCodeBehaviour.h"
#include "chapters/HubInTheSchool.h"
#include "chapters/MausoleoDoorBehaviour.h"
#include "chapters/MausoleoStonesBehaviour.h"
#include "chapters/MausoleumStone.h"
#include "chapters/MausoleumStoneHole.h"
#include "chapters/TombBehaviour.h"
#include "chapters/TombDoorBehaviour.h"
#include "chapters/TombsManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/OpenCloseBehaviour.h"
#include "level/StrongBoxBehaviour.h"
#include "platform/audio/PlayingSound.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavPath.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextLabel.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"

namespace {

using S = OpenCloseBehaviour::openState;

class Cemetery : public HubInTheSchool {
public:
    void OpenAndDraw(const std::set<int>& done = {}) {
        Open(done);
        tombs = TombsManager::instance;
        ASSERT_NE(tombs, nullptr);
        StepPhysics(60);  // the draw, a second in
        drawer = Object("cemetery")->GetComponent<CodeDrawerBehaviour>();
        ASSERT_NE(drawer, nullptr);
    }
    TombBehaviour* Tomb(int n) { return Object("tomb " + std::to_string(n))->GetComponent<TombBehaviour>(); }
    // Touches a wheel until it shows `letter`, each turn run to its end.
    void TurnTo(GreekLetterCodeBehaviour& wheel, int letter) {
        for (int i = 0; i < GreekLetterCodeBehaviour::kLetters && wheel.currentID != letter; ++i) {
            wheel.Touched(true, false, nullptr);
            StepPhysics(70);
        }
        ASSERT_EQ(wheel.currentID, letter);
    }
    void SetWheels(const std::string& code) {
        for (size_t i = 0; i < code.size(); ++i) TurnTo(*drawer->greekLetters[i], code[i] - '0');
    }
    std::string LastMessage() const { return MessagesManager::instance ? MessagesManager::instance->shownTerm : ""; }
    template <class T>
    T* Get(const std::string& name) {
        GameObject* o = Object(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The child acts on `element`, looking at its middle.
    void ActOn(TouchableElement* element, const Vector3& feet) { PlayerWorld::ActOn(element, feet, element->transform().position()); }
    using PlayerWorld::ActOn;
    SpecialStoneHoleBehaviour* Hole(const char* kind) { return Get<SpecialStoneHoleBehaviour>(std::string("stone hole ") + kind); }
    MausoleoDoorBehaviour* Leaf(const char* side) { return Get<MausoleoDoorBehaviour>(std::string("mausoleum door ") + side); }
    SpecialStoneBehaviour* Held() const {
        return child->Holds() ? dynamic_cast<SpecialStoneBehaviour*>(child->objectOnHand.get()) : nullptr;
    }

    // The steps of the puzzles, as the player goes through them.
    // Reads the puzzle nun's name off the blackboard, finds her book among the tombs and sets its code.
    void SetThePuzzleNunsCode() {
        int shown = -1;
        for (int n = 0; n < TombsManager::kNuns; ++n)
            if (tombs->blackboard_nun_names[n]->activeSelf()) shown = n;
        ASSERT_GE(shown, 0) << "no name on the blackboard";
        for (const Ref<TombBehaviour>& t : tombs->nunTombs) {
            auto* nun = dynamic_cast<NunTombItem*>(t->currentTomb);
            if (nun && nun->nunID == shown && t->nunBook->activeSelf()) return SetWheels(t->currentTomb->code);
        }
        FAIL() << "no book bears the name of nun " << shown;
    }
    void SetAnotherNunsCode() {
        for (const Ref<TombBehaviour>& t : tombs->nunTombs)
            if (t->currentTomb->code != tombs->puzzle_code) return SetWheels(t->currentTomb->code);
    }
    void OpenTheDrawer() {
        drawer->drawer->Touched(true, false, nullptr);
        StepPhysics(60);
    }
    void TakeTheMoonStone() { Get<TakeableObject>("greek drawer frame/greek drawer/moon stone")->Touched(true, false, nullptr); }
    // Takes the shovel, digs the tomb of the ground stone out and lifts its lid.
    void DigTheStonesTomb() {
        TombBehaviour* stones = nullptr;
        for (const Ref<TombBehaviour>& t : tombs->tombs)
            if (t->currentTomb && t->currentTomb->body->GetComponent<ChildTombStonePosition>()) stones = t.get();
        ASSERT_NE(stones, nullptr);
        Get<TakeableObject>("shovel")->Touched(true, false, nullptr);
        stones->Touched(true, false, nullptr);
        stones->Touched(true, false, nullptr);
        StepPhysics(2);
        stones->ataud_door->Touched(true, false, nullptr);
        StepPhysics(30);
    }
    void TakeTheGroundStone() { tombs->ground_stone_takeable->GetComponent<TakeableObject>()->Touched(true, false, nullptr); }
    // The safe key into the nun's safe, the crank turned, the door swung.
    void OpenTheSafe() {
        TakeFromLevel("safe key");
        auto* safe = Get<StrongBoxBehaviour>("safe/safe door");
        safe->Touched(true, false, nullptr);
        StepPhysics(60);
        safe->Touched(true, false, nullptr);
        StepPhysics(120);
        ASSERT_EQ(safe->state, S::OPENED);
    }
    void TakeTheSunStone() { Get<TakeableObject>("sun stone")->Touched(true, false, nullptr); }
    // The held stone into the hole of its own kind, from before the plaque.
    void SetTheHeldStone() {
        SpecialStoneBehaviour* stone = Held();
        ASSERT_NE(stone, nullptr) << "no stone in the hand";
        const char* kind = stone->stoneType == SpecialStone::SUN ? "sun" : stone->stoneType == SpecialStone::MOON ? "moon" : "ground";
        ActOn(Hole(kind), kStandAtThePlaque);
    }
    void SetTheMoonStoneInTheSunHole() { ActOn(Hole("sun"), kStandAtThePlaque); }
    void TouchTheWestLeaf() {
        ActOn(Leaf("west"), kStandAtTheDoor, Leaf("west")->transform().TransformPoint({0.4f, 1.1f, 0}));
        StepPhysics(180);
    }
    bool LeafOpen(const char* side) {
        MausoleoDoorBehaviour* leaf = Leaf(side);
        return !leaf->interactuable && std::fabs(Quaternion::Angle(leaf->transform().localRotation, Quaternion::Euler(leaf->rotationOpened))) < 1.0f;
    }

    const Vector3 kStandAtThePlaque{40.1f, 0.0f, 53.1f};
    const Vector3 kStandAtTheDoor{38.0f, 0.0f, 52.9f};
    TombsManager* tombs = nullptr;
    CodeDrawerBehaviour* drawer = nullptr;
};

}  // namespace

TEST_F(Cemetery, TheDrawMakesFiveNunTombsForTheFiveNunsAndTheRestChildrensWithTheirOwnRecords) {
    Random::InitState(5);
    OpenAndDraw();
    ASSERT_EQ(tombs->nunTombs.size(), 5u);
    ASSERT_EQ(tombs->tombs.size(), 3u);
    std::set<int> ids;
    for (const Ref<TombBehaviour>& t : tombs->nunTombs) {
        auto* nun = dynamic_cast<NunTombItem*>(t->currentTomb);
        ASSERT_NE(nun, nullptr);
        ids.insert(nun->nunID);
        EXPECT_TRUE(nun->body->activeSelf());
        EXPECT_TRUE(t->nunBook->activeSelf());
        EXPECT_EQ(t->nunBook->GetComponentInChildren<TextLabel>(true)->text, nun->nunName);
        if (nun->nunID == tombs->puzzle_tomb) EXPECT_EQ(tombs->puzzle_code, nun->code);
    }
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4}));
    for (int n = 0; n < 5; ++n) EXPECT_EQ(tombs->blackboard_nun_names[n]->activeSelf(), n == tombs->puzzle_tomb) << n;
    for (size_t i = 0; i < tombs->tombs.size(); ++i) {
        TombBehaviour& t = *tombs->tombs[i];
        EXPECT_EQ(t.currentTomb, &t.child_tombs[i]) << t.gameObject()->name;
        EXPECT_FALSE(t.nunBook->activeSelf());
    }
    // The second children's tomb's body hides the ground stone.
    EXPECT_NE(tombs->tombs[1]->child_tombs[1].body->GetComponent<ChildTombStonePosition>(), nullptr);
    // Every code is three letters from Omega to Xi, shown in Greek.
    for (int n = 1; n <= 8; ++n) {
        const std::string& code = Tomb(n)->currentTomb->code;
        ASSERT_EQ(code.size(), 3u);
        EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '6'; })) << code;
        EXPECT_EQ(Tomb(n)->codeText->text, tombs->GetGreekString(code));
    }
}

TEST_F(Cemetery, ATombIsDugInTwoStrokesOfTheShovelAndOnlyThenItsLidLifts) {
    Random::InitState(8);
    OpenAndDraw();
    TombBehaviour& tomb = *Tomb(3);
    TombDoorBehaviour& lid = *tomb.ataud_door;
    // Without the shovel: the message, and the ground stays.
    tomb.Touched(true, false, nullptr);
    EXPECT_EQ(LastMessage(), "need_shovel_message");
    EXPECT_EQ(tomb.digProgression, 0);
    lid.Touched(true, false, nullptr);
    EXPECT_FALSE(lid.used);
    auto* shovel = Object("shovel")->GetComponent<TakeableObject>();
    shovel->Touched(true, false, nullptr);
    ASSERT_TRUE(child->hasObjectOnHand && child->objectOnHand == shovel);
    tomb.Touched(true, false, nullptr);
    EXPECT_EQ(tomb.digProgression, 1);
    EXPECT_TRUE(tomb.interactuable);
    EXPECT_TRUE(tomb.meshes[1]->activeSelf());
    EXPECT_FALSE(tomb.meshes[0]->activeSelf());
    tomb.Touched(true, false, nullptr);
    EXPECT_EQ(tomb.digProgression, 2);
    EXPECT_FALSE(tomb.interactuable);
    const float y = lid.transform().position().y;
    lid.Touched(true, false, nullptr);
    EXPECT_TRUE(lid.used);
    EXPECT_FALSE(lid.interactuable);
    StepPhysics(5);
    EXPECT_GT(lid.transform().position().y, y + 0.1f);
}

// The lid lifted off a dug coffin is thrown clear of it, to either side, so that whatever lies in the coffin
// (the ground stone in one of them) shows and can be reached; it comes to rest by its tomb, not far off.
TEST_F(Cemetery, ALiftedLidIsThrownClearOfItsCoffin) {
    Random::InitState(4);
    OpenAndDraw();
    for (int t = 1; t <= 8; ++t) {
        TombBehaviour& tomb = *Tomb(t);
        tomb.MakeDigProgression();
        tomb.MakeDigProgression();
        tomb.ataud_door->Touched(true, false, nullptr);
    }
    StepPhysics(240);
    std::set<bool> sides;  // east or west of its coffin
    for (int t = 1; t <= 8; ++t) {
        const Vector3 coffin = Tomb(t)->ataud->transform().position();
        const Vector3 lid = Tomb(t)->ataud_door->transform().position();
        const float across = std::fabs(lid.x - coffin.x), along = std::fabs(lid.z - coffin.z);
        EXPECT_TRUE(across > 0.58f || along > 1.8f) << "tomb " << t << "'s lid lies on its coffin, " << across << " m across";
        EXPECT_LT(std::hypot(lid.x - coffin.x, lid.z - coffin.z), 3.0f) << "tomb " << t << "'s lid flew off";
        EXPECT_LT(lid.y, coffin.y + 0.6f) << "tomb " << t << "'s lid came to rest";
        sides.insert(lid.x > coffin.x);
    }
    EXPECT_EQ(sides.size(), 2u) << "thrown to either side";
}

// A dug-out coffin is solid wood, open at its top: a lid let fall onto it rests on its rim, one slid at it
// along the pit's floor stops at its side rather than passing into it, and a look down into it meets its
// bottom, below its rim, where what lies in it (the child's body, the ground stone) is in the child's reach.
TEST_F(Cemetery, ADugOutCoffinIsSolidAndOpenAtItsTop) {
    Random::InitState(4);
    OpenAndDraw();
    struct Throw {
        int tomb;
        Vector3 from;      // off the coffin's top middle, in its own frame
        Vector3 velocity;  // in its own frame
    };
    for (const Throw& t : {Throw{1, {0, 0.3f, 0}, {0, 0, 0}}, Throw{2, {0.75f, -0.12f, 0}, {-3.0f, 0, 0}}}) {
        TombBehaviour& tomb = *Tomb(t.tomb);
        tomb.MakeDigProgression();
        tomb.MakeDigProgression();
        const Transform& c = tomb.ataud->transform();
        const Vector3 top = c.position() + Vector3(0, c.lossyScale().y / 2, 0);
        GameObject* lid = tomb.ataud_door->gameObject();
        auto* body = lid->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        body->isKinematic = false;
        lid->transform().SetPosition(top + c.rotation() * t.from);
        lid->transform().SetRotation(c.rotation());
        StepPhysics(1);
        body->velocity = c.rotation() * t.velocity;
        StepPhysics(180);
        const Vector3 at = lid->transform().position();
        const Vector3 local = Quaternion::Inverse(c.rotation()) * (at - c.position());
        if (t.from.x == 0.0f)
            EXPECT_GT(at.y, top.y) << "a lid let fall onto its coffin sinks into it, to " << at.y;
        else
            EXPECT_GT(local.x, c.lossyScale().x / 2) << "a lid slid at its coffin's side went into it";
    }
    Tomb(3)->MakeDigProgression();
    Tomb(3)->MakeDigProgression();
    StepPhysics(2);
    const Transform& c = Tomb(3)->ataud->transform();
    // Past its lid, still on it.
    std::vector<RaycastHit> hits = Physics::RaycastAll(c.position() + Vector3(0, 1, 0), Vector3(0, -1, 0), 2.0f,
                                                       Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    std::erase_if(hits, [&](const RaycastHit& h) { return h.transform == &Tomb(3)->ataud_door->transform(); });
    ASSERT_FALSE(hits.empty());
    const RaycastHit& hit = hits.front();
    EXPECT_TRUE(hit.transform == &c || hit.transform->parent() == &c) << "met " << hit.collider->gameObject()->name;
    EXPECT_LT(hit.point.y, c.position().y + c.lossyScale().y / 2 - 0.05f) << "its inside is open, below its rim";
}

// Puzzle, steps, what opens: the wheels set to the puzzle nun's code make the drawer openable and freeze; any
// other code keeps it shut for good.
TEST_F(Cemetery, ThePuzzleNunsCodeOnTheWheelsOpensTheDrawerAndAnotherCodeKeepsItShut) {
    Random::InitState(3);
    OpenAndDraw();
    ASSERT_EQ(tombs->puzzle_code.size(), 3u);
    ASSERT_EQ(drawer->drawer->state, S::CLOSED_FOREVER);
    std::string wrong = tombs->puzzle_code;
    wrong[2] = wrong[2] == '0' ? '7' : static_cast<char>(wrong[2] - 1);
    SetWheels(wrong);
    EXPECT_EQ(drawer->currentCode(), wrong);
    EXPECT_EQ(drawer->drawer->state, S::CLOSED_FOREVER);
    drawer->drawer->Touched(true, false, nullptr);
    StepPhysics(60);
    EXPECT_EQ(drawer->drawer->state, S::CLOSED_FOREVER);
    // A wheel touched while turning turns once.
    GreekLetterCodeBehaviour& first = *drawer->greekLetters[0];
    const int before = first.currentID;
    first.Touched(true, false, nullptr);
    first.Touched(true, false, nullptr);
    StepPhysics(70);
    EXPECT_EQ(first.currentID, (before + 1) % 8);
    SetWheels(tombs->puzzle_code);
    EXPECT_EQ(drawer->drawer->state, S::CLOSED);
    for (const Ref<GreekLetterCodeBehaviour>& w : drawer->greekLetters)
        EXPECT_FALSE(w->gameObject()->GetComponent<Collider>()->enabled());
    drawer->drawer->Touched(true, false, nullptr);
    StepPhysics(60);
    EXPECT_EQ(drawer->drawer->state, S::OPENED);
}

TEST_F(Cemetery, TheGateStaysShutUntilTheCemeteryChapterIsDone) {
    Random::InitState(1);
    OpenAndDraw();
    EXPECT_FALSE(tombs->cemeteryOpen());
    EXPECT_TRUE(tombs->nmc->applied());
}

// From the park, walking at the gateway: the shut grille holds the child back; opened as the hub opens it, he
// walks into the cemetery.
TEST_F(Cemetery, TheShutGateHoldsTheChildBackAndTheOpenedOneLetsHimIn) {
    Random::InitState(2);
    OpenAndDraw();
    const Vector3 park{30.0f, 0.0f, 38.8f};
    PutAt(park, 0);
    Hold(KeyCode::W, 90);
    EXPECT_LT(Feet().z, 40.0f) << "through the shut gate";
    tombs->OpenCemetery();
    PutAt(park, 0);
    Hold(KeyCode::W, 90);
    EXPECT_GT(Feet().z, 41.0f) << "held back at the open gate";
}

// The opened grille stands out into the park from its hinge post: the walkers' ways keep off it, so that
// nobody coming along the park's wall to the gateway walks into its bars.
TEST_F(Cemetery, TheWaysIntoTheOpenedGateKeepOffItsGrille) {
    Random::InitState(2);
    OpenAndDraw();
    tombs->OpenCemetery();
    StepPhysics(5);  // the navigation's next steps
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    ASSERT_NE(mesh, nullptr);
    const Transform& grille = tombs->cemeteryDoor->transform();
    const Vector3 hinge = grille.TransformPoint({0.1f, 0, 0}), tip = grille.TransformPoint({2.4f, 0, 0});
    const Vector3 middle = (hinge + tip) * 0.5f;
    const NavMesh::Hit onIt = mesh->NearestPoint(middle);
    ASSERT_TRUE(onIt.found);
    EXPECT_GT(std::hypot(onIt.position.x - middle.x, onIt.position.z - middle.z), 0.2f) << "the grille's ground is walkable";
    // From the park's west side and from its middle, into the cemetery: no leg of the way crosses the bars.
    auto side = [&](const Vector3& p) { return (tip.x - hinge.x) * (p.z - hinge.z) - (tip.z - hinge.z) * (p.x - hinge.x); };
    for (const Vector3& from : {Vector3(20.0f, 0, 37.5f), Vector3(26.0f, 0, 39.0f), Vector3(29.0f, 0, 36.0f)}) {
        const NavPath path = mesh->FindPath(from, {30.0f, 0, 43.0f});
        ASSERT_FALSE(path.empty());
        for (size_t i = 1; i < path.corners.size(); ++i) {
            const Vector3 &a = path.corners[i - 1], &b = path.corners[i];
            const bool crossesLine = side(a) * side(b) < 0;
            const auto along = [&](const Vector3& p) {
                return ((p.x - hinge.x) * (tip.x - hinge.x) + (p.z - hinge.z) * (tip.z - hinge.z)) /
                       ((tip.x - hinge.x) * (tip.x - hinge.x) + (tip.z - hinge.z) * (tip.z - hinge.z));
            };
            // Where the leg meets the grille's line, it lies between the hinge and the tip: through the bars.
            const float t = side(a) / (side(a) - side(b));
            const Vector3 at = a + (b - a) * t;
            EXPECT_FALSE(crossesLine && along(at) > 0 && along(at) < 1)
                << "from " << from.x << " " << from.z << " the way crosses the grille at " << at.x << " " << at.z;
        }
    }
}

// A tomb's mound stands higher than the child can step: the walkers' ways go round the mounds, never over
// one; dug down a stroke, the lower mound is stepped over and the ways cross it again.
TEST_F(Cemetery, TheWaysAcrossTheCemeteryGoRoundTheMoundsOfTheTombs) {
    Random::InitState(2);
    OpenAndDraw();
    tombs->OpenCemetery();
    StepPhysics(5);
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    ASSERT_NE(mesh, nullptr);
    // The mesh's nearest point to a spot on the mound, and whether it lies within the mound's ground.
    const auto onTheMound = [&](TombBehaviour& tomb, float dx, float dz) {
        const Vector3 at = tomb.transform().position();
        const NavMesh::Hit hit = mesh->NearestPoint(at + Vector3(dx, 0.1f, dz));
        return hit.found && std::fabs(hit.position.x - at.x) < 0.7f && std::fabs(hit.position.z - at.z) < 1.05f;
    };
    for (int t = 1; t <= 8; ++t)
        for (const auto& [dx, dz] : {std::pair{0.0f, 0.0f}, {0.5f, 0.8f}, {-0.5f, -0.8f}})
            EXPECT_FALSE(onTheMound(*Tomb(t), dx, dz)) << "a way leads over tomb " << t << "'s mound";
    Tomb(5)->MakeDigProgression();
    StepPhysics(1);
    EXPECT_TRUE(onTheMound(*Tomb(5), 0, 0)) << "the mound dug down a stroke is stepped over";
    EXPECT_FALSE(onTheMound(*Tomb(6), 0, 0));
}

// A dream level of the school opens the gate as it starts, with no chapter done.
TEST_F(Cemetery, ADreamLevelOpensTheGateAsItStarts) {
    VariablesGlobales::difficultyMode = VariablesGlobales::kDreamMode;
    Random::InitState(1);
    OpenAndDraw();
    EXPECT_TRUE(tombs->cemeteryOpen());
    EXPECT_FALSE(tombs->nmc->gameObject()->activeSelf());
}

TEST_F(Cemetery, TheCompletedCemeteryChapterOpensTheGateAtLevelStart) {
    Random::InitState(1);
    OpenAndDraw({6});
    EXPECT_TRUE(tombs->cemeteryOpen());
    EXPECT_FALSE(tombs->nmc->gameObject()->activeSelf());
    EXPECT_NEAR(tombs->cemeteryDoor->transform().localEulerAngles().z, 100.0f, 0.5f);
}

// The puzzles of the cemetery and the mausoleum as a table: each solved by the child going through its steps
// opens what it locks; each done wrong is refused as the player sees it and leaves it shut.
struct PuzzleCase {
    const char* id;
    std::vector<void (Cemetery::*)()> steps;
    const char* message;  // the last message shown, or null when it does not matter
    const char* outcome;
    std::function<bool(Cemetery&)> holds;
};

const PuzzleCase kPuzzles[] = {
    {"WheelDrawerByThePuzzleNunsCode", {&Cemetery::SetThePuzzleNunsCode, &Cemetery::OpenTheDrawer}, nullptr,
     "the drawer opens", [](Cemetery& t) { return t.drawer->drawer->state == S::OPENED; }},
    {"MausoleumByItsThreeStones",
     {&Cemetery::SetThePuzzleNunsCode, &Cemetery::OpenTheDrawer, &Cemetery::TakeTheMoonStone, &Cemetery::SetTheHeldStone,
      &Cemetery::DigTheStonesTomb, &Cemetery::TakeTheGroundStone, &Cemetery::SetTheHeldStone, &Cemetery::OpenTheSafe,
      &Cemetery::TakeTheSunStone, &Cemetery::SetTheHeldStone, &Cemetery::TouchTheWestLeaf},
     nullptr, "both door leaves open", [](Cemetery& t) { return t.LeafOpen("west") && t.LeafOpen("east"); }},
    {"WheelDrawerByAnotherNunsCode", {&Cemetery::SetAnotherNunsCode, &Cemetery::OpenTheDrawer}, "blocked",
     "the drawer stays shut for good", [](Cemetery& t) { return t.drawer->drawer->state == S::CLOSED_FOREVER; }},
    {"TheMoonStoneInTheSunsHole",
     {&Cemetery::SetThePuzzleNunsCode, &Cemetery::OpenTheDrawer, &Cemetery::TakeTheMoonStone, &Cemetery::SetTheMoonStoneInTheSunHole},
     "try_wrong_hole_message", "the stone stays in the hand and the hole empty",
     [](Cemetery& t) {
         return t.Held() && t.Held()->stoneType == SpecialStone::MOON && t.Hole("sun")->interactuable &&
                t.tombs->stonesBehaviour->stoneAmount() == 0;
     }},
    {"AHoleWithNoStoneInTheHand", {&Cemetery::SetTheMoonStoneInTheSunHole}, "need_item_hole_message", "the hole stays empty",
     [](Cemetery& t) { return t.Hole("sun")->interactuable && t.tombs->stonesBehaviour->stoneAmount() == 0; }},
    {"TheDoorWithOneStoneSet",
     {&Cemetery::SetThePuzzleNunsCode, &Cemetery::OpenTheDrawer, &Cemetery::TakeTheMoonStone, &Cemetery::SetTheHeldStone,
      &Cemetery::TouchTheWestLeaf},
     "mausoleum_door_closed_message", "both leaves stay shut", [](Cemetery& t) { return !t.LeafOpen("west") && !t.LeafOpen("east"); }},
};

void PrintTo(const PuzzleCase& c, std::ostream* os) { *os << c.id; }

class CemeteryPuzzle : public Cemetery, public ::testing::WithParamInterface<PuzzleCase> {};

TEST_P(CemeteryPuzzle, DrivenThroughItsSteps) {
    const PuzzleCase& c = GetParam();
    Random::InitState(11);
    OpenAndDraw();
    tombs->OpenCemetery();
    for (size_t i = 0; i < c.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        (this->*c.steps[i])();
        if (HasFatalFailure()) return;
    }
    if (c.message) EXPECT_EQ(LastMessage(), c.message);
    EXPECT_TRUE(c.holds(*this)) << c.outcome;
}

INSTANTIATE_TEST_SUITE_P(Puzzles, CemeteryPuzzle, ::testing::ValuesIn(kPuzzles),
                         [](const ::testing::TestParamInfo<PuzzleCase>& info) { return std::string(info.param.id); });

// Stone by stone: the count the message gives, the holes filled, and the doors ready once the third is in.
TEST_F(Cemetery, EachStoneSetCountsAndTheThirdReadiesTheDoors) {
    Random::InitState(4);
    OpenAndDraw();
    tombs->OpenCemetery();
    MausoleoStonesBehaviour& stones = *tombs->stonesBehaviour;
    EXPECT_EQ(stones.stoneAmount(), 0);
    EXPECT_FALSE(Object("set sun stone")->activeSelf());
    struct Find {
        void (Cemetery::*take)();
        const char* hole;
    };
    int set = 0;
    for (const Find& f : {Find{&Cemetery::OpenTheSafe, nullptr}, Find{&Cemetery::TakeTheSunStone, "sun"},
                          Find{&Cemetery::DigTheStonesTomb, nullptr}, Find{&Cemetery::TakeTheGroundStone, "ground"}}) {
        (this->*f.take)();
        if (!f.hole) continue;
        SCOPED_TRACE(f.hole);
        SpecialStoneBehaviour* stone = Held();
        ASSERT_NE(stone, nullptr);
        SetTheHeldStone();
        ++set;
        EXPECT_EQ(stones.stoneAmount(), set);
        EXPECT_EQ(MessagesManager::instance->shownTerm, "special_stone_success_message");
        EXPECT_EQ(MessagesManager::instance->shownValue, std::to_string(set));
        EXPECT_FALSE(Hole(f.hole)->interactuable);
        EXPECT_FALSE(child->Holds()) << "the stone left the hand";
        EXPECT_FALSE(stone->gameObject()->activeSelf());
        EXPECT_FALSE(stones.canOpen());
    }
    SetThePuzzleNunsCode();
    OpenTheDrawer();
    TakeTheMoonStone();
    SetTheHeldStone();
    EXPECT_EQ(stones.stoneAmount(), 3);
    EXPECT_TRUE(stones.canOpen());
    EXPECT_TRUE(Leaf("west")->interactuable && Leaf("east")->interactuable);
}

// With the cemetery chapter done, the level starts with the stones set, the loose ones gone and the safe
// open; the first touch on a leaf opens both, and the holes, still there to touch, find no stone in the hand.
TEST_F(Cemetery, WithTheChapterDoneTheStonesAreSetAndOneTouchOpensBothLeaves) {
    Random::InitState(6);
    OpenAndDraw({6});
    MausoleoStonesBehaviour& stones = *tombs->stonesBehaviour;
    EXPECT_EQ(stones.stoneAmount(), 3);
    ASSERT_EQ(stones.stone_takeables.size(), 3u);
    for (const Ref<SpecialStoneBehaviour>& loose : stones.stone_takeables)
        EXPECT_FALSE(loose->gameObject()->activeInHierarchy()) << loose->gameObject()->name;
    EXPECT_EQ(Get<StrongBoxBehaviour>("safe/safe door")->state, S::OPENED);
    ActOn(Hole("moon"), kStandAtThePlaque);
    EXPECT_EQ(LastMessage(), "need_item_hole_message");
    TouchTheWestLeaf();
    EXPECT_TRUE(LeafOpen("west"));
    EXPECT_TRUE(LeafOpen("east"));
    // They open into the mausoleum, off its doorway.
    for (const char* side : {"west", "east"}) {
        const Vector3 far = Leaf(side)->transform().TransformPoint({side[0] == 'w' ? 0.7f : -0.7f, 1.0f, 0});
        EXPECT_GT(far.z, 54.4f) << side;
    }
    PutAt(kStandAtTheDoor, 0);
    Hold(KeyCode::W, 90);
    EXPECT_GT(Feet().z, 55.0f) << "the child walks into the mausoleum";
}

// A leaf's own opening sound is heard by a player within 1.5 m of its height, and not from further up or down.
TEST_F(Cemetery, ALeafsOpeningSoundIsHeardOnlyWithinItsHeight) {
    Random::InitState(6);
    OpenAndDraw({6});
    MausoleoDoorBehaviour& leaf = *Leaf("west");
    ASSERT_FALSE(leaf.audioOpen.empty());
    Leaf("east")->interactuable = false;  // the other leaf stays as it is: one sound a touch
    auto voices = [this, &leaf] {
        int n = 0;
        for (const PlayingSound& v : runtime().sound().PlayingVoices()) n += v.group() == leaf.audioOpen;
        return n;
    };
    const struct {
        float above;  // the player's height over the leaf's, m
        bool heard;
    } cases[] = {{1.45f, true}, {1.55f, false}, {-1.45f, true}, {-1.55f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.above);
        child->transform().SetPosition(leaf.transform().position() + Vector3(0, c.above, -1.0f));
        const int before = voices();
        leaf.OpenDoor();
        EXPECT_EQ(voices() - before, c.heard ? 1 : 0);
    }
}

