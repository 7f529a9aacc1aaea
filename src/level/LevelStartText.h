#pragma once
#include <string>

#include "platform/core/Behaviour.h"

// What the level greets the child with at the start of each day, in place of the school's
// "initial_message": a trial level that tries out one part of the school says what it is for.
class LevelStartText : public Behaviour {
public:
    std::string term;  // localisation term; empty: the school's

    // The term the start of a day shows: the level's own where it places one, else `fallback`.
    static std::string TermOr(const std::string& fallback);
};
