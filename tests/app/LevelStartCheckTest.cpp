// The start-up check runs every rule the level loader knows: a level that breaks one never starts, and the
// program says which object breaks which rule.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/level/LevelFile.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {

// A broken copy of the player's test level, in the levels folder for as long as the test runs.
class BrokenLevel {
public:
    // Only the first match of `from` is replaced. When nothing matches, the file is still written,
    // as a plain copy, and `changed()` returns false, so the caller has to check it before
    // trusting the result.
    BrokenLevel(const std::string& from, const std::string& to) {
        std::string text = TempFolder::Read(LevelFile::PathOf("player_test"));
        const size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
        changed_ = at != std::string::npos;
        TempFolder::Write(LevelFile::PathOf(name_), text);
    }
    // Runs on a failed ASSERT too, since that returns from the test body and unwinds the loop's
    // locals, so no broken level stays behind in the folder.
    ~BrokenLevel() { std::filesystem::remove(LevelFile::PathOf(name_)); }
    const std::string& name() const { return name_; }
    bool changed() const { return changed_; }

private:
    // The process id keeps test processes running side by side off each other's file. Within one
    // process the name repeats, so one instance must be gone before the next is built, as the loop
    // below does. Being a member initializer, it is set before the constructor's body uses it for
    // the path.
    std::string name_ = "broken-" + std::to_string(getpid());
    bool changed_ = false;
};

TEST(LevelStartCheckTest, ALevelThatBreaksARuleDoesNotStartAndTheMessageNamesObjectAndRule) {
    // The raw string yields the text "objects": [ exactly as the level file must spell it, space
    // included. Replacing it with itself plus an object and a trailing comma puts that object
    // first in the array, ahead of those already there.
    const std::string objects = R"("objects": [)";
    struct Case {
        const char* what;
        std::string from, to;
        // A fragment looked for anywhere in the program's output, so other text may stand around
        // it.
        std::string message;
    } cases[] = {
        {"a locker without its door", objects,
         objects + R"({"name": "empty locker", "components": [{"class": "BoxCollider", "fields": {"isTrigger": true}},
                                                              {"class": "HiddenTrigger"}]},)",
         "object \"empty locker\": HiddenTrigger breaks the rule: a door"},
        {"a quick spot without its box", objects,
         objects + R"({"name": "quick spot", "components": [{"class": "FastHide"}]},)",
         "object \"quick spot\": FastHide breaks the rule: a box collider for its volume"},
        {"a balcony crank with four steps", objects,
         objects + R"({"name": "short crank", "components": [{"class": "ManivelaBalconyBehaviour",
                                                              "fields": {"positions": [0, 1, 2, 3]}}]},)",
         "object \"short crank\": ManivelaBalconyBehaviour breaks the rule: five positions"},
        {"a blackboard with lines for three days", objects,
         objects + R"({"name": "small board", "components": [{"class": "CarboardController",
                                                              "fields": {"labelsByDay.centerCount": [3, 3, 3]}}]},)",
         "object \"small board\": CarboardController breaks the rule: a record of lines for each of up to five days"},
        {"cut-scenes without their camera", objects,
         objects + R"({"name": "scenes", "components": [{"class": "CinematicsManager"}]},)",
         "object \"scenes\": CinematicsManager breaks the rule: cam is a camera with the cut-scenes' clips"},
        {"a dream with no letters", objects,
         objects + R"({"name": "empty dream", "components": [{"class": "DreamModeManager"}]},)",
         "object \"empty dream\": DreamModeManager breaks the rule: five letters in letterItems"},
        {"a floating letter without its key", objects,
         objects + R"({"name": "blank letter", "components": [{"class": "DreamLetterBehaviour"}]},)",
         "object \"blank letter\": DreamLetterBehaviour breaks the rule: a letter key"},
        {"no player start", R"("name": "player start")", R"("name": "elsewhere")",
         "no marker \"player start\"; the child starts there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrokenLevel level(c.from, c.to);
        // An unaltered copy would break no rule, so the case stops here instead of blaming the
        // program.
        ASSERT_TRUE(level.changed());
        // A new folder for each case, declared before the run so that it outlives it.
        TempFolder home;
        GameRun run(CLOISTER_BINARY, home, {"--headless", "--log", "--level", level.name(), "--quit-after", "5"});
        ASSERT_TRUE(run.started());
        const int status = run.Wait();
        // The exit code has a meaning only after a normal exit; a run killed by a signal fails
        // here and shows its output.
        ASSERT_TRUE(WIFEXITED(status)) << run.output();
        EXPECT_EQ(WEXITSTATUS(status), 1) << run.output();
        EXPECT_NE(run.output().find(c.message), std::string::npos) << run.output();
        // It stopped before the first scene.
        EXPECT_EQ(run.output().find("load scene"), std::string::npos) << run.output();
    }
}

}  // namespace
