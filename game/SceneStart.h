// The fade that frames the level-select and play screens: fades the screen in when the scene starts,
// fades it out on request and then hands an action text to the game manager, whose flow waits for
// it. While a fade runs, `animating` tells the play screen to stand still. Lives on the scene object
// tagged "SceneStart"; the fader is a full-screen toolkit sprite.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/toolkit/Sprite.h"

#include <string>

class SceneStart : public engine::Component {
  public:
    bool animating{false};  // a fade is running

    // ---- scene settings ----
    float transitionTime{0.0f};                    // seconds of each fade
    engine::Ref<engine::SceneObject> faderObject;  // full-screen cover carrying the fader sprite

    // Fades the screen out, then sets the game manager's action to action.
    void Fadeout(std::string action);
    // Fades the screen out, then loads the named scene instead of telling the game manager (its
    // flow keeps waiting for the level-select screen, which the cover loads again). Ignored while
    // a fade runs.
    void FadeoutToScene(std::string scene);
    // The fade-in run when the scene starts.
    engine::Task DoStart();
    // The fade-out; sets the game manager's action when the screen is dark.
    engine::Task DoFadeout(std::string action);

    // Drawing depth of the fader during a fade-out, above the screen's other widgets.
    static constexpr int kFadeoutDepth = 500;

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    // The scene a FadeoutToScene loads when the screen is dark ("" for a fade-out that tells the
    // game manager).
    std::string sceneAfterFade_;
    // Progress of a fade whose timer has run timer seconds.
    float Progress(float timer) const;

    engine::Ref<engine::toolkit::Sprite> fader;
};
