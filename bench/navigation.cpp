// Navigation mesh costs on a school-sized level: 100 m by 100 m, two floors joined by ramps,
// about 350 boxes (slabs, walls with doorways, furniture).
//   BM_BuildTwoFloorLevel  the load-time build (target: under 1 s)
//   BM_PathAcross          one path search from a ground-floor corner to the far corner upstairs
//   BM_CutChange           a door cut switched on or off, with the area relabelling (target: under 1 ms)
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Quaternion.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace {

constexpr float kSize = 100.0f;
constexpr float kUpper = 4.0f;  // top of the first floor's slab

void Slab(NavMeshGeometry& g, float x0, float z0, float x1, float z1, float top) {
    g.AddBox({(x0 + x1) * 0.5f, top - 0.1f, (z0 + z1) * 0.5f}, {x1 - x0, 0.2f, z1 - z0});
}

// Walls on a grid of rooms `room` metres wide, from floor `base` up `height`, south of z = `zEnd`:
// one box per room side, leaving a 2 m doorway at its end.
int RoomWalls(NavMeshGeometry& g, float zEnd, float room, float base, float height) {
    int boxes = 0;
    const float len = room - 2.0f;
    for (float line = room; line < kSize - 0.5f; line += room) {
        for (float cell = 0; cell < kSize - 0.5f; cell += room) {
            if (cell + len <= zEnd) {
                g.AddBox({line, base + height * 0.5f, cell + len * 0.5f}, {0.2f, height, len});
                ++boxes;
            }
            if (line < zEnd) {
                g.AddBox({cell + len * 0.5f, base + height * 0.5f, line}, {len, height, 0.2f});
                ++boxes;
            }
        }
    }
    return boxes;
}

NavMeshGeometry School(int* boxCount = nullptr) {
    NavMeshGeometry g;
    int boxes = 0;
    // Ground floor everywhere; the first floor leaves the strip z 90..100 open for the ramps.
    Slab(g, 0, 0, kSize, kSize, 0);
    Slab(g, 0, 0, kSize, 90, kUpper);
    boxes += 2;
    boxes += RoomWalls(g, 90, 10, 0, kUpper - 0.2f);
    boxes += RoomWalls(g, 90, 20, kUpper, 3.0f);
    // Outer walls of both floors.
    for (float base : {0.0f, kUpper}) {
        g.AddBox({kSize * 0.5f, base + 1.5f, -0.1f}, {kSize, 3, 0.2f});
        g.AddBox({kSize * 0.5f, base + 1.5f, kSize + 0.1f}, {kSize, 3, 0.2f});
        g.AddBox({-0.1f, base + 1.5f, kSize * 0.5f}, {0.2f, 3, kSize});
        g.AddBox({kSize + 0.1f, base + 1.5f, kSize * 0.5f}, {0.2f, 3, kSize});
        boxes += 4;
    }
    // Four ramps rising from z 98 on the ground to the first floor's edge at z 90.
    const float run = 8.0f;
    const float pitch = std::atan(kUpper / run) * 180.0f / 3.14159265f;
    for (float x : {15.0f, 40.0f, 65.0f, 90.0f}) {
        g.AddBox({x, kUpper * 0.5f - 0.1f, 90.0f + run * 0.5f}, {3, 0.2f, std::sqrt(run * run + kUpper * kUpper)},
                 Quaternion::Euler(pitch, 0, 0));
        ++boxes;
    }
    // Furniture: a desk in each ground-floor room; upstairs, desks and cupboards.
    for (float x = 4; x < kSize; x += 10)
        for (float z = 4; z < 90; z += 10) {
            g.AddBox({x, 0.4f, z}, {1.6f, 0.8f, 0.8f});
            ++boxes;
        }
    for (float x = 6; x < kSize; x += 20)
        for (float z = 6; z < 90; z += 20) {
            g.AddBox({x, kUpper + 1.0f, z}, {1.0f, 2.0f, 0.6f});
            g.AddBox({x + 8, kUpper + 0.4f, z + 8}, {1.6f, 0.8f, 0.8f});
            boxes += 2;
        }
    if (boxCount) *boxCount = boxes;
    return g;
}

const Vector3 kGroundCorner{2, 0, 2};
const Vector3 kUpperFarCorner{98, kUpper, 88};

void BM_BuildTwoFloorLevel(benchmark::State& state) {
    int boxes = 0;
    NavMeshGeometry g = School(&boxes);
    NavMesh mesh;
    for (auto _ : state) {
        bool ok = mesh.Build(g);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["boxes"] = boxes;
    state.counters["tiles"] = mesh.tileCount();
    state.counters["polygons"] = mesh.polygonCount();
    state.counters["areas"] = mesh.areaCount();
    state.counters["floorsJoined"] = mesh.IsPathPossible(kGroundCorner, kUpperFarCorner) ? 1 : 0;
}
BENCHMARK(BM_BuildTwoFloorLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PathAcross(benchmark::State& state) {
    NavMesh mesh;
    mesh.Build(School());
    NavPath last;
    for (auto _ : state) {
        last = mesh.FindPath(kGroundCorner, kUpperFarCorner);
        benchmark::DoNotOptimize(last.corners.data());
    }
    state.counters["complete"] = last.status == NavPath::Status::Complete ? 1 : 0;
    state.counters["corners"] = static_cast<double>(last.corners.size());
    state.counters["metres"] = last.Length();
}
BENCHMARK(BM_PathAcross)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_CutChange(benchmark::State& state) {
    NavMesh mesh;
    mesh.Build(School());
    // The doorway at the end of the ground-floor wall x = 50, z 40..48 (the gap is z 48..50).
    const NavMesh::Box door{{50, 0, 49}, {0.3f, 1.0f, 1.1f}, 0};
    int cut = 0, refused = 0;
    for (auto _ : state) {
        if (cut) {
            mesh.RemoveCut(cut);
            cut = 0;
        } else {
            cut = mesh.AddCut(door);
            refused += cut == 0;
        }
    }
    state.counters["refused"] = refused;
    state.counters["areas"] = mesh.areaCount();
}
BENCHMARK(BM_CutChange)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
