// Preferences store costs on a real file (ext4 here): one committed write, one read, a checkpoint,
// a group of three writes in one commit, and opening the store at start. Target: a committed write well under 1 ms (expect ~25 us).
// The file goes in a fresh folder under $CLOISTER_BENCH_DIR, else the current folder: not /tmp,
// which may be a RAM disk where syncs cost nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/PreferencesStore.h"

namespace {
class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("CLOISTER_BENCH_DIR");
        std::string pattern = std::string(base ? base : ".") + "/prefs-bench-XXXXXX";
        path_ = mkdtemp(pattern.data()) ? pattern : std::string(".");
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File() const { return path_ + "/prefs.db"; }

private:
    std::string path_;
};

// Per-operation percentiles, so the rare slow commit shows beside the mean.
class Latencies {
public:
    void Add(std::chrono::nanoseconds d) { samples_.push_back(double(d.count()) / 1000.0); }
    void Report(benchmark::State& state) {
        if (samples_.empty()) return;
        std::sort(samples_.begin(), samples_.end());
        auto at = [&](double q) { return samples_[std::min(samples_.size() - 1, size_t(q * double(samples_.size())))]; };
        state.counters["p50_us"] = at(0.50);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = samples_.back();
    }

private:
    std::vector<double> samples_;
};

template <class F>
void Timed(benchmark::State& state, F&& op) {
    Latencies lat;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        op();
        lat.Add(std::chrono::steady_clock::now() - t0);
    }
    lat.Report(state);
}

void BM_SetInt_File(benchmark::State& state) {
    BenchFolder dir;
    auto store = PreferencesStore::OpenFile(dir.File());
    int i = 0;
    Timed(state, [&] { benchmark::DoNotOptimize(store->SetInt("coins", ++i)); });
}

void BM_SetString_File(benchmark::State& state) {
    BenchFolder dir;
    auto store = PreferencesStore::OpenFile(dir.File());
    // A value that changes every time: SQLite skips the page write of an identical one.
    const std::string head = R"({"events":[{"type":0,"properties":"{\"amount\":)";
    const std::string tail = R"(}","date":"12/26/2026 13:05:00"}]})";
    int i = 0;
    Timed(state, [&] { benchmark::DoNotOptimize(store->SetString("offline_events", head + std::to_string(++i) + tail)); });
}

// What a purchase writes: the coins, the queued event and the owned item, landing in one commit.
void BM_Group3_File(benchmark::State& state) {
    BenchFolder dir;
    auto store = PreferencesStore::OpenFile(dir.File());
    int i = 0;
    Timed(state, [&] {
        store->BeginGroup();
        ++i;
        store->SetInt("coins", i);
        store->SetString("offline_events", R"({"events":[{"type":3,"properties":"{\"amount\":)" + std::to_string(i) + "}\"}]}");
        store->SetString("owned_items", std::to_string(i % 300));
        benchmark::DoNotOptimize(store->CommitGroup());
    });
}

void BM_GetInt_File(benchmark::State& state) {
    BenchFolder dir;
    auto store = PreferencesStore::OpenFile(dir.File());
    for (int k = 0; k < 60; ++k) store->SetInt("key" + std::to_string(k), k);  // about the game's key count
    Timed(state, [&] { benchmark::DoNotOptimize(store->GetInt("key30")); });
}

void BM_GetString_File(benchmark::State& state) {
    BenchFolder dir;
    auto store = PreferencesStore::OpenFile(dir.File());
    store->SetString("shop_data", R"({"items":[{"id":101},{"id":5},{"id":208}]})");
    Timed(state, [&] { benchmark::DoNotOptimize(store->GetString("shop_data")); });
}

void BM_SetInt_Memory(benchmark::State& state) {
    auto store = PreferencesStore::OpenMemory();
    int i = 0;
    Timed(state, [&] { benchmark::DoNotOptimize(store->SetInt("coins", ++i)); });
}

// A checkpoint after state.range(0) writes since the last one.
void BM_Checkpoint_File(benchmark::State& state) {
    BenchFolder dir;
    auto store = PreferencesStore::OpenFile(dir.File());
    int i = 0;
    Latencies lat;
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < state.range(0); ++k) store->SetInt("k" + std::to_string(k % 60), ++i);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(store->Checkpoint());
        lat.Add(std::chrono::steady_clock::now() - t0);
    }
    lat.Report(state);
}

// Opening an existing store of 60 keys at start: header check, integrity check, WAL set-up.
void BM_Open_File(benchmark::State& state) {
    BenchFolder dir;
    {
        auto store = PreferencesStore::OpenFile(dir.File());
        for (int k = 0; k < 60; ++k) store->SetString("key" + std::to_string(k), std::string(64, 'x'));
    }
    Timed(state, [&] { benchmark::DoNotOptimize(PreferencesStore::OpenFile(dir.File())); });
}
}  // namespace

BENCHMARK(BM_SetInt_File)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetString_File)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Group3_File)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetInt_File)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetString_File)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetInt_Memory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Checkpoint_File)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Open_File)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
