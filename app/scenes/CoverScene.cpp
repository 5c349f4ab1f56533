// The cover's settings are gathered at the top; the builder below only lays out and wires the
// buttons to the cover's operations.
#include "app/scenes/CoverScene.h"

#include "app/scenes/SceneParts.h"
#include "engine/core/Engine.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/Text.h"
#include "game/Cover.h"
#include "game/LanguageInitializer.h"
#include "game/LogoChanger.h"
#include "game/OfflineNote.h"
#include "game/SceneStart.h"
#include "game/ServerComm.h"
#include "game/TextChanger.h"

namespace {

using engine::render::Material;
namespace ui = engine::ui;

// ---- scene settings ----
constexpr float kFadeinTime = 1.0f;
constexpr float kFadeoutTime = 0.75f;
constexpr const char* kInitialLanguage = "Spanish";
// The right edge is 966 + 306 = 1272, which leaves 8 pixels on a screen 1280 wide, the same as the
// margin at the top.
constexpr engine::render::Rect kOfflineNoteArea{966.0f, 8.0f, 306.0f, 132.0f};  // top right, beside the logo
// Each entry pairs the caption with the language's name. The order matters: the builder takes the
// caption of the Spanish button from index 0 and that of the English one from index 1.
const std::vector<Cover::Language> kLanguages = {{"Español", "Spanish"}, {"English", "English"}};

// ---- layout ----
// The two logos differ in width; one rectangle between their shapes shows both without visible
// stretching.
constexpr engine::render::Vec2 kLogoSize{800.0f, 290.0f};
// This is the logo's centre: with a height of 290 it spans y 70 to 360, ending above the credits
// card at 376 and the buttons at 420.
constexpr float kLogoY = 215.0f;

// Subscribes an operation of the cover to a button's click. The handler keeps a reference and
// looks the cover up at each click, so a click after the cover has gone does nothing. Returning
// the same button lets the call wrap its creation.
ui::Button& Wire(ui::Button& button, const engine::Ref<Cover>& cover, void (Cover::*operation)()) {
    button.onClick.subscribe([cover, operation] {
        if (Cover* screen = cover.get()) {
            (screen->*operation)();
        }
    });
    return button;
}

// Relies on the button having a child named "Text" that carries a ui::Text; renaming that child
// would break the lookup.
ui::Text& CaptionOf(ui::Button& button) {
    return *button.object().findChild("Text")->getComponent<ui::Text>();
}

// Builds the credits card and returns its object for the cover to hold. The card spans y 376 to
// 580, so it lies over the place of the language buttons (420 to 532) and ends 12 pixels above the
// credits and back buttons at 592. The texts are placed relative to the card: 20 + 640 + 20 fills
// its width of 680.
engine::SceneObject& BuildCredits() {
    ui::Image& card = ui::Controls::panel(nullptr, "credits", {300.0f, 376.0f, 680.0f, 204.0f});
    engine::SceneObject* panel = &card.object();
    ui::Text& title = ui::Controls::text(panel, "Title", {20.0f, 16.0f, 640.0f, 48.0f}, "Sumas", 38);
    title.setAlignment(engine::render::HorizontalAlign::Center, engine::render::VerticalAlign::Middle);
    title.setColor(SceneParts::kInk);
    ui::Text& lines = ui::Controls::text(panel, "Lines", {20.0f, 70.0f, 640.0f, 116.0f},
                                         "Idea, dibujos, sonidos y programación\n"
                                         "Idea, pictures, sounds and code\n"
                                         "El equipo de Sumas · The Sumas team",
                                         24);
    lines.setAlignment(engine::render::HorizontalAlign::Center, engine::render::VerticalAlign::Middle);
    lines.setColor(SceneParts::kInk);
    return *panel;
}

}  // namespace

// Creates the objects first and fills in the cover's fields at the end, since those fields refer
// to objects made along the way. The cover itself is made before the buttons because their
// handlers need a reference to it.
void CoverScene::Build(engine::Engine& engine) {
    const auto screen = engine::render::logicalScreen();
    // A dispatcher that is already current is reused, so building the cover does not add a second
    // one.
    if (!ui::InputDispatcher::current()) {
        engine.createObject("EventSystem")->addComponent<ui::InputDispatcher>();
    }

    engine::SceneObject& bridgeObject = *engine.createObject("_ServerComm");
    ServerComm& bridge = bridgeObject.addComponent<ServerComm>();
    bridge.language = kInitialLanguage;

    engine::SceneObject& backgroundObject = SceneParts::Object(
        "Background", nullptr, {screen.w / 2.0f, screen.h / 2.0f, 0.0f}, {screen.w, screen.h});
    auto& background =
        backgroundObject.addComponent<engine::render::MeshRenderer>(Material::make("BackgroundCover"));
    engine::SceneObject& logoObject =
        SceneParts::Object("Logo", nullptr, {screen.w / 2.0f, kLogoY, 0.0f}, kLogoSize);
    auto& logo = logoObject.addComponent<engine::render::MeshRenderer>(Material::make("GameLogo"));

    engine::SceneObject& controller = *engine.createObject("Cover");
    auto& languageInitializer = controller.addComponent<LanguageInitializer>();
    auto& logoChanger = controller.addComponent<LogoChanger>();
    logoChanger._meshRederer = logo.ref<engine::render::MeshRenderer>();
    // The same material name as the logo starts with, so the first picture agrees with the initial
    // language, Spanish.
    logoChanger._spanishLogo = Material::make("GameLogo");
    logoChanger._englishLogo = Material::make("GameLogoEnglish");
    auto& textChanger = controller.addComponent<TextChanger>();
    Cover& cover = controller.addComponent<Cover>();
    const engine::Ref<Cover> coverRef = cover.ref<Cover>();

    // The two language buttons are symmetric about x = 640: this one spans 250 to 590 and the
    // English one 690 to 1030, leaving 250 pixels on each side and 100 between them.
    ui::Button& spanish = Wire(ui::Controls::button(nullptr, "Esp", {250.0f, 420.0f, 340.0f, 112.0f},
                                                    kLanguages[0].label, "ButtonPillOrange"),
                               coverRef, &Cover::Espanol);
    ui::Button& english = Wire(ui::Controls::button(nullptr, "Eng", {690.0f, 420.0f, 340.0f, 112.0f},
                                                    kLanguages[1].label, "ButtonPillBlue"),
                               coverRef, &Cover::English);
    ui::Button& credits = Wire(
        ui::Controls::button(nullptr, "Cred", {510.0f, 592.0f, 260.0f, 88.0f}, "Créditos", "ButtonPillGreen"),
        coverRef, &Cover::Creditos);
    // Has exactly the same rectangle as the credits button, so the two occupy one spot, centred at
    // 510 + 130 = 640. Move both together if the layout changes.
    ui::Button& back = Wire(
        ui::Controls::button(nullptr, "Regr", {510.0f, 592.0f, 260.0f, 88.0f}, "Regresar", "ButtonPillGreen"),
        coverRef, &Cover::Regresar);
    engine::SceneObject& creditsPanel = BuildCredits();
    // Only the captions of the credits and back buttons are handed to the text changer; the
    // language buttons keep the names set from kLanguages.
    textChanger._creditsText = CaptionOf(credits).ref<ui::Text>();
    textChanger._backText = CaptionOf(back).ref<ui::Text>();

    // The offline note, in the device's language as the cover's own texts are.
    ui::Image& offlineCard = ui::Controls::panel(nullptr, "offlineNote", kOfflineNoteArea);
    ui::Controls::image(&offlineCard.object(), "icon", {14.0f, 30.0f, 64.0f, 64.0f}, "OfflineBadge");
    // The text starts at 84, after the icon that ends at 78, and is 306 - 100 = 206 wide, which
    // leaves 16 pixels at the card's right edge.
    ui::Controls::text(&offlineCard.object(), "Text", {84.0f, 14.0f, kOfflineNoteArea.w - 100.0f, 96.0f},
                       OfflineNote::Text(engine.device().systemLanguage), 20);
    // The component sits on the controller and holds the card by reference, so deactivating the
    // card would not deactivate the component with it.
    controller.addComponent<OfflineNote>().note = offlineCard.object().ref();

    // Drawn at the scene fader's depth, over everything; it takes no touches, so a language can be chosen
    // during the fade-in.
    ui::Image& shade = ui::Controls::image(nullptr, "Shade", {0.0f, 0.0f, screen.w, screen.h}, "");
    shade.setDepth(SceneStart::kFadeoutDepth);
    shade.setRaycastTarget(false);
    cover.shade = shade.ref<ui::Image>();

    cover.languages = kLanguages;
    cover.background = background.ref<engine::render::MeshRenderer>();
    cover.credits = creditsPanel.ref();
    cover.fadeinTime = kFadeinTime;
    cover.fadeoutTime = kFadeoutTime;
    cover.serverComm = bridge.ref<ServerComm>();
    cover.Esp = spanish.object().ref();
    cover.Eng = english.object().ref();
    cover.Cred = credits.object().ref();
    cover.Regr = back.object().ref();
    cover._logoChanger = logoChanger.ref<LogoChanger>();
    cover._textChanger = textChanger.ref<TextChanger>();
    cover._languageInitialiazer = languageInitializer.ref<LanguageInitializer>();
}
