/*
 * Lays out three block levels in metres and turns descriptions, level text or named level files
 * into scene objects. The layout functions only fill in a LevelDescription; LevelBuilder makes the
 * objects from it. BuildLevel and LoadLevel keep the resulting root in the fixture and report
 * errors as test failures. Marker looks names up in that root, so a build comes first.
 */
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/navigation/NavigationSystem.h"

namespace testlevels {
namespace {
constexpr float kWallHeight = 3.0f;
constexpr float kThick = 0.2f;

// A wall between two points on the floor, along x or along z, its middle line through them.
void Wall(LevelDescription& l, float x0, float z0, float x1, float z1) {
    // The length is the end minus the start, so the smaller coordinate comes first. A wall along z
    // is given its length along x and turned by 90 degrees: from (-0.1, 0) to (-0.1, 10) the foot
    // is (-0.1, 0, 5) and the length 10.
    Vector3 foot{(x0 + x1) * 0.5f, 0, (z0 + z1) * 0.5f};
    if (z0 == z1)
        l.AddWall(foot, {x1 - x0, kWallHeight, kThick});
    else
        l.AddWall(foot, {z1 - z0, kWallHeight, kThick}, 90);
}
}  // namespace

LevelDescription TwoRooms() {
    LevelDescription l;
    l.name = "two rooms";
    l.AddFloor({10, 0, 5}, {20, kThick, 10});
    // The middle line lies half of kThick outside the floor, which puts the inner face at z 0, the
    // floor's edge; the extra 0.2 m at either end closes the corners.
    Wall(l, -0.2f, -0.1f, 20.2f, -0.1f);
    Wall(l, -0.2f, 10.1f, 20.2f, 10.1f);
    Wall(l, -0.1f, 0, -0.1f, 10);
    Wall(l, 20.1f, 0, 20.1f, 10);
    l.AddDoor({10, 0, 5}, {10, kWallHeight, kThick}, 1.2f, 2.2f, 90).Named("middle wall").WithCut("door", false);
    l.AddMarker("room A", {5, 0, 5});
    l.AddMarker("room B", {15, 0, 5});
    return l;
}

LevelDescription LCorridor() {
    LevelDescription l;
    l.name = "corridor";
    l.AddFloor({5, 0, 1}, {10, kThick, 2});
    l.AddFloor({9, 0, 6}, {2, kThick, 8});
    Wall(l, -0.2f, -0.1f, 10.2f, -0.1f);  // south
    Wall(l, -0.1f, 0, -0.1f, 2);          // west end
    Wall(l, -0.2f, 2.1f, 8.0f, 2.1f);     // inside of the first leg
    Wall(l, 7.9f, 2.0f, 7.9f, 10.2f);     // inside of the second leg
    Wall(l, 10.1f, 0, 10.1f, 10.2f);      // outside of the corner
    Wall(l, 7.8f, 10.1f, 10.2f, 10.1f);   // north end
    l.AddMarker("corridor start", {1, 0, 1});
    l.AddMarker("corridor end", {9, 0, 9});
    return l;
}

LevelDescription LadderPlatform() {
    LevelDescription l;
    l.name = "ladder";
    l.AddFloor({10, 0, 5}, {20, kThick, 10});
    l.AddBox({15, 0, 5}, {6, 3, 6}).Named("platform block");
    // The foot stands 0.5 m before the block's face at x 12, and the top end lies 0.6 m past it,
    // level with the block's top.
    l.AddLadder("ladder", {11.5f, 0, 5}, {12.6f, 3, 5});
    l.AddMarker("ground", {5, 0, 5});
    l.AddMarker("platform", {15, 3, 5});
    return l;
}

}  // namespace testlevels

std::string testlevels::Joined(const std::vector<std::string>& errors) {
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    return all;
}

LevelRoot* testlevels::BuildText(std::string_view text, const LevelConventions& conventions,
                                 const ComponentRegistry& registry, Scene& scene, std::vector<std::string>& errors) {
    LevelDescription level;
    // The messages replace whatever the caller's vector held, and a text with errors is not built.
    errors = LevelFile::Parse(text, conventions, registry, level);
    if (!errors.empty()) return nullptr;
    LevelBuilder::Result r = LevelBuilder::Build(level, conventions, scene);
    errors = r.errors;
    return r.root;
}

LevelRoot* LevelFixture::BuildLevel(const LevelDescription& level, const NavMesh::Settings& navigation) {
    LevelBuilder::Result r = LevelBuilder::Build(level, *conventions_, scene(), navigation);
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    root_ = r.ok() ? r.root : nullptr;
    return root_;
}

LevelRoot* LevelFixture::LoadLevel(const std::string& name) {
    LevelBuilder::Result r = registry_ ? LevelBuilder::BuildFile(LevelFile::PathOf(name), *conventions_, *registry_, scene())
                                       : LevelBuilder::BuildFile(LevelFile::PathOf(name), *conventions_, scene());
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    // A failed load also drops the root of an earlier level, so Marker cannot answer from it.
    root_ = r.ok() ? r.root : nullptr;
    return root_;
}

// Dereferenced without a check, so a level with a mesh must have been built first.
NavMesh& LevelFixture::navMesh() { return *NavigationSystem::CurrentMesh(); }

Vector3 LevelFixture::Marker(const std::string& name) {
    Transform* t = root_ ? root_->Marker(name) : nullptr;
    if (!t) {
        ADD_FAILURE() << "no marker \"" << name << "\"";
        return {};
    }
    return t->position();
}
