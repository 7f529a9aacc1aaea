#pragma once
#include "foundation/VariablesGlobales.h"
#include "meta/RankingOptionButton.h"

class DifficultyOptionButton : public RankingOptionButton {
public:
    Difficulty difficulty = Difficulty::EASY;  // not used: the tabs choose the difficulty
};
