#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/level/LevelDescription.h"
#include "platform/level/LevelRoot.h"
#include "platform/navigation/NavMesh.h"
#include "support/PhysicsWorldFixture.h"
#include "support/TestLevelConventions.h"

// Small levels made of blocks, for tests of anything that walks, looks, hides or listens in a level.
// Floors' tops are at y 0 unless said; walls are 3 m high and 0.2 m thick.
namespace testlevels {


// Two 10 x 10 m rooms side by side, x 0..10 ("room A") and x 10..20 ("room B"), z 0..10, walled round and
// joined by a doorway 1.2 m wide and 2.2 m high in the wall at x 10, centred at z 5. Its cut "door" starts
// open. Markers "room A" (5, 0, 5) and "room B" (15, 0, 5).
LevelDescription TwoRooms();

// A walled corridor 2 m wide in an L: along x from x 0 to 10 (z 0..2), then along z up to z 10 (x 8..10).
// Markers "corridor start" (1, 0, 1) and "corridor end" (9, 0, 9).
LevelDescription LCorridor();

// A 20 x 10 m ground floor (x 0..20, z 0..10) and a solid block 3 m high on it (x 12..18, z 2..8) whose top
// is reached only by the ladder "ladder", from (11.5, 0, 5) to (12.6, 3, 5). Markers "ground" (5, 0, 5) and
// "platform" (15, 3, 5).
LevelDescription LadderPlatform();

}  // namespace testlevels

// A test world with a level built from blocks; its physics and navigation run for real. Physics steps
// once per frame with StepPhysics (the engine's fixed step); navigation steps with it.
class ComponentRegistry;
class Scene;

namespace testlevels {

// Every message on a line of its own, for a failure's output.
std::string Joined(const std::vector<std::string>& errors);
// Reads a level file's text as the game does, its scene data with `registry`, and builds it into `scene`:
// the level's root, or null with the messages in `errors`.
LevelRoot* BuildText(std::string_view text, const LevelConventions& conventions, const ComponentRegistry& registry,
                     Scene& scene, std::vector<std::string>& errors);

}  // namespace testlevels

class LevelFixture : public PhysicsWorldFixture {
protected:
    // The game's tests set their own; the engine's use testlevels::Conventions().
    void UseConventions(const LevelConventions& conventions) { conventions_ = &conventions; }
    // The classes a level file's scene data may place (the game's registry); none unless set.
    void UseRegistry(const ComponentRegistry& registry) { registry_ = &registry; }
    // Builds into the active scene; null, and the test failed, on any error.
    LevelRoot* BuildLevel(const LevelDescription& level, const NavMesh::Settings& navigation = NavMesh::Settings());
    // Builds assets/levels/<name>.json.
    LevelRoot* LoadLevel(const std::string& name);
    LevelRoot& level() { return *root_; }
    // The navigation mesh the level built.
    NavMesh& navMesh();
    // A marker's position; the origin, and the test failed, when there is none.
    Vector3 Marker(const std::string& name);

private:
    LevelRoot* root_ = nullptr;
    const LevelConventions* conventions_ = &testlevels::Conventions();
    const ComponentRegistry* registry_ = nullptr;
};
