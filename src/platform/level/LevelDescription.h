#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/level/LevelBlock.h"
#include "platform/level/SceneDescription.h"

class LevelConventions;

// A level as a list of blocks, written in code or read from a level file (LevelFile), and built into a scene
// by LevelBuilder, against the game's LevelConventions. The Add operations append one block and return it for the optional fields:
//
//   LevelDescription level;
//   level.AddFloor({10, 0, 5}, {20, 0.2f, 10});
//   level.AddDoor({10, 0, 5}, {10, 3, 0.2f}, 1.2f, 2.2f, 90).WithCut("hall door", false);
//   level.AddMarker("spawn", {3, 0, 5});
//
// The returned reference is good until the next Add.
class LevelDescription {
public:
    // No coordinate lies farther than this from the origin and no size is larger, metres.
    static constexpr float kMaxExtent = 1000.0f;
    static constexpr int kMaxSteps = 200;
    // How far above a floor's top a ladder's end may be and still stand on it, metres.
    static constexpr float kLadderEndHeight = 0.5f;

    std::string name;
    std::vector<LevelBlock> blocks;
    // The objects placed in the level with their components, and the templates the level and the game
    // make objects from; read from a level file (SceneFile), built after the blocks.
    SceneDescription scene;

    LevelBlock& AddFloor(const Vector3& topMiddle, const Vector3& size, float yaw = 0.0f);
    LevelBlock& AddCeiling(const Vector3& undersideMiddle, const Vector3& size, float yaw = 0.0f);
    LevelBlock& AddWall(const Vector3& foot, const Vector3& size, float yaw = 0.0f);
    // A wall of `size` with a gap `openingWidth` wide and `openingHeight` high in its middle.
    LevelBlock& AddDoor(const Vector3& foot, const Vector3& size, float openingWidth, float openingHeight,
                        float yaw = 0.0f);
    LevelBlock& AddStairs(const Vector3& foot, const Vector3& size, int steps, float yaw = 0.0f);
    LevelBlock& AddRamp(const Vector3& foot, const Vector3& size, float yaw = 0.0f);
    LevelBlock& AddBox(const Vector3& foot, const Vector3& size, float yaw = 0.0f);
    LevelBlock& AddLadder(const std::string& name, const Vector3& bottom, const Vector3& top);
    LevelBlock& AddTrigger(const std::string& name, const Vector3& foot, const Vector3& size, float yaw = 0.0f);
    LevelBlock& AddMarker(const std::string& name, const Vector3& position, float yaw = 0.0f);

    // Every rule the level breaks, one message each, naming the block; empty when it may be built. Tags
    // must be among the game's `conventions`.
    std::vector<std::string> Validate(const LevelConventions& conventions) const;
    // How messages name block `index`: blocks[3] (wall "north"), or blocks[3] (wall) when it has no name.
    std::string Describe(size_t index) const;
    static std::string Describe(size_t index, std::string_view kind, std::string_view name);

private:
    LevelBlock& Add(LevelBlockKind kind, const Vector3& position, const Vector3& size, float yaw);
};
