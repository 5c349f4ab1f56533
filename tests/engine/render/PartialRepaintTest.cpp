// Repainting only what changed: the changed area of two recorded frames, and a canvas repainted
// within it after each of a run of changes holds the same pixels as one painted whole.
#include "engine/core/Engine.h"
#include "engine/render/ChangedArea.h"
#include "engine/render/DrawList.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RectMask.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"
#include "tests/support/ScaledOutput.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::render::Color;
using engine::render::DrawList;
using engine::render::Quad;
using engine::render::Rect;

// Compares pictures of one scene taken two ways: through the renderer, which repaints only the
// area where the new frame differs from the last, and through a whole paint on a fresh surface.
// The area itself is tested first on hand-made draw lists, where a rectangle that must be covered
// and one that must be left alone bound the answer from both sides. The scene tests then follow a
// fixed order: change an object, step the world, paint, compare. This constant is the area to
// which changes are limited.
const Rect kScreen = engine::render::logicalScreen();

// The third member is the centre of the rectangle, relative to its corner, so an angle turns the
// quad about its middle.
Quad at(float x, float y, float w, float h, float angle = 0.0f) {
    return Quad{{x, y, w, h}, angle, {w / 2.0f, h / 2.0f}, false, false};
}

// True when outer holds inner whole.
bool holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

TEST(ChangedArea, CoversWhatDiffersAndLittleElse) {
    // The two bounds leave changedArea room to round outwards or to merge areas, while still
    // catching a result that is too small or needlessly large.
    struct Case {
        const char* name;
        // Recorded through functions, because each case needs two lists filled from scratch.
        std::function<void(DrawList&)> before;
        std::function<void(DrawList&)> after;
        Rect mustHold;      // the area must hold this
        Rect mustMiss;      // and must not meet this (empty: no check)
        bool empty{false};  // nothing changed
    };
    // A white ground and two squares far apart, so that a change near the first can be told from a
    // repaint that also takes in the second.
    auto base = [](DrawList& list) {
        list.fill(at(0, 0, 1280, 720), Color::white());
        list.fill(at(100, 100, 50, 50), Color::black());
        list.fill(at(1000, 600, 50, 50), Color::black());
    };
    const std::vector<Case> cases = {
        {"same frame", base, base, {}, kScreen, true},
        {"a square moved",
         base,
         [](DrawList& list) {
             list.fill(at(0, 0, 1280, 720), Color::white());
             // The area must cover the old place as well as the new: from 100 to 150 and from 200
             // to 250 gives x 100 with width 150. Without the old place the square would stay
             // visible there.
             list.fill(at(200, 100, 50, 50), Color::black());
             list.fill(at(1000, 600, 50, 50), Color::black());
         },
         {100, 100, 150, 50},
         {900, 500, 300, 200}},
        {"a square added at the end",
         base,
         [&base](DrawList& list) {
             // The shared start of both lists is equal, so only the added command may count.
             base(list);
             list.fill(at(600, 300, 20, 20), Color::black());
         },
         {600, 300, 20, 20},
         {0, 0, 500, 720}},
        {"a turned square's corners",
         base,
         [&base](DrawList& list) {
             base(list);
             // Turned by 45 degrees, a square of 100 reaches about 70.7 from its centre at 650,
             // that is from 579.3 to 720.7. The unturned rectangle would miss those corners; the
             // required one runs from 580 to 720.
             list.fill(at(600, 300, 100, 100, 45.0f), Color::black());
         },
         {600 - 20, 300 - 20, 140, 140},
         {0, 0, 500, 720}},
        {"a clip that grew shows the commands after it",
         [](DrawList& list) {
             list.fill(at(0, 0, 1280, 720), Color::white());
             // The fill after this clip is the same command in both lists; only the clip differs.
             // Comparing the fills alone would find no change, though the visible part grows from
             // 100 to 700 wide.
             list.setClip(Rect{0, 0, 100, 100});
             list.fill(at(0, 0, 800, 400), Color::black());
             list.setClip(std::nullopt);
             list.fill(at(1000, 600, 50, 50), Color::black());
         },
         [](DrawList& list) {
             list.fill(at(0, 0, 1280, 720), Color::white());
             list.setClip(Rect{0, 0, 700, 100});
             list.fill(at(0, 0, 800, 400), Color::black());
             // Once the clip is lifted again, the last square looks the same in both frames and
             // must stay outside the area.
             list.setClip(std::nullopt);
             list.fill(at(1000, 600, 50, 50), Color::black());
         },
         {0, 0, 700, 100},
         {900, 500, 300, 200}},
        {"a clip that went away shows the commands after it",
         [](DrawList& list) {
             list.fill(at(0, 0, 1280, 720), Color::white());
             // Here the second list has no clip command at all, so the lists differ in clip state.
             // The whole 800 by 400 fill becomes visible and has to be in the area.
             list.setClip(Rect{0, 0, 100, 100});
             list.fill(at(0, 0, 800, 400), Color::black());
         },
         [](DrawList& list) {
             list.fill(at(0, 0, 1280, 720), Color::white());
             list.fill(at(0, 0, 800, 400), Color::black());
         },
         {0, 0, 800, 400},
         {}},
    };
    for (const Case& c : cases) {
        DrawList before;
        DrawList after;
        c.before(before);
        c.after(after);
        const Rect area = engine::render::changedArea(before, after, kScreen);
        if (c.empty) {
            EXPECT_TRUE(area.empty()) << c.name;
            // An unchanged frame has no rectangle to hold, so the remaining checks are skipped.
            continue;
        }
        EXPECT_TRUE(holds(area, c.mustHold))
            << c.name << ": " << area.x << "," << area.y << " " << area.w << "x" << area.h;
        if (!c.mustMiss.empty()) {
            EXPECT_TRUE(area.intersection(c.mustMiss).empty()) << c.name;
        }
    }
}

// Both lists record the same fill, but at another output scale each logical position lands on
// other pixels, so nothing painted before can be kept.
TEST(ChangedArea, OtherOutputScaleChangesEverything) {
    DrawList before(1.0f);
    DrawList after(2.0f);
    before.fill(at(0, 0, 10, 10), Color::white());
    after.fill(at(0, 0, 10, 10), Color::white());
    EXPECT_EQ(engine::render::changedArea(before, after, kScreen), kScreen);
}

// A screen of pictures (one scaled to the whole screen, a nine-sliced one, a turned one), texts and
// a clipped group, changed step by step.
class PartialRepaint : public ::testing::Test {
  protected:
    // Creates the object under its parent, or at the top when none is given, and sets position and
    // size before any component is added. The returned reference is to an object that the world
    // made and that the fixture does not delete.
    engine::SceneObject& object(const std::string& name, float x, float y, float w, float h,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject* made = world.createObject(name, parent);
        made->setPosition({x, y, 0.0f});
        engine::render::RectTransform::of(*made).setSize({w, h});
        return *made;
    }
    engine::toolkit::Sprite& sprite(const std::string& name, const char* picture, float x, float y, float w,
                                    float h, engine::SceneObject* parent = nullptr) {
        return object(name, x, y, w, h, parent).addComponent<engine::toolkit::Sprite>(picture);
    }
    engine::toolkit::Label& label(const std::string& name, const std::string& text, float x, float y,
                                  engine::SceneObject* parent = nullptr) {
        // All labels get the same 200 by 60 box and font size, so only text and position vary
        // between tests.
        auto& made = object(name, x, y, 200, 60, parent).addComponent<engine::toolkit::Label>(text);
        made.setFontSize(36);
        return made;
    }

    // The number of bytes that differ between the canvas repainted in parts and a whole paint.
    int differingBytes() {
        // The comparison surface is new each time, so nothing from an earlier frame can hide in
        // it. The world is not stepped between the partial paint and this one, so both show the
        // same state.
        engine::render::OffscreenSurface whole;
        renderer.paint(whole.canvas(), true);
        const auto expected = whole.pixels();
        const auto actual = parts.pixels();
        EXPECT_EQ(expected.size(), actual.size());
        int differing = 0;
        // The loop stops at the shorter buffer, so a size mismatch is reported by the check above
        // without reading past the end.
        for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
            // Each comparison adds one or zero, so the result counts bytes, not pixels; one pixel
            // can add up to four.
            differing += expected[i] != actual[i];
        }
        return differing;
    }

    // The order of these members matters: the engine takes the directory's path and the renderer
    // takes the engine, so each must exist before the next. They are destroyed in reverse, the
    // renderer before the engine and the directory last.
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    engine::render::Renderer renderer{world};
    // Keeps its pixels from one paint to the next, as partial repainting needs: whatever lies
    // outside the changed area must still be there from before.
    engine::render::OffscreenSurface parts;
};

TEST_F(PartialRepaint, RepaintingWhatChangedGivesTheSamePixelsAsAWholePaint) {
    sprite("Background", "BackgroundLevelSelect", 640, 360, 1280, 720);
    auto& star = sprite("Star", "StarGold", 300, 300, 120, 120);
    auto& pill = sprite("Pill", "ButtonPillBlue", 900, 200, 300, 90);
    // Nine slices make one sprite into several draw commands, so a fade has to count for all of
    // them.
    pill.setSliced({40, 40, 40, 40});
    auto& tile = sprite("Tile", "LevelTileOpen", 640, 500, 160, 160);
    auto& clock = label("Clock", "10", 640, 80);
    engine::SceneObject& group = object("Group", 1000, 550, 300, 200);
    // The mask clips the children to the group's rectangle, so changes to either the children or
    // the group alter what is seen.
    group.addComponent<engine::render::RectMask>();
    auto& inGroup = sprite("Inside", "StarGold", 100, 0, 200, 200, &group);
    auto& caption = label("Caption", "Hola", 0, 0, &group);
    world.step(1.0f / 60.0f);
    // The first paint fills the canvas and gives the renderer a frame to compare the next one
    // with.
    ASSERT_TRUE(renderer.paint(parts.canvas()));

    // The changes build on each other and are not undone between steps, so an area missed in one
    // step would also show in later comparisons. The lambdas hold references to the locals above,
    // which outlive the list.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the clock ticks", [&] { clock.setText("9"); }},
        {"a star moves",
         [&] {
             star.object().setPosition({340, 310, 0});
         }},
        {"a star turns", [&] { star.object().setLocalRotation(30.0f); }},
        {"a tile pops bigger",
         [&] {
             tile.object().setLocalScale({1.2f, 1.2f, 1.0f});
         }},
        {"the tile pops back",
         [&] {
             // When a picture shrinks, the ring it leaves behind must be repainted with what lies
             // below it.
             tile.object().setLocalScale({1.0f, 1.0f, 1.0f});
         }},
        {"the pill fades", [&] { pill.setColor(Color::white().withAlpha(0.4f)); }},
        {"a clipped star moves out of its group",
         [&] {
             inGroup.object().setLocalPosition({180, 60, 0});
         }},
        {"the group's clip moves",
         [&] {
             // Moving the group moves the clip together with its content, so the place it leaves
             // needs painting as much as the new one.
             group.setPosition({900, 520, 0});
         }},
        {"a caption changes", [&] { caption.setText("Adiós"); }},
        {"the star is hidden", [&] { star.object().setActive(false); }},
        {"the tile shows another picture", [&] { tile.setSpriteName("NumberTileOn"); }},
        {"the background goes", [&] { world.find("Background")->setActive(false); }},
    };
    // The step comes before the paint so that the scene is brought up to date first. The
    // comparison runs after each change, and the name in the message tells which one left wrong
    // pixels.
    for (const auto& [name, change] : changes) {
        change();
        world.step(1.0f / 60.0f);
        EXPECT_TRUE(renderer.paint(parts.canvas())) << name;
        EXPECT_EQ(differingBytes(), 0) << "after " << name;
    }
}

TEST_F(PartialRepaint, AnUnchangedFrameIsNotPaintedAndAChangeRepaintsOnlyItsArea) {
    sprite("Background", "BackgroundLevelSelect", 640, 360, 1280, 720);
    auto& clock = label("Clock", "10", 640, 80);
    world.step(1.0f / 60.0f);
    ASSERT_TRUE(renderer.paint(parts.canvas()));
    // With no step and no change since the last paint, paint() reports false: nothing was drawn.
    EXPECT_FALSE(renderer.paint(parts.canvas()));
    // Paint a mark far from the clock behind the renderer's back: a repaint limited to the clock's
    // area leaves it, a whole repaint would not.
    parts.canvas().fill(at(10, 650, 20, 20), Color::black());
    clock.setText("9");
    world.step(1.0f / 60.0f);
    ASSERT_TRUE(renderer.paint(parts.canvas()));
    const auto pixels = parts.pixels();
    // Byte offset of the pixel at x 20, y 660, the middle of the mark: rows of 1280 pixels with 4
    // bytes each give (844800 + 20) * 4 = 3379280.
    const std::size_t mark = (std::size_t{660} * 1280 + 20) * 4;
    ASSERT_LT(mark, pixels.size());
    // A black pixel starts with 0, so the mark is still there and the repaint stayed within the
    // clock's area.
    EXPECT_EQ(pixels[mark], 0);
    EXPECT_GT(differingBytes(), 0) << "the mark, which a whole paint covers";
}

TEST_F(PartialRepaint, AnOutputScaleThatSplitsLogicalPixelsStillGivesTheSamePixelsAsAWholePaint) {
    sprite("Background", "BackgroundLevelSelect", 640, 360, 1280, 720);
    // Odd positions and sizes put the edges between output pixels at these scales, where a
    // repainted area cut at a fraction would blend twice or leave a seam.
    auto& pill = sprite("Pill", "ButtonPillBlue", 413, 211, 301, 93);
    pill.setSliced({40, 40, 40, 40});
    auto& clock = label("Clock", "10", 640, 80);
    auto& star = sprite("Star", "StarGold", 300, 500, 120, 120);
    world.step(1.0f / 60.0f);
    // None of these sizes is a whole multiple of the logical screen: 1919 over 1280, for one, is
    // about 1.4992 output pixels per logical pixel.
    for (const auto& [width, height] : {std::pair{900, 506}, std::pair{1000, 600}, std::pair{1919, 1080}}) {
        testing_support::ScaledOutput window(width, height);
        ASSERT_TRUE(window.canvas());
        // The same renderer now meets a canvas of another size, whose pixels are still unpainted,
        // so the first paint here must draw even though the scene may be as it was.
        ASSERT_TRUE(renderer.paint(*window.canvas()));
        const std::vector<std::pair<const char*, std::function<void()>>> changes = {
            {"the clock ticks", [&] { clock.setText(clock.text() == "9" ? "10" : "9"); }},
            {"the pill fades", [&] { pill.setColor(Color::white().withAlpha(0.5f)); }},
            {"the pill comes back", [&] { pill.setColor(Color::white()); }},
            {"a star moves by a pixel and a third",
             [&] {
                 // The star starts at x 300, so this shift of 1.33 leaves it at another fraction
                 // of a pixel than before.
                 star.object().setPosition({301.33f, 501.0f, 0});
             }},
        };
        for (const auto& [name, change] : changes) {
            change();
            world.step(1.0f / 60.0f);
            EXPECT_TRUE(renderer.paint(*window.canvas())) << name;
            // A second output of the same size, painted whole, gives the expected pixels at this
            // very scale.
            testing_support::ScaledOutput whole(width, height);
            ASSERT_TRUE(whole.canvas());
            renderer.paint(*whole.canvas(), true);
            EXPECT_TRUE(window.samePixels(whole)) << width << "x" << height << ", after " << name;
        }
        // Puts the star back, so that its move is a real change at the next window size too.
        star.object().setPosition({300, 500, 0});
    }
}

}  // namespace
