// The localizing component on engine UI texts: what it shows for its key and sheet, and when it
// refreshes (enable, first activation, the language-change notification; a label that missed the
// notification catches up when it is enabled again).
#include "engine/ui/Text.h"
#include "framework/localization/VorsaLocalize.h"
#include "tests/framework/localization/LocalizationFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Vorsa::Framework::Localization {
namespace {

using engine::LogLevel;
using engine::ui::Text;

// The base class has built the engine and the folders by the time this constructor writes the
// files. No language is loaded here; the first localizing component that a test enables does it
// and gets the default, ES.
class VorsaLocalizeTest : public localization_testing::LocalizationTest {
  protected:
    VorsaLocalizeTest() {
        writeSettings({"LOGIN_PANEL", "REGISTER_PANEL"}, "ES");
        writeSheet("ES", "LOGIN_PANEL", {{"TITLE", "Iniciar sesión"}});
        writeSheet("ES", "REGISTER_PANEL", {{"TITLE", "Crear cuenta"}});
        writeSheet("FR", "LOGIN_PANEL", {{"TITLE", "Connexion"}});
        writeSheet("FR", "REGISTER_PANEL", {{"TITLE", "Créer un compte"}});
    }

    // A text control with a localizing component, under parent (or as a root).
    Text& label(const std::string& key, const std::string& sheet, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = world.createObject("Label " + key, parent);
        // The text goes on first, because the component added next fills it as soon as it is
        // enabled. Callers can read the result without stepping the engine.
        Text& text = object->addComponent<Text>("placeholder");
        object->addComponent<VorsaLocalize>(key, sheet);
        return text;
    }
};

TEST_F(VorsaLocalizeTest, ShowsTheTextOfItsKeyAndSheet) {
    struct Case {
        const char* key;
        const char* sheet;
        const char* shown;
        int missingSheetErrors;
    };
    // Here an empty sheet means the first one, unlike an empty title passed to VorsaLanguage::Get.
    // An empty key shows an empty text without a lookup, which is why {"", "NO_SUCH_PANEL"} logs
    // nothing while the same sheet with TITLE logs one error.
    const Case cases[] = {
        {"TITLE", "", "Iniciar sesión", 0},
        {"TITLE", "LOGIN_PANEL", "Iniciar sesión", 0},
        {"TITLE", "REGISTER_PANEL", "Crear cuenta", 0},
        {"MISSING", "REGISTER_PANEL", "!MISSING!", 0},
        {"", "", "", 0},
        {"", "NO_SUCH_PANEL", "", 0},
        {"TITLE", "NO_SUCH_PANEL", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in " + c.sheet);
        log.clear();
        EXPECT_EQ(label(c.key, c.sheet).text(), c.shown);
        EXPECT_EQ(log.count(LogLevel::Error, "does not exist!"), c.missingSheetErrors);
    }
}

TEST_F(VorsaLocalizeTest, KeySetAfterCreationIsShownWhenTheLabelFirstBecomesActive) {
    engine::SceneObject* object = world.createObject("Title");
    Text& text = object->addComponent<Text>("placeholder");
    auto& localize = object->addComponent<VorsaLocalize>();
    EXPECT_EQ(text.text(), "");  // enabled with no key yet
    // Assigning the fields does not refresh the label by itself; the step below does, through the
    // first activation.
    localize.key = "TITLE";
    localize.sheet = "REGISTER_PANEL";
    world.step(0.016f);
    EXPECT_EQ(text.text(), "Crear cuenta");
}

TEST_F(VorsaLocalizeTest, ActiveLabelsFollowASwitchAndHiddenOnesCatchUpWhenShown) {
    engine::SceneObject* canvas = world.createObject("Canvas");
    Text& shown = label("TITLE", "", canvas);
    engine::SceneObject* panel = world.createObject("Panel", canvas);
    Text& hidden = label("TITLE", "REGISTER_PANEL", panel);
    // Both labels go through their first activation while visible, so what happens after the panel
    // is shown again is due to enabling alone.
    world.step(0.016f);
    panel->setActive(false);
    ASSERT_EQ(hidden.text(), "Crear cuenta");

    ASSERT_TRUE(VorsaLanguage::SwitchLanguage(LanguageCode::FR));
    // No step is needed: the notification is delivered before SwitchLanguage returns.
    EXPECT_EQ(shown.text(), "Connexion");
    EXPECT_EQ(hidden.text(), "Crear cuenta");  // the notification did not reach it
    panel->setActive(true);
    // Enabling refreshes at once too, before any step.
    EXPECT_EQ(hidden.text(), "Créer un compte");
}

TEST_F(VorsaLocalizeTest, WithoutATextControlItDoesNothing) {
    engine::SceneObject* object = world.createObject("Bare");
    // With no sheet given, the key is looked up in the first one.
    auto& localize = object->addComponent<VorsaLocalize>("TITLE");
    world.step(0.016f);
    localize.Localize();
    ASSERT_TRUE(VorsaLanguage::SwitchLanguage(LanguageCode::FR));
    Text& added = object->addComponent<Text>("later");
    // The text control was added after the localizing component and is still found, so a missing
    // control must not be remembered as a lasting state.
    localize.Localize();
    EXPECT_EQ(added.text(), "Connexion");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace Vorsa::Framework::Localization
