#include "routes/player/Route.h"

#include "routes/player/ScriptedPlayer.h"

Route& Route::Then(std::string what, std::function<bool()> done, std::function<void()> act) {
    goals_.push_back({std::move(what), std::move(done), std::move(act)});
    return *this;
}

bool Route::Play(float gameSeconds) {
    const float end = player_.time() + gameSeconds;
    size_t next = 0;
    int tries = 0;
    player_.stopWhenLost = true;
    struct Restore {
        ScriptedPlayer& player;
        ~Restore() { player.stopWhenLost = false; }
    } restore{player_};
    while (next < goals_.size()) {
        const Goal& goal = goals_[next];
        if (player_.RunLost()) {
            failure = "the run was lost (" + std::to_string(player_.catches) + " catches) at \"" + goal.what + "\"";
            player_.Note(failure);
            return false;
        }
        if (goal.done()) {
            player_.Note("done: " + goal.what);
            ++next;
            tries = 0;
            continue;
        }
        if (player_.time() > end) {
            failure = "out of time at \"" + goal.what + "\"";
            return false;
        }
        if (++tries > 4) {
            failure = "could not " + goal.what;
            return false;
        }
        const int catches = player_.catches;
        player_.Note("goal: " + goal.what);
        goal.act();
        if (player_.catches != catches && !player_.RunLost()) {
            // A new day: the child wakes at his start; what was done stays done. The goal may have been
            // reached on the new day within the same try (hidden in the van's trunk, he is not playing).
            if (!player_.WaitUntil([this, &goal] { return player_.Playing() || goal.done(); }, 40)) {
                failure = "no new day after the catch at \"" + goal.what + "\"";
                return false;
            }
            next = 0;
            tries = 0;
        }
    }
    return true;
}
