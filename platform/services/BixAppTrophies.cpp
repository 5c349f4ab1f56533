// The trophies request of the platform manager: after a log-in it asks "/game/trophies" how many
// trophies the current player holds here, shows them on the trophies panel of BixAppUI (whose hiding
// initialises the manager) or initialises at once, and then refreshes the online recommendations.
#include "platform/core/BixApp.h"

#include "engine/core/Log.h"
#include "platform/core/BixExchange.h"
#include "platform/services/GameRecommendationsReceived.h"
#include "platform/ui/BixAppUI.h"

namespace Vorsa::Framework::Managers {
namespace {

// An unreadable reply is taken as a failed request, so that play can still start.
const BixRequest<BixApp::TrophiesData> kTrophies{
    .path = "/game/trophies",
    .unreadableLine = {BixLogLine::ELevel::Warning, "Wrong string coming from the server"}};

UI::TrophiesPanel* TrophiesPanelOfRoot() {
    UI::BixAppUI* ui = UI::BixAppUI::Instance();
    return ui ? ui->trophiesPanel.get() : nullptr;
}

// Starts play with the connection state found earlier.
void InitializeNow() {
    if (BixApp* app = BixApp::Instance()) {
        app->Initialize(BixApp::internetAvailable);
    }
}

// The trophies of a readable reply: shown on the panel, whose hiding initialises; with none (or
// without a panel to show them on) play starts at once.
void HandOver(const BixApp::TrophiesData& reply) {
    if (BixApp::DebugEnabled()) {
        engine::Log::info(std::to_string(reply.trophies));
    }
    UI::TrophiesPanel* panel = TrophiesPanelOfRoot();
    if (reply.trophies == 0 || panel == nullptr) {
        InitializeNow();
        return;
    }
    panel->readTrophies(reply);
    panel->Show(0.0f);
}

}  // namespace

void BixApp::getTrophies() {
    startTask(TrophiesTask(std::to_string(gameID), playerData().id));
}

engine::Task BixApp::TrophiesTask(std::string gameId, std::string playerId) {
    if (DebugEnabled()) {
        engine::Log::info("Sending: ----> GameID: " + gameId + ", playerID: " + playerId);
    }
    std::shared_ptr<engine::WebRequest> request =
        BixExchange::Send(kTrophies, {{"game_id", gameId}, {"player_id", playerId}});
    UI::BixAppUI::SetAccessIconOfRoot(true);
    co_await engine::waitFor(request);
    if (const BixReply<TrophiesData> reply = BixExchange::Read(kTrophies, *request); reply.record) {
        HandOver(*reply.record);
    } else {
        InitializeNow();
    }
    UI::BixAppUI::SetAccessIconOfRoot(false);
    if (UI::BixAppUI* ui = UI::BixAppUI::Instance()) {
        if (GameRecommendationsReceived* online = ui->gameRecommendationsReceived.get()) {
            online->UploadRecommendations();
        }
    }
}

void BixApp::ShowTrophies() {
    if (UI::TrophiesPanel* panel = TrophiesPanelOfRoot()) {
        panel->Show(0.0f);
    }
}

bool BixApp::isShowingTrophies() {
    const UI::TrophiesPanel* panel = TrophiesPanelOfRoot();
    return panel && panel->object().activeSelf();
}

}  // namespace Vorsa::Framework::Managers
