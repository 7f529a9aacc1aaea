// The library in the school: its shelves hand out books until the level's ten are gone, and its pedestal,
// woken by taking the book lying on it, takes a shelf's book, rises and pushes the blocker off the gap.
#include <gtest/gtest.h>

#include <set>

#include "chapters/BookBlockingBehaviour.h"
#include "chapters/LibrarySpawnerBehaviour.h"
#include "chapters/LibrarySpawnerManager.h"
#include "chapters/MagicLibraryBehaviour.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshCut.h"
#include "player/PlayerWorld.h"
#include "screens/MessagesManager.h"

namespace {

// Runs the library on the real school level, touching shelves and pedestal directly in place of a
// player's input. The shelves share one manager, whose count of books handed out sets the limit,
// and a book travels from shelf to hand to pedestal. The pedestal has to be woken before it
// accepts a book, so the order of touches in the last test matters.
class Library : public PlayerWorld {
protected:
    void SetUp() override {
        OnLevel("school");
        books = LibrarySpawnerManager::instance;
        ASSERT_NE(books, nullptr);
    }
    // Paths start at the level's root and a slash steps down to a child. A missing object is
    // recorded as a plain failure, because a fatal assertion cannot be used in a function that
    // returns a value.
    GameObject* Object(const std::string& path) {
        if (Transform* found = level().gameObject()->transform().Find(path)) return found->gameObject();
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }
    LibrarySpawnerManager* books = nullptr;
};

}  // namespace

TEST(LibraryBooks, TheLookIsDrawnAmongAllButTheLast) {
    // With 4 looks the indices 0 to 2 may come up and 3 may not; a single look is the exception,
    // since 0 is all there is.
    struct Case {
        int count;
        std::set<int> drawn;
    } cases[] = {{1, {0}}, {2, {0}}, {3, {0, 1}}, {4, {0, 1, 2}}};
    for (const Case& c : cases) {
        std::set<int> drawn;
        // Fixed seeds make the result repeatable. Comparing whole sets checks both sides: no index
        // outside the expected ones turns up, and none of them is missing after 40 draws.
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            Random::InitState(seed);
            drawn.insert(LibrarySpawnerManager::DrawLook(c.count));
        }
        EXPECT_EQ(drawn, c.drawn) << c.count << " looks";
    }
}

TEST_F(Library, TheShelvesHandOutTenBooksAndThenNothing) {
    auto* shelf = Object("library shelf 1")->GetComponent<LibrarySpawnerBehaviour>();
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(books->spawners.size(), 3u);
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE(n);
        // The hand is emptied by its fields, without a release, so that the next touch finds it
        // free.
        child->hasObjectOnHand = false;
        child->objectOnHand = nullptr;
        shelf->Touched(true, false, nullptr);
        StepPhysics(3);
        EXPECT_EQ(books->spawnAmount, std::min(n, 10));
        if (n <= 10) {
            ASSERT_TRUE(child->hasObjectOnHand) << "the book lands in the hand";
            EXPECT_EQ(child->objectOnHand->id, MagicLibraryBehaviour::kBookID);
        } else {
            EXPECT_FALSE(child->hasObjectOnHand) << "the eleventh touch gives nothing";
        }
    }
}

TEST_F(Library, ABookFromTheShelvesOnTheWokenPedestalOpensTheGap) {
    auto* pedestal = Object("library pedestal")->GetComponent<MagicLibraryBehaviour>();
    auto* lying = Object("library pedestal book")->GetComponent<BookBlockingBehaviour>();
    GameObject* blocker = Object("library gap blocker");
    ASSERT_TRUE(pedestal && lying && blocker);
    EXPECT_FALSE(pedestal->interactuable);
    lying->Touched(true, false, nullptr);
    EXPECT_TRUE(pedestal->interactuable) << "taking its book wakes it";
    // Its own book is not the one it wants.
    pedestal->Touched(true, false, nullptr);
    EXPECT_EQ(MessagesManager::instance->shownTerm, "need_fit_space");
    EXPECT_EQ(child->objectOnHand.get(), lying);
    // A book from the shelves.
    child->hasObjectOnHand = false;
    child->objectOnHand = nullptr;
    Object("library shelf 2")->GetComponent<LibrarySpawnerBehaviour>()->Touched(true, false, nullptr);
    StepPhysics(3);
    // Kept before the pedestal is touched, because the hand no longer holds the book afterwards.
    TakeableObject* book = child->objectOnHand.get();
    ASSERT_NE(book, nullptr);
    pedestal->Touched(true, false, nullptr);
    EXPECT_FALSE(child->hasObjectOnHand);
    EXPECT_EQ(book->transform().parent(), &Object("library pedestal/book rest")->transform());
    EXPECT_FALSE(pedestal->interactuable);
    Advance(5.5f);
    EXPECT_NEAR(pedestal->transform().localPosition.y, pedestal->usedPositionY, 0.01f);
    EXPECT_FALSE(blocker->GetComponent<Rigidbody>()->isKinematic);
    // A cut of no width takes nothing out of the walkable area.
    EXPECT_EQ(blocker->GetComponent<NavMeshCut>()->rectangle().x, 0.0f) << "the nuns may pass";
    EXPECT_TRUE(Object("library crawl entrance")->activeSelf());
}
