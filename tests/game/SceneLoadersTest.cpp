// The first scene's loader, which holds until the platform client is initialised, and the stand-in
// that replaces itself by a stored template.
#include "game/NextSceneLoader.h"
#include "game/PrefabProxy.h"
#include "platform/core/BixApp.h"
#include "tests/game/GameWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using game_testing::GameWorld;
using Vorsa::Framework::Managers::BixApp;

// Checks two components that act when a scene loads. NextSceneLoader is put in small scenes
// registered here and must move on to the scene at its build index once BixApp is initialised, or
// log an error if the index does not exist. PrefabProxy must swap itself for its template with the
// same parent and placement.
class SceneLoadersTest : public ::testing::Test, public GameWorld {
  protected:
    SceneLoadersTest() {
        world.registerScene("Holder", [](engine::Engine& e) {
            e.createObject("Loader")->addComponent<NextSceneLoader>().nextSceneIndex = 1;
        });
    }
};

TEST_F(SceneLoadersTest, TheLoaderHoldsUntilThePlatformIsInitialised) {
    struct Case {
        const char* name;
        int framesBeforeInitialise;  // -1: initialised before the scene loads
        int framesUntilCover;
    };
    // An initialised client lets the loader leave in the first frame. In the other case Initialize
    // runs before the step that follows 30 counted frames, so the cover is there at 31.
    const Case cases[] = {{"already initialised", -1, 1}, {"initialised later", 30, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run before each case, so that the second one does not start with the client already
        // initialised by the first.
        BixApp::ResetRunState();
        BixApp& app = world.createObject("BixApp")->addComponent<BixApp>();
        if (c.framesBeforeInitialise < 0) {
            app.Initialize(false);
        }
        world.loadScene("Holder");
        int frames = 0;
        // The limit ends the loop if the loader never leaves; the count is then 100 and the check
        // fails.
        while (world.activeSceneName() != "Cover" && frames < 100) {
            if (frames == c.framesBeforeInitialise) {
                app.Initialize(false);
            }
            step();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilCover);
        // The app is still there after the scene change, so it is removed by hand before the next
        // case makes its own.
        world.destroy(&app.object());
    }
}

TEST_F(SceneLoadersTest, TheLoaderLogsABuildIndexThatDoesNotExist) {
    testing_support::LogCapture log;
    // Initialised first, since the loader would otherwise hold and never try the index.
    world.createObject("BixApp")->addComponent<BixApp>().Initialize(false);
    world.registerScene("Bad", [](engine::Engine& e) {
        e.createObject("Loader")->addComponent<NextSceneLoader>().nextSceneIndex = 40;
    });
    world.loadScene("Bad");
    step(3);
    EXPECT_EQ(world.activeSceneName(), "Bad");
    EXPECT_TRUE(log.contains("There is no scene with build index 40 to load"));
}

TEST_F(SceneLoadersTest, TheProxyPutsItsTemplateWhereItStoodAndGoes) {
    world.registerTemplate(
        "Badge", [](engine::SceneObject& root) { engine::Engine::current().createObject("Face", &root); });
    world.registerScene("Proxied", [](engine::Engine& e) {
        engine::SceneObject* holder = e.createObject("Holder");
        holder->setPosition({100.0f, 50.0f, 0.0f});
        engine::SceneObject* proxy = e.createObject("Proxy", holder);
        proxy->setLocalPosition({10.0f, 5.0f, 0.0f});
        proxy->setLocalRotation(30.0f);
        proxy->addComponent<PrefabProxy>().prefab = "Badge";
    });
    world.loadScene("Proxied");
    engine::SceneObject* holder = world.find("Holder");
    ASSERT_NE(holder, nullptr);
    // Checked without a step, so the swap is complete when loadScene returns. Face is a child of
    // the template's root and does not count here.
    ASSERT_EQ(holder->children().size(), 1u) << "the stand-in is gone";
    const engine::SceneObject& made = *holder->children()[0];
    // A single child could still be the proxy itself, so the name is checked as well.
    EXPECT_NE(made.name(), "Proxy");
    // The holder's 100 and 50 plus the proxy's local 10 and 5 give 110 and 55; the holder is not
    // rotated, so the 30 degrees stay as they are.
    EXPECT_FLOAT_EQ(made.position().x, 110.0f);
    EXPECT_FLOAT_EQ(made.position().y, 55.0f);
    EXPECT_FLOAT_EQ(made.rotation(), 30.0f);
}

}  // namespace
