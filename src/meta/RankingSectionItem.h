#pragma once
#include "foundation/VariablesGlobales.h"
#include "platform/core/Ref.h"

class CustomCheckBoxBehaviour;

// One difficulty tab of the rankings window.
struct RankingSectionItem {
    Difficulty section = Difficulty::EASY;
    int id = 0;  // the tab's number; the tab with id 2 is selected at start
    Ref<CustomCheckBoxBehaviour> item;
};
