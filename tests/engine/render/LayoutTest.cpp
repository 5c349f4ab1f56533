// Anchored rectangles and the layout of texts.
#include "engine/core/Engine.h"
#include "engine/render/RectTransform.h"
#include "engine/render/TextLayout.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

using engine::render::Rect;
using engine::render::RectTransform;
using engine::render::TextLayout;
using engine::render::TextStyle;

class LayoutTest : public ::testing::Test {
  protected:
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
};

TEST_F(LayoutTest, AnchorsAndOffsetsPlaceARectangleInItsParent) {
    engine::SceneObject* form = world.createObject("Form");
    form->setPosition({640, 360, 0});
    auto& formRect = RectTransform::of(*form);
    formRect.setSize({600, 400});  // pivot in the middle: (-300, -200) .. (300, 200)

    engine::SceneObject* answer = world.createObject("Answer", form);
    auto& rect = RectTransform::of(*answer);
    rect.setPivot({0, 0});
    rect.setAnchors({0, 0}, {1, 0});
    rect.setOffsets({20, 40}, {-20, 100});
    EXPECT_EQ(rect.size().x, 560);
    EXPECT_EQ(rect.size().y, 60);
    EXPECT_EQ(rect.screenRect(), (Rect{360, 200, 560, 60}));

    // The right edge moved 20 units further inside its anchor; the upper offset stays.
    rect.setOffsetMax({-40, rect.offsetMax().y});
    EXPECT_EQ(rect.screenRect(), (Rect{360, 200, 540, 60}));

    // The parent's size carries over to its anchored children.
    formRect.setSize({700, 400});
    EXPECT_EQ(rect.screenRect(), (Rect{310, 200, 640, 60}));
}

TEST_F(LayoutTest, ARectangleWithoutARectangleAboveIsLaidOutOnTheScreen) {
    engine::SceneObject* bar = world.createObject("Bar");
    auto& rect = RectTransform::of(*bar);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setOffsets({0, -80}, {0, 0});
    EXPECT_EQ(rect.screenRect(), (Rect{0, 640, 1280, 80}));
}

TEST_F(LayoutTest, TextsWrapAtWordsAndCutWordsWiderThanTheBox) {
    TextStyle style;
    style.size = 20;
    const float oneWord = TextLayout::lineWidth("level", style);
    const TextLayout wrapped("level level level", style, oneWord * 2.2f, 1.0f);
    EXPECT_EQ(wrapped.lineCount(), 2);
    ASSERT_EQ(wrapped.runs().size(), 2u);
    EXPECT_EQ(wrapped.runs()[0].text, "level level");
    EXPECT_EQ(wrapped.runs()[1].text, "level");
    EXPECT_GT(wrapped.runs()[1].y, wrapped.runs()[0].y);

    const TextLayout cut("abcdefghij", style, TextLayout::lineWidth("abcd", style) + 0.5f, 1.0f);
    ASSERT_EQ(cut.lineCount(), 3);
    EXPECT_EQ(cut.runs()[0].text, "abcd");

    style.wrap = false;
    EXPECT_EQ(TextLayout("level level level", style, oneWord, 1.0f).lineCount(), 1);
    EXPECT_EQ(TextLayout("one\n\nthree", style, 0.0f, 1.0f).lineCount(), 3);
}

TEST_F(LayoutTest, RichTextColoursRunsAndLeavesUnknownTagsAlone) {
    TextStyle style;
    style.richText = true;
    const TextLayout layout("<color=cyan>Application pause</color> true <b>", style, 0.0f, 1.0f);
    ASSERT_EQ(layout.runs().size(), 2u);
    EXPECT_EQ(layout.runs()[0].text, "Application pause");
    EXPECT_EQ(layout.runs()[0].color, engine::render::Color::fromBytes(0, 255, 255));
    EXPECT_EQ(layout.runs()[1].text, " true <b>");
    EXPECT_FALSE(layout.runs()[1].color);
    EXPECT_EQ(TextLayout::plainText("<color=#ff0000>red</color> and <color=nope>x</color>"),
              "red and <color=nope>x</color>");
}

}  // namespace
