// Drawing order, hit-testing order and painting only what changed.
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RectMask.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::SceneObject;
using engine::render::Color;
using engine::render::Drawable;
using engine::render::Renderer;
using engine::render::Vec2;

// A square that fills itself with a colour and is known by its object's name.
class Square : public Drawable {
  public:
    // One square gives exactly one fill, which the test of recorded commands relies on.
    void draw(engine::render::Canvas& canvas) const override {
        canvas.fill(placement().place(localRect()), drawColor());
    }
};

// The renderer refers to the world and the world to the data folder, so the members are declared
// in that order and destroyed in the reverse one.
class RendererTest : public ::testing::Test {
  protected:
    // A 100x100 square centred at a point.
    Square& square(const std::string& name, Vec2 at, SceneObject* parent = nullptr, int depth = 0) {
        SceneObject* object = world.createObject(name, parent);
        // This is a position in the scene, not relative to the parent: a child given {100, 100}
        // under a parent at {100, 100} lies exactly over it.
        object->setPosition({at.x, at.y, 0.0f});
        engine::render::RectTransform::of(*object).setSize({100.0f, 100.0f});
        auto& drawable = object->addComponent<Square>();
        drawable.setDepth(depth);
        // The component belongs to its object, so the reference is good for as long as the object
        // lives.
        return drawable;
    }
    // Lists names from back to front, so the last one is what ends up on top.
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (const auto& item : renderer.drawOrder()) {
            names.push_back(item.drawable->object().name());
        }
        return names;
    }
    std::string hitName(Vec2 at) const {
        const Drawable* hit = renderer.hit(at);
        // A miss becomes the empty string, so tests can compare names without handling null.
        return hit ? hit->object().name() : "";
    }

    testing_support::TempDirectory data;
    Engine world{engine::EngineConfig{data.path(), {}, 1}};
    Renderer renderer{world};
};

TEST_F(RendererTest, DrawsParentsBeforeChildrenAndSiblingsInOrderThenByDepth) {
    Square& a = square("A", {100, 100});
    square("A1", {100, 100}, &a.object());
    square("A2", {100, 100}, &a.object());
    square("B", {100, 100});
    // With equal depths the order is a walk of the tree: each parent, then its children, then its
    // next sibling.
    EXPECT_EQ(order(), (std::vector<std::string>{"A", "A1", "A2", "B"}));

    // A raised depth goes above everything of a lower depth; equal depths keep the tree order.
    a.setDepth(500);
    // Depth is not inherited: A moves to 500 while A1 and A2 stay at 0, so the parent is now drawn
    // after its own children.
    EXPECT_EQ(order(), (std::vector<std::string>{"A1", "A2", "B", "A"}));
    // The last child is A2; at index 0 it comes before A1. The depth is then reset so that tree
    // order decides again.
    a.object().children().back()->setSiblingIndex(0);
    a.setDepth(0);
    EXPECT_EQ(order(), (std::vector<std::string>{"A", "A2", "A1", "B"}));
}

// Back spans 50 to 150 on both axes and Front 70 to 170, so they share 70 to 150.
TEST_F(RendererTest, HitsTheTopmostDrawableThatCatchesThePointer) {
    Square& back = square("Back", {100, 100});
    Square& front = square("Front", {120, 120});
    EXPECT_EQ(hitName({110, 110}), "Front");  // both cover it; the later one is on top
    EXPECT_EQ(hitName({60, 60}), "Back");     // only the back one covers it
    EXPECT_EQ(hitName({300, 300}), "");

    back.setDepth(1);
    EXPECT_EQ(hitName({110, 110}), "Back");
    // A drawable that does not catch the pointer does not block it either: the search goes on to
    // the next one below.
    back.setRaycastTarget(false);
    EXPECT_EQ(hitName({110, 110}), "Front");
    front.object().setActive(false);
    // Back is still no raycast target, so once Front is inactive nothing is left to hit.
    EXPECT_EQ(hitName({110, 110}), "");
    front.object().setActive(true);
    // Disabling the component has the same effect as deactivating its whole object.
    front.setEnabled(false);
    EXPECT_EQ(hitName({110, 110}), "");
}

TEST_F(RendererTest, HitsFollowScaleRotationAndClipping) {
    Square& panel = square("Panel", {200, 200});
    // A scale of zero has no inverse, so a point cannot be mapped back into the panel's own
    // coordinates; the answer has to be a plain miss.
    panel.object().setLocalScale({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(hitName({200, 200}), "") << "a panel squashed to nothing covers no point";

    // Doubling the width gives x from 100 to 300 while y stays 150 to 250, so x = 290 is inside
    // and y = 260 is outside.
    panel.object().setLocalScale({2.0f, 1.0f, 1.0f});
    EXPECT_EQ(hitName({290, 200}), "Panel");
    EXPECT_EQ(hitName({200, 260}), "");

    panel.object().setLocalScale({1.0f, 1.0f, 1.0f});
    // The half diagonal is 50 * 1.414 = 70.7. The point 65 below the centre is now inside, though
    // the unturned edge was at 50. The point (45, 45) away is outside, since 45 + 45 = 90 is more
    // than 70.7.
    panel.object().setLocalRotation(45.0f);
    EXPECT_EQ(hitName({200, 265}), "Panel") << "the turned square reaches down to 70.7 px below its centre";
    EXPECT_EQ(hitName({245, 245}), "") << "its corner region is empty once turned";

    panel.object().setLocalRotation(0.0f);
    SceneObject* view = world.createObject("View");
    view->setPosition({100, 100, 0});
    // The view spans 75 to 125, while the square inside it spans 50 to 150. At 140 the square
    // would be hit but for the mask, and Panel, which starts at 150, cannot answer instead.
    engine::render::RectTransform::of(*view).setSize({50.0f, 50.0f});
    view->addComponent<engine::render::RectMask>();
    square("Clipped", {100, 100}, view);
    EXPECT_EQ(hitName({110, 110}), "Clipped");
    EXPECT_EQ(hitName({140, 140}), "") << "outside the mask the clipped square is not there";
}

TEST_F(RendererTest, PaintsOnlyWhenTheFrameChanged) {
    engine::render::OffscreenSurface surface;
    ASSERT_TRUE(surface.isReady());
    Square& box = square("Box", {100, 100});
    // The first paint has no earlier frame to match, so it must paint.
    EXPECT_TRUE(renderer.paint(surface.canvas()));
    EXPECT_FALSE(renderer.paint(surface.canvas())) << "nothing moved";
    box.setColor(Color::fromBytes(255, 0, 0));
    EXPECT_TRUE(renderer.paint(surface.canvas()));
    // A move of a single pixel counts as a change.
    box.object().setLocalPosition({101, 100, 0});
    EXPECT_TRUE(renderer.paint(surface.canvas()));
    // A paint also updates the frame that the next one is compared with; if it did not, this call
    // would still see the move.
    EXPECT_FALSE(renderer.paint(surface.canvas()));
    // The second argument forces a paint although nothing changed.
    EXPECT_TRUE(renderer.paint(surface.canvas(), true));
}

TEST_F(RendererTest, RecordsTheBackgroundThenEachDrawableWithinItsClip) {
    SceneObject* view = world.createObject("View");
    view->setPosition({100, 100, 0});
    engine::render::RectTransform::of(*view).setSize({50.0f, 50.0f});
    view->addComponent<engine::render::RectMask>();
    square("Inside", {100, 100}, view);
    square("After", {300, 300});
    engine::render::DrawList list;
    // Recording needs no canvas: the list holds the commands, so their order and clips can be
    // examined directly.
    renderer.record(list);
    using Kind = engine::render::DrawList::Kind;
    std::vector<Kind> kinds;
    for (const auto& command : list.commands()) {
        kinds.push_back(command.kind);
    }
    // In order: the background, the mask's clip, Inside, the end of the clip, After.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Fill, Kind::Clip, Kind::Fill, Kind::Clip, Kind::Fill}));
    // The view is 50 wide and centred at 100, so its left and top are 100 - 25 = 75.
    EXPECT_EQ(list.commands()[1].source, (engine::render::Rect{75, 75, 50, 50}));
    // The clip has to be lifted before After, which lies wholly outside the mask and would
    // otherwise be cut away.
    EXPECT_FALSE(list.commands()[3].hasClip);
}

}  // namespace
