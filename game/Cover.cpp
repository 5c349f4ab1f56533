// The game manager reads the saved progress only when it is made (on level select's first visit) and
// every later save overwrites the stored progress, so "Main" must not load before the saved data has
// arrived: a language chosen earlier is kept, the fade-out runs at once, and the load of "Main"
// waits at the dark end of the fade until the cover is ready.
#include "game/Cover.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/VoicePrompts.h"

#include <algorithm>

namespace {

using engine::render::Color;

Color Lerp(Color from, Color to, float t) {
    return Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t};
}

}  // namespace

void Cover::onCreate() {
    SetShown(credits, false);
    SetShown(Regr, false);
}

void Cover::onStart() {
    const LanguageInitializer* initializer = _languageInitialiazer.get();
    const bool english = initializer && initializer->CurrentLanguage == "English";
    if (TextChanger* texts = _textChanger.get()) {
        english ? texts->ChangeTextToEnglish() : texts->ChangeTextToSpanish();
    }
    if (LogoChanger* logo = _logoChanger.get()) {
        english ? logo->ChangeLogoToEnglish() : logo->ChangeLogoToSpanish();
    }
    startTask(DoFadein());
}

void Cover::onUpdate() {
    // Every scene of the build is made in code and so can be loaded as soon as it is registered.
    const bool lastSceneLoadable = engine::Engine::current().sceneCount() > 0;
    // Without a bridge there is no saved progress to wait for.
    const ServerComm* bridge = serverComm.get();
    if (lastSceneLoadable && (!bridge || bridge->done)) {
        _ready = true;
    }
}

void Cover::Creditos() {
    if (ServerComm* bridge = serverComm.get()) {
        bridge->sawCredits = true;
    }
    SetShown(credits, true);
    SetShown(Esp, false);
    SetShown(Eng, false);
    SetShown(Cred, false);
    SetShown(Regr, true);
}

void Cover::Regresar() {
    SetShown(credits, false);
    SetShown(Regr, false);
    SetShown(Esp, true);
    SetShown(Eng, true);
    SetShown(Cred, true);
}

void Cover::Espanol() {
    VoicePrompts::SayLanguage("Es");
    Choose(0);
    if (LogoChanger* logo = _logoChanger.get()) {
        logo->ChangeLogoToSpanish();
    }
    startTask(DoFadeout());
}

void Cover::English() {
    VoicePrompts::SayLanguage("En");
    Choose(1);
    if (LogoChanger* logo = _logoChanger.get()) {
        logo->ChangeLogoToEnglish();
    }
    startTask(DoFadeout());
}

void Cover::Choose(std::size_t language) {
    SetShown(Esp, false);
    SetShown(Eng, false);
    SetShown(Cred, false);
    leaving_ = true;
    if (language >= languages.size()) {
        engine::Log::error("The cover has no language choice " + std::to_string(language));
        return;
    }
    if (ServerComm* bridge = serverComm.get()) {
        bridge->language = languages[language].key;
    }
}

engine::Task Cover::DoFadein() {
    SetBackground(0.0f);
    float timer = 0.0f;
    while (timer < fadeinTime) {
        co_await engine::nextFrame();
        timer += engine::Time::deltaTime();
        // A language chosen during the fade-in takes the background over.
        if (leaving_) {
            co_return;
        }
        SetBackground(std::min(timer / fadeinTime, 1.0f));
    }
}

engine::Task Cover::DoFadeout() {
    float timer = 0.0f;
    while (timer < fadeoutTime) {
        co_await engine::nextFrame();
        timer += engine::Time::deltaTime();
        SetBackground(1.0f - std::min(timer / fadeoutTime, 1.0f));
    }
    while (!_ready) {
        co_await engine::nextFrame();
    }
    engine::Engine::current().loadScene("Main");
}

void Cover::SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* target = object.get()) {
        target->setActive(shown);
    }
}

void Cover::SetBackground(float whiteness) {
    if (engine::render::MeshRenderer* renderer = background.get()) {
        renderer->material()->color = Lerp(Color::black(), Color::white(), whiteness);
    }
    // The foreground darkens with the background rather than standing bright over a black screen.
    if (engine::ui::Image* cover = shade.get()) {
        const bool dark = whiteness < 1.0f;
        cover->setColor(Color::black().withAlpha(1.0f - std::clamp(whiteness, 0.0f, 1.0f)));
        if (cover->object().activeSelf() != dark) {
            cover->object().setActive(dark);
        }
    }
}
