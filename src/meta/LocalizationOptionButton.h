#pragma once
#include "meta/LocalizationOption.h"
#include "meta/RankingOptionButton.h"

class LocalizationOptionButton : public RankingOptionButton {
public:
    LocalizationOption locType = LocalizationOption::WORLD;  // the scope it filters by
};
