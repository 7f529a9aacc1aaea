/*
 * Translates block kinds to and from the words a level file writes, with both directions searching
 * one table so that they agree.
 */
#include "platform/level/LevelBlock.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<LevelBlockKind, std::string_view>, 10> kKinds{{
    {LevelBlockKind::Floor, "floor"},
    {LevelBlockKind::Wall, "wall"},
    {LevelBlockKind::Door, "door"},
    {LevelBlockKind::Stairs, "stairs"},
    {LevelBlockKind::Ramp, "ramp"},
    {LevelBlockKind::Ceiling, "ceiling"},
    {LevelBlockKind::Box, "box"},
    {LevelBlockKind::Ladder, "ladder"},
    {LevelBlockKind::Trigger, "trigger"},
    {LevelBlockKind::Marker, "marker"},
}};
}  // namespace

std::string_view LevelBlock::KindName(LevelBlockKind kind) {
    for (auto& [k, n] : kKinds)
        if (k == kind) return n;
    // Reached by a value with no row in the table; KindNamed refuses "block", so this word does
    // not read back.
    return "block";
}

bool LevelBlock::KindNamed(std::string_view name, LevelBlockKind& kind) {
    for (auto& [k, n] : kKinds)
        if (n == name) {
            kind = k;
            return true;
        }
    return false;
}
