// Scene fades: the fader's alpha follows min(timer / transitionTime, 1), the timer growing by each
// frame's time after the frame's wait.
#include "game/SceneStart.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/GameManager.h"
#include "game/Tween.h"

#include <algorithm>

void SceneStart::onCreate() {
    engine::SceneObject* cover = faderObject.get();
    engine::toolkit::Sprite* sprite = cover ? cover->getComponent<engine::toolkit::Sprite>() : nullptr;
    // Without a sprite the fader reference stays unset. The fades test it at each use, so they
    // still run their time and finish their hand-over.
    if (!sprite) {
        engine::Log::error("SceneStart on \"" + object().path() +
                           "\" has no fader sprite; the screen will not fade");
        return;
    }
    fader = sprite->ref<engine::toolkit::Sprite>();
}

void SceneStart::onStart() {
    startTask(DoStart());
}

void SceneStart::Fadeout(std::string action) {
    startTask(DoFadeout(std::move(action)));
}

void SceneStart::FadeoutToScene(std::string scene) {
    // Returning before sceneAfterFade_ is set matters: a running DoFadeout reads it at its end and
    // would otherwise go to the newly named scene.
    if (animating) {
        return;
    }
    sceneAfterFade_ = std::move(scene);
    startTask(DoFadeout(""));
}

float SceneStart::Progress(float timer) const {
    return Tween::Progress(timer, transitionTime);
}

engine::Task SceneStart::DoStart() {
    animating = true;
    if (engine::SceneObject* cover = faderObject.get()) {
        cover->setActive(true);
    }
    if (auto* sprite = fader.get()) {
        // Full cover is set before the first wait, so the scene is not seen bare before the fade
        // begins.
        sprite->setAlpha(1.0f);
    }
    float timer = 0.0f;
    while (timer < transitionTime) {
        co_await engine::nextFrame();
        timer += engine::Time::deltaTime();
        // The reference is resolved again after every wait, since the sprite may have gone in the
        // meantime.
        if (auto* sprite = fader.get()) {
            // With a transition of 0.5 s and a timer at 0.2 s, progress is 0.4 and alpha 0.6.
            // Progress stops at 1, so a long last frame still ends at alpha 0.
            sprite->setAlpha(1.0f - Progress(timer));
        }
    }
    if (engine::SceneObject* cover = faderObject.get()) {
        cover->setActive(false);
    }
    animating = false;
}

engine::Task SceneStart::DoFadeout(std::string action) {
    animating = true;
    if (engine::SceneObject* cover = faderObject.get()) {
        cover->setActive(true);
    }
    engine::render::Color color = engine::render::Color::black();
    if (auto* sprite = fader.get()) {
        sprite->setDepth(kFadeoutDepth);
        // The sprite's own colour is kept and only its alpha changes during the fade.
        color = sprite->color();
    }
    float timer = 0.0f;
    while (timer < transitionTime) {
        co_await engine::nextFrame();
        timer += engine::Time::deltaTime();
        if (auto* sprite = fader.get()) {
            sprite->setColor(color.withAlpha(Progress(timer)));
        }
    }
    // A named scene takes precedence, and the action is then not delivered. Without a scene or a
    // game manager the action is dropped.
    if (!sceneAfterFade_.empty()) {
        engine::Engine::current().loadScene(sceneAfterFade_);
    } else if (GameManager* gameManager = GameManager::instance()) {
        gameManager->action = std::move(action);
    }
    // Cleared last, so the screen counts as animating until the hand-over has been made.
    animating = false;
}
