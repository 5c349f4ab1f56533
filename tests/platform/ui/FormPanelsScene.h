// A scene for the form and information panels: the platform manager, the UI template as the app
// places it (every panel, the alert and its rules), the shipped language files in a chosen device
// language, the fake web client to answer the panels' requests, and captured web-address openings.
// Frames run at 1/60 s; helpers run frames for a span of game time and read the alert.
#pragma once

#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/UrlOpener.h"
#include "framework/localization/VorsaLanguage.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/layout/BixAppUITemplate.h"
#include "tests/platform/core/PlatformTestFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace forms_testing {

using platform_testing::BixApp;
using Vorsa::Framework::Localization::VorsaLanguage;
using Vorsa::Framework::UI::AlertPanel;
using Vorsa::Framework::UI::BixAppUI;
using Vorsa::Framework::UI::EAlertType;

class FormPanelsScene : public platform_testing::PlatformTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The scene, with the device set to a language (its English name, as the device reports it).
    explicit FormPanelsScene(const std::string& deviceLanguage = "English") {
        VorsaLanguage::Reset();
        world.device().systemLanguage = deviceLanguage;
        world.device().cultureLanguage = "iv";
        app = &placeApp();
        Vorsa::Framework::UI::BixAppUITemplate::Register(world);
        root = world.instantiate(Vorsa::Framework::UI::BixAppUITemplate::kName);
        ui = root->getComponent<BixAppUI>();
        engine::ui::UrlOpener::setHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        world.step(kFrame);
    }
    ~FormPanelsScene() override {
        engine::ui::UrlOpener::setHandler({});
        VorsaLanguage::Reset();
    }

    // Runs frames for a span of game time.
    void run(float seconds) {
        for (float t = 0.0f; t < seconds - kFrame * 0.5f; t += kFrame) {
            world.step(kFrame);
        }
    }

    // The running request to a path of the web service, or nullptr.
    std::shared_ptr<engine::WebRequest> runningTo(const std::string& path) {
        for (const auto& request : web->running()) {
            if (request->url().ends_with(path)) {
                return request;
            }
        }
        return nullptr;
    }
    // Answers the running request to a path with a body and runs a frame; false when none runs.
    bool answer(const std::string& path, const std::string& body) {
        const std::shared_ptr<engine::WebRequest> request = runningTo(path);
        if (!request) {
            return false;
        }
        testing_support::FakeWebClient::succeed(*request, body);
        world.step(kFrame);
        return true;
    }
    // Fails the running request to a path (no connection) and runs a frame.
    bool failConnection(const std::string& path) {
        const std::shared_ptr<engine::WebRequest> request = runningTo(path);
        if (!request) {
            return false;
        }
        testing_support::FakeWebClient::fail(*request);
        world.step(kFrame);
        return true;
    }
    // The form fields of the last request sent to a path.
    engine::WebForm::Fields fieldsSentTo(const std::string& path) {
        engine::WebForm::Fields fields;
        for (const auto& request : web->sent()) {
            if (request->url().ends_with(path) && request->form()) {
                fields = request->form()->fields();
            }
        }
        return fields;
    }

    AlertPanel& alert() { return *ui->alertPanel.get(); }
    // True while the alert's object is active (shown, showing or hiding).
    bool alertUp() { return alert().object().activeSelf(); }
    // The text of the message the alert holds now.
    std::string alertText() {
        const engine::ui::Text* label =
            alert().labels[static_cast<std::size_t>(alert().CurrentAlertType())].get();
        return label ? label->text() : std::string();
    }
    // The sheet's text of a key in the loaded language.
    static std::string text(const std::string& key, const std::string& sheet) {
        return VorsaLanguage::Get(key, sheet);
    }

    BixApp* app{nullptr};
    engine::SceneObject* root{nullptr};
    BixAppUI* ui{nullptr};
    std::vector<std::string> opened;
};

}  // namespace forms_testing
