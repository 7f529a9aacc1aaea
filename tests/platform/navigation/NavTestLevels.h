#pragma once
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavigationSystem.h"
#include "support/TestWorld.h"

// Small levels built in code. Floors are 0.2 m slabs whose top is at the given height.
namespace navlevels {

inline void Floor(NavMeshGeometry& g, float x0, float z0, float x1, float z1, float top = 0.0f) {
    g.AddBox({(x0 + x1) * 0.5f, top - 0.1f, (z0 + z1) * 0.5f}, {x1 - x0, 0.2f, z1 - z0});
}

// A wall 3 m high and 0.2 m thick between two points on the floor, along x or along z.
inline void Wall(NavMeshGeometry& g, float x0, float z0, float x1, float z1) {
    float sx = x1 - x0 > 0.01f ? x1 - x0 : 0.2f;
    float sz = z1 - z0 > 0.01f ? z1 - z0 : 0.2f;
    g.AddBox({(x0 + x1) * 0.5f, 1.5f, (z0 + z1) * 0.5f}, {sx, 3.0f, sz});
}

// Two 10 x 10 m rooms side by side, x 0..10 and 10..20, z 0..10, joined by a 2 m doorway in the
// wall at x = 10 (z 4..6). The doorway's centre is (10, 0, 5).
inline NavMeshGeometry TwoRooms() {
    NavMeshGeometry g;
    Floor(g, 0, 0, 20, 10);
    Wall(g, 10, 0, 10, 4);
    Wall(g, 10, 6, 10, 10);
    return g;
}

// An L of corridors 2 m wide: along x (x 0..10, z 0..2), then along z (x 8..10, z 0..10).
inline NavMeshGeometry LCorridor() {
    NavMeshGeometry g;
    Floor(g, 0, 0, 10, 2);
    Floor(g, 8, 2, 10, 10);
    return g;
}

inline bool InLCorridor(float x, float z) {
    return (x >= -0.01f && x <= 10.01f && z >= -0.01f && z <= 2.01f) ||
           (x >= 7.99f && x <= 10.01f && z >= -0.01f && z <= 10.01f);
}

// A 20 x 10 m ground floor with a solid block (x 12..18, z 2..8) whose top, 3 m up, is walkable but
// out of reach without a ladder. Ladder ends: kLadderBottom on the ground, kLadderTop on the block.
inline NavMeshGeometry GroundAndPlatform() {
    NavMeshGeometry g;
    Floor(g, 0, 0, 20, 10);
    g.AddBox({15, 1.5f, 5}, {6, 3, 6});
    return g;
}
inline const Vector3 kLadderBottom{11.5f, 0.0f, 5.0f};
inline const Vector3 kLadderTop{12.6f, 3.0f, 5.0f};

}  // namespace navlevels

// A test world whose engine runs navigation, installed as the level loader would.
class NavWorld : public TestWorld {
protected:
    NavigationSystem& nav() { return *NavigationSystem::Instance(); }
    NavMesh& mesh() { return *nav().mesh(); }
};
