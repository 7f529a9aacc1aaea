/*
 * Builds the layer names, tags and per-kind defaults that test levels are made with. The set is
 * filled once, on the first call, and each later call returns a reference to that same constant
 * object.
 */
#include "support/TestLevelConventions.h"

namespace testlevels {

const LevelConventions& Conventions() {
    static const LevelConventions conventions = [] {
        LevelConventions c;
        c.NameLayer(kFloorLayer, "Floor").NameLayer(kWallLayer, "Wall").NameLayer(kCeilingLayer, "Ceiling");
        for (LevelBlockKind k : {LevelBlockKind::Floor, LevelBlockKind::Stairs, LevelBlockKind::Ramp})
            c.SetKindDefaults(k, kFloorLayer, "Floor");
        c.SetKindDefaults(LevelBlockKind::Wall, kWallLayer, "Untagged");
        c.SetKindDefaults(LevelBlockKind::Door, kWallLayer, "Untagged");
        c.SetKindDefaults(LevelBlockKind::Ceiling, kCeilingLayer, "Untagged");
        c.AddTag("Zone").AddTag("Screen");
        return c;
    }();
    return conventions;
}

}  // namespace testlevels
