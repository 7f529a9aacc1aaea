#pragma once
#include "platform/core/Color.h"

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide look: fog and ambient light. One copy for the process; the test world resets it.
struct RenderSettings {
    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    static float fogStartDistance;  // metres, linear fog
    static float fogEndDistance;    // metres, linear fog: fully fogged from here
    static float fogDensity;        // exponential fog
    static Color ambientLight;

    static void ResetToDefaults();
};
