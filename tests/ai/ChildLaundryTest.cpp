/*
 * Plays laundry children at work and checks the places they walk to, how they share the slots and
 * the sink, and how fire and blasts end them. The fixture builds the props and the clothes line,
 * and Child() hands a child those places. The tests about work step one frame before they change
 * anything, because the children start and the line hangs its cloths in that frame; after that
 * they advance time and read public state. The slots are the shared state: hasCloth says that a
 * cloth hangs there, busy that the slot is promised to a child.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ai/CestaChildBehaviour.h"
#include "ai/ChildBehaviour.h"
#include "ai/ChildsManager.h"
#include "ai/TendereteBehaviour.h"
#include "level/FregaderoBehaviour.h"
#include "level/GarageElevatorBehaviour.h"
#include "level/PlanchaBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/PhysicsWorldFixture.h"

namespace {

using State = ChildBehaviour::ChildState;
using Task = ChildBehaviour::ChildTask;

// A walkable floor with a small laundry on it: a dirty and a clean basket, a sink, an ironing board, the lift's
// loading point and a clothes line of two slots, and children of primitive bodies (a capsule tagged "Child")
// playing the children's clips.
class Laundry : public PhysicsWorldFixture {
protected:
    Laundry() {
        Floor();
        NavMeshGeometry walkable;
        walkable.AddBox({0, -0.5f, 0}, {40, 1, 40});
        EXPECT_TRUE(NavigationSystem::Instance()->BuildMesh(walkable));
        dirty = Place("dirty basket", {0, 0, 0});
        clean = Place("clean basket", {-3, 0, 2});
        lift = Place("lift", {-6, 0, 0});
        sink = Prop<FregaderoBehaviour>("sink", {4, 0, 0});
        iron = Prop<PlanchaBehaviour>("iron", {0, 0, 4});
        line = Make("clothes line")->AddComponent<TendereteBehaviour>();
        for (int i = 0; i < 2; ++i) {
            GameObject* slotObject = Make("slot " + std::to_string(i + 1));
            auto* slot = slotObject->AddComponent<TenderetePositionBehaviour>();
            // The two slot places stand at x = 4 and x = 6, both at z = 4, apart from the sink and
            // the ironing board.
            slot->taskPosition = Place("slot place " + std::to_string(i + 1), {4.0f + 2.0f * static_cast<float>(i), 0, 4});
            // Every slot gets its own hidden cloth object for each kind value from 1 to 5; the
            // cast ties the loop number to the kind, so the loop bounds have to match the
            // enumeration.
            for (int t = 1; t <= 5; ++t) {
                GameObject* cloth = Make("cloth " + std::to_string(t));
                cloth->transform().SetParent(&slotObject->transform());
                cloth->SetActive(false);
                slot->clothes.push_back({cloth, static_cast<clothType>(t)});
            }
            line->tenderetePositions.push_back(slot);
        }
        Make("garage lift")->AddComponent<GarageElevatorBehaviour>();
    }

    GameObject* Place(const std::string& name, const Vector3& at) {
        GameObject* p = Make(name);
        p->transform().SetPosition(at);
        return p;
    }

    // Works for any component that has a taskPosition. The prop object itself is not moved; the
    // separate place object marks where the child has to stand.
    template <class P>
    P* Prop(const std::string& name, const Vector3& at) {
        P* prop = Make(name)->template AddComponent<P>();
        prop->taskPosition = Place(name + " place", at);
        return prop;
    }

    // A child with its feet at `feet`, given the laundry's places; it starts with the next frame.
    ChildBehaviour* Child(const std::string& name, Task task, const Vector3& feet) {
        CharacterController* body = Controller(name, feet);
        body->height = 1.2f;
        body->radius = 0.25f;
        // The capsule is 1.2 tall and its position is its middle, so it goes half of that, 0.6,
        // above the feet. Height and offset have to change together, or the child would float or
        // sink into the floor.
        body->transform().SetPosition(feet + Vector3(0, 0.6f, 0));
        body->gameObject()->tag = "Child";
        auto* child = body->gameObject()->AddComponent<ChildBehaviour>();
        child->task = task;
        child->anim = body->gameObject()->AddComponent<Animation>();
        EXPECT_TRUE(child->anim->AddClips("child"));
        child->cestoSucioPosition = dirty;
        child->cestoLimpioPosition = clean;
        child->elevatorPosition = lift;
        child->fregaderoAsignado = sink;
        child->planchaAsignada = iron;
        GameObject* basket = Make(name + " basket");
        basket->transform().SetParent(&body->transform());
        child->cesta = basket->AddComponent<CestaChildBehaviour>();
        basket->SetActive(false);
        return child;
    }

    // The places a child arrives at, in order, over `seconds` of play.
    std::vector<std::string> Arrivals(ChildBehaviour* child, float seconds) {
        std::vector<std::string> seen;
        // Starts from the present state, so a child already on a task when the watch begins is not
        // counted as arriving.
        State last = child->state;
        for (float t = 0; t < seconds; t += 0.1f) {
            Advance(0.1f);
            // An arrival is the change into ON_TASK, so a child that stays at a place for many
            // samples is listed once. A stop that began and ended between two samples, 0.1 s
            // apart, would be missed.
            if (child->state == State::ON_TASK && last != State::ON_TASK && child->currentHome)
                seen.push_back(child->currentHome->name);
            last = child->state;
        }
        return seen;
    }

    GameObject *dirty, *clean, *lift;
    FregaderoBehaviour* sink;
    PlanchaBehaviour* iron;
    TendereteBehaviour* line;
};

// Expected walk of one kind of worker. The lists run past the first round, so they also check
// where the second one begins: the washer returns to the dirty basket, while the ironer goes on to
// slot 2 after emptying slot 1.
struct Cycle {
    Task task;
    Vector3 start;
    std::vector<std::string> places;  // the first arrivals, in order
};

TEST_F(Laundry, EachTaskWalksItsCycleOfPlaces) {
    const std::vector<Cycle> cycles = {
        {Task::LAVAR, {1, 0, -1}, {"dirty basket", "sink place", "slot place 1", "dirty basket", "sink place"}},
        {Task::PLANCHAR, {3, 0, 3}, {"slot place 1", "iron place", "clean basket", "slot place 2", "iron place"}},
        {Task::ELEVATOR, {-5, 0, 0}, {"lift", "dirty basket", "clean basket", "lift", "dirty basket"}},
    };
    for (const Cycle& c : cycles) {
        SCOPED_TRACE(static_cast<int>(c.task));
        ChildBehaviour* child = Child("child", c.task, c.start);
        Step();
        // The ironer finds a cloth on every slot from the first frame; a washer needs an empty one.
        if (c.task == Task::LAVAR) line->tenderetePositions[0]->TakeCloth();
        std::vector<std::string> seen = Arrivals(child, 90.0f);
        // Has to come before the resize, which would fill a list that is too short with empty
        // names and hide how few arrivals there were.
        ASSERT_GE(seen.size(), c.places.size());
        // In 90 s a child may make more stops than are listed; the extra ones are cut off before
        // comparing.
        seen.resize(c.places.size());
        EXPECT_EQ(seen, c.places);
        // The cases share one laundry, so the finished child is switched off before the next one
        // starts, or it would go on working among the same places.
        child->gameObject()->SetActive(false);
    }
}

TEST_F(Laundry, AWasherHangsOnTheFirstEmptySlotAndAnIronerTakesFromTheFirstHungOne) {
    Step();  // the line hangs a cloth on every slot
    ASSERT_TRUE(line->tenderetePositions[0]->hasCloth);
    ASSERT_TRUE(line->tenderetePositions[1]->hasCloth);
    // With a cloth on both slots there is nowhere to hang another, and the answer is null.
    EXPECT_EQ(line->GetAvailablePosition(), nullptr);
    const clothType taken = line->tenderetePositions[1]->TakeCloth();
    EXPECT_NE(taken, clothType::NONE);
    EXPECT_FALSE(line->tenderetePositions[1]->currentCloth.cloth->activeSelf());
    // Two washers asking in the same frame: the second finds nothing until the first slot is emptied.
    EXPECT_EQ(line->GetAvailablePosition(), line->tenderetePositions[1].get());
    EXPECT_EQ(line->GetAvailablePosition(), nullptr);
    // Arriving turns the promise into a hung cloth: hasCloth becomes true and busy false, which
    // makes the slot available to an ironer again.
    line->OnArriveChildToSetCloth(line->tenderetePositions[1].get(), clothType::ROJA);
    EXPECT_TRUE(line->tenderetePositions[1]->hasCloth);
    EXPECT_FALSE(line->tenderetePositions[1]->busy);
    // Asking for a cloth reserves its slot too. Three requests in a row give slot 1, slot 2 and
    // then null, although both cloths still hang there.
    EXPECT_EQ(line->GetClothPosition(), line->tenderetePositions[0].get());
    EXPECT_EQ(line->GetClothPosition(), line->tenderetePositions[1].get());
    EXPECT_EQ(line->GetClothPosition(), nullptr);
}

TEST_F(Laundry, AnIronerFindingTheLineEmptyWaitsAtTheCleanBasket) {
    ChildBehaviour* child = Child("ironer", Task::PLANCHAR, {-2, 0, 2});
    Step();
    for (auto& slot : line->tenderetePositions) slot->busy = true;  // every cloth promised to someone else
    // Drops any slot the child was given during its first frame, so it has to ask again once it
    // reaches the clean basket.
    child->tenderetePosition = nullptr;
    child->SendTo(clean);
    Advance(30.0f);
    EXPECT_EQ(child->state, State::ON_TASK);
    EXPECT_EQ(child->currentHome.get(), clean);
    // Frees the second slot alone. The child must notice this by itself within 3 s, which shows
    // that it keeps asking while it waits.
    line->tenderetePositions[1]->busy = false;
    Advance(3.0f);
    EXPECT_EQ(child->tenderetePosition.get(), line->tenderetePositions[1].get());
    EXPECT_EQ(child->state, State::RUNNING);
}

// Two washers share one sink: the second, arriving while the first washes, waits behind her and washes after.
TEST_F(Laundry, TwoWashersMeetingAtTheSinkTakeTurns) {
    // The first washer has a basket of her own, 0.4 m from her start and 1 m from the sink. The
    // second collects at the shared basket, 4 m from the sink, and so arrives later.
    GameObject* firstBasket = Place("first basket", {4, 0, -1});
    ChildBehaviour* first = Child("first", Task::LAVAR, {4, 0, -1.4f});
    first->cestoSucioPosition = firstBasket;
    ChildBehaviour* second = Child("second", Task::LAVAR, {0, 0, 0});
    Step();
    // Both slots are emptied so that each washer can find a place to hang her cloth.
    line->tenderetePositions[0]->TakeCloth();
    line->tenderetePositions[1]->TakeCloth();
    bool queued = false, firstWashedFirst = false;
    float closest = 100.0f;
    for (float t = 0; t < 40.0f; t += 0.1f) {
        Advance(0.1f);
        const bool firstAtSink = first->state == State::ON_TASK && first->currentHome.get() == sink->taskPosition.get();
        if (second->state == State::QUEUE && firstAtSink) queued = true;
        if (second->state == State::ON_TASK && second->currentHome.get() == sink->taskPosition.get()) {
            // Read at the moment the second begins at the sink: by then the first must be heading
            // for, or standing at, another place.
            firstWashedFirst = first->currentHome.get() != sink->taskPosition.get();
            break;
        }
        // Distance counts while the first is washing. Two capsules of radius 0.25 touch at 0.25 +
        // 0.25 = 0.5, the limit checked below.
        if (firstAtSink) closest = std::min(closest, Vector3::Distance(first->transform().position(), second->transform().position()));
    }
    EXPECT_TRUE(queued);
    EXPECT_TRUE(firstWashedFirst);
    EXPECT_GT(closest, 0.5f);  // it never walked into the washing child
}

TEST_F(Laundry, FireMakesAChildScreamThenDieAndAgainDoesNothing) {
    ChildBehaviour* child = Child("child", Task::LAVAR, {0, 0, 0});
    GameObject* flames = Make("flames");
    flames->transform().SetParent(&child->transform());
    flames->SetActive(false);
    child->fireBody = flames;
    Advance(1.0f);
    child->OnBurnt();
    EXPECT_TRUE(flames->activeSelf());
    Advance(1.0f);
    child->OnBurnt();  // already burning
    EXPECT_TRUE(child->IsInvoking("ScreamDelayed"));
    // This is 2.1 s after the first call: the scream is no longer pending and the child is still
    // alive. One second later, at 3.1 s, it must be dead.
    Advance(1.1f);
    EXPECT_FALSE(child->IsInvoking("ScreamDelayed"));
    EXPECT_NE(child->state, State::DEAD);
    Advance(1.0f);
    EXPECT_EQ(child->state, State::DEAD);
    EXPECT_FALSE(child->IsRoutineRunning("DoingIA"));
}

// A blast kills within 2 m on the child's floor, and never across floors.
TEST_F(Laundry, ABlastReachesTwoMetresOnTheChildsFloorOnly) {
    struct Case {
        Vector3 blast;
        bool dies;
    };
    // The child's middle is at y = 0.6. A blast at (1.9, 1.5, 0) is about 2.1 from it in a
    // straight line and still kills, so the 2 m are measured flat. The last two blasts are 1.6
    // above and 1.6 below the middle, which counts as another floor.
    const std::vector<Case> cases = {
        {{1.9f, 0.6f, 0}, true}, {{2.1f, 0.6f, 0}, false}, {{1.9f, 1.5f, 0}, true},
        {{0, 2.2f, 0}, false},   {{0, -1.0f, 0}, false},
    };
    auto* manager = Make("children")->AddComponent<ChildsManager>();
    for (const Case& c : cases) {
        // Folds the blast into one number to name the failing case, for example 1.9 * 100 + 0.6 =
        // 190.6.
        SCOPED_TRACE(c.blast.x * 100 + c.blast.y);
        ChildBehaviour* child = Child("child", Task::NONE, {0, 0, 0});
        GameObject* bone = Make("bone");
        bone->transform().SetParent(&child->transform());
        auto* rb = bone->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        child->ragDollElements.push_back({rb, {}, {}});
        // Replaces the whole list, so the manager does not also handle children of earlier cases.
        manager->childs = {child};
        manager->TryExplodeChilds(c.blast);
        EXPECT_EQ(child->state == State::DEAD, c.dies);
        // A kinematic body is not moved by forces; clearing the flag on death hands the bone to
        // physics, and a survivor must keep it set.
        EXPECT_EQ(!rb->isKinematic, c.dies);
        child->gameObject()->SetActive(false);
    }
}

}  // namespace
