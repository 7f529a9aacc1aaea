#pragma once
#include "platform/runtime/Runtime.h"

// The runtime of a benchmark: a 1280 x 720 window (or none, headless) and preferences in memory.
inline Runtime::Options BenchOptions(bool headless) {
    Runtime::Options options;
    options.headless = headless;
    options.width = 1280;
    options.height = 720;
    options.storage = Runtime::Storage::Memory;
    return options;
}
