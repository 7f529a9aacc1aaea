/*
 * Checks the level's traps and triggers one by one: nailed boards, the laundry hatch, the hit
 * tube, the van's bumpers, the river, the sewer grate, the ghost wall, hint volumes and swing
 * doors. Each test builds its few objects in code on top of a shared fixture with a floor, a child
 * and a message box, and links them by setting their fields directly. It then calls the touch or
 * trigger handler by hand and reads the outcome from public state such as blocked, isKinematic,
 * activeSelf or the last message shown. Difficulty is a global that outlives a test, so the tests
 * that change it put NORMAL back at the end.
 */
#include <gtest/gtest.h>

#include "ai/ChickenBehaviour.h"
#include "ai/NunBodyPartBehaviour.h"
#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "foundation/VariablesGlobales.h"
#include "level/CarTriggerBehaviour.h"
#include "level/ClavoBehaviour.h"
#include "level/ElevatorBlockerBehaviour.h"
#include "level/GhostModeWall.h"
#include "level/LaundryCarController.h"
#include "level/LaundryTrapDoor.h"
#include "level/PersianaElevatorBehaviour.h"
#include "level/PlayerMessageTrigger.h"
#include "level/RememberBunkerMessage.h"
#include "level/RiverBehaviour.h"
#include "level/SecretDoorLockerWoodBehaviour.h"
#include "level/StairsBehaviour.h"
#include "level/TrapDoorBlockerBehaviour.h"
#include "level/TriggerCrafterDoor.h"
#include "level/TriggerHitTubeBehaviour.h"
#include "level/WoodBlockerBehaviour.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/BabyController.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"
#include "support/PhysicsWorldFixture.h"

namespace {

// A floor, the child standing at the origin with a hammer at hand or not, and the message box.
class TrapWorld : public PhysicsWorldFixture {
protected:
    // The child's box is 1.8 high with its centre at 0.9, so the feet are at height 0. The child
    // is registered with the players' manager, and the hammer takes its id from ClavoBehaviour, so
    // it is the tool the nails ask for.
    TrapWorld() {
        Floor();
        messages = Make("messages")->AddComponent<MessagesManager>();
        auto* players = Make("players")->AddComponent<PlayersManager>();
        BoxCollider* body = Box("child", {0, 0.9f, 0}, {0.6f, 1.8f, 0.6f});
        body->gameObject()->tag = "Player";
        child = body->gameObject()->AddComponent<PlayerController>();
        child->movement = body->gameObject()->AddComponent<PlayerMovement>();
        players->child = child;
        hammer = Make("hammer")->AddComponent<TakeableObject>();
        hammer->id = ClavoBehaviour::kHammer;
    }
    // The object in hand and the flag are separate fields, so both are set together to keep them
    // in agreement.
    void HoldHammer(bool held) {
        child->objectOnHand = held ? hammer : nullptr;
        child->hasObjectOnHand = held;
    }
    // The last term stays until something replaces it. Tests clear it before an action whose
    // message, or silence, they want to check.
    const std::string& Message() const { return messages->shownTerm; }
    // A kinematic board with `nails` nails pointing at it.
    template <class Board>
    Board* NailedBoardWith(int nails, std::vector<ClavoBehaviour*>& out, float x) {
        // Only the board's list of nails is filled here. The link from a nail back to its board is
        // a different field for different boards (blocker, laundryWood), so the tests that pull
        // nails set it themselves. The nails are appended to `out`, in the order of the board's
        // list.
        BoxCollider* box = Box("board", {x, 1, 2}, {1, 2, 0.05f});
        auto* rb = box->gameObject()->AddComponent<Rigidbody>();
        // A kinematic body is not moved by gravity, so the board hangs in place until something
        // turns this off. That switch is what Dynamic() looks for.
        rb->isKinematic = true;
        auto* board = box->gameObject()->AddComponent<Board>();
        for (int i = 0; i < nails; ++i) {
            auto* nail = Make("nail")->AddComponent<ClavoBehaviour>();
            board->clavos.emplace_back(nail->gameObject());
            out.push_back(nail);
        }
        return board;
    }
    static bool Dynamic(const Component* c) { return !c->gameObject()->GetComponent<Rigidbody>()->isKinematic; }

    MessagesManager* messages = nullptr;
    PlayerController* child = nullptr;
    TakeableObject* hammer = nullptr;
};

TEST_F(TrapWorld, TheLastNailPulledDropsTheTrapDoorBoardAndOpensTheNunsWay) {
    std::vector<ClavoBehaviour*> nails;
    auto* board = NailedBoardWith<TrapDoorBlockerBehaviour>(2, nails, 0);
    board->enterCollider = Make("enter");
    board->nunEntranceTrigger = Make("nun entrance");
    // Closed beforehand, so that finding it active at the end proves the board opened it.
    board->nunEntranceTrigger->SetActive(false);
    for (ClavoBehaviour* n : nails) n->blocker = board;
    HoldHammer(false);
    // Without the hammer the touch only gives the hint, and the nail stays in.
    nails[0]->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "need_hammer");
    EXPECT_TRUE(nails[0]->gameObject()->activeSelf());
    HoldHammer(true);
    nails[0]->Touched(true, false, nullptr);
    EXPECT_FALSE(nails[0]->gameObject()->activeSelf());
    EXPECT_FALSE(Dynamic(board));
    // Clears "need_hammer" from the first attempt, so the next message is known to come from
    // touching the board.
    messages->shownTerm.clear();
    board->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "cant_remove") << "one nail is still in";
    EXPECT_FALSE(Dynamic(board));
    nails[1]->Touched(true, false, nullptr);
    EXPECT_TRUE(Dynamic(board)) << "the last nail drops it by itself";
    EXPECT_FALSE(board->enterCollider->activeSelf());
    EXPECT_TRUE(board->nunEntranceTrigger->activeSelf());
    EXPECT_TRUE(Physics::GetIgnoreCollision(board->gameObject()->GetComponent<BoxCollider>(), child->controller.get()) ||
                !child->controller);
}

TEST_F(TrapWorld, ALaundryBoardWithItsNailsOutStillNeedsAPush) {
    std::vector<ClavoBehaviour*> nails;
    auto* board = NailedBoardWith<WoodBlockerBehaviour>(1, nails, 3);
    board->colliderBlocking = Make("blocking");
    // The push moves the board by this offset: it starts at z = 2 and must be at 2.5 afterwards.
    board->addPosition = {0, 0, 0.5f};
    for (ClavoBehaviour* n : nails) n->laundryWood = board;
    HoldHammer(true);
    nails[0]->Touched(true, false, nullptr);
    // Here pulling the last nail leaves the board hanging, unlike the trap door's board; it takes
    // a touch of the board itself to release it.
    EXPECT_FALSE(Dynamic(board));
    board->Touched(true, false, nullptr);
    EXPECT_TRUE(Dynamic(board));
    EXPECT_TRUE(board->used);
    EXPECT_FALSE(board->interactuable);
    EXPECT_FALSE(board->colliderBlocking->activeSelf());
    EXPECT_NEAR(board->transform().position().z, 2.5f, 1e-4f);
    board->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "cant_remove") << "it fell already";
}

TEST_F(TrapWorld, TheLiftBoardFallsWithItsLastNailAndFreesTheShutter) {
    std::vector<ClavoBehaviour*> nails;
    auto* board = NailedBoardWith<ElevatorBlockerBehaviour>(1, nails, 6);
    board->persiana = Make("shutter")->AddComponent<PersianaElevatorBehaviour>();
    // Locked first, so the final check shows that the falling board unlocked the shutter.
    board->persiana->interactuable = false;
    board->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "cant_remove");
    // The nail has no link to this board, so the test reports its removal directly, in place of
    // pulling it with the hammer.
    board->OnRemovedClavo(nails[0]->gameObject());
    EXPECT_TRUE(Dynamic(board));
    EXPECT_TRUE(board->persiana->interactuable);
}

TEST_F(TrapWorld, TheLaundryHatchDropsOnceAndCallsTheNunToTheLaundry) {
    GameObject* nunObject = Make("nun");
    nunObject->transform().SetPosition({10, 0, 10});
    auto* nun = nunObject->AddComponent<ZombieBehaviour>();
    nun->state = ZombieBehaviour::NunState::IDLE;
    BoxCollider* box = Box("hatch", {0, 2.5f, 3}, {1, 0.05f, 1});
    auto* hatch = box->gameObject()->AddComponent<LaundryTrapDoor>();
    hatch->rb = box->gameObject()->AddComponent<Rigidbody>();
    hatch->rb->isKinematic = true;
    // The touch shifts the hatch by this offset, from 2.5 down to 2.3. The height is checked
    // before any physics step, so gravity has no part in it.
    hatch->positionVector = {0, -0.2f, 0};
    hatch->nunLaundryPos = Make("laundry point");
    // The laundry point lies at z = 5 and the hatch at z = 3, so the position in the request tells
    // whether the nun is sent to the point or to the hatch.
    hatch->nunLaundryPos->transform().SetPosition({0, 0, 5});
    hatch->interactuable = true;
    hatch->Touched(true, false, nullptr);
    EXPECT_FALSE(hatch->interactuable);
    EXPECT_FALSE(hatch->rb->isKinematic);
    EXPECT_NEAR(box->transform().position().y, 2.3f, 1e-3f);
    // Counted after the touch and before the fall, so the new request can only come from the time
    // in which the hatch drops and lands.
    const size_t before = nun->moveRequests.size();
    StepPhysics(100);  // it lands on the floor
    ASSERT_GT(nun->moveRequests.size(), before);
    EXPECT_EQ(nun->moveRequests.back().position, Vector3(0, 0, 5));
    const size_t after = nun->moveRequests.size();
    // A second impact is delivered by hand, because a hatch already lying on the floor may not
    // produce another one.
    hatch->OnCollisionEnter(Collision{});
    EXPECT_EQ(nun->moveRequests.size(), after) << "it calls her once";
}

TEST_F(TrapWorld, TheTubeKillsAPlayerWhoIsNotBlockedOutsideDreamMode) {
    struct Case {
        int difficulty;
        bool dies;
    } cases[] = {{static_cast<int>(Difficulty::NORMAL), true}, {VariablesGlobales::kDreamMode, false}};
    for (const Case& k : cases) {
        VariablesGlobales::difficultyMode = k.difficulty;
        // `blocked` serves twice: a blocked player is spared by the tube, and a killed one ends up
        // blocked. It has to be false before each round for the result to count.
        child->blocked = false;
        auto* tube = Box("tube", {0, 1, 0}, {2, 2, 2}, 0, true)->gameObject()->AddComponent<TriggerHitTubeBehaviour>();
        tube->OnTriggerEnter(child->gameObject()->GetComponent<BoxCollider>());
        EXPECT_EQ(child->blocked, k.dies) << k.difficulty;
    }
    // The difficulty is global, and dream mode would otherwise carry over into the tests that
    // follow.
    VariablesGlobales::difficultyMode = static_cast<int>(Difficulty::NORMAL);
}

TEST_F(TrapWorld, AVanBumperRunsOverWhatStandsInItOnlyWhileTheVanDrivesTowardsIt) {
    auto* van = Make("van")->AddComponent<LaundryCarController>();
    enum Drive { PARKED, FORWARD, BACKWARD };
    struct Case {
        const char* what;
        bool front;
        Drive drive;
        bool runsOver;
    } cases[] = {
        {"front bumper, driving forwards", true, FORWARD, true},
        {"front bumper, reversing", true, BACKWARD, false},
        {"front bumper, parked", true, PARKED, false},
        {"back bumper, reversing", false, BACKWARD, true},
        {"back bumper, driving forwards", false, FORWARD, false},
    };
    // Each case is built 5 units further along, which keeps its bumper, nuns and hen apart from
    // those of the cases before.
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 5;
        auto* bumper = Box("bumper", {x, 0.4f, 0}, {2.2f, 0.8f, 0.4f}, 0, true)->gameObject()->AddComponent<CarTriggerBehaviour>();
        bumper->car = van;
        bumper->front = c.front;
        bumper->back = !c.front;
        // PARKED matches neither comparison, so both flags are false and the van stands still.
        van->movingForward = c.drive == FORWARD;
        van->movingBackward = c.drive == BACKWARD;
        child->blocked = false;
        // A nun reached through one of her body colliders, another through her own collider, and a hen.
        BoxCollider* nunBody = Box("nun", {x, 0.9f, 1}, {0.5f, 1.8f, 0.5f});
        nunBody->gameObject()->tag = "Nun";
        auto* nun = nunBody->gameObject()->AddComponent<ZombieBehaviour>();
        BoxCollider* leg = Box("nun leg", {x, 0.4f, 1}, {0.2f, 0.8f, 0.2f});
        leg->gameObject()->tag = "Nun";
        // The leg is an object of its own, so it leads to its nun only through this link. The
        // nun's own collider is never handed to the bumper; her fall proves that the link was
        // followed.
        leg->gameObject()->AddComponent<NunBodyPartBehaviour>()->nun = nun;
        BoxCollider* otherBody = Box("other nun", {x, 0.9f, -1}, {0.5f, 1.8f, 0.5f});
        otherBody->gameObject()->tag = "Nun";
        auto* otherNun = otherBody->gameObject()->AddComponent<ZombieBehaviour>();
        BoxCollider* hen = Box("hen", {x + 0.5f, 0.2f, 0}, {0.25f, 0.4f, 0.35f});
        hen->gameObject()->tag = "Takeable";
        auto* chicken = hen->gameObject()->AddComponent<ChickenBehaviour>();
        Step();
        // The contacts are delivered by hand, so the child can stay at the origin while the
        // bumpers move away along x.
        for (Collider* in : std::initializer_list<Collider*>{child->gameObject()->GetComponent<BoxCollider>(), leg,
                                                             otherBody, hen})
            bumper->OnTriggerStay(in);
        EXPECT_EQ(child->blocked, c.runsOver) << "the child is killed";
        EXPECT_EQ(nun->state == ZombieBehaviour::NunState::DEAD, c.runsOver) << "the nun behind her body part falls";
        EXPECT_EQ(otherNun->state == ZombieBehaviour::NunState::DEAD, c.runsOver) << "the nun falls";
        EXPECT_EQ(chicken->state() == ChickenBehaviour::ChickenState::DIED, c.runsOver) << "the hen is crushed";
    }
}

TEST_F(TrapWorld, AVanBumperBreaksTheDrivenDollAndSparesTheChild) {
    auto* van = Make("van")->AddComponent<LaundryCarController>();
    auto* bumper = Box("bumper", {0, 0.4f, 3}, {2.2f, 0.8f, 0.4f}, 0, true)->gameObject()->AddComponent<CarTriggerBehaviour>();
    bumper->car = van;
    bumper->front = true;
    van->movingForward = true;
    BoxCollider* dollBody = Box("doll", {0, 0.2f, 3}, {0.3f, 0.4f, 0.3f});
    dollBody->gameObject()->tag = "Player";
    auto* doll = dollBody->gameObject()->AddComponent<BabyController>();
    // Both the doll and the child carry the tag "Player". The manager has to know the doll and
    // that it is the one being driven, or the tag alone would not tell them apart.
    PlayersManager::instance->doll = doll;
    PlayersManager::instance->isBaby = true;
    Step();
    bumper->OnTriggerStay(dollBody);
    EXPECT_FALSE(doll->gameObject()->activeSelf()) << "the doll broke";
    EXPECT_TRUE(doll->blocked);
    EXPECT_FALSE(child->blocked) << "the child, far off, lives";
}

TEST_F(TrapWorld, TheRiverCarriesThePlayerAndTheNunWhileTheyWade) {
    auto* river = Box("river", {0, 0.5f, 0}, {4, 1, 20}, 0, true)->gameObject()->AddComponent<RiverBehaviour>();
    Collider* body = child->gameObject()->GetComponent<BoxCollider>();
    river->OnTriggerEnter(body);
    // Entering sets the push to 4 and leaving sets it back to 0; a value left over would go on
    // carrying the player on dry ground.
    EXPECT_FLOAT_EQ(child->movement->riverForce, 4);
    river->OnTriggerExit(body);
    EXPECT_FLOAT_EQ(child->movement->riverForce, 0);
    BoxCollider* nunBody = Box("nun", {1, 0.9f, 0}, {0.5f, 1.8f, 0.5f});
    nunBody->gameObject()->tag = "Nun";
    auto* nun = nunBody->gameObject()->AddComponent<ZombieBehaviour>();
    river->OnTriggerEnter(nunBody);
    EXPECT_FLOAT_EQ(nun->riverForce, 4);
    river->OnTriggerExit(nunBody);
    EXPECT_FLOAT_EQ(nun->riverForce, 0);
}

TEST_F(TrapWorld, TheSewerGrateTakesThePlayerUpAndIsHeard) {
    auto* grate = Make("grate")->AddComponent<StairsBehaviour>();
    grate->alcantarilla = Make("grate lid");
    grate->tpPosition = Make("street");
    grate->tpPosition->transform().SetPosition({7, 4, 1});
    grate->Touched(true, false, nullptr);
    EXPECT_EQ(child->transform().position(), Vector3(7, 4, 1));
    // Angles are read from 0 to 360, so 270 is a quarter turn backwards, the same as -90.
    EXPECT_NEAR(grate->alcantarilla->transform().localEulerAngles().z, 270, 1e-2f) << "swung open";
    ASSERT_FALSE(NunsManager::noises().empty());
    EXPECT_FLOAT_EQ(NunsManager::noises().back().distance, 7);
    Advance(0.5f);
    // A rotation whose w is 1 is no rotation at all, so half a second later the lid lies as it did
    // at first.
    EXPECT_NEAR(grate->alcantarilla->transform().localRotation.w, 1, 1e-3f) << "swung back shut";
}

TEST_F(TrapWorld, TheGhostWallCutsTheNavigationInGhostDifficultyOnly) {
    for (int difficulty : {0, 1, 2, 3, 4}) {
        VariablesGlobales::difficultyMode = difficulty;
        GameObject* g = Make("ghost wall");
        auto* cut = g->AddComponent<NavMeshCut>();
        cut->SetRectangle({2, 0.3f});
        // The wall is added while its object is inactive and gets its cut before the object is
        // switched on, so its start-up code finds the field already set.
        g->SetActive(false);
        g->AddComponent<GhostModeWall>()->nmc = cut;
        g->SetActive(true);
        // The cut starts 2 wide. A width still above 0 means it was kept; in the other
        // difficulties the wall has to shrink it to nothing.
        const bool kept = cut->rectangle().x > 0;
        EXPECT_EQ(kept, difficulty == static_cast<int>(Difficulty::GHOST)) << difficulty;
    }
    VariablesGlobales::difficultyMode = static_cast<int>(Difficulty::NORMAL);
}

TEST_F(TrapWorld, HintVolumesSpeakOnceOrEveryTimeAsTheyShould) {
    Collider* body = child->gameObject()->GetComponent<BoxCollider>();
    BoxCollider* other = Box("ball", {5, 0.2f, 5}, {0.2f, 0.2f, 0.2f});
    auto* window = Make("window hint")->AddComponent<WindowMessageTrigger>();
    auto* devs = Make("devs hint")->AddComponent<DevsMessageTrigger>();
    auto* laundry = Make("laundry hint")->AddComponent<SecretLaundryEntranceTrigger>();
    struct Case {
        PlayerMessageTrigger* trigger;
        const char* term;
        bool twice;
    } cases[] = {{window, "window_tip", false}, {devs, "devs_working", false}, {laundry, "tip_close_bunker", true}};
    for (const Case& k : cases) {
        messages->shownTerm.clear();
        // Something other than the player enters first. It must neither show the hint nor use up
        // the single showing of a volume that speaks once.
        k.trigger->OnTriggerEnter(other);
        EXPECT_EQ(Message(), "") << k.term << ": only the player";
        k.trigger->OnTriggerEnter(body);
        EXPECT_EQ(Message(), k.term);
        messages->shownTerm.clear();
        k.trigger->OnTriggerEnter(body);
        EXPECT_EQ(Message(), k.twice ? k.term : "") << k.term;
    }
    auto* bunker = Make("bunker hint")->AddComponent<RememberBunkerMessage>();
    bunker->lockDoor = Make("bunker bar")->AddComponent<SecretDoorLockerWoodBehaviour>();
    // The hint depends on the bar's state at the moment of entry. The same trigger is silent now
    // and speaks on both entries once the bar is open.
    bunker->lockDoor->state = OpenCloseBehaviour::openState::CLOSED;
    messages->shownTerm.clear();
    bunker->OnTriggerEnter(body);
    EXPECT_EQ(Message(), "") << "silent while the bar is closed";
    bunker->lockDoor->state = OpenCloseBehaviour::openState::OPENED;
    for (int i = 0; i < 2; ++i) {
        messages->shownTerm.clear();
        bunker->OnTriggerEnter(body);
        EXPECT_EQ(Message(), "tip_close_bunker");
    }
}

TEST_F(TrapWorld, SwingDoorsFlipWithEachEntryAndExit) {
    auto* swing = Make("swing trigger")->AddComponent<TriggerCrafterDoor>();
    swing->door = Make("swing door");
    Collider* body = child->gameObject()->GetComponent<BoxCollider>();
    swing->OnTriggerEnter(body);
    // A second entry without an exit must not turn the door again: two half turns would bring it
    // back shut, and x below would be near 0 instead of 1.
    swing->OnTriggerEnter(body);  // already open
    EXPECT_TRUE(swing->opened);
    Advance(0.6f);
    // Half a turn about X is a quaternion with x = 1 or -1 and w = 0. Both signs stand for the
    // same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(swing->door->transform().localRotation.x), 1, 1e-3f) << "half a turn about X";
    swing->OnTriggerExit(body);
    EXPECT_FALSE(swing->opened);
    Advance(0.6f);
    // The exit adds another half turn in place of undoing the first. After 360 degrees w may be
    // -1, which is the same pose as 1.
    EXPECT_NEAR(std::abs(swing->door->transform().localRotation.w), 1, 1e-3f) << "a whole turn: as it was";
}

}  // namespace
