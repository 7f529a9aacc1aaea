#pragma once
#include "platform/level/LevelConventions.h"

// The school's tags and named layers, and what each kind of level block gets when it names none; the level
// files and the level builder read them through Conventions().
class LevelLayers {
public:
    static constexpr int kDefault = LevelConventions::kDefaultLayer;
    static constexpr int kIgnoreRaycast = LevelConventions::kIgnoreRaycastLayer;
    static constexpr int kFloor = 8;    // floors, stairs and ramps: what the mask jump may land on
    static constexpr int kWall = 9;     // walls and doors
    static constexpr int kCeiling = 10; // what the stand-up ray and the release check look for
    static constexpr int kPlayer = 11;  // the bodies the player drives: the child and the explosive doll
    static constexpr int kChild = 16;   // the children's capsules: they see each other and queue, but never
                                        // push one another (a crowd in a narrow room would lock up)
    static constexpr int kCage = 17;    // the crafting lift's cage: what a throw into it aims at

    // Every tag the game's objects carry, "Untagged" first; the layers "Default", "Ignore Raycast", "Floor",
    // "Wall", "Ceiling", "Player" and "Cage". Floors, stairs and ramps lie on kFloor and carry "Floor"; walls
    // and doors lie on kWall, ceilings on kCeiling, the lift's cage on kCage; boxes, ladders, triggers and
    // markers on kDefault; all but the floors are "Untagged".
    static const LevelConventions& Conventions();
};
