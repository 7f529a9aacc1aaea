/*
 * Builds small levels of containers, slots and loose items in a test world, lets time pass, and
 * checks where the items manager has put things. Every run hangs under one root object, so a test
 * can rebuild the level for many random seeds and gather the outcomes. The calls follow one order:
 * build the level, seed the random numbers, advance the clock, then read parents and positions.
 * Two further fixtures reuse that builder, one for the cup with its cushion and start place, the
 * other for the coin packs.
 */
#include "level/ItemsManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chapters/PlayerDrawerBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "support/ChapterHub.h"
#include "foundation/VariablesGlobales.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace {

// Positions closer than this count as equal, since sums through turned parents do not come out
// exact in floats.
constexpr float kNear = 1e-3f;

// One slot of a container: {CABLE} alone gives a switched-on slot, {CABLE, false} one whose object
// is off.
struct Slot {
    itemName type;
    bool active = true;
};

// A run of the placement on a few containers, each a row of slots under it, and loose items far away.
class Placement : public TestWorld {
protected:
    // A fresh level under its own root: the manager, then the containers (in that start order), then the
    // items; nothing has started yet.
    void Build(const std::vector<std::vector<Slot>>& slotsByContainer, const std::vector<itemName>& items) {
        // Tests call this once per seed, so the previous run goes first, with a frame in between;
        // on the first call root is null and only the frame passes.
        if (root) Object::Destroy(root);
        Step();
        root = Make("run");
        manager = Child(root, "manager")->AddComponent<ItemsManager>();
        containers.clear();
        for (size_t i = 0; i < slotsByContainer.size(); ++i) {
            GameObject* box = Child(root, "container " + std::to_string(i));
            // Each container has its own place and turn, and each slot its own offset and angles
            // (slot 0 is turned 15 degrees, slot 1 is turned 35), so an item in the wrong slot
            // shows up in the checks.
            box->transform().SetPosition({3.0f * i, 1, 0});
            box->transform().SetEulerAngles({0, 90.0f * i, 0});
            int j = 0;
            for (const Slot& s : slotsByContainer[i]) {
                GameObject* slot = Child(box, "slot " + std::to_string(j));
                slot->transform().localPosition = {0.1f * j, 0.2f + 0.1f * j, 0.05f};
                slot->transform().SetLocalEulerAngles({0, 15.0f + 20.0f * j, 5.0f});
                slot->AddComponent<ItemPositionBehaviour>()->type = s.type;
                slot->SetActive(s.active);
                ++j;
            }
            containers.push_back(box->AddComponent<ItemsContainerBehaviour>());
        }
        itemObjects.clear();
        starts.clear();
        for (size_t k = 0; k < items.size(); ++k) {
            GameObject* item = Make("item " + std::to_string(k));
            item->transform().SetPosition({-5, 0.5f, 2.0f * k});
            // Under the root, so that destroying the root also takes away items that never reached
            // a container.
            item->transform().SetParent(&root->transform());
            // Index k means the same item in the manager's list, itemObjects and starts; the order
            // also matters to the placement, as earlier items choose first.
            manager->reorderableItems.push_back({items[k], item});
            itemObjects.push_back(item);
            starts.push_back(item->transform().position());
        }
    }

    GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* g = Make(name);
        // With false the child keeps its local pose and so moves and turns with its parent.
        g->transform().SetParent(&parent->transform(), false);
        return g;
    }

    // The container the item went into, or -1 when it stayed where the level put it.
    int ContainerOf(size_t item) const {
        // The parent tells where an item went. For -1 it must also still hang from the root at its
        // recorded start, so an item moved without a new parent fails here.
        Transform* parent = itemObjects[item]->transform().parent();
        for (size_t i = 0; i < containers.size(); ++i)
            if (parent == &containers[i]->transform()) return static_cast<int>(i);
        EXPECT_EQ(parent, &root->transform()) << "item " << item << " hangs somewhere unexpected";
        EXPECT_LT((itemObjects[item]->transform().position() - starts[item]).magnitude(), kNear);
        return -1;
    }

    GameObject* root = nullptr;
    ItemsManager* manager = nullptr;
    std::vector<ItemsContainerBehaviour*> containers;
    std::vector<GameObject*> itemObjects;
    std::vector<Vector3> starts;
};

// Runs every case over forty fixed seeds and gathers, per item, the containers it ended in.
// Example, "earlier items choose first": the cable goes to 0 or 1; from 0 it leaves the crowbar 1
// or 2, from 1 only 2, hence {0, 1} and {1, 2}.
TEST_F(Placement, EachItemGoesToAFreeContainerWithItsSlotAtMostOnePerContainer) {
    using enum itemName;
    struct Case {
        const char* what;
        std::vector<std::vector<Slot>> containers;
        std::vector<itemName> items;
        std::vector<std::set<int>> where;  // every container each item ends up in over the seeds; -1 stays
    };
    const Case cases[] = {
        {"two of a kind, one container: the first is placed, the second stays",
         {{{CABLE}}}, {CABLE, CABLE}, {{0}, {-1}}},
        {"a container with slots of two kinds takes one item only",
         {{{CABLE}, {CROWBAR}}}, {CROWBAR, CABLE}, {{0}, {-1}}},
        {"no container has the kind", {{{CABLE}}, {{SHOVEL}}}, {SCISSORS}, {{-1}}},
        {"two matching containers share out two items", {{{CABLE}}, {{CABLE}}}, {CABLE, CABLE}, {{0, 1}, {0, 1}}},
        {"a container without the kind is never chosen", {{{SHOVEL}}, {{CABLE}}, {{SHOVEL}}}, {CABLE}, {{1}}},
        {"earlier items choose first",
         {{{CABLE}}, {{CABLE}, {CROWBAR}}, {{CROWBAR}}}, {CABLE, CROWBAR}, {{0, 1}, {1, 2}}},
        {"a slot on a switched-off child does not count",
         {{{CABLE, false}}, {{SHOVEL}, {CABLE, false}}}, {CABLE}, {{-1}}},
        {"several slots of the kind: the first in hierarchy order", {{{SHOVEL}, {CABLE}, {CABLE}}}, {CABLE}, {{0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::set<int>> seen(c.items.size());
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            Build(c.containers, c.items);
            // Seeded after the build, so draws made while building cannot shift what a seed gives.
            Random::InitState(seed);
            // Longer than the half second the manager waits before it places anything.
            Advance(0.6f);
            std::set<int> taken;
            for (size_t k = 0; k < c.items.size(); ++k) {
                int box = ContainerOf(k);
                seen[k].insert(box);
                if (box < 0) continue;
                // insert reports false in second when the container is already in the set, which
                // means two items share it.
                EXPECT_TRUE(taken.insert(box).second) << "container " << box << " got two items";
                // At the first active slot of its kind, turned as that slot.
                Transform* slot = nullptr;
                for (Transform* s : containers[box]->transform().children())
                    if (s->gameObject()->activeSelf() && s->gameObject()->GetComponent<ItemPositionBehaviour>()->type == c.items[k]) {
                        slot = s;
                        break;
                    }
                ASSERT_NE(slot, nullptr);
                const Transform& item = itemObjects[k]->transform();
                EXPECT_LT((item.position() - slot->position()).magnitude(), kNear);
                // Local angles can be compared directly because item and slot have the same
                // parent; the tolerance is in degrees.
                EXPECT_LT((item.localEulerAngles() - slot->localEulerAngles()).magnitude(), 0.01f);
            }
        }
        // Equality works both ways: an unexpected container fails, and so does an expected one
        // that no seed produced.
        EXPECT_EQ(seen, c.where);
    }
}

// Looks at 0.45 and 0.55 seconds, just before and just after the pass is due.
TEST_F(Placement, ThePassWaitsHalfASecondAfterTheManagerStarts) {
    Build({{{itemName::CABLE}}}, {itemName::CABLE});
    Advance(0.45f);
    EXPECT_EQ(ContainerOf(0), -1);
    Advance(0.1f);
    EXPECT_EQ(ContainerOf(0), 0);
}

// The cup with its cushion and start place, a cable, and a chapter hub whose first chapter may be done.
class CupPlacement : public Placement {
protected:
    // The cable comes first and fits only container 0, which leaves container 1 to the cup. A
    // completed chapter counts only when the tv is there too.
    void BuildCup(bool tvPresent, bool chapterCompleted) {
        Build({{{itemName::CABLE}, {itemName::CUP}}, {{itemName::CUP}}}, {itemName::CABLE, itemName::CUP});
        cushion = Child(root, "cushion");
        // Off from the beginning, so a cushion seen switched on later was switched on during the
        // run.
        cushion->SetActive(false);
        start = Child(root, "cup start");
        start->transform().SetPosition({7, 0.8f, -3});
        manager->cojin = cushion;
        manager->cupStartPosition = start;
        if (tvPresent) {
            tv = Child(root, "tv")->AddComponent<TvBehaviour>();
            Child(root, "shop")->AddComponent<ShopManager>();
            chapterhub::ShopItems(*tv);
            if (chapterCompleted) chapterhub::Bought(5);
        }
        drawer = Child(root, "start drawer")->AddComponent<PlayerDrawerBehaviour>();
        bootParts = Child(root, "boot parts");
        drawer->bootsItemsToDisable = {bootParts};
    }
    Vector3 Cup() const { return itemObjects[1]->transform().position(); }
    // The cushion belongs kCushionBelow under the cup, measured in world space; whether it is
    // switched on is checked apart.
    bool CushionUnderCup() const {
        return (cushion->transform().position() - (Cup() - Vector3(0, ItemsManager::kCushionBelow, 0))).magnitude() < kNear;
    }

    GameObject* cushion = nullptr;
    GameObject* start = nullptr;
    TvBehaviour* tv = nullptr;
    PlayerDrawerBehaviour* drawer = nullptr;
    GameObject* bootParts = nullptr;  // leave the room once the boots' chapter is done
};

TEST_F(CupPlacement, BeforeAnyChapterIsDoneTheCupWaitsAtItsStartWithoutTheCushion) {
    struct Case {
        const char* what;
        bool tv, completed;
        bool atStart;  // else in a container, on the cushion
    };
    const Case cases[] = {
        {"no chapter done", true, false, true},
        {"no chapter hub in the level", false, false, true},
        {"a chapter done", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            BuildCup(c.tv, c.completed);
            Random::InitState(seed);
            Advance(0.6f);
            // Holds in both outcomes: the cushion follows the cup even while it is switched off.
            EXPECT_TRUE(CushionUnderCup());
            EXPECT_EQ(cushion->activeSelf(), !c.atStart);
            EXPECT_EQ(bootParts->activeSelf(), !(c.tv && c.completed)) << "the drawer was not filled";
            if (c.atStart) {
                // ContainerOf is no use here, as it expects an unplaced item where the level put
                // it, and the cup has moved to its start place.
                EXPECT_LT((Cup() - start->transform().position()).magnitude(), kNear);
            } else {
                // The cable takes the only container with a cable slot, the cup the other one.
                int cup = ContainerOf(1);
                // Needed beside the next check, which a cup left unplaced would pass, -1 being
                // different from the cable's 0.
                EXPECT_NE(cup, -1);
                EXPECT_NE(cup, ContainerOf(0));
            }
        }
    }
}

// The timed pass keeps to one item per container, while ReorderItem may put the cup in with
// another item. No seed is needed, as each choice has a single candidate.
TEST_F(CupPlacement, TheHubPutsTheCupBackAtItsStartOrIntoAnyContainerWithACupSlot) {
    BuildCup(true, true);
    // The second container only takes the cup: make the first the cable's for sure.
    containers[1]->positions.clear();
    Advance(0.6f);
    ASSERT_EQ(ContainerOf(0), 0);
    ASSERT_EQ(ContainerOf(1), -1);  // the only cup slot was in the cable's container

    manager->ReorderItem(itemName::CUP);
    EXPECT_EQ(ContainerOf(1), 0) << "the cup shares the container with the cable";
    EXPECT_TRUE(cushion->activeSelf());
    EXPECT_TRUE(CushionUnderCup());

    manager->SetGrialOnStartPosition();
    // Checked by position, because going back to the start leaves the parent alone and ContainerOf
    // would still answer 0.
    EXPECT_LT((Cup() - start->transform().position()).magnitude(), kNear);
    EXPECT_EQ(itemObjects[1]->transform().parent(), &containers[0]->transform()) << "its parent stays";
    EXPECT_FALSE(cushion->activeSelf());
    EXPECT_TRUE(CushionUnderCup());
}

// Three coin packs, all shown in the level as it was made.
class CoinPacks : public Placement {
protected:
    // No containers or items are needed; packs keeps the order of the manager's list and is filled
    // anew for each seed.
    void BuildPacks() {
        Build({}, {});
        packs.clear();
        for (int i = 0; i < 3; ++i) {
            GameObject* pack = Child(root, "pack " + std::to_string(i));
            manager->coinPacks.emplace_back(pack);
            packs.push_back(pack);
        }
    }
    std::vector<GameObject*> packs;
};

// The number shown is the granted count, capped at the three packs there are: 7 granted gives 3.
// In dream mode none show, even with 2 granted.
TEST_F(CoinPacks, AsManyRandomPacksAsTheDifficultyGrantsAreShown) {
    struct Case {
        int difficultyMode, coinsInSchool, shown;
    };
    const Case cases[] = {
        {1, 0, 0}, {1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {1, 7, 3}, {VariablesGlobales::kDreamMode, 2, 0}, {4, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.difficultyMode) + ", packs " + std::to_string(c.coinsInSchool));
        VariablesGlobales::difficultyMode = c.difficultyMode;
        VariablesGlobales::currencyCoinsInSchool = c.coinsInSchool;
        std::set<int> everShown;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            BuildPacks();
            Random::InitState(seed);
            // One frame is enough: the packs are dealt without the half-second wait of the items.
            Step();
            int shown = 0;
            for (int i = 0; i < 3; ++i)
                if (packs[i]->activeSelf()) {
                    ++shown;
                    everShown.insert(i);
                }
            EXPECT_EQ(shown, c.shown);
        }
        // Every pack has its chance.
        EXPECT_EQ(everShown.size(), c.shown ? 3u : 0u);
    }
}

}  // namespace
