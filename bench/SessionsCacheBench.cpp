// The session cache at its size cap (about 10 MiB of sessions with realistic activity lines):
// appending one session under the cap rule and writing the file, against serialising the cache once
// and writing it; loading the file into memory; and the peak heap of one append.
// Reported: time per operation, load throughput in bytes per second, and peak heap counters.
#include "bench/support/ActivityLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixApp.h"
#include "platform/core/BixSaveCache.h"
#include "platform/core/PlatformSettings.h"
#include "platform/core/SessionsCacheText.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

namespace {

using Vorsa::Framework::Managers::BixApp;
using Vorsa::Framework::Managers::BixSaveCache;
using Vorsa::Framework::Managers::SessionsCacheText;
using Vorsa::Framework::Utils::VorsaSerialization;

std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

using bench_support::activityLine;

BixApp::GameSessionData makeSession(int s) {
    BixApp::GameSessionData session;
    session.player_id = "0";
    session.game_id = 12;
    for (int line = 0; line < 40; ++line) {
        session.game_info.push_back(activityLine(s * 40 + line));
    }
    session.game_data = R"({"maxLevel":2,"stars0":2,"stars1":1,"stars2":0,"stars3":-1})";
    session.date_start = "2019-03-07 09:05:00";
    session.date_end = "2019-03-07 09:35:12";
    session.user_agent = "Android OS 13 / API-33 (TP1A.220624.014/G991BXXU5DVK1)";
    return session;
}

// An engine on a scratch data directory holding a default player's cache file at the cap.
class CacheAtCap {
  public:
    CacheAtCap() {
        engine::Log::setConsoleEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "sumas-bench-XXXXXX").string();
        directory_ = ::mkdtemp(pattern.data());
        world_ = std::make_unique<engine::Engine>(engine::EngineConfig{directory_, {}, 1});
        Vorsa::Framework::Managers::RegisterPlatformSettings(world_->settings());
        BixApp::ResetRunState();
        BixApp::ReportSessionsData cache;
        std::int64_t size = 0;
        for (int s = 0; size < BixSaveCache::CACHE_SIZE_LIMIT; ++s) {
            cache.game_sessions.push_back(makeSession(s));
            size += SessionsCacheText::Utf16Bytes(VorsaSerialization::ToJson(cache.game_sessions.back())) + 2;
        }
        std::string text;
        SessionsCacheText::Write(cache, BixSaveCache::CACHE_SIZE_LIMIT, text);
        fileBytes_ = text.size();
        engine::Storage::writeAllText(path(), text);
    }
    ~CacheAtCap() {
        BixApp::ResetRunState();
        world_.reset();
        std::filesystem::remove_all(directory_);
    }
    std::string path() const { return (directory_ / "sessionsCache_0.db").string(); }
    std::size_t fileBytes() const { return fileBytes_; }

  private:
    std::filesystem::path directory_;
    std::unique_ptr<engine::Engine> world_;
    std::size_t fileBytes_{0};
};

// Serialising the whole cache once and writing it: the cost the capped append is measured against.
void BM_SerialiseOnceAndWrite(benchmark::State& state) {
    CacheAtCap fixture;
    const BixApp::ReportSessionsData& cache = BixSaveCache::sessionsCache();
    for (auto _ : state) {
        std::string text = VorsaSerialization::ToJson(cache);
        engine::Storage::writeAllText(fixture.path(), text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["MiB"] = static_cast<double>(fixture.fileBytes()) / 1048576.0;
    state.counters["sessions"] = static_cast<double>(cache.game_sessions.size());
}
BENCHMARK(BM_SerialiseOnceAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// One more session on a cache at the cap: the oldest are trimmed and the file is written.
void BM_AppendAtCapAndWrite(benchmark::State& state) {
    CacheAtCap fixture;
    BixSaveCache::sessionsCache();  // loaded once, as in a running app
    int s = 100000;
    long long peakHeap = 0;
    for (auto _ : state) {
        BixApp::GameSessionData session = makeSession(s++);
        const long long before = liveBytes.load();
        peakBytes.store(before);
        BixSaveCache::SaveGameSession(std::move(session));
        peakHeap = std::max(peakHeap, peakBytes.load());
    }
    state.counters["peak_heap_MiB"] = static_cast<double>(peakHeap) / 1048576.0;
    // The cache's size is its UTF-16 measure (the cap); the file holds its UTF-8 bytes.
    state.counters["peak_heap_per_cache_size"] =
        static_cast<double>(peakHeap) / static_cast<double>(BixSaveCache::CACHE_SIZE_LIMIT);
    state.counters["peak_heap_per_file_bytes"] =
        static_cast<double>(peakHeap) / static_cast<double>(fixture.fileBytes());
    state.counters["sessions"] = static_cast<double>(BixSaveCache::sessionsCache().game_sessions.size());
}
BENCHMARK(BM_AppendAtCapAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loading the cache file at the cap into memory, as the first use of the cache does.
void BM_LoadCacheFile(benchmark::State& state) {
    CacheAtCap fixture;
    std::size_t sessions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BixApp::ResetRunState();
        state.ResumeTiming();
        sessions = BixSaveCache::sessionsCache().game_sessions.size();
    }
    if (sessions == 0) {
        state.SkipWithError("the cache did not load");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.fileBytes()));
}
BENCHMARK(BM_LoadCacheFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Counts live heap bytes and their peak, for the peak of an append.
void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) {
        throw std::bad_alloc();
    }
    const long long live = liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                           static_cast<long long>(malloc_usable_size(p));
    long long peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (p) {
        liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
        std::free(p);
    }
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

BENCHMARK_MAIN();
