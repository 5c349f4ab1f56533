// The platform manager's lifecycle, player, sessions, game-data load and requests.
#include "platform/core/BixApp.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebForm.h"
#include "platform/core/BixCache.h"
#include "platform/core/BixComunications.h"
#include "platform/core/BixDebug.h"
#include "platform/core/BixExchange.h"
#include "platform/core/BixSaveCache.h"
#include "platform/core/PlatformDateTime.h"
#include "platform/core/PlatformSettings.h"
#include "platform/ui/BixAppUI.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace Vorsa::Framework::Managers {
namespace {

const char* const kDefaultPlayerId = "0";

// The game-data load, the session report and the app summary hand over none when the request failed
// or its answer is not the record's JSON.
const BixRequest<BixApp::GameData> kLoadGame{.path = "/game/loadgame"};
const BixRequest<BixApp::ReportSessionsResultData> kReportSessions{.path = "/game/reportsessions"};

BixRequest<BixApp::AppData> AppSummary(std::int32_t appID) {
    return {.method = EBixMethod::Get, .path = "/appinfo/" + std::to_string(appID) + "/summary"};
}

// The device copy's text for a load that does not use the service, with its debug line.
std::optional<std::string> DeviceCopyText() {
    const std::optional<BixApp::GameData>& save = BixSaveCache::gameSaveData();
    if (!save) {
        return std::nullopt;
    }
    if (BixApp::DebugEnabled()) {
        BixDebug::Log("Cached game data found with date " + save->date_end);
    }
    return save->game_data;
}

void Deliver(const Delegates::SimpleDelegate<std::optional<std::string>>& callback,
             std::optional<std::string> text) {
    if (callback) {
        callback(std::move(text));
    }
    UI::BixAppUI::SetAccessIconOfRoot(false);
}

// The online load of a logged-in player: the newer of the service copy and the device copy.
engine::Task LoadGameDataTask(std::string playerId, std::int32_t gameId,
                              Delegates::SimpleDelegate<std::optional<std::string>> callback) {
    std::shared_ptr<engine::WebRequest> request =
        BixExchange::Send(kLoadGame, {{"player_id", playerId}, {"game_id", std::to_string(gameId)}});
    co_await engine::waitFor(request);
    const std::optional<BixApp::GameData> service = BixExchange::Read(kLoadGame, *request).record;
    if (!service) {
        Deliver(callback, DeviceCopyText());
        co_return;
    }
    const std::optional<BixApp::GameData>& device = BixSaveCache::gameSaveData();
    if (!device) {
        Deliver(callback, service->game_data);
        co_return;
    }
    const PlatformDateTime serviceDate = PlatformDateTime::Parse(service->date_end);
    const PlatformDateTime deviceDate = PlatformDateTime::Parse(device->date_end);
    if (BixApp::DebugEnabled()) {
        BixDebug::Log("Server data date: " + serviceDate.ToText());
        BixDebug::Log("Cached session date: " + deviceDate.ToText());
    }
    if (deviceDate > serviceDate) {
        if (BixApp::DebugEnabled()) {
            BixDebug::Log("Cached version is newer");
        }
        Deliver(callback, device->game_data);
        co_return;
    }
    if (BixApp::DebugEnabled()) {
        BixDebug::Log("Server version is newer");
    }
    const std::string text = service->game_data;
    BixSaveCache::SaveGameData(*service);
    Deliver(callback, text);
}

// The bytes of a report's JSON text encoded in one frame: about a millisecond of work.
constexpr std::size_t kReportSliceBytes = std::size_t{512} * 1024;

engine::Task ReportSessionsTask(
    std::string serializedReportSessions,
    Delegates::SimpleDelegate<std::optional<BixApp::ReportSessionsResultData>, std::int32_t> callback,
    std::int32_t dataSize) {
    // A report can be megabytes: its form value is encoded a slice a frame, so that no frame stalls on
    // it; a report of one slice is sent in the frame it is asked for.
    std::string encoded;
    std::string_view rest(serializedReportSessions);
    for (;;) {
        const std::size_t slice = std::min(rest.size(), kReportSliceBytes);
        engine::WebForm::appendEncoded(encoded, rest.substr(0, slice));
        rest.remove_prefix(slice);
        if (rest.empty()) {
            break;
        }
        co_await engine::nextFrame();
    }
    engine::WebForm form;
    form.addEncodedField("game_sessions", std::move(encoded));
    std::shared_ptr<engine::WebRequest> request = BixExchange::SendForm(kReportSessions, std::move(form));
    co_await engine::waitFor(request);
    BixReply<BixApp::ReportSessionsResultData> answer = BixExchange::Read(kReportSessions, *request);
    if (callback) {
        callback(std::move(answer.record), dataSize);
    }
}

}  // namespace

BixApp::RunState BixApp::state_;

BixApp::BixApp()
    : gameID(static_cast<std::int32_t>(PlatformSettings::GetInt(PlatformSettings::kGameId, 0))),
      debug(PlatformSettings::GetBool(PlatformSettings::kDebug, false)) {}

// ---- player ----

const BixApp::PlayerData& BixApp::playerData() {
    if (!state_.playerData) {
        state_.playerData = PlayerData(kDefaultPlayerId, "Default");
    }
    return *state_.playerData;
}

void BixApp::SetPlayerData(std::optional<PlayerData> player) {
    if (player && !IsPlayer(*player)) {
        engine::Log::warning("BixApp: a player without an id is not adopted; the default player stays");
        player.reset();
    }
    state_.playerData = std::move(player);
}

bool BixApp::DebugEnabled() {
    const BixApp* app = instance.get();
    return app && app->debug;
}

std::string BixApp::OperativeSystem() {
    switch (engine::DeviceInfo::current().platform) {
        case engine::RuntimePlatform::IPhone:
            return "ios";
        case engine::RuntimePlatform::Windows:
            return "windows";
        case engine::RuntimePlatform::Android:
        case engine::RuntimePlatform::Other:
            break;
    }
    return "android";
}

// ---- sessions ----

void BixApp::StartGameSession(std::int32_t gameID) {
    GameSessionData session;
    session.game_id = gameID;
    session.player_id = playerData().id;
    session.date_start = DateTimeToPHPString(PlatformDateTime::Now());
    session.date_end = session.date_start;
    currentGameSesion = std::move(session);
    // Lines the game reported before the first session opened belong to the first session.
    if (state_.anySessionOpened) {
        gameInfoStrings.clear();
    }
    state_.anySessionOpened = true;
    state_.sessionOpen = true;
    if (DebugEnabled()) {
        BixDebug::Log("Session started: " + currentGameSesion->date_start);
        BixDebug::Log("Game ID: " + std::to_string(currentGameSesion->game_id));
        BixDebug::Log("Player ID: " + playerData().id);
    }
}

void BixApp::EndGameSession() {
    if (!currentGameSesion) {
        return;
    }
    GameSessionData& session = *currentGameSesion;
    session.game_info = gameInfoStrings;
    session.user_agent = engine::DeviceInfo::current().operatingSystem;
    const std::optional<GameData>& save = BixSaveCache::gameSaveData();
    session.game_data = save ? save->game_data : std::string();
    session.date_end = DateTimeToPHPString(PlatformDateTime::Now());
    state_.sessionOpen = false;
    BixDebug::Log("Session ended: " + session.date_end);
}

void BixApp::CloseAndCacheSession() {
    if (!currentGameSesion) {
        return;
    }
    EndGameSession();
    BixSaveCache::SaveGameSession(*currentGameSesion);
}

void BixApp::SetGameInfo(std::string gameInfoString) {
    gameInfoStrings.push_back(std::move(gameInfoString));
}

std::string BixApp::DateTimeToPHPString(const PlatformDateTime& d) {
    return d.ToText();
}

PlatformDateTime BixApp::PHPStringToDateTime(const std::string& phpString) {
    return PlatformDateTime::Parse(phpString);
}

// ---- game data ----

void BixApp::SaveGameData(std::string serializedGameData) {
    BixSaveCache::SaveGameData(
        GameData(std::move(serializedGameData), DateTimeToPHPString(PlatformDateTime::Now())));
}

void BixApp::LoadGameData(Delegates::SimpleDelegate<std::optional<std::string>> appGameLoadDelegate) {
    UI::BixAppUI::SetAccessIconOfRoot(true);
    // Before the first session there is no session to read: the current player stands in for it.
    const std::string playerId = currentGameSesion ? currentGameSesion->player_id : playerData().id;
    if (playerId != kDefaultPlayerId) {
        BixDebug::Log("Player is not default");
        if (internetAvailable) {
            BixDebug::Log("Internet available");
            BixApp* app = Instance();
            if (app) {
                const std::int32_t gameId = currentGameSesion ? currentGameSesion->game_id : app->gameID;
                app->startTask(LoadGameDataTask(playerId, gameId, std::move(appGameLoadDelegate)));
                return;
            }
        } else {
            BixDebug::Log("Internet not available");
        }
        Deliver(appGameLoadDelegate, DeviceCopyText());
        return;
    }
    if (DebugEnabled()) {
        BixDebug::Log("Player is default");
    }
    const std::optional<GameData>& save = BixSaveCache::gameSaveData();
    Deliver(appGameLoadDelegate, save ? std::optional<std::string>(save->game_data) : std::nullopt);
}

// ---- requests ----

void BixApp::ReportSessions(std::string serializedReportSessions,
                            Delegates::SimpleDelegate<std::optional<ReportSessionsResultData>, std::int32_t>
                                reportSessionsResultDelegate,
                            std::int32_t dataSize) {
    if (BixApp* app = Instance()) {
        app->startTask(ReportSessionsTask(std::move(serializedReportSessions),
                                          std::move(reportSessionsResultDelegate), dataSize));
    }
}

void BixApp::GetAppInfo(std::int32_t appID,
                        Delegates::SimpleDelegate<std::optional<AppData>> getAppInfoDelegate) {
    startTask(BixExchange::Run(AppSummary(appID), {}, std::move(getAppInfoDelegate)));
}

// ---- lifecycle ----

void BixApp::Init() {
    engine::Engine::current().keepAcrossLoads(&object());
    currentGameSesion.reset();
}

void BixApp::Initialize(bool isInternetAvailable) {
    internetAvailable = isInternetAvailable;
    // A second initialisation (the trophies panel shown again) replaces the open session: one that
    // holds play is closed and cached first, so it goes out with the cache instead of being dropped.
    if (state_.sessionOpen && !gameInfoStrings.empty()) {
        CloseAndCacheSession();
    }
    if (IsLoggedIn()) {
        BixSaveCache::ClaimDefaultUserSessions(playerData().id);
        BixSaveCache::FlushCache();
    }
    StartGameSession(gameID);
    state_.isInitialized = true;
}

void BixApp::onPause(bool pauseStatus) {
    if (!state_.isInitialized) {
        return;
    }
    if (DebugEnabled()) {
        BixDebug::Log(std::string("<color=cyan>Application pause ") + (pauseStatus ? "True" : "False") +
                      "</color>");
    }
    if (pauseStatus) {
        CloseAndCacheSession();
        return;
    }
    if (IsLoggedIn()) {
        BixSaveCache::FlushCache();
    }
    StartGameSession(currentGameSesion ? currentGameSesion->game_id : gameID);
}

void BixApp::OnAppQuit() {
    // Desktop windows quit without pausing first: the open session is closed and cached as a pause
    // would, so that no play is lost. A session a pause has closed is not cached twice.
    if (state_.isInitialized && state_.sessionOpen) {
        CloseAndCacheSession();
    }
    // A save or cache whose last write failed has one more try before the run's memory is gone.
    BixSaveCache::WritePending();
    VorsaMonoSingleton<BixApp>::OnAppQuit();
}

void BixApp::onEnable() {
    sceneLoadedSubscription_ = engine::Engine::current().sceneLoaded.subscribe(
        [this](const engine::Scene& scene) { OnLevelFinishedLoading(scene); });
}

void BixApp::onDisable() {
    engine::Engine::current().sceneLoaded.unsubscribe(sceneLoadedSubscription_);
    sceneLoadedSubscription_ = 0;
}

void BixApp::OnLevelFinishedLoading(const engine::Scene& /*scene*/) {
    object().setAsLastSibling();
}

void BixApp::ResetRunState() {
    BixSaveCache::ResetRunState();
    BixCache::ResetRunState();
    BixComunications::ResetRunState();
    BixDebug::ResetRunState();
    UI::BixAppUI::ResetRegistration();
    state_ = {};
    ResetRegistration();
}

}  // namespace Vorsa::Framework::Managers
