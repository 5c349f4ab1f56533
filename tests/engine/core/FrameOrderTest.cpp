// The order of the stages of one frame, as every layer relies on it.
#include "engine/core/Engine.h"
#include "tests/support/Journal.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::FrameStage;
using testing_support::Journal;

namespace {

// Writes one entry per stage it takes part in during the frame it is driven in.
class StageProbe : public engine::Component {
  public:
    explicit StageProbe(Journal& journal) : journal_(journal) {
        defineOperation("Later", [this] { journal_.push_back("delayed call"); });
    }

  protected:
    void onStart() override {
        journal_.push_back("start");
        startTask(Wait(journal_));
        invoke("Later", 0.0f);
    }
    void onUpdate() override { journal_.push_back("update"); }

  private:
    static engine::Task Wait(Journal& journal) {
        co_await engine::nextFrame();
        journal.push_back("task");
    }

    Journal& journal_;
};

TEST(FrameOrder, StagesRunInTheDocumentedOrder) {
    testing_support::TempDirectory data;
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine world{engine::EngineConfig{data.path(), {}, 1}};
    world.registerScene("Next", [&journal](Engine&) { journal.push_back("scene load"); });
    world.addHook(FrameStage::Input, [&journal] { journal.push_back("input"); });
    world.addHook(FrameStage::Ui, [&journal] { journal.push_back("ui"); });
    world.addHook(FrameStage::Services, [&journal] { journal.push_back("services"); });
    world.addHook(FrameStage::Draw, [&journal] { journal.push_back("draw"); });
    world.createObject("Probe")->addComponent<StageProbe>(journal);

    world.step(0.1f);  // start, first update; the task and the call wait for the next frame
    EXPECT_EQ(journal, (Journal{"input", "ui", "start", "update", "services", "draw"}));

    journal.clear();
    world.step(0.1f);
    EXPECT_EQ(journal, (Journal{"input", "ui", "update", "services", "task", "delayed call", "draw"}));

    journal.clear();
    world.addHook(FrameStage::Services, [&world] { world.loadScene("Next"); });
    world.step(0.1f);
    EXPECT_EQ(journal, (Journal{"input", "ui", "update", "services", "scene load", "draw"}));
}

}  // namespace
