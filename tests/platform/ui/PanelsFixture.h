// The fixture of the panel tests: the platform test world with a headless presentation (sounds go
// to its sound log, clicks are hit-tested), the panels' texts in English, the stored UI template
// placed once (its splash put away, so clicks reach the panels), and helpers that drive frames,
// type and answer the web service.
#pragma once

#include "engine/ui/Presentation.h"
#include "framework/localization/VorsaLanguage.h"
#include "platform/core/PlatformSettings.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/layout/BixAppUITemplate.h"
#include "tests/platform/core/PlatformTestFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace panels_testing {

using Vorsa::Framework::Localization::VorsaLanguage;
using Vorsa::Framework::UI::BixAppUI;
using Vorsa::Framework::UI::EAlertType;

class PanelsTest : public platform_testing::PlatformTest {
  protected:
    explicit PanelsTest(bool keepSplash = false) {
        VorsaLanguage::Reset();
        world.settings().set(Vorsa::Framework::Managers::PlatformSettings::kSharedDataDir,
                             (data.path() / "shared").string());
        VorsaLanguage::SwitchLanguage("EN");
        placeApp();
        Vorsa::Framework::UI::BixAppUITemplate::Register(world);
        root = world.instantiate(Vorsa::Framework::UI::BixAppUITemplate::kName);
        ui = root->getComponent<BixAppUI>();
        if (!keepSplash) {
            ui->splashScreen->object().setActive(false);
        }
    }
    ~PanelsTest() override { VorsaLanguage::Reset(); }

    // Runs frames of dt seconds.
    void frames(int count, float dt = 1.0f / 64.0f) {
        for (int i = 0; i < count; ++i) {
            world.step(dt);
        }
    }
    // Runs frames for about this many seconds.
    void seconds(float duration, float dt = 1.0f / 64.0f) {
        frames(static_cast<int>(std::lround(duration / dt)), dt);
    }
    // Clicks the centre of an object's screen rectangle, in one frame.
    void click(const engine::SceneObject& object) {
        presentation.input().click(
            object.getComponent<engine::render::RectTransform>()->screenRect().center());
        frames(1);
    }
    // Focuses a field by clicking it and types text into it, in two frames.
    void typeInto(engine::ui::InputField& field, const std::string& text) {
        click(field.object());
        presentation.input().type(text);
        frames(1);
    }
    void key(engine::Key pressed) {
        world.keyboard().press(pressed);
        world.keyboard().release(pressed);
        frames(1);
    }
    // Answers every request to the path with this body (and status); the connection test too.
    void answer(const std::string& path, std::string body, long status = 200) {
        answers_.push_back({path, std::move(body), status});
        web->setResponder([this](const engine::WebRequest& request)
                              -> std::optional<testing_support::FakeWebClient::Answer> {
            for (const Reply& reply : answers_) {
                if (request.url().find(reply.path) != std::string::npos) {
                    return testing_support::FakeWebClient::Answer{reply.status, reply.body, {}};
                }
            }
            return std::nullopt;
        });
    }
    // The paths of the requests sent, in order.
    std::vector<std::string> sentUrls() {
        std::vector<std::string> urls;
        for (const auto& request : web->sent()) {
            urls.push_back(request->url());
        }
        return urls;
    }
    bool sentTo(const std::string& path) {
        for (const std::string& url : sentUrls()) {
            if (url.find(path) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // The sound clips started since the last call.
    std::vector<engine::audio::HeadlessAudio::Entry> newSounds() {
        const auto& entries = presentation.soundLog()->log();
        std::vector<engine::audio::HeadlessAudio::Entry> fresh(
            entries.begin() + static_cast<long>(soundsSeen_), entries.end());
        soundsSeen_ = entries.size();
        return fresh;
    }
    static bool shown(const engine::SceneObject& object) { return object.activeInHierarchy(); }

    engine::ui::Presentation presentation{world};
    engine::SceneObject* root{nullptr};
    BixAppUI* ui{nullptr};

  private:
    struct Reply {
        std::string path;
        std::string body;
        long status;
    };
    std::vector<Reply> answers_;
    std::size_t soundsSeen_{0};
};

}  // namespace panels_testing
