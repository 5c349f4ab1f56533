// The sample integration: load once per run after initialisation, trophies, save on demand.
#include "platform/examples/UserDataManager.h"

#include "engine/core/Log.h"
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixApp.h"

namespace BixAppExamples {

using Vorsa::Framework::Managers::BixApp;
using Vorsa::Framework::Utils::VorsaSerialization;

void UserDataManager::onStart() {
    startTask(StartUp());
}

engine::Task UserDataManager::StartUp() {
    if (!initialized) {
        // Yields a frame between checks; a plain loop would hold the thread and stall the frames.
        while (!BixApp::isInitialized()) {
            co_await engine::nextFrame();
        }
        Load();
        // Set once the load has been asked for, not when the answer arrives, so gameProgress may
        // still be empty here.
        initialized = true;
    }
    engine::TaskHandle trophies = startTask(ShowTrophiesAndWait());
    co_await trophies;
}

void UserDataManager::Load() {
    // The answer may come frames later, from a request: reach the manager through a weak handle.
    engine::Ref<UserDataManager> self = ref<UserDataManager>();
    // If the manager is gone when the answer comes, get() gives null and the text is dropped.
    BixApp::LoadGameData([self](std::optional<std::string> text) {
        if (UserDataManager* manager = self.get()) {
            manager->LoadDelegate(std::move(text));
        }
    });
}

void UserDataManager::LoadDelegate(std::optional<std::string> serializedGameData) {
    // Reset first, so each path without a readable record ends with empty progress. Changes made
    // before the answer arrives are lost too.
    gameProgress = GameProgress();
    if (!serializedGameData || serializedGameData->empty()) {
        return;
    }
    auto read = VorsaSerialization::FromJson<GameProgress>(*serializedGameData);
    if (read.record()) {
        gameProgress = std::move(*read.record());
    } else {
        engine::Log::warning("UserDataManager: the saved progress cannot be read; starting afresh");
    }
}

// Call it after LoadDelegate has run; before that, gameProgress is still the empty default and
// that is what would be saved.
void UserDataManager::Save() {
    BixApp::SaveGameData(VorsaSerialization::ToJson(gameProgress));
}

engine::Task UserDataManager::ShowTrophiesAndWait() {
    co_return;
}

}  // namespace BixAppExamples
