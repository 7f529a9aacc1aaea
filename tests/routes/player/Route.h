#pragma once
#include <functional>
#include <string>
#include <vector>

class ScriptedPlayer;

// A route through the game: goals in the order a player would set them ("take the dirty cloth", "hide in
// the empty trunk"). Each goal says when it is done by what the game shows (a lasting state, so that a goal
// reached on an earlier day stays reached) and how to try it once.
class Route {
public:
    struct Goal {
        std::string what;
        std::function<bool()> done;
        std::function<void()> act;
    };

    explicit Route(ScriptedPlayer& player) : player_(player) {}
    Route& Then(std::string what, std::function<bool()> done, std::function<void()> act);

    // Plays the goals in order within `gameSeconds`. After a catch the new day starts again from the first
    // goal that is not done. False, with `failure` telling which goal failed and why, when a goal could not
    // be reached in four tries, the time ran out or the run was lost (its last day's catch): it stops there.
    bool Play(float gameSeconds);
    std::string failure;

private:
    ScriptedPlayer& player_;
    std::vector<Goal> goals_;
};
