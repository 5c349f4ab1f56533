// The fixture shared by the platform client's tests: an engine on a fresh data directory with the
// platform settings registered, an in-process fake web client, a chosen "now", captured log lines,
// and a clean run state of the platform client's statics. Helpers place the managers and read and
// write files of the data directory; they first let the platform's pending file writes land, as a
// later read in the app would.
#pragma once

#include "engine/core/Engine.h"
#include "platform/core/BixApp.h"
#include "platform/core/BixDebug.h"
#include "platform/core/BixSaveCache.h"
#include "platform/core/PlatformDateTime.h"
#include "platform/core/PlatformSettings.h"
#include "tests/support/FakeWebClient.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace platform_testing {

using Vorsa::Framework::Managers::BixApp;
using Vorsa::Framework::Managers::BixDebug;
using Vorsa::Framework::Managers::PlatformDateTime;

class PlatformTest : public ::testing::Test {
  protected:
    PlatformTest() {
        BixApp::ResetRunState();
        Vorsa::Framework::Managers::RegisterPlatformSettings(world.settings());
        // The platform's shared folder (the active session off Android) stays out of the user's home.
        world.settings().set(Vorsa::Framework::Managers::PlatformSettings::kSharedDataDir,
                             (data.path() / "platform-shared").string());
        PlatformDateTime::SetNowSource([this] { return now; });
    }
    ~PlatformTest() override { PlatformDateTime::SetNowSource({}); }

    // Places the platform manager (and, when asked, the debug overlay) as a scene would.
    BixApp& placeApp(bool debug = false, std::int32_t gameId = 12) {
        engine::SceneObject* object = world.createObject("BixApp");
        BixApp& app = object->addComponent<BixApp>();
        app.debug = debug;
        app.gameID = gameId;
        return app;
    }
    BixDebug& placeOverlay() { return world.createObject("BixDebug")->addComponent<BixDebug>(); }

    std::filesystem::path pathOf(const std::string& name) const { return data.path() / name.substr(1); }
    bool exists(const std::string& name) const {
        Vorsa::Framework::Managers::BixSaveCache::Flush();
        return std::filesystem::exists(pathOf(name));
    }
    // The file as the cache's pending writes leave it.
    std::optional<std::string> read(const std::string& name) const {
        Vorsa::Framework::Managers::BixSaveCache::Flush();
        return onDisk(name);
    }
    // The file as it is now, without letting pending writes land.
    std::optional<std::string> onDisk(const std::string& name) const {
        std::ifstream in(pathOf(name), std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void write(const std::string& name, const std::string& text) const {
        Vorsa::Framework::Managers::BixSaveCache::Flush();
        std::ofstream(pathOf(name), std::ios::binary) << text;
    }

    // Steps frames of dt until the predicate holds or the limit is reached; true when it held.
    template <class Predicate>
    bool stepUntil(Predicate holds, float dt = 1.0f / 64.0f, int limit = 2000) {
        for (int i = 0; i < limit && !holds(); ++i) {
            world.step(dt);
        }
        return holds();
    }

    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    std::shared_ptr<testing_support::FakeWebClient> web = testing_support::FakeWebClient::installOn(world);
    testing_support::LogCapture log;
    PlatformDateTime now{2019, 3, 7, 9, 5, 0};
};

}  // namespace platform_testing
