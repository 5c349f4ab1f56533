// An object that keeps itself across scene loads: kept wherever it is placed at the top of a scene or
// under a kept parent (also one kept by a later creation call of the same build), and one clear
// warning, naming the parent, when its placement makes the next load destroy it.
#include "engine/core/Engine.h"
#include "engine/core/KeptAcrossLoads.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using engine::Engine;
using engine::SceneObject;

namespace {

// Keeps its own object across loads from its creation call, as a platform manager does.
class KeepsItsObject : public engine::Component {
  protected:
    void onCreate() override { Engine::current().keepAcrossLoads(&object()); }
};

struct Placement {
    const char* name;
    // Builds the start scene; the object with KeptAcrossLoads is named "Root UI".
    std::function<void(Engine&)> build;
    bool kept;
    int warnings;
};

void PlaceKept(Engine& world, SceneObject* parent) {
    world.createObject("Root UI", parent)->addComponent<engine::KeptAcrossLoads>();
}

class KeptAcrossLoadsTest : public ::testing::TestWithParam<Placement> {
  protected:
    testing_support::TempDirectory data;
    Engine world{engine::EngineConfig{data.path(), {}, 1}};
};

TEST_P(KeptAcrossLoadsTest, SurvivesTheNextLoadOrSaysWhyNot) {
    testing_support::LogCapture log;
    world.registerScene("Start", GetParam().build);
    world.registerScene("Next", [](Engine&) {});
    world.loadScene("Start");
    world.step(0.1f);
    world.step(0.1f);
    world.loadScene("Next");
    EXPECT_EQ(world.find("Root UI") != nullptr, GetParam().kept);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "is not kept across scene loads"), GetParam().warnings);
    if (GetParam().warnings > 0) {
        EXPECT_TRUE(log.contains("'Root UI' is placed under 'Canvas'"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, KeptAcrossLoadsTest,
    ::testing::Values(Placement{"TopOfTheScene", [](Engine& world) { PlaceKept(world, nullptr); }, true, 0},
                      Placement{"UnderAKeptParent",
                                [](Engine& world) {
                                    SceneObject* manager = world.createObject("Manager");
                                    world.keepAcrossLoads(manager);
                                    PlaceKept(world, manager);
                                },
                                true, 0},
                      Placement{"UnderAParentKeptByALaterCreationCall",
                                [](Engine& world) {
                                    SceneObject* manager = world.createObject("Manager");
                                    PlaceKept(world, manager);
                                    manager->addComponent<KeepsItsObject>();
                                },
                                true, 0},
                      Placement{"UnderAParentOfTheScene",
                                [](Engine& world) { PlaceKept(world, world.createObject("Canvas")); }, false,
                                1}),
    [](const auto& param) { return std::string(param.param.name); });

// A load asked for before the first frame, when no start has run yet, keeps an object at the top.
TEST(KeptAcrossLoads, AnObjectAtTheTopIsKeptFromItsCreation) {
    testing_support::TempDirectory data;
    Engine world{engine::EngineConfig{data.path(), {}, 1}};
    world.registerScene("Start", [](Engine& e) { PlaceKept(e, nullptr); });
    world.registerScene("Next", [](Engine&) {});
    world.loadScene("Start");
    world.loadScene("Next");
    EXPECT_NE(world.find("Root UI"), nullptr);
}

}  // namespace
