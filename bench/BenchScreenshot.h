#pragma once
#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/ScreenRenderer.h"

// Draws one more frame and keeps it as a PNG at `path` (a windowed benchmark's --screenshot=PATH);
// nothing when no path was given.
inline void SaveBenchScreenshot(Engine& engine, ScreenRenderer& screen, const std::string& path) {
    if (path.empty()) return;
    screen.keepLastFrame = true;
    engine.Frame(1.0f / 60.0f);
    std::string error;
    if (!screen.SaveScreenshot(path, error)) std::fprintf(stderr, "screenshot: %s\n", error.c_str());
}
