// Speed of the JSON codecs on the app's largest text: a session cache of about 10 MiB (its size cap),
// a list of sessions that each hold a list of activity lines. Reports bytes of JSON per second for
// writing (into a new string and into a kept one), reading, and parsing alone, and the time of the
// toolkit encoder and decoder on one activity record and one progress record.
#include <benchmark/benchmark.h>

#include <boost/describe/class.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/ActivityLine.h"
#include "engine/json/JsonDocument.h"
#include "framework/serialization/VorsaSerialization.h"

namespace {

using Vorsa::Framework::Utils::VorsaSerialization;

// The shape of the platform's cached session records.
struct BenchSession {
    std::string player_id;
    std::int32_t game_id = 0;
    std::vector<std::string> game_info;
    std::string game_data;
    std::string date_start;
    std::string date_end;
    std::string user_agent;
};
BOOST_DESCRIBE_STRUCT(BenchSession, (),
                      (player_id, game_id, game_info, game_data, date_start, date_end, user_agent))

struct BenchSessionCache {
    std::vector<BenchSession> game_sessions;
};
BOOST_DESCRIBE_STRUCT(BenchSessionCache, (), (game_sessions))

constexpr std::size_t kCacheBytes = 10485760;

using bench_support::activityLine;

// Sessions of 40 activity lines each, until their text reaches 10 MiB.
const BenchSessionCache& sessionCache() {
    static const BenchSessionCache cache = [] {
        BenchSessionCache built;
        std::size_t bytes = 0;
        for (int s = 0; bytes < kCacheBytes; ++s) {
            BenchSession session;
            session.player_id = std::to_string(1000 + s);
            session.game_id = 12;
            for (int line = 0; line < 40; ++line) {
                session.game_info.push_back(activityLine(s * 40 + line));
            }
            session.game_data = R"({"maxLevel":2,"stars0":2,"stars1":1,"stars2":0,"stars3":-1})";
            session.date_start = "2019-03-07 09:05:00";
            session.date_end = "2019-03-07 09:35:12";
            session.user_agent = "Android OS 13 / API-33 (TP1A.220624.014/G991BXXU5DVK1)";
            bytes += VorsaSerialization::ToJson(session).size() + 1;
            built.game_sessions.push_back(std::move(session));
        }
        return built;
    }();
    return cache;
}

const std::string& sessionCacheText() {
    static const std::string text = VorsaSerialization::ToJson(sessionCache());
    return text;
}

void BM_WriteSessionCache(benchmark::State& state) {
    const BenchSessionCache& cache = sessionCache();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = VorsaSerialization::ToJson(cache);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["sessions"] = static_cast<double>(cache.game_sessions.size());
    state.counters["MiB"] = static_cast<double>(bytes) / 1048576.0;
}
BENCHMARK(BM_WriteSessionCache)->Unit(benchmark::kMillisecond);

// The same into one string kept across writes, as a cache that trims and writes again would do.
void BM_WriteSessionCacheIntoKeptString(benchmark::State& state) {
    const BenchSessionCache& cache = sessionCache();
    std::string text;
    for (auto _ : state) {
        text.clear();
        VorsaSerialization::ToJson(cache, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WriteSessionCacheIntoKeptString)->Unit(benchmark::kMillisecond);

void BM_ReadSessionCache(benchmark::State& state) {
    const std::string& text = sessionCacheText();
    for (auto _ : state) {
        auto result = VorsaSerialization::FromJson<BenchSessionCache>(text);
        if (!result.record() ||
            result.record()->game_sessions.size() != sessionCache().game_sessions.size()) {
            state.SkipWithError("the session cache did not read back");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadSessionCache)->Unit(benchmark::kMillisecond);

void BM_ParseSessionCacheOnly(benchmark::State& state) {
    const std::string& text = sessionCacheText();
    for (auto _ : state) {
        const engine::json::JsonDocument document(text);
        benchmark::DoNotOptimize(&document.root());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSessionCacheOnly)->Unit(benchmark::kMillisecond);

// Boost.JSON's own parse into its own tree, for comparison: JsonDocument adds exact doubles and the
// app's reading rules, and should cost no more than this.
void BM_ParseSessionCacheWithBoostParse(benchmark::State& state) {
    const std::string& text = sessionCacheText();
    for (auto _ : state) {
        boost::json::monotonic_resource resource;
        boost::json::error_code ec;
        boost::json::value root = boost::json::parse(text, ec, &resource);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSessionCacheWithBoostParse)->Unit(benchmark::kMillisecond);

void BM_EncodeActivityRecord(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        std::string line = activityLine(i++);
        benchmark::DoNotOptimize(line.data());
    }
}
BENCHMARK(BM_EncodeActivityRecord);

void BM_DecodeProgressRecord(benchmark::State& state) {
    const std::string text = R"({"maxLevel":1,"stars0":2,"stars1":0,"stars2":-1,"stars3":-1})";
    for (auto _ : state) {
        auto value = engine::json::Json::Decode(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_DecodeProgressRecord);

}  // namespace

BENCHMARK_MAIN();
