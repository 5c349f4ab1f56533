// Scene loads: by name or build index, at the end of the frame, with the objects kept across loads
// surviving, the new scene's starts before its first updates, and a notification after each load.
#include "engine/core/Engine.h"
#include "tests/support/Journal.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::SceneObject;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Asks for a scene load from its update in the first frame.
class Loader : public Recorder {
  public:
    Loader(Journal& journal, std::string scene) : Recorder(journal, "loader"), scene_(std::move(scene)) {}

  protected:
    // The base call comes first, so "loader.update" is in the journal before anything the load
    // writes.
    void onUpdate() override {
        Recorder::onUpdate();
        // The loader's object survives the load and is updated again in the next frame. Without
        // this flag it would ask for the scene again each time.
        if (!asked_) {
            asked_ = true;
            engine::Engine::current().loadScene(scene_);
        }
    }

  private:
    std::string scene_;
    bool asked_{false};
};

class SceneLoadTest : public ::testing::Test {
  protected:
    // Registration order sets the build index: Main gets 0 and Play gets 1. The builders run at
    // each load, not here, and write to the fixture's journal through this.
    SceneLoadTest() {
        world.registerScene("Main", [this](Engine& e) {
            e.createObject("MainRoot")->addComponent<Recorder>(journal, "main");
        });
        world.registerScene("Play", [this](Engine& e) {
            e.createObject("PlayRoot")->addComponent<Recorder>(journal, "play");
        });
        // Runs after the scene's builder, so "loaded Main" follows the create and enable entries
        // of its objects.
        world.sceneLoaded.subscribe(
            [this](const engine::Scene& scene) { journal.push_back("loaded " + scene.name); });
    }

    testing_support::TempDirectory data;
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine world{engine::EngineConfig{data.path(), {}, 1}};
};

TEST_F(SceneLoadTest, LoadBetweenFramesTakesEffectAtOnce) {
    world.loadScene("Main");
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_EQ(world.activeScene().buildIndex, 0);
    EXPECT_EQ(journal, (Journal{"main.create", "main.enable", "loaded Main"}));
    // Loads by build index, which is Play here.
    world.loadScene(1);
    EXPECT_EQ(world.activeSceneName(), "Play");
    EXPECT_EQ(world.sceneCount(), 2);
}

TEST_F(SceneLoadTest, LoadInsideAFrameHappensAtItsEndAndTheNewScenesStartsComeFirst) {
    world.loadScene("Main");
    SceneObject* kept = world.createObject("Kept");
    kept->addComponent<Loader>(journal, "Play");
    world.keepAcrossLoads(kept);
    journal.clear();
    world.step(0.1f);
    // The load is asked for in "loader.update", yet the old scene's objects are disabled and
    // destroyed only after the updates. The new scene is then built within the same step, but its
    // starts wait for the next one.
    EXPECT_EQ(journal, (Journal{"main.start", "loader.start", "main.update", "loader.update", "main.disable",
                                "main.destroy", "play.create", "play.enable", "loaded Play"}));
    EXPECT_EQ(world.find("MainRoot"), nullptr);
    EXPECT_EQ(world.find("Kept"), kept);
    journal.clear();
    world.step(0.1f);
    // The new scene's start precedes even the update of the older kept loader.
    EXPECT_EQ(journal, (Journal{"play.start", "loader.update", "play.update"}));
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedAndNothingChanges) {
    testing_support::LogCapture log;
    world.loadScene("Main");
    world.loadScene("Nowhere");
    // Only the indexes 0 and 1 are registered, so 7 is refused just like an unknown name, and Main
    // stays active.
    world.loadScene(7);
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_EQ(log.count(engine::LogLevel::Error, "'Nowhere' is not registered"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "build index 7 is not registered"), 1);
}

TEST_F(SceneLoadTest, ObjectsMadeOutsideAnyLoadBelongToTheActiveSceneAndGoWithIt) {
    world.loadScene("Main");
    SceneObject* loose = world.createObject("Loose");
    // The next load frees the object, so the handle is checked instead of the raw pointer.
    auto handle = loose->ref();
    EXPECT_EQ(&loose->scene(), &world.activeScene());
    world.loadScene("Play");
    EXPECT_FALSE(handle);
}

}  // namespace
