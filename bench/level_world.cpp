// A school-sized level built with the level's blocks: 100 m by 100 m, two floors joined by four ramps,
// about 350 boxes (slabs, room walls with doorways, furniture), merged into the static mesh and the
// navigation mesh as the game loads it.
//   BM_Rays1000          1,000 rays of up to 5 m on both floors (target: under 2 ms in all)
//   BM_ControllerMove    one character-controller move along a room's floor
//   BM_BuildLevel        the whole load-time build: objects, static meshes, navigation mesh (target: under 1 s)
//   BM_PathAcross        one path search from a ground-floor corner to the far corner upstairs (median)
//   BM_CutChange         a door's cut switched on or off, with the area relabelling (target: under 1 ms)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelLayers.h"
#include "platform/core/Engine.h"
#include "platform/runtime/Runtime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelDescription.h"
#include "platform/level/LevelRoot.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace {

constexpr float kSize = 100.0f;
constexpr float kUpper = 4.0f;     // top of the first floor's slab
constexpr float kUpperEnd = 90.0f; // the first floor covers z 0..90; the strip beyond holds the ramps
constexpr float kThick = 0.2f;

// Walls on a grid of rooms `room` metres wide, standing on `base`, `height` high, south of z = kUpperEnd:
// one door block per room side, its 2 m doorway at the side's end, full height.
int RoomWalls(LevelDescription& l, float room, float base, float height, const char* prefix) {
    int boxes = 0;
    for (float line = room; line < kSize - 0.5f; line += room) {
        for (float cell = 0; cell < kSize - 0.5f; cell += room) {
            if (cell + room <= kUpperEnd) {
                std::string name = std::string(prefix) + " x" + std::to_string(static_cast<int>(line)) + " z" +
                                   std::to_string(static_cast<int>(cell));
                // Along z: yaw 90 turns the wall's length onto z, its +x end to -z, so the gap sits at the
                // side's north end with a negative offset.
                l.AddDoor({line, base, cell + room * 0.5f}, {room, height, kThick}, 2.0f, height, 90)
                    .Named(name)
                    .openingOffset = -(room * 0.5f - 1.0f);
                ++boxes;
            }
            if (line < kUpperEnd) {
                l.AddDoor({cell + room * 0.5f, base, line}, {room, height, kThick}, 2.0f, height).openingOffset =
                    room * 0.5f - 1.0f;
                ++boxes;
            }
        }
    }
    return boxes;
}

LevelDescription School(int& boxes) {
    LevelDescription l;
    l.name = "generated school";
    boxes = 0;
    l.AddFloor({kSize * 0.5f, 0, kSize * 0.5f}, {kSize, kThick, kSize});
    l.AddFloor({kSize * 0.5f, kUpper, kUpperEnd * 0.5f}, {kSize, kThick, kUpperEnd});
    boxes += 2;
    boxes += RoomWalls(l, 10, 0, kUpper - kThick, "ground");
    boxes += RoomWalls(l, 20, kUpper, 3.0f, "upper");
    // Outer walls; the first floor's north edge is open onto the ramps.
    l.AddWall({kSize * 0.5f, 0, -0.1f}, {kSize, kUpper, kThick});
    l.AddWall({kSize * 0.5f, 0, kSize + 0.1f}, {kSize, kUpper, kThick});
    l.AddWall({-0.1f, 0, kSize * 0.5f}, {kSize, kUpper, kThick}, 90);
    l.AddWall({kSize + 0.1f, 0, kSize * 0.5f}, {kSize, kUpper, kThick}, 90);
    l.AddWall({kSize * 0.5f, kUpper, -0.1f}, {kSize, 3, kThick});
    l.AddWall({-0.1f, kUpper, kUpperEnd * 0.5f}, {kUpperEnd, 3, kThick}, 90);
    l.AddWall({kSize + 0.1f, kUpper, kUpperEnd * 0.5f}, {kUpperEnd, 3, kThick}, 90);
    boxes += 7;
    // Four ramps rising towards -z from the ground at z 98 to the first floor's edge at z 90.
    for (float x : {15.0f, 40.0f, 65.0f, 90.0f}) {
        l.AddRamp({x, 0, kUpperEnd + 4}, {3, kUpper, 8}, 180);
        ++boxes;
    }
    // Furniture: a desk in each ground-floor room; upstairs, desks and cupboards.
    for (float x = 4; x < kSize; x += 10)
        for (float z = 4; z < kUpperEnd; z += 10) {
            l.AddBox({x, 0, z}, {1.6f, 0.8f, 0.8f});
            ++boxes;
        }
    for (float x = 6; x < kSize; x += 20)
        for (float z = 6; z < kUpperEnd; z += 20) {
            l.AddBox({x, kUpper, z}, {1.0f, 2.0f, 0.6f});
            l.AddBox({x + 8, kUpper, z + 8}, {1.6f, 0.8f, 0.8f});
            boxes += 2;
        }
    // One door whose cut the benchmark switches: the ground-floor side on x 50 between z 40 and 50.
    for (LevelBlock& b : l.blocks)
        if (b.name == "ground x50 z40") b.WithCut("bench door", false);
    return l;
}

const Vector3 kGroundCorner{2, 0, 2};
const Vector3 kUpperFarCorner{98, kUpper, 88};

struct Ray {
    Vector3 origin, direction;
};

// The level, built once and kept for the whole run (never destroyed, so that nothing of it outlives the
// engine's systems at exit).
struct World {
    Engine* engine = nullptr;
    LevelDescription description;
    int boxes = 0;
    LevelRoot* root = nullptr;
    CharacterController* walker = nullptr;
    std::vector<Ray> rays;

    World() {
        Log::Reset();
        engine = &(new Runtime())->engine();
        description = School(boxes);
        // Rays at eye height on either floor, in every direction, tipped up or down a little.
        std::uint32_t seed = 7;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f;
        };
        for (int i = 0; i < 1000; ++i) {
            float x = 1 + next() * 98, z = 1 + next() * 98;
            float y = (z < kUpperEnd && next() < 0.5f) ? kUpper + 1.5f : 1.5f;
            float a = next() * 6.2831853f;
            rays.push_back({{x, y, z}, Vector3(std::sin(a), next() * 0.6f - 0.3f, std::cos(a)).normalized()});
        }
    }

    void Build() {
        if (root) engine->DestroyImmediate(root->gameObject());
        if (walker) engine->DestroyImmediate(walker->gameObject());
        root = LevelBuilder::Build(description, LevelLayers::Conventions(), *engine->scenes().GetActiveScene()).root;
        GameObject* go = engine->scenes().GetActiveScene()->CreateGameObject("walker");
        go->transform().SetPosition({5, 0.9f, 5});
        walker = go->AddComponent<CharacterController>();
        walker->radius = 0.3f;
        walker->height = 1.8f;
        engine->Frame(0.02f);
    }
};

World& TheWorld() {
    static World* w = new World();
    if (!w->root || !w->root->hasNavMesh()) w->Build();
    return *w;
}

void BM_Rays1000(benchmark::State& state) {
    World& w = TheWorld();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        RaycastHit hit;
        for (const Ray& r : w.rays) hits += Physics::Raycast(r.origin, r.direction, hit, 5.0f);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["boxes"] = w.boxes;
    state.counters["hits"] = hits;
}
BENCHMARK(BM_Rays1000)->Unit(benchmark::kMillisecond);

void BM_ControllerMove(benchmark::State& state) {
    World& w = TheWorld();
    float sign = 1;
    for (auto _ : state) {
        CollisionFlags f = w.walker->Move({0.05f * sign, -0.02f, 0.02f * sign});
        benchmark::DoNotOptimize(f);
        sign = -sign;
    }
    state.counters["grounded"] = w.walker->isGrounded() ? 1 : 0;
}
BENCHMARK(BM_ControllerMove)->Unit(benchmark::kMicrosecond);

void BM_BuildLevel(benchmark::State& state) {
    World& w = TheWorld();
    Scene& scene = *w.engine->scenes().GetActiveScene();
    int triangles = 0, polygons = 0, tiles = 0;
    bool joined = false;
    for (auto _ : state) {
        LevelBuilder::Result r = LevelBuilder::Build(w.description, LevelLayers::Conventions(), scene);
        state.PauseTiming();
        NavMesh* mesh = NavigationSystem::CurrentMesh();
        polygons = mesh ? mesh->polygonCount() : 0;
        tiles = mesh ? mesh->tileCount() : 0;
        joined = mesh && mesh->IsPathPossible(kGroundCorner, kUpperFarCorner);
        triangles = 0;
        for (GameObject* go : r.root->staticObjects())
            triangles += go->GetComponent<MeshCollider>()->sharedMesh()->triangleCount();
        w.engine->DestroyImmediate(r.root->gameObject());
        state.ResumeTiming();
    }
    state.counters["boxes"] = w.boxes;
    state.counters["triangles"] = triangles;
    state.counters["tiles"] = tiles;
    state.counters["polygons"] = polygons;
    state.counters["floorsJoined"] = joined ? 1 : 0;
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PathAcross(benchmark::State& state) {
    World& w = TheWorld();
    NavMesh& mesh = *NavigationSystem::CurrentMesh();
    NavPath last;
    for (auto _ : state) {
        last = mesh.FindPath(kGroundCorner, kUpperFarCorner);
        benchmark::DoNotOptimize(last.corners.data());
    }
    state.counters["complete"] = last.status == NavPath::Status::Complete ? 1 : 0;
    state.counters["metres"] = last.Length();
    state.counters["boxes"] = w.boxes;
}
BENCHMARK(BM_PathAcross)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_CutChange(benchmark::State& state) {
    World& w = TheWorld();
    NavMeshCut* door = w.root->DoorCut("bench door");
    int refused = 0;
    for (auto _ : state) {
        door->SetEnabled(!door->enabled());
        refused += door->enabled() && !door->applied();
    }
    door->SetEnabled(false);
    state.counters["refused"] = refused;
    state.counters["areas"] = NavigationSystem::CurrentMesh()->areaCount();
}
BENCHMARK(BM_CutChange)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
