// Each run of the game draws its own chances, and a run's seed repeats them.
#include <sys/wait.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {

// What one headless run of the school did: the seed it logged and where the item placement put each item.
struct Placement {
    std::string seed;
    std::vector<std::string> items;
};

// A headless run of the school, long enough for the item placement (about 3 s of game time after the logo).
class SchoolRun {
public:
    explicit SchoolRun(const std::vector<std::string>& extra) : run_(CLOISTER_BINARY, home_, Args(extra)) {}

    Placement Result() {
        Placement p;
        if (!run_.started()) {
            ADD_FAILURE() << "the game did not start";
            return p;
        }
        const int status = run_.Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run_.output();
        for (const std::string& line : run_.LinesWith("[GameApp] random seed "))
            p.seed = line.substr(line.rfind(' ') + 1);
        p.items = run_.LinesWith("[ItemsManager] ");
        std::erase_if(p.items, [](const std::string& l) { return l.find("is put into") == std::string::npos; });
        EXPECT_FALSE(p.items.empty()) << run_.output();
        return p;
    }

private:
    static std::vector<std::string> Args(const std::vector<std::string>& extra) {
        std::vector<std::string> args{"--headless", "--level", "school", "--log", "--quit-after", "6"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    TempFolder home_;
    GameRun run_;
};

TEST(RandomSeedTest, EachRunPlacesTheItemsByItsOwnChanceAndItsSeedRepeatsThePlacement) {
    // A few runs started alike, side by side: their seeds differ, and so, at least once, does where the
    // items lie.
    std::vector<std::unique_ptr<SchoolRun>> runs;
    for (int i = 0; i < 4; ++i) runs.push_back(std::make_unique<SchoolRun>(std::vector<std::string>{}));
    std::vector<Placement> placed;
    for (auto& r : runs) placed.push_back(r->Result());
    std::set<std::string> seeds;
    std::set<std::vector<std::string>> placements;
    for (const Placement& p : placed) {
        seeds.insert(p.seed);
        placements.insert(p.items);
    }
    EXPECT_EQ(seeds.size(), 4u);
    EXPECT_GT(placements.size(), 1u);

    // The first run's seed given back repeats its placement, item by item.
    const Placement& first = placed.front();
    ASSERT_FALSE(first.seed.empty());
    const Placement again = SchoolRun({"--seed", first.seed}).Result();
    EXPECT_EQ(again.seed, first.seed);
    EXPECT_EQ(again.items, first.items);
}

}  // namespace
