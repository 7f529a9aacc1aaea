// The animation phase of one frame with 50 clip players, each on a figure of seven parts (the people's
// layout) playing one of the nun's looping clips, a tenth of them in the middle of a cross-fade.
// Target on the development machine: under 100 microseconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Runtime.h"

namespace {

struct World {
    std::unique_ptr<Runtime> runtime;
    std::vector<Animation*> players;

    explicit World(int count) {
        Log::Reset();
        runtime = std::make_unique<Runtime>();
        Scene& scene = *runtime->engine().scenes().GetActiveScene();
        const char* clips[] = {"walk", "run", "idle1", "walk_fast", "crawl"};
        for (int i = 0; i < count; ++i) {
            GameObject* model = scene.CreateGameObject("nun " + std::to_string(i));
            auto part = [&scene](const char* name, GameObject* parent) {
                GameObject* g = scene.CreateGameObject(name);
                g->transform().SetParent(&parent->transform(), false);
                return g;
            };
            GameObject* hips = part("Hips", model);
            GameObject* spine = part("Spine", hips);
            for (const char* p : {"Head", "ArmL", "ArmR"}) part(p, spine);
            for (const char* p : {"LegL", "LegR"}) part(p, hips);
            auto* anim = model->AddComponent<Animation>();
            anim->AddClips("nun");
            anim->Play(clips[i % 5]);
            (*anim)[clips[i % 5]].time = 0.037f * static_cast<float>(i);
            if (i % 10 == 0) anim->CrossFade("idle2", 1e6f);  // a fade that lasts the whole run
            players.push_back(anim);
        }
        runtime->engine().Frame(1.0f / 60.0f);
    }
};

void BM_AnimationPhase(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    AnimationSystem& system = world.runtime->animation();
    for (auto _ : state) system.Update(1.0f / 60.0f);
    state.counters["players"] = system.playerCount();
}

}  // namespace

BENCHMARK(BM_AnimationPhase)->ArgName("players")->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
