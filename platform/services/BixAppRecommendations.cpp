// The recommendation requests of the platform manager: the online list from "/game/recomendations"
// (filled by GameRecommendationsReceived), the sibling apps of PluginWrapper when offline, and the
// decision of which list the recommendations panel of BixAppUI can show.
#include "platform/core/BixApp.h"

#include "engine/core/Log.h"
#include "platform/core/BixExchange.h"
#include "platform/services/GameRecommendationsReceived.h"
#include "platform/services/PluginWrapper.h"
#include "platform/ui/BixAppUI.h"

namespace Vorsa::Framework::Managers {
namespace {

const BixRequest<BixApp::RecommendationsOnlineData> kRecommendations{
    .path = "/game/recomendations",
    .receivedLine = {BixLogLine::ELevel::Debug, "Request recommendations received: "},
    .unreadableLine = {BixLogLine::ELevel::Debug, "Error deserializing data"}};

void DebugLog(const std::string& line) {
    if (BixApp::DebugEnabled()) {
        engine::Log::info(line);
    }
}

// The online list under the UI root, or none.
GameRecommendationsReceived* OnlineList() {
    UI::BixAppUI* ui = UI::BixAppUI::Instance();
    return ui ? ui->gameRecommendationsReceived.get() : nullptr;
}

// The offline list, on the online list's object, or none.
PluginWrapper* OfflineList() {
    GameRecommendationsReceived* online = OnlineList();
    return online ? online->object().getComponent<PluginWrapper>() : nullptr;
}

UI::GameRecommendationsPanel* RecommendationsPanel() {
    UI::BixAppUI* ui = UI::BixAppUI::Instance();
    return ui ? ui->gameRecommendationsPanel.get() : nullptr;
}

}  // namespace

void BixApp::GetGameRecommendationsOnline() {
    startTask(GameRecommendationsOnlineTask(OperativeSystem(), gameID));
}

engine::Task BixApp::GameRecommendationsOnlineTask(std::string so, std::int32_t gameId) {
    const std::string id = std::to_string(gameId);
    DebugLog("Sending: -----> SO: " + so + " GameID: " + id);
    std::shared_ptr<engine::WebRequest> request =
        BixExchange::Send(kRecommendations, {{"so", so}, {"game_id", id}});
    co_await engine::waitFor(request);
    const BixReply<RecommendationsOnlineData> reply = BixExchange::Read(kRecommendations, *request);
    if (reply.outcome == EReplyOutcome::Failed) {
        GetRecommendationsOffline();
        co_return;
    }
    if (!reply.record) {
        co_return;
    }
    if (GameRecommendationsReceived* online = OnlineList()) {
        online->GetRecommendations(*reply.record);
    }
}

void BixApp::GetRecommendationsOffline() {
    PluginWrapper* offline = OfflineList();
    if (offline == nullptr) {
        return;
    }
    if (offline->DataCollected()) {
        offline->LoadRecommendationsOffline();
    } else {
        offline->GetRecommendationsOffline();
    }
}

bool BixApp::RecommendationsAvailable() {
    GameRecommendationsReceived* online = OnlineList();
    if (online && online->AvailableRecommendationsOnline()) {
        online->ActiveObjects();
        return true;
    }
    GetRecommendationsOffline();
    if (PluginWrapper* offline = OfflineList(); offline && offline->AvailableRecommendationsOffline()) {
        return true;
    }
    // Nothing to show now: ask again so that a list may be ready next time.
    if (BixApp* app = Instance()) {
        app->GetGameRecommendationsOnline();
    }
    return false;
}

void BixApp::ShowRecommendations() {
    if (!RecommendationsAvailable()) {
        return;
    }
    if (UI::GameRecommendationsPanel* panel = RecommendationsPanel()) {
        panel->Show(0.0f);
    }
}

bool BixApp::ishowingRecommendations() {
    const UI::GameRecommendationsPanel* panel = RecommendationsPanel();
    return panel && panel->object().activeSelf();
}

}  // namespace Vorsa::Framework::Managers
