#pragma once
#include "foundation/VariablesGlobales.h"
#include "meta/LocalizationOption.h"
#include "meta/TimeOption.h"

// What one ranking list is of: a difficulty, an escape route, a period and a scope. Each request
// for a list carries its filter, and its reply is kept under it.
struct RankingFilter {
    Difficulty difficulty = Difficulty::GHOST;
    EscapeOption escapeType = EscapeOption::MAINDOOR;
    TimeOption time = TimeOption::DAILY;
    LocalizationOption localization = LocalizationOption::WORLD;

    bool operator==(const RankingFilter&) const = default;
    // The request's "period" field: "weekly" for WEEKLY, "daily" otherwise.
    const char* PeriodText() const { return time == TimeOption::WEEKLY ? "weekly" : "daily"; }
};
