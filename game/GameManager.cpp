// The game manager's creation, progress and scene flow. The flow reads the actions that the level
// tiles, the scene fades and the play screen write; everything runs on the engine's main thread.
#include "game/GameManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/toolkit/Localization.h"
#include "framework/localization/VorsaLanguage.h"
#include "game/ActivityRecord.h"
#include "game/Main.h"
#include "game/PlayHistory.h"
#include "game/PlaySettings.h"
#include "game/SceneStart.h"

#include <algorithm>

void GameManager::PlaySound(const Clip& clip, float volume) {
    // The family can turn the game's sounds off in the parents' corner.
    if (!PlaySettings::Load().soundOn) {
        return;
    }
    engine::audio::Audio::playOneShot(clip, volume);
}

GameManager* GameManager::instance() {
    if (GameManager* existing = _instance.get()) {
        return existing;
    }
    engine::Engine& world = engine::Engine::current();
    if (!world.hasTemplate("GameManager")) {
        engine::Log::error("The stored template \"GameManager\" is missing; the game cannot run");
        return nullptr;
    }
    engine::SceneObject* object = world.instantiate("GameManager");
    // Creation registers the new component; inside a scene build it waits for the build to end.
    if (GameManager* created = object && !_instance ? object->getComponent<GameManager>() : nullptr) {
        _instance = created->ref<GameManager>();
        world.keepAcrossLoads(object);
    }
    if (!_instance) {
        engine::Log::error("The stored template \"GameManager\" has no GameManager component");
    }
    return _instance.get();
}

namespace {

// The platform's screens (the parental gate above all) speak the language the game's screens do, not
// the device's: a Spanish game on an English device asks its grown-up questions in Spanish.
void SpeakToThePlatform(const std::string& gameLanguage) {
    using Vorsa::Framework::Localization::VorsaLanguage;
    const auto code = VorsaLanguage::LanguageNameToCode(gameLanguage);
    if (code != Vorsa::Framework::Localization::LanguageCode::N && code != VorsaLanguage::CurrentLanguage()) {
        VorsaLanguage::SwitchLanguage(code);
    }
}

}  // namespace

void GameManager::onCreate() {
    _instance = ref<GameManager>();
    // Kept before the flow starts, as the flow's first scene load would otherwise take it along.
    engine::Engine::current().keepAcrossLoads(&object());

    // The language chosen on the cover comes with the bridge; without one it is the template's.
    // Phones and tablets read their own texts; the bridge's language keeps no suffix.
    std::string language = defaultLanguage;
    if (engine::SceneObject* bridgeObject = engine::Engine::current().find("_ServerComm")) {
        if (ServerComm* bridge = bridgeObject->getComponent<ServerComm>()) {
            _serverComm = bridge->ref<ServerComm>();
            language = bridge->language;
        }
    }
    SpeakToThePlatform(language);
    const engine::RuntimePlatform platform = engine::Engine::current().device().platform;
    if (platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhone) {
        language += "Android";
    }
    engine::toolkit::Localization::setLanguage(language);
    currentLevelIndex = -1;
    highestSuccessfulLevel = -1;
    levelStars.assign(levelPrefabs.size(), -1);
    if (ServerComm* bridge = _serverComm.get(); bridge && !bridge->savedData.empty()) {
        RestoreState(bridge->savedData);
    }

    if (GetSceneName() == "Play") {
        startTask(DoTestLevel());
    } else {
        startTask(DoPlay());
    }
}

void GameManager::onQuit() {
    _instance.reset();
}

std::string GameManager::currentLevelPrefab() const {
    if (currentLevelIndex == -1) {
        return testLevelPrefab;
    }
    if (currentLevelIndex < 0 || currentLevelIndex >= static_cast<int>(levelPrefabs.size())) {
        engine::Log::error("There is no level template for level " + std::to_string(currentLevelIndex));
        return {};
    }
    return levelPrefabs[static_cast<std::size_t>(currentLevelIndex)];
}

std::int32_t GameManager::GetLevelStar(int index) const {
    if (index < 0 || index >= static_cast<int>(levelStars.size())) {
        return -1;
    }
    return levelStars[static_cast<std::size_t>(index)];
}

std::string GameManager::GetSceneName() const {
    return engine::Engine::current().activeSceneName();
}

void GameManager::LoadLevel(const std::string& name) {
    engine::Engine::current().loadScene(name);
}

ProgressRecord GameManager::Progress() const {
    ProgressRecord record;
    record.maxLevel = highestSuccessfulLevel;
    for (std::size_t i = 0; i < record.stars.size() && i < levelStars.size(); ++i) {
        record.stars[i] = levelStars[i];
    }
    return record;
}

void GameManager::RestoreState(const std::string& s) {
    const int levels =
        static_cast<int>(std::min<std::size_t>(levelStars.size(), ProgressRecord::kLevelCount));
    const ProgressRecord record = ProgressRecord::Decode(s, std::max(levels, 1));
    highestSuccessfulLevel = std::min(record.maxLevel, levels - 1);
    for (int i = 0; i < levels; ++i) {
        levelStars[static_cast<std::size_t>(i)] = record.stars[static_cast<std::size_t>(i)];
    }
}

void GameManager::SaveState() {
    if (ServerComm* bridge = _serverComm.get()) {
        bridge->Save(Progress().Encode());
    }
}

void GameManager::Report(const std::string& record) {
    if (ServerComm* bridge = _serverComm.get()) {
        bridge->ReportActivity(record);
        // The parents' corner keeps its own history of the levels played, past the session's send.
        PlayHistory::NoteActivity(record);
    }
}

engine::Task GameManager::WaitForAction() {
    action.reset();
    while (!action) {
        co_await engine::nextFrame();
    }
}

engine::Task GameManager::DoTestLevel() {
    for (;;) {
        engine::TaskHandle wait = startTask(WaitForAction());
        co_await wait;
        LoadLevel("Play");
    }
}

void GameManager::RecordResult(bool levelSelectShown) {
    if (action != "Finished" || highestStar == -1) {
        return;
    }
    if (currentLevelIndex < 0 || currentLevelIndex >= static_cast<int>(levelStars.size())) {
        return;  // the test level keeps no progress
    }
    Main* main = nullptr;
    if (engine::SceneObject* tagged = engine::Engine::current().findWithTag("Main")) {
        main = tagged->getComponent<Main>();
    }
    if (!main && levelSelectShown) {
        engine::Log::error("No level select screen tagged \"Main\" to show the new star");
    }
    auto& best = levelStars[static_cast<std::size_t>(currentLevelIndex)];
    if (currentLevelIndex > highestSuccessfulLevel) {
        highestSuccessfulLevel = currentLevelIndex;
        best = highestStar;
        if (main) {
            main->AddStar(highestSuccessfulLevel, true);
        }
    } else if (highestStar > best) {
        best = highestStar;
        if (main) {
            main->AddStar(currentLevelIndex, false);
        }
    }
}

engine::Task GameManager::DoPlay() {
    if (ServerComm* bridge = _serverComm.get()) {
        Report(ActivityRecord::GameStarted(bridge->language, bridge->sawCredits));
    }
    const double startTime = engine::Time::realtimeSinceStartup();
    for (;;) {
        // Play again: the play screen has faded out and loads anew; level select stays away.
        const bool replay = replayLevel && action == "Finished";
        replayLevel = false;
        if (!replay && GetSceneName() != "Main") {
            LoadLevel("Main");
            co_await engine::nextFrame();
        }
        const bool starEarned = action == "Finished" && highestStar != -1;
        RecordResult(!replay);
        // Every level that ends with a star is saved, also when it improved nothing.
        if (starEarned && _serverComm) {
            SaveState();
        }
        if (!replay) {
            engine::TaskHandle choice = startTask(WaitForAction());
            co_await choice;
            if (action != "PlayLevel") {
                continue;
            }
            SceneStart* sceneStart = nullptr;
            if (engine::SceneObject* tagged = engine::Engine::current().findWithTag("SceneStart")) {
                sceneStart = tagged->getComponent<SceneStart>();
            }
            if (sceneStart) {
                sceneStart->Fadeout("OK");
                engine::TaskHandle dark = startTask(WaitForAction());
                co_await dark;
            } else {
                engine::Log::error(
                    "No scene fade tagged \"SceneStart\"; the play screen loads without a fade");
            }
        }
        if (_serverComm) {
            Report(ActivityRecord::LevelChosen(currentLevelIndex));
            highestStar = -1;
            mouseClicks = 0;
            timePlayed = 0.0f;
            numSums = 0;
        }
        LoadLevel("Play");
        engine::TaskHandle played = startTask(WaitForAction());
        co_await played;
        if (_serverComm) {
            ActivityRecord::LevelEnd end;
            end.action = action;
            end.currentLevelIndex = currentLevelIndex;
            end.highestSuccessfulLevel = highestSuccessfulLevel;
            end.highestStar = highestStar;
            end.mouseClicks = mouseClicks;
            end.numSums = numSums;
            end.timePlayed = timePlayed;
            end.secondsSinceStart =
                static_cast<float>(engine::Time::realtimeSinceStartup()) - static_cast<float>(startTime);
            Report(ActivityRecord::LevelEnded(end));
        }
    }
}
