// Volumes follow the sound set's advice: chimes about 0.8, clicks and ticks about 0.6.
#include "app/scenes/GameManagerTemplate.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "game/GameManager.h"

// Registers a builder that gives a template's root object a GameManager and fills in its language,
// level names, sounds and volumes. Registration itself creates no manager, since the settings are
// applied when the engine runs the builder. The level names must match those that LevelTemplates
// registers.
void GameManagerTemplate::Register(engine::Engine& engine) {
    engine.registerTemplate("GameManager", [](engine::SceneObject& root) {
        using engine::audio::AudioClip;
        GameManager& manager = root.addComponent<GameManager>();
        manager.defaultLanguage = "Spanish";
        manager.testLevelPrefab = "TestLevel";
        // Listed from first to last level. The level select builds four tiles of its own, so a
        // change in the number of levels has to be made in both places.
        manager.levelPrefabs = {"Level1", "Level2", "Level3", "Level4"};
        manager.countdownBeepSound = AudioClip::named("CountdownBeep");
        manager.countdownBeepVolume = 0.7f;
        manager.countdownStartSound = AudioClip::named("CountdownStart");
        manager.countdownStartVolume = 0.8f;
        manager.timeEndingSound = AudioClip::named("TimeEnding");
        manager.timeEndingVolume = 0.6f;
        manager.timeEndedSound = AudioClip::named("TimeEnded");
        manager.timeEndedVolume = 0.8f;
        manager.successSound = AudioClip::named("Success");
        manager.successVolume = 0.8f;
        manager.starSound = AudioClip::named("Star");
        manager.starVolume = 0.8f;
        manager.levelOpenSound = AudioClip::named("LevelOpen");
        manager.levelOpenVolume = 0.8f;
    });
}
