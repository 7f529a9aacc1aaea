// One logic tick of the child (the interaction ray, the action buttons, walking events, the trampoline ray
// and the heartbeat) with 200 touchable elements within reach around it, one of them in front.
// Target on the development machine: under 50 microseconds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/VariablesGlobales.h"
#include "level/LevelLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Runtime.h"
#include "player/ChildRig.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "player/TouchableElement.h"
#include "screens/GameInterfaceScreen.h"
#include "screens/GameUIController.h"

namespace {

struct World {
    std::unique_ptr<Runtime> runtime;
    Engine* engine = nullptr;
    PlayerController* child = nullptr;

    explicit World(int elements) {
        Log::Reset();
        runtime = std::make_unique<Runtime>();
        engine = &runtime->engine();
        VariablesGlobales::distanceToInteract = 1.6f;
        Scene& scene = *engine->scenes().GetActiveScene();
        GameObject* floor = scene.CreateGameObject("floor");
        floor->layer = LevelLayers::kFloor;
        floor->transform().SetPosition({0, -0.1f, 0});
        floor->AddComponent<BoxCollider>()->size = Vector3(40, 0.2f, 40);
        GameInterfaceScreen::Build(scene);
        ChildRig rig = ChildRig::Build(scene, {0, 0, 0}, 0);
        child = rig.child;
        // Around the child at arm's length, at several heights; the first straight ahead of the eyes.
        for (int i = 0; i < elements; ++i) {
            float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(elements);
            float r = 0.8f + 0.6f * static_cast<float>(i % 3) / 2.0f;
            Vector3 at(std::sin(angle) * r, 0.3f + 0.25f * static_cast<float>(i % 5), std::cos(angle) * r);
            if (i == 0) at = Vector3(0, 1.275f, 1.0f);
            GameObject* g = scene.CreateGameObject("element " + std::to_string(i));
            g->tag = "Touchable";
            g->transform().SetPosition(at);
            g->AddComponent<BoxCollider>()->size = Vector3(0.08f, 0.08f, 0.08f);
            g->AddComponent<TouchableElement>()->id = i + 1;
        }
        engine->Frame(1.0f / 60.0f);
        rig.players->StartChild();
        child->OnFinishStartCinematic();
        for (int i = 0; i < 5; ++i) engine->Frame(1.0f / 60.0f);
    }
};

void BM_ChildTick(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.child->DoUpdate();
    state.counters["in front"] = world.child->hasTouchableInFront ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_ChildTick)->ArgName("elements")->Arg(200)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
