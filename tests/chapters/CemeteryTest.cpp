// The cemetery in the school, headless, with the child driven through it: the level start's draw of the
// tombs, digging with and without the shovel, the coffin lid, the wheel drawer opened by the puzzle nun's code
// and left shut by another, and the gate the hub opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "chapters/ChildTombStonePosition.h"
#include "chapters/CodeDrawerBehaviour.h"
#include "chapters/GreekLetterCodeBehaviour.h"
#include "chapters/HubInTheSchool.h"
#include "chapters/TombBehaviour.h"
#include "chapters/TombDoorBehaviour.h"
#include "chapters/TombsManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/physics/Collider.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"

namespace {

using S = OpenCloseBehaviour::openState;

class Cemetery : public HubInTheSchool {
protected:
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
        EXPECT_EQ(t->nunBookText, nun->nunName);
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
        EXPECT_EQ(Tomb(n)->codeText, tombs->GetGreekString(code));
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
