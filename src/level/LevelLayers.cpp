/*
 * Builds the table of tags, layer names and block-kind defaults for the school's levels.
 * Conventions fills it through Make on its first call and hands out the same object afterwards, so
 * a reference to it can be kept for the whole run.
 */
#include "level/LevelLayers.h"

#include <string>

namespace {

LevelConventions Make() {
    LevelConventions c;
    // "Zombie" is what the swing doors test for the nun; "trampolin" is lower case on purpose.
    for (const char* tag : {"MainCamera", "Player", "Nun", "Touchable", "Takeable", "Epic", "Climb", "Child",
                            "Pushable", "Rat", "Car", "GarageDoor", "CrawlEntrance", "PrayZone", "BlockNunSight",
                            "MinigameTarget", "Floor", "trampolin", "Zombie"})
        c.AddTag(tag);
    c.NameLayer(LevelLayers::kFloor, "Floor");
    c.NameLayer(LevelLayers::kWall, "Wall");
    c.NameLayer(LevelLayers::kCeiling, "Ceiling");
    c.NameLayer(LevelLayers::kPlayer, "Player");
    c.NameLayer(LevelLayers::kCage, "Cage");
    for (LevelBlockKind k : {LevelBlockKind::Floor, LevelBlockKind::Stairs, LevelBlockKind::Ramp})
        c.SetKindDefaults(k, LevelLayers::kFloor, "Floor");
    // Unlike the three walkable kinds above, whose tag equals their layer's name, these two share
    // a layer but stay untagged.
    for (LevelBlockKind k : {LevelBlockKind::Wall, LevelBlockKind::Door})
        c.SetKindDefaults(k, LevelLayers::kWall, std::string(LevelConventions::kUntagged));
    c.SetKindDefaults(LevelBlockKind::Ceiling, LevelLayers::kCeiling, std::string(LevelConventions::kUntagged));
    return c;
}

}  // namespace

const LevelConventions& LevelLayers::Conventions() {
    static const LevelConventions conventions = Make();
    return conventions;
}
