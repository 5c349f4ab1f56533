// The version check of the platform manager: tells "/game/validate_version" which game, system and
// app version runs here, and either lets start-up go on (StartUpdated) or stops it at the version
// panel of BixAppUI with the store link of this system. Every failure lets the player in.
#include "platform/core/BixApp.h"

#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "platform/core/BixDebug.h"
#include "platform/core/BixExchange.h"
#include "platform/ui/BixAppUI.h"

namespace Vorsa::Framework::Managers {
namespace {

// Seconds before the version panel starts to show.
constexpr float kVersionPanelDelay = 0.5f;

// Every failure hands over the empty answer, whose empty version list lets the player in.
const BixRequest<BixApp::GameVersionUpdateData> kVersionCheck{
    .path = "/game/validate_version",
    .unread = EUnreadReply::EmptyRecord,
    .failedLine = {BixLogLine::ELevel::Debug, "Error request version update"},
    .receivedLine = {BixLogLine::ELevel::Debug, "Request version received: "},
    .unreadableLine = {BixLogLine::ELevel::Debug, "Error deserializing data"}};

void DebugLog(const std::string& line) {
    if (BixApp::DebugEnabled()) {
        engine::Log::info(line);
    }
}

}  // namespace

void BixApp::CheckVersionInternetConnectionOKDelegate() {
    if (debug) {
        BixDebug::Log("Internet available, checking version request");
    }
    engine::Ref<BixApp> self = ref<BixApp>();
    GameVersionUpdate([self](GameVersionUpdateData loadedData) {
        if (BixApp* app = self.get()) {
            app->DownloadVersionDelegate(std::move(loadedData));
        }
    });
}

void BixApp::CheckVersionInternetConnectionFailedDelegate() {
    if (debug) {
        BixDebug::Log("No Internet available, skipping check Version");
    }
    StartUpdated();
}

engine::TaskHandle BixApp::GameVersionUpdate(
    Delegates::SimpleDelegate<GameVersionUpdateData> gameVersionUpdateDataDelegate) {
    return startTask(GameVersionUpdateTask(OperativeSystem(), gameID,
                                           engine::DeviceInfo::current().appVersion,
                                           std::move(gameVersionUpdateDataDelegate)));
}

engine::Task BixApp::GameVersionUpdateTask(
    std::string so, std::int32_t gameId, std::string version,
    Delegates::SimpleDelegate<GameVersionUpdateData> gameVersionUpdateDataDelegate) {
    const std::string id = std::to_string(gameId);
    DebugLog("Sending: ----> OS: " + so + ", GameID: " + id + ", version: " + version);
    std::shared_ptr<engine::WebRequest> request =
        BixExchange::Send(kVersionCheck, {{"so", so}, {"game_id", id}, {"version", version}});
    UI::BixAppUI::SetAccessIconOfRoot(true);
    co_await engine::waitFor(request);
    BixReply<GameVersionUpdateData> reply = BixExchange::Read(kVersionCheck, *request);
    UI::BixAppUI::SetAccessIconOfRoot(false);
    if (gameVersionUpdateDataDelegate) {
        gameVersionUpdateDataDelegate(std::move(reply.record).value_or(GameVersionUpdateData{}));
    }
}

void BixApp::DownloadVersionDelegate(GameVersionUpdateData loadedData) {
    if (loadedData.m == "No hay version nueva") {
        DebugLog("version updated");
    }
    if (!loadedData.version || loadedData.version->empty()) {
        DebugLog("Skipping check version, start login");
        StartUpdated();
        return;
    }
    DebugLog("new version found");
    UI::BixAppUI* ui = UI::BixAppUI::Instance();
    UI::VersionUpdatePanel* panel = ui ? ui->versionUpdatePanel.get() : nullptr;
    if (panel == nullptr) {
        // Without a panel the player could not even be told; letting start-up go on is better than
        // a screen that never changes.
        engine::Log::warning("A newer version is published but there is no version panel to show it");
        StartUpdated();
        return;
    }
    panel->getLink(StoreLinkFor(loadedData, OperativeSystem()));
    panel->Show(kVersionPanelDelay);
}

std::string BixApp::StoreLinkFor(const GameVersionUpdateData& loadedData, const std::string& so) {
    if (!loadedData.version || loadedData.version->empty()) {
        return {};
    }
    const VersionData& first = loadedData.version->front();
    if (so == "ios") {
        return first.appstore;
    }
    if (so == "windows") {
        return first.windows_store;
    }
    return first.googleplay;
}

}  // namespace Vorsa::Framework::Managers
