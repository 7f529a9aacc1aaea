#pragma once
#include <string>
#include <vector>

#include "platform/level/LevelDescription.h"
#include "platform/navigation/NavMesh.h"

class ComponentRegistry;
class LevelConventions;
class LevelRoot;
class Scene;

// Builds a level's blocks into real scene objects, under one root object named after the level, with the
// layers and tags the game's LevelConventions give blocks that name none:
// - the solid blocks' boxes merged into one static triangle mesh per layer and tag (StaticGeometry), each
//   an object "Static <layer>" (plus " <tag>" when the tag is not the layer's name) with a MeshCollider and
//   a MeshRenderer drawing the same triangles;
// - the navigation mesh built from the same triangles (walls, doors and ceilings block it but are never
//   walked on), installing the engine's navigation when it has none; it belongs to the active scene;
// - each trigger an object with a trigger BoxCollider, each marker an object, each ladder an object at its
//   bottom end with a NavMeshLink to its child "top", each door cut an object with a NavMeshCut across the
//   gap, switched on while the door is closed;
// - last, the scene data's placed objects (SceneBuilder), under the root or their parent; when they do not
//   build, the level is refused and nothing of it stays.
class LevelBuilder {
public:
    struct Result {
        // Null when the level broke a rule or its scene data did not build: then nothing was built and
        // `errors` says what.
        LevelRoot* root = nullptr;
        // With a root: what could not be done (no navigation mesh, a ladder or a cut that did not meet it).
        std::vector<std::string> errors;
        bool ok() const { return root && errors.empty(); }
    };

    // Every message is also written to the error log.
    static Result Build(const LevelDescription& level, const LevelConventions& conventions, Scene& scene,
                        const NavMesh::Settings& navigation = NavMesh::Settings());
    // What only building the scene data shows (each class's level rules, references that name an object of
    // the wrong kind), found without building the level: its named parts and placed objects are made in a
    // scene of their own, never switched on, and taken away again. Needs a running engine. The messages
    // Build would give for them; empty when the level may be built.
    static std::vector<std::string> Check(const LevelDescription& level, const LevelConventions& conventions);
    // Reads the level file (LevelFile::Load) and builds it.
    static Result BuildFile(const std::string& path, const LevelConventions& conventions, Scene& scene,
                            const NavMesh::Settings& navigation = NavMesh::Settings());
    // The same, for a level whose scene data places components of `registry`'s classes.
    static Result BuildFile(const std::string& path, const LevelConventions& conventions,
                            const ComponentRegistry& registry, Scene& scene,
                            const NavMesh::Settings& navigation = NavMesh::Settings());

private:
    class Assembly;
};
