#pragma once
#include "foundation/VariablesGlobales.h"
#include "meta/RankingOptionButton.h"

class EscapeOptionButton : public RankingOptionButton {
public:
    EscapeOption escapeType = EscapeOption::MAINDOOR;  // the escape route it filters by
};
