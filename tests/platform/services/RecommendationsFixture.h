// A scene for the recommendation and trophy requests: the platform manager, a UI root with the
// recommendations object (online list and offline list with their slots), the recommendations and
// trophies panels and the access icon, a stand-in for the device's installed apps, and captured
// link openings.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UrlOpener.h"
#include "platform/services/GameRecommendationsReceived.h"
#include "platform/services/PlatformAppBridge.h"
#include "platform/services/PluginWrapper.h"
#include "platform/ui/BixAppUI.h"
#include "tests/platform/core/PlatformTestFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace platform_testing {

using Vorsa::Framework::Managers::GameRecommendationsReceived;
using Vorsa::Framework::Managers::PlatformAppBridge;
using Vorsa::Framework::Managers::PluginWrapper;
using Vorsa::Framework::UI::BixAppUI;

// The device's installed apps as a test chooses them; every icon is a small PNG.
class InstalledAppsStandIn : public PlatformAppBridge {
  public:
    InstalledAppsStandIn(std::vector<InstalledApp> apps, std::string icon)
        : apps_(std::move(apps)), icon_(std::move(icon)) {}

    // Session storage is not modelled. A read gives a present but empty string, and a write
    // reports success without keeping its argument, so a later read still gives the empty string.
    std::optional<std::string> ReadActiveSession() override { return std::string(); }
    bool WriteActiveSession(const std::string&) override { return true; }
    // The same package as the "Sumas" entry that installApps adds, so the running app turns up in
    // its own list and has to be left out of the siblings.
    std::optional<std::string> OwnPackageName() override { return std::string("com.x.mx.vorsa.sumas"); }
    bool ForEachInstalledApp(const AppVisitor& visit) override {
        for (const InstalledApp& app : apps_) {
            visit(app, [this](std::string&) { return std::optional<std::string>(icon_); });
        }
        return true;
    }
    // Starts nothing: the package name is recorded and Started is returned, with the second
    // argument left unchanged.
    LaunchResult Launch(const std::string& packageName, std::string&) override {
        launched.push_back(packageName);
        return LaunchResult::Started;
    }

    std::vector<std::string> launched;

  private:
    std::vector<InstalledApp> apps_;
    std::string icon_;
};

class RecommendationsScene : public PlatformTest {
  protected:
    // More slots than the two entries of the usual test reply, so a test can also see what happens
    // to the slots left over.
    static constexpr int kOnlineSlots = 4;
    // Three siblings fill these slots exactly. A lone sibling goes to the separate onlyOne slot
    // instead.
    static constexpr int kOfflineSlots = 3;

    // Builds the scene from the root down, because each child needs its parent and the references
    // can only be taken once the objects exist.
    RecommendationsScene() {
        // The game id 12 appears again in the log line that the tests expect for an online
        // request.
        app = &placeApp(/*debug=*/true, /*gameId=*/12);
        engine::SceneObject* root = world.createObject("BixAppUI");
        ui = &root->addComponent<BixAppUI>();
        engine::SceneObject* icon = world.createObject("AccessIcon", root);
        ui->accessIcon = icon->ref();
        engine::SceneObject* lists = world.createObject("Recommendations", root);
        online = &lists->addComponent<GameRecommendationsReceived>();
        offline = &lists->addComponent<PluginWrapper>();
        for (int i = 0; i < kOnlineSlots; ++i) {
            online->game.push_back(makeOnlineSlot("Online" + std::to_string(i), lists));
        }
        for (int i = 0; i < kOfflineSlots; ++i) {
            offline->game.push_back(makeOfflineSlot("Offline" + std::to_string(i), lists));
        }
        // Both lists refer to this one object for a single recommendation. The offline list holds
        // the full slot, while the online list gets only its object, which is enough to hide it.
        offline->onlyOne = makeOfflineSlot("OnlyOne", lists);
        online->onlyOne = offline->onlyOne.go;
        ui->gameRecommendationsReceived = online->ref<GameRecommendationsReceived>();
        // The handler captures this and writes to opened, so it must be removed before the scene
        // is destroyed.
        engine::ui::UrlOpener::setHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The link handler and the current bridge are set through static calls and would outlast the
    // scene. Clearing them keeps a later test from writing into a destroyed vector or seeing this
    // test's apps.
    ~RecommendationsScene() override {
        engine::ui::UrlOpener::setHandler({});
        PlatformAppBridge::SetCurrent(nullptr);
    }

    // Installs the device's apps: siblings named as given, beside a system app and the running app.
    std::shared_ptr<InstalledAppsStandIn> installApps(const std::vector<std::string>& siblings) {
        // None of these three counts as a sibling: the first is flagged as a system app, the
        // second is the running app and the third has another package prefix. With no names given,
        // the device therefore offers no recommendation.
        std::vector<PlatformAppBridge::InstalledApp> apps{
            {"Ajustes", "com.android.settings", true},
            {"Sumas", "com.x.mx.vorsa.sumas", false},
            {"Mapas", "com.maps.app", false},
        };
        for (const std::string& name : siblings) {
            // The shared prefix makes an app a sibling: "restas" becomes com.x.mx.vorsa.restas.
            apps.push_back({name, "com.x.mx.vorsa." + name, false});
        }
        auto standIn = std::make_shared<InstalledAppsStandIn>(std::move(apps), png(2, 2));
        PlatformAppBridge::SetCurrent(standIn);
        return standIn;
    }

    // The bytes of a PNG of the given size.
    std::string png(int width, int height) {
        // The picture goes through a file because IMG_SavePNG writes to a path. Each call
        // overwrites the same file, which does no harm since the bytes are returned as a string.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 20, 120, 220, 255));
        const std::string path = (data.path() / "picture.png").string();
        IMG_SavePNG(picture, path.c_str());
        SDL_FreeSurface(picture);
        // A file that cannot be read gives an empty string, not a failed assertion.
        return read("/picture.png").value_or("");
    }

    // The requests sent to the web service's recommendations path.
    std::vector<std::shared_ptr<engine::WebRequest>> recommendationRequests() {
        // Keeps the order of sent(), so back() is the latest request. Comparing only the end of
        // the address makes the match independent of the server's origin.
        std::vector<std::shared_ptr<engine::WebRequest>> found;
        for (const auto& request : web->sent()) {
            if (request->url().ends_with("/game/recomendations")) {
                found.push_back(request);
            }
        }
        return found;
    }
    // The running request to an address, or none.
    std::shared_ptr<engine::WebRequest> runningTo(const std::string& url) {
        // The comparison is exact and the first match wins. Callers must check for null where a
        // download may have been refused.
        for (const auto& request : web->running()) {
            if (request->url() == url) {
                return request;
            }
        }
        return nullptr;
    }

    // Gives the names in slot order. Inactive slots are skipped, so text left in a hidden slot
    // does not count as shown.
    std::vector<std::string> shownNames(const std::vector<PluginWrapper::Slot>& slots) const {
        std::vector<std::string> names;
        for (const auto& slot : slots) {
            if (slot.go->activeSelf()) {
                names.push_back(slot.name->text());
            }
        }
        return names;
    }

    // These pointers do not own anything; they point at components of objects created in the
    // world.
    BixApp* app{nullptr};
    BixAppUI* ui{nullptr};
    GameRecommendationsReceived* online{nullptr};
    PluginWrapper* offline{nullptr};
    std::vector<std::string> opened;

  private:
    // The starting text "slot " plus the name marks a slot that no reply has filled, for example
    // "slot Online2".
    GameRecommendationsReceived::Slot makeOnlineSlot(const std::string& name, engine::SceneObject* parent) {
        engine::SceneObject* go = world.createObject(name, parent);
        GameRecommendationsReceived::Slot slot;
        slot.go = go->ref();
        slot.name = world.createObject(name + "Name", go)
                        ->addComponent<engine::ui::Text>("slot " + name)
                        .ref<engine::ui::Text>();
        slot.image = world.createObject(name + "Image", go)
                         ->addComponent<engine::ui::RawImage>()
                         .ref<engine::ui::RawImage>();
        slot.button = world.createObject(name + "Button", go)
                          ->addComponent<engine::ui::Button>()
                          .ref<engine::ui::Button>();
        return slot;
    }
    PluginWrapper::Slot makeOfflineSlot(const std::string& name, engine::SceneObject* parent) {
        engine::SceneObject* go = world.createObject(name, parent);
        PluginWrapper::Slot slot;
        slot.go = go->ref();
        slot.name =
            world.createObject(name + "Name", go)->addComponent<engine::ui::Text>().ref<engine::ui::Text>();
        // The picture and the button sit on one object here, unlike in an online slot, so only the
        // button's reference is stored.
        engine::SceneObject* button = world.createObject(name + "Button", go);
        button->addComponent<engine::ui::RawImage>();
        slot.button = button->addComponent<engine::ui::Button>().ref<engine::ui::Button>();
        return slot;
    }
};

}  // namespace platform_testing
