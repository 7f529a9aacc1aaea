#pragma once
#include <benchmark/benchmark.h>

#include <cstddef>

#include "platform/input/InputSystem.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/EventSystem.h"

// One interface frame as the interface benchmarks time it: the input's frame begins, the event system
// routes it, and the draw list is built. The list's sizes go into the benchmark's counters.
struct UiFrameCounts {
    size_t quads = 0, glyphs = 0;

    void Report(benchmark::State& state) const {
        state.counters["quads"] = static_cast<double>(quads);
        state.counters["glyphs"] = static_cast<double>(glyphs);
    }
};

template <class Scenes>
void UiFrame(InputSystem& input, EventSystem& events, Scenes& scenes, UiFrameCounts& counts) {
    input.OnFrameBegin(1.0f / 60.0f);
    events.Process(input);
    UiDrawList list = UiDrawList::Build(scenes);
    counts.quads = list.quads.size();
    counts.glyphs = list.glyphs.size();
    benchmark::DoNotOptimize(list);
}
