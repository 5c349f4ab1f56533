// The bridge polls BixApp's initialised flag once per frame and loads the saved game once; the load's
// answer may come at once or after a web request, so the callback holds the bridge weakly.
#include "game/ServerComm.h"

#include "engine/core/Engine.h"
#include "platform/core/BixApp.h"

#include <any>

using Vorsa::Framework::Managers::BixApp;

namespace {

// The text argument of a named operation ("" when none or not a text).
std::string TextArgument(const std::any& argument) {
    if (const auto* text = std::any_cast<std::string>(&argument)) {
        return *text;
    }
    if (const auto* chars = std::any_cast<const char*>(&argument)) {
        return *chars ? *chars : "";
    }
    return {};
}

int IntArgument(const std::any& argument) {
    if (const auto* number = std::any_cast<int>(&argument)) {
        return *number;
    }
    return 0;
}

}  // namespace

void ServerComm::onCreate() {
    engine::Engine::current().keepAcrossLoads(&object());
    defineOperation("GameStarted", [this] { GameStarted(); });
    defineHandler("GameEnded", [this](const std::any& argument) { GameEnded(IntArgument(argument)); });
    defineHandler("SetSave", [this](const std::any& argument) { SetSave(TextArgument(argument)); });
    defineHandler("SetID", [this](const std::any& argument) { SetID(TextArgument(argument)); });
    defineHandler("SetUser", [this](const std::any& argument) { SetUser(TextArgument(argument)); });
    startTask(DoInit());
}

engine::Task ServerComm::DoInit() {
    if (initialized) {
        co_await engine::nextFrame();
        co_return;
    }
    while (!BixApp::isInitialized()) {
        co_await engine::nextFrame();
    }
    Load();
    initialized = true;
    co_await engine::nextFrame();
}

void ServerComm::Load() {
    engine::Ref<ServerComm> self = ref<ServerComm>();
    BixApp::LoadGameData([self](std::optional<std::string> gameProgress) {
        if (ServerComm* bridge = self.get()) {
            bridge->LoadDelegate(std::move(gameProgress));
        }
    });
}

void ServerComm::LoadDelegate(std::optional<std::string> gameProgress) {
    savedData = gameProgress ? std::move(*gameProgress) : std::string();
    done = true;
}

void ServerComm::Save(std::string data) {
    BixApp::SaveGameData(std::move(data));
}

void ServerComm::ReportActivity(std::string activity) {
    BixApp::SetGameInfo(std::move(activity));
}

void ServerComm::GameStarted() {
    ReportActivity("Game Started");
}

void ServerComm::GameEnded(int /*score*/) {
    ReportActivity("Game Ended");
}

void ServerComm::SetSave(std::string saved) {
    if (!saved.empty()) {
        savedData = std::move(saved);
    }
}

void ServerComm::SetID(std::string newId) {
    id = std::move(newId);
}

void ServerComm::SetUser(const std::string& /*user*/) {}
