// The school's boards, the ghost wall, the sewers' hint and the security cameras as the child meets them in
// the loaded level: the hammer pulls the labyrinth board's nails and the nun's crawl way opens, a push knocks
// the lift board off the shutter, the ghost nun stays off the balcony, the sewers' dead end says it once, and a
// security zone's camera shows the game over from its point; and the level's checks of them at load.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/VariablesGlobales.h"
#include "level/ClavoBehaviour.h"
#include "level/ElevatorBlockerBehaviour.h"
#include "level/PersianaElevatorBehaviour.h"
#include "level/SchoolLevelRules.h"
#include "level/SecurityCamsManager.h"
#include "level/SecurityZone.h"
#include "level/TrapDoorBlockerBehaviour.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/PlayerWorld.h"
#include "screens/CinematicsManager.h"
#include "screens/MessagesManager.h"

namespace {

class SchoolBoards : public PlayerWorld {
protected:
    void SetUp() override {
        VariablesGlobales::difficultyMode = difficulty;
        OnLevel("school");
        StepPhysics(2);
    }
    void TearDown() override { VariablesGlobales::difficultyMode = static_cast<int>(Difficulty::NORMAL); }
    std::string& Message() { return MessagesManager::instance->shownTerm; }
    static bool Dynamic(const Component* c) { return !c->gameObject()->GetComponent<Rigidbody>()->isKinematic; }
    NavMeshCut* Cut(const std::string& name) { return PlacedComponent<NavMeshCut>(name); }

    int difficulty = static_cast<int>(Difficulty::NORMAL);
};

class SchoolGhostWall : public SchoolBoards {
protected:
    SchoolGhostWall() { difficulty = static_cast<int>(Difficulty::GHOST); }
};

const float kCellar = -3.6f, kUpper = 3.6f;

}  // namespace

// Without the hammer a nail stays in; with it, the two nails come out and the board drops off the crawl gap,
// the gap's block goes and the nun's crawl way through it opens.
TEST_F(SchoolBoards, TheHammerPullsTheLabyrinthBoardsNailsAndOpensTheCrawlGap) {
    auto* board = PlacedComponent<TrapDoorBlockerBehaviour>("labyrinth board");
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->clavos.size(), 2u);
    auto* nail1 = board->clavos[0]->GetComponent<ClavoBehaviour>();
    auto* nail2 = board->clavos[1]->GetComponent<ClavoBehaviour>();
    ASSERT_TRUE(nail1 && nail2);
    EXPECT_EQ(nail1->blocker.get(), board);
    ASSERT_TRUE(board->enterCollider && board->seeCollider && board->nunEntranceTrigger);
    NavMeshCut* passage = Cut("labyrinth crawl passage");
    ASSERT_NE(passage, nullptr);
    EXPECT_NE(passage->rectangle(), Vector2(0, 0)) << "shut to the nun while the board is up";

    const Vector3 before{22.0f, kCellar, 10.9f};
    ActOn(nail1, before, nail1->transform().position());
    StepPhysics(2);
    EXPECT_EQ(Message(), "need_hammer");
    EXPECT_TRUE(nail1->gameObject()->activeSelf());

    TakeFromLevel("hammer");
    for (ClavoBehaviour* nail : {nail1, nail2}) {
        ActOn(nail, before, nail->transform().position());
        StepPhysics(2);
        EXPECT_FALSE(nail->gameObject()->activeSelf()) << nail->gameObject()->name;
    }
    EXPECT_TRUE(Dynamic(board)) << "the last nail drops it";
    EXPECT_FALSE(board->enterCollider->activeSelf());
    EXPECT_TRUE(board->nunEntranceTrigger->activeSelf());
    EXPECT_EQ(passage->rectangle(), Vector2(0, 0));
    StepPhysics(120);
    EXPECT_LT(board->transform().position().y, kCellar + 0.3f) << "it lies on the floor";
    EXPECT_LT(board->transform().position().z, 11.9f) << "fallen away from the wall";
}

// The board across the lift shutter answers the action first; a push knocks it over and the shutter is
// then in view.
TEST_F(SchoolBoards, APushKnocksTheLiftBoardOffTheShutter) {
    auto* board = PlacedComponent<ElevatorBlockerBehaviour>("lift board");
    auto* shutter = PlacedComponent<PersianaElevatorBehaviour>("lift shutter");
    ASSERT_TRUE(board && shutter);
    EXPECT_EQ(board->persiana.get(), shutter);
    const Vector3 atLift{11.0f, 0, 2.8f}, onShutter{11.0f, 1.0f, 2.08f};
    ActOn(board, atLift, onShutter);
    StepPhysics(150);
    EXPECT_TRUE(Dynamic(board));
    EXPECT_LT(board->transform().position().y, 0.4f) << "it lies on the kitchen floor";
    Message().clear();
    ActOn(shutter, {11.0f, 0, 3.2f}, onShutter);
}

// Out of ghost difficulty the balcony's wall is no wall: the nun walks from classroom 3 onto the balcony.
TEST_F(SchoolBoards, OutOfGhostDifficultyTheNunWalksOntoTheBalcony) {
    NavMeshCut* wall = Cut("balcony ghost wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->rectangle(), Vector2(0, 0));
    EXPECT_TRUE(navMesh().IsPathPossible({38.0f, kUpper, 6.0f}, {45.0f, kUpper, 8.0f}));
}

TEST_F(SchoolGhostWall, InGhostDifficultyTheNunCannotFollowOntoTheBalcony) {
    NavMeshCut* wall = Cut("balcony ghost wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_NE(wall->rectangle(), Vector2(0, 0));
    EXPECT_FALSE(navMesh().IsPathPossible({38.0f, kUpper, 6.0f}, {45.0f, kUpper, 8.0f}));
    EXPECT_TRUE(navMesh().IsPathPossible({38.0f, kUpper, 6.0f}, {38.0f, kUpper, 14.0f})) << "classroom 3's own door";
}

// The sewers' east end tells the child it leads nowhere, the first time only.
TEST_F(SchoolBoards, TheSewersDeadEndSaysItIsUnfinishedOnce) {
    // What the child is told as he walks in from the sewers' wider part.
    auto walkIn = [this]() -> std::string {
        PutAt({46.0f, kCellar, 9.5f}, 90);
        StepPhysics(5);
        Message().clear();
        PutAt({51.0f, kCellar, 9.5f}, 90);
        StepPhysics(5);
        return Message();
    };
    EXPECT_EQ(walkIn(), "devs_working");
    EXPECT_EQ(walkIn(), "") << "the first time only";
}

// The security cameras show the game over from the laundry zone's camera.
TEST_F(SchoolBoards, ASecurityZonesCameraShowsTheGameOverFromItsPoint) {
    SecurityCamsManager* cams = SecurityCamsManager::instance;
    ASSERT_NE(cams, nullptr);
    CinematicsManager* cinematics = CinematicsManager::instance;
    ASSERT_NE(cinematics, nullptr);
    auto* zone = PlacedComponent<SecurityZone>("security zone laundry");
    ASSERT_TRUE(zone && zone->camPosition);
    cams->StartCamera(nullptr);
    Step();
    EXPECT_FALSE(cinematics->isShowingCinematic);
    cams->StartCamera(zone);
    Step();
    EXPECT_TRUE(cinematics->isShowingCinematic);
    EXPECT_TRUE(child->blocked);
    ASSERT_TRUE(cinematics->cam);
    EXPECT_LT((cinematics->cam->transform().position() - zone->camPosition->transform().position()).magnitude(), 1e-3f);
}

namespace {

// The school refuses to start when a board, a nail or the ghost wall misses what it works with, naming the
// object.
class BoardsLevelRules : public SchoolLevelRules {};

}  // namespace

TEST_F(BoardsLevelRules, EachMissingPieceIsNamed) {
    struct Case {
        const char* what;
        std::string from, to;
        std::string object, rule;
    } cases[] = {
        {"a lift board freeing no shutter", R"("persiana":"lift shutter",)", "", "lift board", "the lift shutter it frees"},
        {"a board that cannot fall", R"({"class":"Rigidbody","fields":{"mass":2,"isKinematic":true}},{"class":"TrapDoorBlockerBehaviour")",
         R"({"class":"TrapDoorBlockerBehaviour")", "labyrinth board", "a rigid body to fall with"},
        {"a nail holding no board", R"({"blocker":"labyrinth board","actionName":"remove"})", R"({"actionName":"remove"})",
         "nail 1", "a board it holds"},
        {"a ghost wall without its cut", R"("fields":{"nmc":"balcony ghost wall"})", R"("fields":{})",
         "balcony ghost wall", "nmc names a navigation cut"},
    };
    EXPECT_EQ(Errors("\"school\"", "\"school\""), "") << "the school as it is starts";
    for (const Case& c : cases) {
        const std::string errors = Errors(c.from, c.to);
        EXPECT_NE(errors.find(c.object), std::string::npos) << c.what << ":\n" << errors;
        EXPECT_NE(errors.find(c.rule), std::string::npos) << c.what << ":\n" << errors;
    }
}
