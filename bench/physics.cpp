// Physics costs on a generated school-like level: two floors of 5 x 5 rooms (5 m) with doors and props,
// about 350 boxes, merged into one triangle mesh per floor layer as the level loader does.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/runtime/Runtime.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/StaticGeometry.h"

namespace {
constexpr int kRooms = 5;
constexpr float kRoom = 5.0f;
constexpr float kStorey = 4.0f;
constexpr float kWall = 0.2f;
constexpr float kDoor = 1.0f;

// The level as plain boxes, so that the merged and the separate world can be made from the same
// data. Each floor gives 1 slab, 20 outer wall pieces, 80 inner ones and 75 props: 176 boxes, 352
// in all.
struct Level {
    std::vector<std::pair<Vector3, Vector3>> boxes;  // centre, size

    Level() {
        // The fixed seed repeats the same props on every construction, which lets a second Level
        // stand in for the first when only its box count is needed.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        float span = kRooms * kRoom;
        for (int floor = 0; floor < 2; ++floor) {
            float y = floor * kStorey;
            // Centred 0.1 below y, so the top of the 0.2 m slab lies exactly at y, where walls and
            // props stand.
            boxes.push_back({{span / 2, y - 0.1f, span / 2}, {span, 0.2f, span}});
            for (int line = 0; line <= kRooms; ++line) {
                bool outer = line == 0 || line == kRooms;
                for (int seg = 0; seg < kRooms; ++seg) {
                    float a = seg * kRoom, b = a + kRoom, at = line * kRoom;
                    auto wall = [&](float from, float to, bool alongX) {
                        float mid = (from + to) / 2, len = to - from;
                        if (alongX) boxes.push_back({{mid, y + 1.5f, at}, {len, 3.0f, kWall}});
                        else boxes.push_back({{at, y + 1.5f, mid}, {kWall, 3.0f, len}});
                    };
                    for (bool alongX : {true, false}) {
                        if (outer) {
                            wall(a, b, alongX);
                        } else {
                            // The doorway is centred in the side and open to the wall's full
                            // height: for a = 0 the pieces run 0 to 2 and 3 to 5.
                            float door = a + kRoom / 2;
                            wall(a, door - kDoor / 2, alongX);
                            wall(door + kDoor / 2, b, alongX);
                        }
                    }
                }
            }
            for (int rx = 0; rx < kRooms; ++rx)
                for (int rz = 0; rz < kRooms; ++rz)
                    for (int p = 0; p < 3; ++p) {
                        // Centres stay 1 to 4 m into the room and half sizes below 0.7 m, so a
                        // prop keeps clear of the walls, though props may overlap each other.
                        Vector3 c{rx * kRoom + 1 + u(rng) * 3, 0, rz * kRoom + 1 + u(rng) * 3};
                        Vector3 s{0.4f + u(rng), 0.5f + u(rng) * 1.5f, 0.4f + u(rng)};
                        c.y = y + s.y / 2;
                        boxes.push_back({c, s});
                    }
        }
    }
};

struct Ray {
    Vector3 origin, direction;
};

// Seeded like the level, so both ray benchmarks cast identical rays and their hit counts can be
// compared.
std::vector<Ray> MakeRays(int n) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<Ray> rays;
    for (int i = 0; i < n; ++i) {
        // Even rays start on the ground floor and odd ones upstairs, 0.3 to 2.3 m above the slab
        // and at least 0.5 m inside the outer wall lines.
        Vector3 o{0.5f + u(rng) * (kRooms * kRoom - 1), (i % 2) * kStorey + 0.3f + u(rng) * 2.0f,
                  0.5f + u(rng) * (kRooms * kRoom - 1)};
        Vector3 d{u(rng) - 0.5f, (u(rng) - 0.5f) * 0.4f, u(rng) - 0.5f};
        rays.push_back({o, d});
    }
    return rays;
}

// One engine and scene per benchmark, built from the same generated level.
struct World {
    // Must stay declared before engine, whose initialiser dereferences it.
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    Engine* engine = &runtime->engine();
    explicit World(bool merged) {
        Level level;
        if (merged) {
            StaticGeometry geometry;
            for (auto& [c, s] : level.boxes) geometry.AddBox(c, s);
            geometry.Build(*engine->scenes().GetActiveScene());
        } else {
            for (auto& [c, s] : level.boxes) {
                GameObject* go = GameObject::Create("box");
                go->transform().localPosition = c;
                go->AddComponent<BoxCollider>()->size = s;
            }
        }
        engine->Frame(0.02f);
    }
};

void RaysOfFiveMetres(benchmark::State& state, bool merged) {
    World world(merged);
    auto rays = MakeRays(1000);
    int hits = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the hits of one pass of 1,000 rays, not a
        // total that grows with the iterations.
        hits = 0;
        RaycastHit hit;
        for (auto& r : rays) hits += Physics::Raycast(r.origin, r.direction, hit, 5.0f);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.counters["boxes"] = static_cast<double>(Level().boxes.size());
}

void BM_1000RaysMerged(benchmark::State& state) { RaysOfFiveMetres(state, true); }
void BM_1000RaysSeparateBoxes(benchmark::State& state) { RaysOfFiveMetres(state, false); }

// One frame of the player's walk (3.2 m/s at 60 frames a second, with its constant fall) in a room corner,
// against walls and floor: the move the game makes every frame.
void BM_ControllerMove(benchmark::State& state) {
    World world(true);
    GameObject* go = GameObject::Create("player");
    go->transform().localPosition = {2.5f, 0.9f, 2.5f};
    auto* cc = go->AddComponent<CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.3f;
    world.engine->Frame(0.02f);
    float dir = 1;
    for (auto _ : state) {
        // The walker turns 0.3 m short of touching the wall planes: their faces are at x 0.1 and
        // 4.9, and its radius is 0.3.
        if (go->transform().position().x > 4.3f) dir = -1;
        if (go->transform().position().x < 0.7f) dir = 1;
        // Dividing by 60 turns speeds into one frame's displacement, about 5.3 cm along x. The z
        // part changes sign with dir, so the sideways drift is undone on the way back.
        cc->Move(Vector3(dir * 3.2f, -4.0f, 0.5f * dir) / 60.0f);
    }
    state.counters["grounded"] = cc->isGrounded();
}
}  // namespace

// An iteration is 1,000 rays, so the milliseconds shown also read as microseconds per ray.
BENCHMARK(BM_1000RaysMerged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1000RaysSeparateBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControllerMove)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
