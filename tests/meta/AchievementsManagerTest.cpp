// The achievements as the game keeps them: what each event does to its unit, what is stored under
// "achievements", what goes into the save-event queue for the server, what a login reply brings back,
// and the old version's chapter keys.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/PictureBehaviour.h"
#include "meta/AchievementsManager.h"
#include "platform/device/Reachability.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/ServerWorld.h"
#include "progress/ShopManager.h"

namespace {

using A = AchievementType;
using G = AchievementTarget;

class AchievementsTest : public ServerWorld {
protected:
    // The managers of the configuration scene, nothing logging in on its own.
    void Begin() {
        Reachability::SetInternetReachable(false);
        MakeManagers(true);
    }
    // A fresh install: no stored state, no queue, no steps, no easter eggs.
    void FreshInstall() {
        ResetInstall();
        achievements->ResetData();
        for (AchievementGroup& g : achievements->achievements)
            if (g.type == A::EASTEREGG) g.units.clear();
    }
    // A login reply, with its "achievements" member when given; on a new install or not.
    void Login(const std::string& achievementsArray) { LoginReply(std::string(R"(,"achievements":)") + achievementsArray); }
    void LoginReply(const std::string& more) {
        const std::string body = std::string(R"({"id":12,"hash":")") + kHash + "\"" + more + "}";
        // Each path's replies are used in order: script only the one this login goes to.
        server.Answer(PlayerPrefs::HasKey("playerid") ? std::string("/api/v3/register/12/") + kHash : kRegister, Json(body));
        Reachability::SetInternetReachable(true);
        client->LoginToServer(true);
        Settle();
        Reachability::SetInternetReachable(false);
    }
    AchievementGroup& Group(int id) {
        for (AchievementGroup& g : achievements->achievements)
            if (g.id == id) return g;
        ADD_FAILURE() << "no group " << id;
        return achievements->achievements.front();
    }
    // Queued COMPLETE_ACHIEVEMENT events with exactly these values.
    static int Queued(int id, int step, int progress, const std::string& extra = "") {
        const std::string wanted = "{\"id\":" + std::to_string(id) + ",\"step\":" + std::to_string(step) +
                                   ",\"progress\":" + std::to_string(progress) + ",\"extra\":\"" + extra + "\"}";
        int n = 0;
        for (const LocalSaveDataEvent& e : DataSyncController::StoredQueue().events)
            n += e.type == DataEventType::COMPLETE_ACHIEVEMENT && e.properties == wanted;
        return n;
    }
    static int QueuedFor(int id) {
        int n = 0;
        for (const LocalSaveDataEvent& e : DataSyncController::StoredQueue().events)
            n += e.type == DataEventType::COMPLETE_ACHIEVEMENT && JsonReader::Parse(e.properties).GetInt("id", -1) == id;
        return n;
    }
    // The stored steps of the group's k-th stored unit, "" when absent.
    static std::string StoredSteps(int id, size_t k) {
        for (const JsonValue& g : JsonReader::Parse(PlayerPrefs::GetString("achievements")).Get("groups").Elements())
            if (g.GetString("id") == std::to_string(id)) return g.Get("units").At(k).GetString("p");
        return "";
    }
};

// An event steps its unit; at the unit's target the unit is complete, stored, and its completion is
// queued for the server once; a login reply on a new install brings it back.
TEST_F(AchievementsTest, AnEventStepsItsUnitToItsTargetStoresItQueuesItOnceAndALoginReplyRestoresIt) {
    Begin();
    GameObject* picture = Make("Picture");
    auto* painting = picture->AddComponent<PictureBehaviour>();
    painting->cuadroID = 3;
    struct Case {
        const char* what;
        std::function<void()> event;
        int before;        // events that complete earlier units first
        int target;        // events that complete the unit
        int id, step;      // the group's server id and the step the server is told
        size_t stored;     // the unit's place in the stored state
        const char* extra;
    };
    AchievementsManager*& m = achievements;
    const Case cases[] = {
        {"caught by her once", [&] { m->OnCompleteAchievementStep(A::BE_PUNISHED, G::REPETITION); }, 0, 1, 11, 0, 0, ""},
        {"caught ten times more", [&] { m->OnCompleteAchievementStep(A::BE_PUNISHED, G::REPETITION); }, 1, 10, 11, 1, 1, ""},
        {"out by the main door on hard", [&] { m->OnCompleteAchievementCustomStep(A::ESCAPE_MAINDOOR, G::COMPLETE, 2); }, 0, 1, 0, 2, 2, ""},
        {"out without hiding on extreme", [&] { m->OnCompleteAchievementCustomStep(A::ESCAPE_NO_HIDING, G::COMPLETE, 4); }, 0, 1, 6, 4, 3, ""},
        {"the bunker found", [&] { m->OnCompleteAchievementAll(A::BUNKER, G::DISCOVER); }, 0, 1, 51, 0, 0, ""},
        {"a history picture read", [&] { painting->OnReadMessage(); }, 0, 1, 58, 3, 3, ""},
        {"an easter egg found", [&] { m->OnDiscoverEasterEgg("Marta"); }, 0, 1, 50, 0, 0, "Marta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInstall();
        AchievementGroup& g = Group(c.id);
        auto unit = [&]() -> AchievementUnit* {
            if (g.type == A::EASTEREGG) return g.units.empty() ? nullptr : &g.units[0];
            return g.unitsByID ? g.UnitWithId(c.step) : &g.units[static_cast<size_t>(c.step)];
        };
        for (int i = 0; i < c.before; ++i) c.event();
        for (int i = 1; i < c.target; ++i) {
            c.event();
            ASSERT_NE(unit(), nullptr);
            EXPECT_FALSE(unit()->completed()) << "after " << i << " of " << c.target;
            EXPECT_EQ(Queued(c.id, c.step, i), 1) << "its progress on the way";
        }
        EXPECT_EQ(Queued(c.id, c.step, 100, c.extra), 0);
        c.event();
        ASSERT_NE(unit(), nullptr);
        EXPECT_TRUE(unit()->completed());
        EXPECT_EQ(StoredSteps(c.id, c.stored), std::to_string(c.target));
        EXPECT_EQ(Queued(c.id, c.step, 100, c.extra), 1);

        FreshInstall();
        ASSERT_TRUE(g.type == A::EASTEREGG || !unit()->completed());
        Login(R"([{"id":)" + std::to_string(c.id) + R"(,"s":)" + std::to_string(c.step) + R"(,"p":100,"extra":")" +
              c.extra + R"("}])");
        ASSERT_NE(unit(), nullptr) << "the login reply brought nothing back";
        EXPECT_TRUE(unit()->completed());
        if (g.type == A::EASTEREGG) {
            EXPECT_EQ(unit()->achievementName, "Marta");
        } else {
            // The server's 100; or, where the first reply gave the group's shop item back, the
            // item's own replay completing the group again.
            const std::string p = StoredSteps(c.id, c.stored);
            EXPECT_TRUE(p == "100" || p == std::to_string(unit()->steps)) << p;
        }
    }
}

// Operations on what is already complete: All reports again, Step does nothing, CustomStep keeps
// counting and reports 100; the same easter egg in other letters is not found twice.
TEST_F(AchievementsTest, WhatIsAlreadyCompleteIsReportedOrLeftAsItStands) {
    Begin();
    FreshInstall();
    achievements->OnCompleteAchievementAll(A::RATE_GAME, G::COMPLETE);
    achievements->OnCompleteAchievementAll(A::RATE_GAME, G::COMPLETE);
    EXPECT_EQ(Queued(49, 0, 100), 2);

    AchievementGroup& pinatas = Group(12);
    achievements->OnCompleteAchievementStep(A::EXPLODEPINATAS, G::COMPLETE);
    const std::string stored = PlayerPrefs::GetString("achievements");
    achievements->OnCompleteAchievementStep(A::EXPLODEPINATAS, G::COMPLETE);
    EXPECT_EQ(pinatas.units[0].currentSteps, 1);
    EXPECT_EQ(Queued(12, 0, 100), 1);
    EXPECT_EQ(PlayerPrefs::GetString("achievements"), stored);

    for (int i = 0; i < 3; ++i) achievements->OnCompleteAchievementCustomStep(A::ESCAPE_RESCUE, G::COMPLETE, 1);
    EXPECT_EQ(Group(2).units[1].currentSteps, 3);
    EXPECT_EQ(Queued(2, 1, 100), 3);
    achievements->OnCompleteAchievementCustomStep(A::ESCAPE_RESCUE, G::COMPLETE, 9);  // no such difficulty
    EXPECT_EQ(QueuedFor(2), 3);

    achievements->OnDiscoverEasterEgg("Marta");
    achievements->OnDiscoverEasterEgg("MARTA");
    EXPECT_EQ(Group(50).units.size(), 1u);
    EXPECT_EQ(QueuedFor(50), 1);
}

// The server's word stands, also when it is lower; a reply without achievements changes nothing; the
// first reply of an install gives back, free, the shop items of its complete groups, and later ones don't.
TEST_F(AchievementsTest, ALoginReplySetsTheServersStepsAndTheFirstOneGivesBackUnlockedItems) {
    Begin();
    FreshInstall();
    for (int i = 0; i < 4; ++i) achievements->OnCompleteAchievementStep(A::SHOOT_GUMS, G::REPETITION);
    ASSERT_EQ(Group(13).units[1].currentSteps, 3);
    Login(R"([{"id":13,"s":1,"p":2,"extra":""},{"id":999,"s":0,"p":1},{"id":13,"s":7,"p":1}])");
    EXPECT_EQ(Group(13).units[1].currentSteps, 2);
    EXPECT_EQ(StoredSteps(13, 1), "2");

    LoginReply("");
    EXPECT_EQ(Group(13).units[1].currentSteps, 2);
    EXPECT_TRUE(Logged("ACHIEVEMENTS - Get achievements error!"));

    FreshInstall();
    ASSERT_FALSE(ShopManager::IsItemBought(100));
    Login(R"([{"id":51,"s":0,"p":100,"extra":""}])");
    EXPECT_TRUE(ShopManager::IsItemBought(100)) << "the bunker's item is given back";
    EXPECT_EQ(PlayerPrefs::GetInt("achievements_items_restored"), 1);
    ASSERT_FALSE(ShopManager::IsItemBought(104));
    Login(R"([{"id":52,"s":0,"p":100,"extra":""}])");
    EXPECT_TRUE(Group(52).completed());
    EXPECT_FALSE(ShopManager::IsItemBought(104)) << "only the first reply of an install gives items back";
}

// The old version's chapter keys complete their groups (and the bunker) at the first start without a
// stored state, and only then; "chapter_5" is taken once a state is stored; a complete chapter 5 is
// never set back for lack of a "chapter_4" key.
struct MigrationCase {
    const char* what;
    std::vector<const char*> keys;
    const char* storedState;  // null: none
    std::vector<int> complete, incomplete;
};
class OldKeysTest : public AchievementsTest, public testing::WithParamInterface<MigrationCase> {};

TEST_P(OldKeysTest, TheOldChapterKeysMigrateOnce) {
    const MigrationCase& c = GetParam();
    for (const char* key : c.keys) PlayerPrefs::SetInt(key, 1);
    if (c.storedState) PlayerPrefs::SetString("achievements", c.storedState);
    Begin();
    for (int id : c.complete) EXPECT_TRUE(Group(id).completed()) << id;
    for (int id : c.incomplete) EXPECT_FALSE(Group(id).completed()) << id;
    const size_t queued = DataSyncController::StoredQueue().events.size();
    if (!c.keys.empty() && !c.complete.empty()) EXPECT_GT(queued, 0u);
    // A later start of the same install.
    Make("LaterStart")->AddComponent<AchievementsManager>();
    Step();
    achievements = AchievementsManager::instance;
    for (int id : c.complete) EXPECT_TRUE(Group(id).completed()) << id << " at the next start";
    for (int id : c.incomplete) EXPECT_FALSE(Group(id).completed()) << id << " at the next start";
    EXPECT_EQ(DataSyncController::StoredQueue().events.size(), queued) << "migrated again";
}

INSTANTIATE_TEST_SUITE_P(
    Installs, OldKeysTest,
    testing::Values(
        MigrationCase{"chapters 1 and 3 of the old version", {"chapter_1", "chapter_3"}, nullptr, {51, 52, 54}, {53, 55, 56}},
        MigrationCase{"chapter 5 alone, nothing stored", {"chapter_5"}, nullptr, {}, {51, 56}},
        MigrationCase{"chapter 5 with a stored state", {"chapter_5"}, R"({"groups":[ {"id":"52", "units":[ {"p":"1"} ]} ]})",
                      {52, 56}, {51}},
        MigrationCase{"chapters 4 and 5 complete, no key", {},
                      R"({"groups":[ {"id":"55", "units":[ {"p":"1"} ]}, {"id":"56", "units":[ {"p":"1"} ]} ]})", {55, 56}, {51}}));

// The stored form, exactly: every value a string, ", " between members, "[ " and " ]" round arrays,
// units by ascending id where they are addressed by id, and names only for units made at run time;
// read back, it gives every unit its steps.
TEST_F(AchievementsTest, TheStoredStateIsWrittenInItsOneFormAndReadsBack) {
    auto* m = Make("Solo")->AddComponent<AchievementsManager>();
    AchievementGroup escape;
    escape.id = 3;
    escape.units = {AchievementUnit(true, false, 1), AchievementUnit(true, false, 2)};
    escape.units[0].currentSteps = 1;
    AchievementGroup byId;
    byId.id = 7;
    byId.unitsByID = true;
    byId.units = {AchievementUnit(true, false, 1), AchievementUnit(true, false, 1)};
    byId.units[0].id = 2;
    byId.units[0].currentSteps = 5;
    AchievementGroup eggs;
    eggs.id = 50;
    eggs.type = A::EASTEREGG;
    eggs.AddFoundName(R"(Ana "la" <b>)", 1);
    AchievementGroup empty;
    empty.id = 9;
    m->achievements = {escape, byId, eggs, empty};
    const std::string text = m->StoredText();
    EXPECT_EQ(text, R"({"groups":[ {"id":"3", "units":[ {"p":"1"}, {"p":"0"} ]}, {"id":"7", "units":[ {"p":"0"}, {"p":"5"} ]}, )"
                    R"({"id":"50", "units":[ {"p":"1", "n":"Ana \"la\" <b>"} ]}, {"id":"9", "units":[  ]} ]})");

    PlayerPrefs::SetString("achievements", text);
    for (AchievementGroup& g : m->achievements) {
        for (AchievementUnit& u : g.units) u.currentSteps = 0;
        if (g.type == A::EASTEREGG) g.units.clear();
    }
    m->LoadAchievementsFromDisk();
    EXPECT_EQ(m->StoredText(), text);
    EXPECT_EQ(m->achievements[1].units[0].currentSteps, 5) << "unit id 2";
    EXPECT_EQ(m->achievements[2].units.at(0).achievementName, R"(Ana "la" <b>)");

    // A text that is not a stored state leaves the steps as they are.
    PlayerPrefs::SetString("achievements", "{not json");
    m->LoadAchievementsFromDisk();
    EXPECT_EQ(m->StoredText(), text);
}

}  // namespace
