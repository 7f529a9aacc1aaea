#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Vector3.h"

// What a block of a level is. Floors, walls, doors, stairs, ramps, ceilings and boxes are solid (and come
// first): they merge into the level's static mesh and its navigation mesh. Ladders, triggers and markers
// become objects of their own.
enum class LevelBlockKind { Floor, Wall, Door, Stairs, Ramp, Ceiling, Box, Ladder, Trigger, Marker };

// One block of a level, written in code (LevelDescription's Add operations) or read from a level file.
// Lengths are metres, angles degrees.
//
// `position` is where the block meets the room: the middle of a floor's top face, the middle of a ceiling's
// underside, the middle of the bottom face of whatever stands on a floor (walls, doors, stairs, ramps, boxes,
// trigger volumes), a marker's own point, a ladder's bottom end. `yaw` turns the block about the vertical
// line through `position`, as Transform's yaw does.
//
// `size` is (x across, y up, z along) before the turn: for a wall or door x is its length and z its
// thickness; for stairs and ramps x is the width, y the rise and z the run, climbing towards +z.
struct LevelBlock {
    LevelBlockKind kind = LevelBlockKind::Box;
    // Required for ladders, triggers and markers, which become objects of that name; optional for solid
    // blocks, where it only names them in messages. Unique within a level.
    std::string name;
    Vector3 position;
    Vector3 size;
    float yaw = 0.0f;
    std::string tag;  // empty: the kind's own (LevelConventions::DefaultTagOf)
    int layer = -1;   // 0 to 31; -1: the kind's own (LevelConventions::DefaultLayerOf)
    // Solid blocks: the name of the surface the game dresses the block's faces in (planks, tiles, ...);
    // empty: the one the game gives the block's layer. Blocks merge by layer, tag and surface.
    std::string surface;

    // Doors: the gap, centred `openingOffset` metres along the wall from its middle.
    float openingWidth = 0.0f;
    float openingHeight = 0.0f;
    float openingOffset = 0.0f;
    // Doors: the name of a navigation cut object laid across the gap; empty for none. While `closed`, the cut
    // starts switched on and the gap cannot be walked through.
    std::string cut;
    bool closed = true;

    int steps = 1;            // stairs: equal steps over the rise
    float thickness = 0.2f;   // ramps: the slab under the slope
    Vector3 top;              // ladders: the top end, on the upper floor (`position` is the bottom end)
    float radius = 0.5f;      // ladders: how far across from each end the navigation mesh may be met

    LevelBlock& Named(std::string n) {
        name = std::move(n);
        return *this;
    }
    LevelBlock& Tagged(std::string t) {
        tag = std::move(t);
        return *this;
    }
    LevelBlock& OnLayer(int l) {
        layer = l;
        return *this;
    }
    LevelBlock& Surfaced(std::string s) {
        surface = std::move(s);
        return *this;
    }
    // Doors: a cut object called `cutName` across the gap, switched on while `startClosed`.
    LevelBlock& WithCut(std::string cutName, bool startClosed = true) {
        cut = std::move(cutName);
        closed = startClosed;
        return *this;
    }

    bool solid() const { return kind <= LevelBlockKind::Box; }
    // The kind as a level file writes it: "floor", "wall", "door", "stairs", "ramp", "ceiling", "box",
    // "ladder", "trigger", "marker".
    static std::string_view KindName(LevelBlockKind kind);
    // False for a name that is no kind.
    static bool KindNamed(std::string_view name, LevelBlockKind& kind);
};
