// Stored templates: instantiation under a parent at a position and rotation, creation calls after
// the build so the template's settings are visible, and a missing name.
#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::SceneObject;

namespace {

// Reads its settings in onCreate, as managers made from templates do.
class Settled : public engine::Component {
  public:
    int threshold{0};
    // Starts at a value the template never sets: -1 means onCreate did not run, 0 that it ran
    // before the threshold was set, and 15 that it ran after the build.
    int seenAtCreation{-1};
    bool siblingSeen{false};

  protected:
    void onCreate() override {
        seenAtCreation = threshold;
        // Finds the child only if onCreate is held back until the whole build function has run,
        // since the child is created after this component is added.
        siblingSeen = object().findChild("Tile") != nullptr;
    }
};

class TemplateTest : public ::testing::Test {
  protected:
    TemplateTest() {
        // The build function runs on instantiation, not here, so Engine::current() inside it finds
        // the engine that is instantiating the template.
        world.registerTemplate("Level", [](SceneObject& root) {
            root.setLocalPosition({5.0f, 5.0f, 0.0f});
            auto& settled = root.addComponent<Settled>();
            settled.threshold = 15;
            // Created last on purpose: a creation call made straight from addComponent would see
            // neither the threshold nor this child.
            Engine::current().createObject("Tile", &root);
        });
    }

    testing_support::TempDirectory data;
    Engine world{engine::EngineConfig{data.path(), {}, 1}};
};

TEST_F(TemplateTest, CreationCallsRunAfterTheBuildSoSettingsAreVisible) {
    SceneObject* level = world.instantiate("Level");
    ASSERT_NE(level, nullptr);
    const Settled* settled = level->getComponent<Settled>();
    EXPECT_EQ(settled->seenAtCreation, 15);
    EXPECT_TRUE(settled->siblingSeen);
    EXPECT_EQ(level->name(), "Level");
    // With no position given, the one set by the build function stays.
    EXPECT_EQ(level->localPosition(), (engine::Vec3{5.0f, 5.0f, 0.0f}));
}

TEST_F(TemplateTest, InstantiateUnderAParentAtAWorldPositionAndRotation) {
    SceneObject* board = world.createObject("Board");
    board->setLocalPosition({100.0f, 0.0f, 0.0f});
    // The position is in world space and replaces the template's own (5, 5, 0). With the parent at
    // x = 100, the local position becomes 120 - 100 = 20 in x and stays 40 in y.
    SceneObject* level = world.instantiate("Level", board, {120.0f, 40.0f, 0.0f}, 30.0f);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->parent(), board);
    EXPECT_EQ(level->localPosition(), (engine::Vec3{20.0f, 40.0f, 0.0f}));
    EXPECT_FLOAT_EQ(level->rotation(), 30.0f);
}

TEST_F(TemplateTest, MissingTemplateIsLoggedAndGivesNothing) {
    testing_support::LogCapture log;
    EXPECT_EQ(world.instantiate("Nope"), nullptr);
    EXPECT_FALSE(world.hasTemplate("Nope"));
    // One entry although the name is looked up twice: instantiate logs the missing template, while
    // hasTemplate only answers.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Template 'Nope' is not registered"), 1);
}

}  // namespace
