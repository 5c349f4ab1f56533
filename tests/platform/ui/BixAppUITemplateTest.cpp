// The stored UI template placed the plain way, at the top of a game's first scene: it stays the UI
// root across the game's scene loads, and its panels still show in the next scene. Every panel it
// builds has the panels' show and hide sounds and the buttons that Return and Escape press on it.
#include "platform/ui/PanelBase.h"
#include "platform/ui/layout/PanelLayout.h"
#include "tests/platform/ui/PanelsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

namespace {

using panels_testing::BixAppUI;
using panels_testing::PanelsTest;

TEST_F(PanelsTest, TheRootPlacedAtTheTopOfTheSceneOutlivesASceneLoad) {
    world.registerScene("Game", [](engine::Engine&) {});
    frames(2);
    const engine::Ref<BixAppUI> kept = ui->ref<BixAppUI>();
    world.loadScene("Game");
    ASSERT_TRUE(kept) << "the UI root went with the scene it was placed in";
    frames(2);
    ASSERT_EQ(world.activeSceneName(), "Game");
    EXPECT_EQ(BixAppUI::Instance(), ui);
    ui->loginPanel->Show(0.0f);
    seconds(1.0f);
    EXPECT_TRUE(shown(ui->loginPanel->object()));
    EXPECT_FALSE(log.contains("is not kept across scene loads"));
}

// The buttons that the keys press on a panel of the template, by object name ("": none).
struct PanelKeysCase {
    const char* panel;
    const char* mainButton;
    const char* escapeButton;
};

const PanelKeysCase kPanelKeys[] = {
    {"activeSessionPanel", "confirmButton", ""},
    {"loginPanel", "loginButton", "closeButton"},
    {"registerPanel", "registerButton", "closeButton"},
    {"privacyPolicyPanel", "", "closeButton"},
    {"resetPasswordPanel", "findUserButton", "closePR"},
    {"method1Panel", "method1QuestionContinueButton", "backButton"},
    {"method2Panel", "method2QuestionContinueButton", "backButton"},
    {"newPasswordPanel", "resetButton", "backButton"},
    {"deleteUserPanel", "deleteButton", "closeButton"},
    {"alertDeletePanel", "cancelButton", "cancelButton"},
    {"trophiesPanel", "continueButton", "continueButton"},
    {"versionUpdatePanel", "updateButton", ""},
    {"gameRecommendationsPanel", "", "closeButton"},
    {"alertPanel", "", ""},
    {"ParentalGate", "keyOk", "closeButton"},
};

// The name of a panel's key button, checked to lie on the panel itself ("" for none).
std::string KeyButton(engine::SceneObject& panel, const engine::Ref<engine::ui::Button>& button) {
    if (!button) {
        return "";
    }
    std::string name = button->object().name();
    EXPECT_EQ(Vorsa::Framework::UI::PanelLayout::findNamed(panel, name), &button->object())
        << name << " is not a button of " << panel.name();
    return name;
}

TEST_F(PanelsTest, EveryPanelHasTheShowAndHideSoundsAndItsKeyButtons) {
    std::set<std::string> checked;
    for (engine::SceneObject* child : root->children()) {
        auto* panel = child->getComponent<Vorsa::Framework::UI::PanelBase>();
        if (!panel) {
            continue;
        }
        SCOPED_TRACE(child->name());
        ASSERT_TRUE(panel->showAudioCLip && panel->hideAudioClip);
        EXPECT_EQ(panel->showAudioCLip->name(), "PanelShow");
        EXPECT_EQ(panel->hideAudioClip->name(), "PanelHide");
        const auto keys = std::find_if(std::begin(kPanelKeys), std::end(kPanelKeys),
                                       [child](const PanelKeysCase& c) { return child->name() == c.panel; });
        ASSERT_NE(keys, std::end(kPanelKeys)) << "a panel the keys table does not know";
        EXPECT_EQ(KeyButton(*child, panel->mainButton), keys->mainButton);
        EXPECT_EQ(KeyButton(*child, panel->escapeButton), keys->escapeButton);
        checked.insert(child->name());
    }
    EXPECT_EQ(checked.size(), std::size(kPanelKeys)) << "a panel of the table is missing from the template";
}

}  // namespace
