// Layout of the platform splash: the logo (SplashLogo, 520x170 picture pixels) is drawn over 520x170
// logical units, one unit per picture pixel, so the wiper's left edge at 0, 170 and 311 uncovers the
// mark, then the first word, then the second.
#include "platform/ui/layout/SplashLayout.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "framework/localization/VorsaLocalize.h"

namespace Vorsa::Framework::UI {

BixAppSplash& SplashLayout::Build(engine::SceneObject& canvas) {
    const engine::render::Rect screen = engine::render::logicalScreen();
    engine::SceneObject& object = engine::ui::Controls::place(&canvas, "splashScreen", screen);
    object.addComponent<engine::ui::Image>("SplashBackground");
    object.addComponent<engine::audio::AudioSource>().setClip(engine::audio::AudioClip::named("SplashWipe"));

    constexpr engine::render::Vec2 kLogo{520.0f, 170.0f};
    engine::ui::Image& logo = engine::ui::Controls::image(
        &object, "logo", {(screen.w - kLogo.x) / 2.0f, 230.0f, kLogo.x, kLogo.y}, "SplashLogo");
    // The wiper lies over the logo, a little larger so no edge of the logo peeks out.
    engine::SceneObject* wiperObject = engine::Engine::current().createObject("wiper", &logo.object());
    auto& wiperRect = engine::render::RectTransform::of(*wiperObject);
    wiperRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    wiperRect.setOffsets({0.0f, -4.0f}, {4.0f, 4.0f});
    auto& wiper = wiperObject->addComponent<engine::ui::Image>("SplashWiper");

    engine::ui::Text& line =
        engine::ui::Controls::text(&object, "text", {140.0f, 430.0f, 1000.0f, 60.0f}, "", 40);
    line.setAlignment(engine::render::HorizontalAlign::Center, engine::render::VerticalAlign::Middle);
    line.object().addComponent<Localization::VorsaLocalize>("SPLASH_TEXT", "LOGIN_PANEL");

    engine::ui::Image& fader = engine::ui::Controls::image(&object, "fader", screen, "Fader");
    fader.setColor(engine::render::Color{0.0f, 0.0f, 0.0f, 1.0f});
    fader.object().addComponent<engine::audio::AudioSource>().setClip(
        engine::audio::AudioClip::named("SplashReveal"));

    BixAppSplash& splash = object.addComponent<BixAppSplash>();
    splash.wiper = wiper.ref<engine::ui::Image>();
    splash.text = line.ref<engine::ui::Text>();
    splash.fader = fader.ref<engine::ui::Image>();
    return splash;
}

}  // namespace Vorsa::Framework::UI
