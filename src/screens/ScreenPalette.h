#pragma once
#include "platform/core/Color.h"

// The screens' colours: off-white text, a muted grey for secondary text, one dim red for the main
// action and warnings, greys for the other buttons, gold for coins.
struct ScreenPalette {
    static constexpr Color kOffWhite{0.93f, 0.91f, 0.86f, 1};
    static constexpr Color kMuted{0.70f, 0.68f, 0.64f, 1};
    static constexpr Color kAccent{0.56f, 0.14f, 0.13f, 1};
    static constexpr Color kGrey{0.33f, 0.32f, 0.32f, 1};
    static constexpr Color kDimGrey{0.22f, 0.21f, 0.21f, 0.92f};
    static constexpr Color kGold{0.86f, 0.69f, 0.28f, 1};
};
