#pragma once
#include "meta/RankingOptionButton.h"
#include "meta/TimeOption.h"

class TimeOptionButton : public RankingOptionButton {
public:
    TimeOption timeType = TimeOption::DAILY;  // the period it filters by
};
