/*
 * Checks the static PlayerPrefs functions, which pass each call to one current store. Open and
 * OpenDefault put a file behind them, UseMemory and a reset put an empty store in memory there,
 * and a failed Open does the same but is remembered as a fallback. Since the store is shared by
 * the whole process, the tests switch it and reopen files to see what was really kept. A Group
 * joins several writes into one commit and stays tied to the store it was begun on.
 */
#include <sys/stat.h>

#include <filesystem>

#include "StorageFixture.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferencesStore.h"

namespace {
class PlayerPrefsTest : public StorageFixture {};
}  // namespace

TEST_F(PlayerPrefsTest, StartsAsAnEmptyStoreInMemory) {
    // There is a usable store before any Open, so early reads get defaults instead of failing.
    EXPECT_FALSE(PlayerPrefs::store().persistent());
    EXPECT_FALSE(PlayerPrefs::HasKey("tutorial"));
    EXPECT_EQ(PlayerPrefs::GetInt("tutorial"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("tutorial", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("sensivityFactor", 10), 10.0f);
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "");
}

TEST_F(PlayerPrefsTest, EveryOperationGoesToTheStore) {
    PlayerPrefs::SetInt("plays", 3);
    PlayerPrefs::SetFloat("music_volume", 0.5f);
    PlayerPrefs::SetString("rankingName", "Zoë");
    EXPECT_EQ(PlayerPrefs::GetInt("plays"), 3);
    // 0.5 is exact in binary, so plain equality is enough here.
    EXPECT_EQ(PlayerPrefs::GetFloat("music_volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("rankingName"), "Zoë");
    EXPECT_TRUE(PlayerPrefs::HasKey("plays"));
    PlayerPrefs::DeleteKey("plays");
    EXPECT_FALSE(PlayerPrefs::HasKey("plays"));
    // On a store in memory there is no file to copy a log into; both calls must simply return and
    // leave the store working.
    PlayerPrefs::Save();
    PlayerPrefs::Checkpoint();
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("rankingName"));
}

TEST_F(PlayerPrefsTest, ResetGivesAFreshEmptyStore) {
    PlayerPrefs::SetInt("gameover", 4);
    ASSERT_TRUE(PlayerPrefs::Open(tmp.File("prefs.db")));
    PlayerPrefs::SetInt("gameover", 5);
    // The reset drops the file store for an empty one in memory. Neither the 4 set before the file
    // was opened nor the 5 set after it may show through.
    StaticState::ResetAll();
    EXPECT_FALSE(PlayerPrefs::store().persistent());
    EXPECT_FALSE(PlayerPrefs::HasKey("gameover"));
    // The file kept its value.
    ASSERT_TRUE(PlayerPrefs::Open(tmp.File("prefs.db")));
    EXPECT_EQ(PlayerPrefs::GetInt("gameover"), 5);
}

TEST_F(PlayerPrefsTest, OpenSwitchesFilesAndUseMemoryLeavesThem) {
    ASSERT_TRUE(PlayerPrefs::Open(tmp.File("a.db")));
    PlayerPrefs::SetString("k", "in a");
    ASSERT_TRUE(PlayerPrefs::Open(tmp.File("b.db")));
    // The key written to a.db is missing here, which shows that Open replaces the current store
    // and carries no values over.
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::SetString("k", "in b");
    PlayerPrefs::UseMemory();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    ASSERT_TRUE(PlayerPrefs::Open(tmp.File("a.db")));
    EXPECT_EQ(PlayerPrefs::GetString("k"), "in a");
    EXPECT_EQ(PlayerPrefs::store().path(), tmp.File("a.db"));
}

TEST_F(PlayerPrefsTest, OpenDefaultUsesTheDataFolder) {
    setenv("XDG_DATA_HOME", tmp.path().c_str(), 1);
    bool opened = PlayerPrefs::OpenDefault();
    // Unset before the ASSERT, which would otherwise leave the variable set for later tests when
    // opening fails.
    unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(opened);
    EXPECT_EQ(PlayerPrefs::store().path(), tmp.File("cloister/prefs.db"));
}

TEST_F(PlayerPrefsTest, AnUnusablePathFallsBackToMemoryWithOneLine) {
    // An empty path makes Open answer false, yet a store in memory takes its place, so the write
    // and read below still work.
    EXPECT_FALSE(PlayerPrefs::Open(""));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(LinesOf("PreferencesStore"), 1u);
}

// Whether the store fell back to memory for a file it could not use: only then is nothing saved
// that the game thinks is. A store in memory by choice is not a fallback.
TEST_F(PlayerPrefsTest, AFallBackToMemoryIsToldFromAStoreInMemoryByChoice) {
    EXPECT_FALSE(PlayerPrefs::fellBackToMemory()) << "before any Open";
    ASSERT_TRUE(PlayerPrefs::Open(tmp.File("prefs.db")));
    EXPECT_FALSE(PlayerPrefs::fellBackToMemory());
    std::string unreadable = tmp.File("unreadable.db");
    ASSERT_TRUE(PlayerPrefs::Open(unreadable));
    PlayerPrefs::SetInt("a", 1);
    // Leaves the file before its modes are taken away, so that the Open in the child is a new
    // attempt and not a file already held open.
    PlayerPrefs::UseMemory();
    ASSERT_EQ(chmod(unreadable.c_str(), 0), 0);
    std::string readOnly = tmp.File("readonly");
    std::filesystem::create_directories(readOnly);
    // 0500 allows listing and searching the folder but not creating in it, so prefs.db cannot be
    // made there.
    ASSERT_EQ(chmod(readOnly.c_str(), 0500), 0);
    EXPECT_EQ(InChild(
                  [&] {
                      std::string out;
                      // Either half reports a failure: Open claiming success, or Open failing
                      // without the fallback being remembered.
                      if (PlayerPrefs::Open(unreadable) || !PlayerPrefs::fellBackToMemory()) out += "unreadable file not told; ";
                      if (PlayerPrefs::Open(readOnly + "/prefs.db") || !PlayerPrefs::fellBackToMemory()) out += "read-only folder not told; ";
                      // Choosing memory right after two fallbacks must clear the mark, since the
                      // game now knows that nothing is saved.
                      PlayerPrefs::UseMemory();
                      if (PlayerPrefs::fellBackToMemory()) out += "memory by choice told; ";
                      return out;
                  },
                  true),
              "");
    EXPECT_FALSE(PlayerPrefs::Open(""));
    EXPECT_TRUE(PlayerPrefs::fellBackToMemory());
    // A later Open that succeeds clears the mark as well, so it describes the current store and
    // not the past.
    ASSERT_TRUE(PlayerPrefs::Open(tmp.File("prefs.db")));
    EXPECT_FALSE(PlayerPrefs::fellBackToMemory());
}

TEST_F(PlayerPrefsTest, SaveCopiesTheLogIntoTheFile) {
    ASSERT_TRUE(PlayerPrefs::Open(tmp.File("prefs.db")));
    // Copies what opening itself wrote into the main file first. Without this the size taken next
    // would be too small, and the growth checked at the end could come from the empty table alone.
    PlayerPrefs::Save();
    auto size = std::filesystem::file_size(tmp.File("prefs.db"));
    // 200 texts of 100 bytes make 20,000 bytes, more than four pages of 4096, so copying them in
    // must make the file visibly larger.
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetString("k" + std::to_string(i), std::string(100, 'x'));
    EXPECT_EQ(std::filesystem::file_size(tmp.File("prefs.db")), size);  // committed to the log only
    PlayerPrefs::Save();
    EXPECT_GT(std::filesystem::file_size(tmp.File("prefs.db")), size);
}

TEST_F(PlayerPrefsTest, SettersAnswerWhetherTheWriteWasStored) {
    ASSERT_TRUE(PlayerPrefs::Open(tmp.File("prefs.db")));
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 3));
    EXPECT_TRUE(PlayerPrefs::SetFloat("music_volume", 0.5f));
    EXPECT_TRUE(PlayerPrefs::SetString("lang", "es"));
    // Deletions answer in the same way as setters, so a caller can tell a removal that was stored
    // from one that was not.
    EXPECT_TRUE(PlayerPrefs::DeleteKey("lang"));
    EXPECT_TRUE(PlayerPrefs::DeleteAll());
}

TEST_F(PlayerPrefsTest, AGroupCommitsAllOrNothingAndNests) {
    ASSERT_TRUE(PlayerPrefs::Open(tmp.File("prefs.db")));
    PlayerPrefs::SetInt("coins", 100);
    {
        PlayerPrefs::Group outer;
        EXPECT_TRUE(PlayerPrefs::SetInt("coins", 40));
        {
            PlayerPrefs::Group inner;
            EXPECT_TRUE(PlayerPrefs::SetString("owned", "101"));
            // The inner Commit only agrees to the group; the values reach the file with the outer
            // one, as the dropped inner group further down shows from the other side.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40);
        EXPECT_FALSE(outer.failed());
        EXPECT_TRUE(outer.Commit());
        EXPECT_TRUE(outer.Commit());  // asking again gives the same answer
    }
    EXPECT_EQ(PlayerPrefs::GetString("owned"), "101");
    {
        PlayerPrefs::Group outer;
        PlayerPrefs::SetInt("coins", 0);
        {
            PlayerPrefs::Group inner;  // dropped without Commit: the whole group is abandoned
            PlayerPrefs::DeleteKey("owned");
        }
        EXPECT_TRUE(outer.failed());
        // Once a part is lost, later writes are refused, so nothing can be stored that depends on
        // the abandoned part.
        EXPECT_FALSE(PlayerPrefs::SetInt("late", 1));
        EXPECT_FALSE(outer.Commit());
        EXPECT_TRUE(outer.failed());
    }
    {
        // Leaving the scope without Commit abandons the group, so an early return in game code
        // stores nothing by halves.
        PlayerPrefs::Group dropped;
        PlayerPrefs::SetInt("coins", 1);
    }
    // Reopening reads what the file holds rather than what was staged: 40 from the first group,
    // not the 0 or 1 of the two abandoned ones.
    ASSERT_TRUE(PlayerPrefs::Open(tmp.File("prefs.db")));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40);
    EXPECT_EQ(PlayerPrefs::GetString("owned"), "101");
    EXPECT_FALSE(PlayerPrefs::HasKey("late"));
}

TEST_F(PlayerPrefsTest, AGroupOfAReplacedStoreTouchesNeitherStore) {
    ASSERT_TRUE(PlayerPrefs::Open(tmp.File("a.db")));
    {
        PlayerPrefs::Group group;
        PlayerPrefs::SetInt("coins", 40);
        // The group was begun on a.db's store, which is replaced while the group is still open.
        // From here on it can only report failure.
        ASSERT_TRUE(PlayerPrefs::Open(tmp.File("b.db")));
        EXPECT_FALSE(PlayerPrefs::store().inGroup());
        EXPECT_TRUE(group.failed());
        EXPECT_FALSE(group.Commit());
        EXPECT_TRUE(PlayerPrefs::SetInt("in b", 1));  // committed at once: no group here
    }
    // The group's destructor has run by now. It must not have abandoned anything in b.db, whose
    // own write is checked below.
    EXPECT_FALSE(PlayerPrefs::store().inGroup());
    ASSERT_TRUE(PlayerPrefs::Open(tmp.File("a.db")));
    // The 40 was staged and never committed, so it went away with the replaced store.
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    ASSERT_TRUE(PlayerPrefs::Open(tmp.File("b.db")));
    EXPECT_EQ(PlayerPrefs::GetInt("in b"), 1);
}
