// The frames of a report at the session cache's cap (about 10 MiB of sessions): a logged player's
// cache is sent (connection test, then the report), a pause during the report adds a session, and
// the answer removes what was sent. Each frame's main-thread work is timed (the pause counts in the
// frame it falls in); the web service is an in-process stand-in that answers a few frames later.
// Reported: the worst frame, the worst of the frames that build and send the report, the pause's
// frame, and the number of frames; and, apart, the two pieces of building the report.
#include "bench/support/ActivityLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Storage.h"
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixApp.h"
#include "platform/core/BixSaveCache.h"
#include "platform/core/PlatformSettings.h"
#include "platform/core/SessionsCacheText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vorsa::Framework::Managers::BixApp;
using Vorsa::Framework::Managers::BixSaveCache;
using Vorsa::Framework::Managers::SessionsCacheText;

BixApp::GameSessionData makeSession(int s) {
    BixApp::GameSessionData session;
    session.player_id = "42";
    session.game_id = 12;
    for (int line = 0; line < 40; ++line) {
        session.game_info.push_back(bench_support::activityLine(s * 40 + line));
    }
    session.game_data = R"({"maxLevel":2,"stars0":2,"stars1":1,"stars2":0,"stars3":-1})";
    session.date_start = "2019-03-07 09:05:00";
    session.date_end = "2019-03-07 09:35:12";
    session.user_agent = "Android OS 13 / API-33 (TP1A.220624.014/G991BXXU5DVK1)";
    return session;
}

// Answers the connection test at once and the report a few frames after it was sent.
class ServiceStandIn final : public engine::WebClient {
  public:
    static constexpr int kReportFrames = 6;

    void start(const std::shared_ptr<engine::WebRequest>& request) override {
        running_.push_back({request, 0});
    }
    void cancel(engine::WebRequest&) override {}
    void poll() override {
        for (Running& entry : running_) {
            std::shared_ptr<engine::WebRequest> request = entry.request.lock();
            if (!request || request->isDone()) {
                continue;
            }
            const bool report = request->url().find("/game/reportsessions") != std::string::npos;
            if (!report) {
                request->complete(200, "<html></html>", {});
            } else if (++entry.frames >= kReportFrames) {
                request->complete(200, R"({"s":1000,"m":"ok","processed":1,"noprocessed":0,"trophies":0})",
                                  {});
                ++reportsAnswered;
            }
        }
        std::erase_if(running_, [](const Running& entry) {
            auto request = entry.request.lock();
            return !request || request->isDone();
        });
    }

    int reportsAnswered{0};

  private:
    struct Running {
        std::weak_ptr<engine::WebRequest> request;
        int frames;
    };
    std::vector<Running> running_;
};

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_WorstFrameOfAReportAtTheCap(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "sumas-bench-XXXXXX").string();
    const std::filesystem::path directory = ::mkdtemp(pattern.data());
    // One cache text at the cap, written again before each run.
    BixApp::ReportSessionsData cache;
    std::int64_t size = 0;
    int made = 0;
    while (size < BixSaveCache::CACHE_SIZE_LIMIT) {
        cache.game_sessions.push_back(makeSession(made++));
        std::string one;
        Vorsa::Framework::Utils::VorsaSerialization::ToJson(cache.game_sessions.back(), one);
        size += SessionsCacheText::Utf16Bytes(one) + 2;
    }
    std::string text;
    SessionsCacheText::Write(cache, BixSaveCache::CACHE_SIZE_LIMIT, text);

    double worst = 0.0;
    double reportFrame = 0.0;
    double pauseFrame = 0.0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BixApp::ResetRunState();
        auto world = std::make_unique<engine::Engine>(engine::EngineConfig{directory, {}, 1});
        Vorsa::Framework::Managers::RegisterPlatformSettings(world->settings());
        world->settings().set("platform.developmentServer", "https://dev.example.test");
        auto service = std::make_shared<ServiceStandIn>();
        engine::WebClient::install(*world, service);
        world->createObject("BixApp")->addComponent<BixApp>();
        BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
        engine::Storage::writeAllText(directory / "sessionsCache_42.db", text);
        BixSaveCache::sessionsCache();  // loaded, as in a running app before its report
        world->step(1.0f / 60.0f);
        state.ResumeTiming();

        double runWorst = 0.0;
        int frame = 0;
        while (service->reportsAnswered == 0 || frame < ServiceStandIn::kReportFrames * 3) {
            const auto start = std::chrono::steady_clock::now();
            if (frame == 0) {
                BixSaveCache::FlushCache();  // the connection test is answered in this frame
            }
            if (frame == 3) {
                BixSaveCache::SaveGameSession(makeSession(made + frame));  // a pause during the report
            }
            world->step(1.0f / 60.0f);
            const double spent = millisecondsSince(start);
            runWorst = std::max(runWorst, spent);
            if (frame < 3) {
                reportFrame = std::max(reportFrame, spent);
            }
            if (frame == 3) {
                pauseFrame = std::max(pauseFrame, spent);
            }
            ++frame;
        }
        worst = std::max(worst, runWorst);
        frames = frame;
        state.SetIterationTime(runWorst / 1000.0);

        state.PauseTiming();
        world.reset();
        BixApp::ResetRunState();
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["report_frame_ms"] = reportFrame;
    state.counters["pause_frame_ms"] = pauseFrame;
    state.counters["frames"] = frames;
    state.counters["sessions"] = static_cast<double>(cache.game_sessions.size());
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_WorstFrameOfAReportAtTheCap)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The two pieces of the frame that builds the report: the cache's JSON text, and its form body.
void BM_ReportTextOfTheCap(benchmark::State& state) {
    BixApp::ReportSessionsData cache;
    for (int s = 0; s < static_cast<int>(state.range(0)); ++s) {
        cache.game_sessions.push_back(makeSession(s));
    }
    for (auto _ : state) {
        std::string text = Vorsa::Framework::Utils::VorsaSerialization::ToJson(cache);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ReportTextOfTheCap)->Arg(748)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReportFormBodyOfTheCap(benchmark::State& state) {
    BixApp::ReportSessionsData cache;
    for (int s = 0; s < static_cast<int>(state.range(0)); ++s) {
        cache.game_sessions.push_back(makeSession(s));
    }
    const std::string text = Vorsa::Framework::Utils::VorsaSerialization::ToJson(cache);
    for (auto _ : state) {
        engine::WebForm form;
        form.addField("game_sessions", text);
        std::string body = form.encoded();
        benchmark::DoNotOptimize(body.data());
    }
}
BENCHMARK(BM_ReportFormBodyOfTheCap)->Arg(748)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
