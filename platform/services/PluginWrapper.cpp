#include "platform/services/PluginWrapper.h"

namespace Vorsa::Framework::Managers {

PluginWrapper::AppData::AppData(std::string label, std::string packageName,
                                std::shared_ptr<engine::render::Texture> picture)
    : gameName(std::move(label)), paqName(std::move(packageName)), icon(std::move(picture)) {}

void PluginWrapper::onCreate() {
    downloadLink.assign(game.size(), std::string());
}

void PluginWrapper::GetRecommendationsOffline() {
    dataCollected = true;
    LoadRecommendationsOffline();
}

void PluginWrapper::LoadRecommendationsOffline() {
    recommendationsAvailable = !appData.empty();
}

void PluginWrapper::ShowApps(int /*i*/) {}

}  // namespace Vorsa::Framework::Managers
