// One frame of the in-game interface as it stands while playing: the controls shown (stick, crosshair,
// pause, shop, hint, stand and action buttons, the coins) with the message line up, a finger on the
// stick and another dragging the look area. Each iteration lays the interface out, routes both fingers
// through the event system and builds the draw list.
//  - BM_InGameInterfaceFrame: target on the development machine under 0.5 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/localization/Localization.h"
#include "platform/render/UiDrawList.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "screens/GameInterfaceScreen.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "UiFrame.h"

namespace {

void BM_InGameInterfaceFrame(benchmark::State& state) {
    Log::Reset();
    auto runtime = std::make_unique<Runtime>();
    Engine& engine = runtime->engine();
    Localization::LoadFolder(Localization::DefaultFolder());
    Localization::SetCurrentLanguage("English");
    Scene& scene = *engine.scenes().GetActiveScene();
    GameUIController* ui = GameInterfaceScreen::Build(scene);
    engine.Frame(1.0f / 60.0f);
    ui->CancelInvoke("ShowDayText");
    GameUIController::SetShown(ui->newDayPanel, false);
    for (auto* w : {&ui->joystickUI, &ui->centerPoint, &ui->pauseButton, &ui->shopButton, &ui->hintsButtonParent,
                    &ui->standupButton, &ui->actionButton})
        GameUIController::SetShown(*w, true);
    MessagesManager::ShowMessage("initial_message", MessagesManager::kKeep);
    engine.Frame(1.0f / 60.0f);

    EventSystem* events = GameObject::FindObjectOfType<EventSystem>();
    InputSystem& input = runtime->input();
    InputDriver driver(input);
    driver.TouchDown(1, {190, 540});  // the stick
    driver.TouchDown(2, {800, 360});  // the look area
    UiFrameCounts counts;
    float x = 800;
    for (auto _ : state) {
        x = x > 1100 ? 800 : x + 5;
        driver.TouchMove(1, {190 + (x - 800) / 10, 520});
        driver.TouchMove(2, {x, 360});
        UiFrame(input, *events, engine.scenes(), counts);
    }
    counts.Report(state);
}

}  // namespace

BENCHMARK(BM_InGameInterfaceFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
