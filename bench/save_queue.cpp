// Cost of recording one save event with 10, 1,000 and 10,000 events already queued: the queue is
// read, the event appended, the whole queue stored and the event applied to the wallet, all in one
// committed write to a real file. The second argument 1 makes the event a shop purchase, whose owned
// item joins the same write. Target: under 2 ms at 1,000 queued events. The queue is one stored text,
// so the cost grows with the queue's length.
//
// And the first read of a stored queue (the synchroniser's, at start and before an upload), at 1,000
// and 10,000 events. Target: under 20 ms at 10,000.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "platform/core/Engine.h"
#include "platform/runtime/Runtime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/DataSyncController.h"
#include "progress/LocalSaveDataPackage.h"
#include "progress/ShopCatalogue.h"
#include "progress/ShopManager.h"
#include "progress/TakeCoinSaveEvent.h"
#include "progress/VirtualCurrency.h"

namespace {

void BM_AddNewEvent(benchmark::State& state) {
    BenchFolder folder("queue-bench");
    PlayerPrefs::Open(folder.File("prefs.db"));

    const int queued = static_cast<int>(state.range(0));
    LocalSaveDataPackage start;
    for (int i = 0; i < queued; ++i)
        start.AddEvent(LocalSaveDataEvent(DataEventType::TAKE_COIN, TakeCoinSaveEvent(5).ToJSON()));
    const std::string startText = start.ToJSON();

    auto runtime = std::make_unique<Runtime>();
    Engine* engine = &runtime->engine();
    GameObject* managers = engine->scenes().GetActiveScene()->CreateGameObject("Managers");
    managers->AddComponent<VirtualCurrency>();
    managers->AddComponent<ShopManager>();
    managers->AddComponent<DataSyncController>();
    const bool purchase = state.range(1) == 1;
    engine->Frame(0.016f);
    DataSyncController& sync = *DataSyncController::instance;
    const LocalSaveDataEvent event(DataEventType::TAKE_COIN, TakeCoinSaveEvent(5).ToJSON());

    int added = 0;
    for (auto _ : state) {
        // Keep the queue at its size: put the starting queue back every so often, untimed.
        if (added == 64) {
            state.PauseTiming();
            PlayerPrefs::SetString(DataSyncController::offline_events, startText);
            PlayerPrefs::SetString(ShopManager::shopdata_key, "{}");
            added = 0;
            state.ResumeTiming();
        }
        if (added == 0 && state.iterations() == 0) PlayerPrefs::SetString(DataSyncController::offline_events, startText);
        if (purchase) benchmark::DoNotOptimize(ShopManager::instance->BuyItemByID(205, false));
        else benchmark::DoNotOptimize(sync.AddNewEvent(event, false));
        ++added;
    }
    state.counters["queued"] = queued;
    state.counters["queue_bytes"] = static_cast<double>(startText.size());
    runtime.reset();
    PlayerPrefs::UseMemory();
}
BENCHMARK(BM_AddNewEvent)
    ->Args({10, 0})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_FirstQueueParse(benchmark::State& state) {
    LocalSaveDataPackage start;
    for (int i = 0; i < state.range(0); ++i)
        start.AddEvent(LocalSaveDataEvent(DataEventType::TAKE_COIN, TakeCoinSaveEvent(5).ToJSON()));
    const std::string text = start.ToJSON();
    for (auto _ : state) {
        LocalSaveDataPackage queue;
        benchmark::DoNotOptimize(LocalSaveDataPackage::FromJSON(text, queue));
        benchmark::DoNotOptimize(queue.events.size());
    }
    state.counters["queue_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_FirstQueueParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
