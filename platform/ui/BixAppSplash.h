// The platform's splash at start-up: a black fader clears, a wiper moves aside in three jumps to
// uncover the platform's picture (with a sound), a line of text fades in, and three seconds later
// everything fades to black (with a second sound) and the splash removes itself. The platform
// manager's start-up waits for donePlaying.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vorsa::Framework::UI {

class BixAppSplash : public engine::Component {
  public:
    // The text's colour, (212, 0, 150) on a 0 to 255 scale.
    static constexpr float kTextRed = 212.0f / 255.0f;
    static constexpr float kTextGreen = 0.0f;
    static constexpr float kTextBlue = 150.0f / 255.0f;

    // Scene settings.
    engine::Ref<engine::ui::Image> wiper;
    engine::Ref<engine::ui::Text> text;
    // The full-screen black fader; its object carries the closing sound.
    engine::Ref<engine::ui::Image> fader;
    // False until the splash has ended.
    bool donePlaying{false};

  protected:
    void onCreate() override;

  private:
    engine::Task Animation();
    engine::Task FadeIn();
    engine::Task FadeOut();
    engine::Task FadeText();
    void SetWiperOffset(float x);
};

}  // namespace Vorsa::Framework::UI
