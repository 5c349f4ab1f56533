// The cover (title) screen: fades its background in, shows the logo and the button captions in the
// device language, offers Spanish, English and the credits, stores the choice in the bridge
// (ServerComm) and fades out into level select ("Main"). Works with LanguageInitializer,
// LogoChanger and TextChanger on the same screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/LanguageInitializer.h"
#include "game/LogoChanger.h"
#include "game/ServerComm.h"
#include "game/TextChanger.h"

#include <string>
#include <vector>

class Cover : public engine::Component {
  public:
    // One language choice: its caption and the key stored in the bridge (the toolkit's language).
    struct Language {
        std::string label;
        std::string key;
    };

    // ---- scene settings ----
    std::vector<Language> languages;                       // 0 Spanish, 1 English
    engine::Ref<engine::render::MeshRenderer> background;  // fades by its material's colour
    engine::Ref<engine::ui::Image> shade;      // black over the whole cover, so the logo and buttons fade too
    engine::Ref<engine::SceneObject> credits;  // the credits panel
    float fadeinTime{1.0f};
    float fadeoutTime{1.0f};
    engine::Ref<ServerComm> serverComm;
    engine::Ref<engine::SceneObject> Esp;   // Spanish button
    engine::Ref<engine::SceneObject> Eng;   // English button
    engine::Ref<engine::SceneObject> Cred;  // credits button
    engine::Ref<engine::SceneObject> Regr;  // back button
    engine::Ref<LogoChanger> _logoChanger;
    engine::Ref<TextChanger> _textChanger;
    engine::Ref<LanguageInitializer> _languageInitialiazer;

    // Credits button: marks the credits seen and shows them with the back button.
    void Creditos();
    // Back button: hides the credits and shows the three buttons again.
    void Regresar();
    // Spanish button: stores Spanish, shows the Spanish logo and fades out to level select.
    void Espanol();
    // English button: stores English, shows the English logo and fades out to level select.
    void English();

    // True once the game's last scene can be loaded and the bridge's saved data has arrived.
    bool ready() const { return _ready; }

    // Stepped task: the background from black to white over fadeinTime.
    engine::Task DoFadein();
    // Stepped task: the background from white to black over fadeoutTime, then level select once the
    // cover is ready.
    engine::Task DoFadeout();

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    // Hides the three buttons, stores a language key and starts the fade-out.
    void Choose(std::size_t language);
    static void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);
    void SetBackground(float whiteness);

    bool _ready{false};
    bool leaving_{false};  // a language was chosen; the cover is on its way out
};
