#include "meta/AchievementsData.h"

#include <string>
#include <utility>

namespace {
using T = AchievementType;
using G = AchievementTarget;
using U = AchievementUnlockType;
using S = AchievementSection;

// The terms of a group are "achievement_<key>_title", "_short" and "_desc".
AchievementGroup Group(const std::string& key, T type, G target, S section, U doUnlock = U::NONE, U needUnlock = U::NONE) {
    AchievementGroup g;
    g.achievementGroupName = "achievement_" + key + "_title";
    g.shortDescription = "achievement_" + key + "_short";
    g.description = "achievement_" + key + "_desc";
    g.id = static_cast<int>(type);
    g.type = type;
    g.targetType = target;
    g.section = section;
    g.doUnlockType = doUnlock;
    g.needUnlockType = needUnlock;
    return g;
}

AchievementUnit Unit(const std::string& term, int steps, int id) {
    AchievementUnit u(true, false, steps);
    u.achievementName = term;
    u.id = id;
    return u;
}

// One unit per difficulty, at the index of the difficulty's number.
AchievementGroup ByDifficulty(AchievementGroup g) {
    for (const char* d : {"easy", "normal", "hard", "ghost", "extreme"})
        g.units.push_back(Unit(std::string("difficulty_") + d, 1, static_cast<int>(g.units.size())));
    return g;
}

// Units by the difficulty's number, ghost mode left out: she never hunts there, so it never counts.
AchievementGroup ByHuntedDifficulty(AchievementGroup g) {
    g.unitsByID = true;
    const std::pair<const char*, int> difficulties[] = {{"easy", 0}, {"normal", 1}, {"hard", 2}, {"extreme", 4}};
    for (const auto& [d, id] : difficulties) g.units.push_back(Unit(std::string("difficulty_") + d, 1, id));
    return g;
}

// Counted units one after the other: the first time, then so many more each.
AchievementGroup Tiers(AchievementGroup g, std::initializer_list<int> counts) {
    for (int n : counts) g.units.push_back(Unit("achievement_times_" + std::to_string(n), n, static_cast<int>(g.units.size())));
    return g;
}

AchievementGroup Once(AchievementGroup g) {
    g.units.push_back(Unit(g.achievementGroupName, 1, 0));
    return g;
}
}  // namespace

std::vector<AchievementGroup> AchievementsData::Groups() {
    std::vector<AchievementGroup> groups;
    // Escapes: one unit per difficulty. The main door unlocks the other routes' listing; the
    // balloon rescue unlocks its shop reward.
    groups.push_back(ByDifficulty(Group("escape_maindoor", T::ESCAPE_MAINDOOR, G::COMPLETE, S::ESCAPE, U::ESCAPE)));
    groups.push_back(ByDifficulty(Group("escape_parking", T::ESCAPE_PARKING, G::COMPLETE, S::ESCAPE)));
    groups.push_back(ByDifficulty(Group("escape_rescue", T::ESCAPE_RESCUE, G::COMPLETE, S::ESCAPE, U::RESCUE)));

    // The bunker and its chapters, listed once the bunker is found; and the school's history pictures.
    groups.push_back(Once(Group("bunker", T::BUNKER, G::DISCOVER, S::CHAPTERS, U::BUNKER)));
    const U chapterUnlocks[] = {U::CHAPTER_1, U::CHAPTER_2, U::CHAPTER_3, U::CHAPTER_4, U::CHAPTER_5, U::CHAPTER_6};
    for (int n = 1; n <= 6; ++n)
        groups.push_back(Once(Group("chapter_" + std::to_string(n), static_cast<T>(static_cast<int>(T::CHAPTER_1) + n - 1),
                                    G::COMPLETE, S::CHAPTERS, chapterUnlocks[n - 1], U::BUNKER)));
    AchievementGroup history = Group("history", T::HISTORY, G::COMPLETE, S::CHAPTERS);
    history.unitsByID = true;
    for (int i = 0; i < kHistoryPictures; ++i) history.units.push_back(Unit("achievement_history_" + std::to_string(i + 1), 1, i));
    groups.push_back(std::move(history));

    // Her: thrown, caught, stuck, and what is done around her.
    groups.push_back(Tiers(Group("explodenun", T::EXPLODENUN, G::REPETITION, S::VEXMOOR), {1, 5, 15}));
    groups.push_back(Tiers(Group("be_punished", T::BE_PUNISHED, G::REPETITION, S::VEXMOOR), {1, 10, 40}));
    groups.push_back(Tiers(Group("shoot_gums", T::SHOOT_GUMS, G::REPETITION, S::VEXMOOR), {1, 10, 25}));
    groups.push_back(Once(Group("explodepinatas", T::EXPLODEPINATAS, G::COMPLETE, S::VEXMOOR)));
    groups.push_back(Once(Group("minigame", T::MINIGAME, G::COMPLETE, S::VEXMOOR)));
    groups.push_back(Once(Group("complete_mask", T::COMPLETE_MASK, G::COMPLETE, S::VEXMOOR, U::MASK)));

    // The player's craft: unseen and unhidden escapes, easter eggs, and rating the game.
    groups.push_back(ByHuntedDifficulty(Group("escape_no_seen", T::ESCAPE_NO_SEEN, G::COMPLETE, S::PRO_PLAYER)));
    groups.push_back(ByHuntedDifficulty(Group("escape_no_hiding", T::ESCAPE_NO_HIDING, G::COMPLETE, S::PRO_PLAYER)));
    groups.push_back(Group("easteregg", T::EASTEREGG, G::DISCOVER, S::PRO_PLAYER));  // a unit per name found
    groups.push_back(Once(Group("rate_game", T::RATE_GAME, G::COMPLETE, S::PRO_PLAYER)));
    return groups;
}
