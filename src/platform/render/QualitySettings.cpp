/*
 * Keeps one process-wide record of the levels, the chosen index and the shadows in force, which
 * the functions here reach through state(). Choosing a level copies its shadows into the record,
 * where SetShadows can override them until the next choice or reset.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

#include "platform/core/StaticState.h"

namespace {
struct QualityState {
    std::vector<QualitySettings::Level> levels;
    int level = 1;
    ShadowQuality shadows = ShadowQuality::HardOnly;
};

std::vector<QualitySettings::Level> defaultLevels() {
    return {{"Low", ShadowQuality::Disable}, {"Medium", ShadowQuality::HardOnly}, {"High", ShadowQuality::HardOnly}};
}

// Built on the first call, so static initialisers in other files can use it whatever order they
// run in.
QualityState& state() {
    static QualityState s{defaultLevels()};
    return s;
}

const bool registered = StaticState::Register([] { QualitySettings::ResetToDefaults(); });
}  // namespace

int QualitySettings::GetQualityLevel() { return state().level; }

void QualitySettings::SetQualityLevel(int index, bool) {
    auto& s = state();
    s.level = std::clamp(index, 0, static_cast<int>(s.levels.size()) - 1);
    s.shadows = s.levels[static_cast<size_t>(s.level)].shadows;
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (auto& l : state().levels) out.push_back(l.name);
    return out;
}

const std::vector<QualitySettings::Level>& QualitySettings::levels() { return state().levels; }

void QualitySettings::SetLevels(std::vector<Level> levels) {
    // An empty list would give the clamp below an upper bound of -1, under its lower bound of 0,
    // which is undefined. Otherwise index 2 with a new list of one level becomes 0.
    if (levels.empty()) return;
    auto& s = state();
    s.levels = std::move(levels);
    s.level = std::clamp(s.level, 0, static_cast<int>(s.levels.size()) - 1);
}

ShadowQuality QualitySettings::shadows() { return state().shadows; }
void QualitySettings::SetShadows(ShadowQuality q) { state().shadows = q; }

void QualitySettings::ResetToDefaults() {
    auto& s = state();
    s.levels = defaultLevels();
    s.level = 1;
    s.shadows = ShadowQuality::HardOnly;
}
