#include "platform/services/PluginWrapper.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "platform/core/BixApp.h"
#include "platform/core/BixDebug.h"
#include "platform/services/PlatformAppBridge.h"

#include <algorithm>
#include <numeric>

namespace Vorsa::Framework::Managers {

namespace {

// The maker's apps carry this text somewhere in their package names.
constexpr std::string_view kSiblingMark = "mx.vorsa";

// A debug-mode line of the launch, in the engine log and on the overlay.
void DebugError(const std::string& line) {
    if (BixApp::DebugEnabled()) {
        engine::Log::error(line);
        BixDebug::Log(line);
    }
}

}  // namespace

PluginWrapper::AppData::AppData(std::string label, std::string packageName,
                                std::shared_ptr<engine::render::Texture> picture)
    : gameName(std::move(label)), paqName(std::move(packageName)), icon(std::move(picture)) {}

void PluginWrapper::onCreate() {
    EnsureLinks();
}

void PluginWrapper::EnsureLinks() {
    // One link per slot, and at least the one the single slot uses, even when slots are added to
    // the component after it was created.
    const std::size_t wanted = std::max<std::size_t>(game.size(), 1);
    if (downloadLink.size() < wanted) {
        downloadLink.resize(wanted);
    }
}

void PluginWrapper::GetRecommendationsOffline() {
    // Asking the system about every installed app and decoding icons is done once per run.
    if (!dataCollected) {
        CollectSiblingApps();
        dataCollected = true;
    }
    LoadRecommendationsOffline();
}

void PluginWrapper::CollectSiblingApps() {
    PlatformAppBridge& bridge = PlatformAppBridge::Current();
    const std::optional<std::string> ownPackage = bridge.OwnPackageName();
    if (!ownPackage) {
        return;
    }
    bridge.ForEachInstalledApp([this, &ownPackage](const PlatformAppBridge::InstalledApp& app,
                                                   const PlatformAppBridge::IconReader& readIcon) {
        if (app.system || app.packageName.find(kSiblingMark) == std::string::npos ||
            app.packageName == *ownPackage) {
            return;
        }
        std::string error;
        const std::optional<std::string> bytes = readIcon(error);
        auto icon = std::make_shared<engine::render::Texture>();
        if (!bytes || !icon->loadImage(*bytes, &error)) {
            engine::Log::error("PluginWrapper: the icon of " + app.packageName + " cannot be read (" + error +
                               "); the app is left out");
            return;
        }
        appData.emplace_back(app.label, app.packageName, std::move(icon));
    });
}

void PluginWrapper::LoadRecommendationsOffline() {
    EnsureLinks();
    for (const Slot& slot : game) {
        if (engine::SceneObject* go = slot.go.get()) {
            go->setActive(false);
        }
    }
    if (engine::SceneObject* go = onlyOne.go.get()) {
        go->setActive(false);
    }
    if (appData.empty()) {
        recommendationsAvailable = false;
        return;
    }
    recommendationsAvailable = true;
    if (appData.size() == 1) {
        Fill(onlyOne, 0, appData.front());
        return;
    }
    // Each slot takes an app picked at random among those not shown yet; slots beyond the apps
    // found stay hidden.
    std::vector<std::size_t> left(appData.size());
    std::iota(left.begin(), left.end(), std::size_t{0});
    for (std::size_t i = 0; i < game.size() && !left.empty(); ++i) {
        const int position = engine::Random::current().range(0, static_cast<int>(left.size()));
        const auto picked = left.begin() + position;
        Fill(game[i], static_cast<int>(i), appData[*picked]);
        left.erase(picked);
    }
}

void PluginWrapper::Fill(const Slot& slot, int index, const AppData& app) {
    if (engine::SceneObject* go = slot.go.get()) {
        go->setActive(true);
    }
    if (engine::ui::Text* name = slot.name.get()) {
        name->setText(app.gameName);
    }
    downloadLink[static_cast<std::size_t>(index)] = app.paqName;
    engine::ui::Button* button = slot.button.get();
    if (button == nullptr) {
        return;
    }
    if (auto* picture = button->object().getComponent<engine::ui::RawImage>()) {
        picture->setTexture(app.icon);
    }
    // The press action is set up once per button; later layouts only change the package it launches.
    const bool wired =
        std::any_of(wiredButtons.begin(), wiredButtons.end(),
                    [button](const engine::Ref<engine::ui::Button>& known) { return known.get() == button; });
    if (!wired) {
        wiredButtons.push_back(slot.button);
        button->onClick.subscribe([self = ref<PluginWrapper>(), index] {
            if (PluginWrapper* wrapper = self.get()) {
                wrapper->ShowApps(index);
            }
        });
    }
}

void PluginWrapper::ShowApps(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= downloadLink.size()) {
        return;
    }
    auto launch = [package = downloadLink[static_cast<std::size_t>(i)]] {
        std::string error;
        const PlatformAppBridge::LaunchResult result = PlatformAppBridge::Current().Launch(package, error);
        if (result == PlatformAppBridge::LaunchResult::Failed) {
            DebugError("Error: " + error);
            DebugError("Error open the app");
        }
    };
    if (beforeOpening) {
        beforeOpening(std::move(launch));
    } else {
        launch();
    }
}

}  // namespace Vorsa::Framework::Managers
