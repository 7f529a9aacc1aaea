// Each run of the game draws its own chances, and a run's seed repeats them.
#include <sys/wait.h>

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

Placement RunSchool(const std::vector<std::string>& extra) {
    TempFolder home;
    std::vector<std::string> args{"--headless", "--level", "school", "--log", "--quit-after", "1.5"};
    args.insert(args.end(), extra.begin(), extra.end());
    GameRun run(CLOISTER_BINARY, home, args);
    Placement p;
    if (!run.started()) {
        ADD_FAILURE() << "the game did not start";
        return p;
    }
    int status = run.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.output();
    for (const std::string& line : run.LinesWith("[GameApp] random seed "))
        p.seed = line.substr(line.rfind(' ') + 1);
    p.items = run.LinesWith("[ItemsManager] ");
    std::erase_if(p.items, [](const std::string& l) { return l.find("is put into") == std::string::npos; });
    EXPECT_FALSE(p.items.empty()) << run.output();
    return p;
}

TEST(RandomSeedTest, EachRunPlacesTheItemsByItsOwnChanceAndItsSeedRepeatsThePlacement) {
    const Placement first = RunSchool({});
    ASSERT_FALSE(first.seed.empty());
    // A few runs started alike: their seeds differ, and so, at least once, does where the items lie.
    std::set<std::string> seeds{first.seed};
    std::set<std::vector<std::string>> placements{first.items};
    for (int i = 0; i < 3; ++i) {
        Placement p = RunSchool({});
        seeds.insert(p.seed);
        placements.insert(p.items);
    }
    EXPECT_EQ(seeds.size(), 4u);
    EXPECT_GT(placements.size(), 1u);

    // The first run's seed given back repeats its placement, item by item.
    const Placement again = RunSchool({"--seed", first.seed});
    EXPECT_EQ(again.seed, first.seed);
    EXPECT_EQ(again.items, first.items);
}

}  // namespace
