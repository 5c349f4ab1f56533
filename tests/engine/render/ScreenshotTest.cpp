// Headless screenshots: the off-screen software renderer paints what the window would show.
#include "engine/core/Engine.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

using engine::render::Color;

TEST(Screenshot, HeadlessScreenshotIsAPngOfTheLogicalScreen) {
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    // Made after the world it presents, and therefore destroyed before it.
    engine::ui::Presentation presentation(world);
    engine::SceneObject* box = world.createObject("Box");
    box->setPosition({100, 50, 0});
    engine::render::RectTransform::of(*box).setSize({40, 20});
    // With no picture set, the image is a plain rectangle of its colour.
    box->addComponent<engine::ui::Image>().setColor(Color::fromBytes(255, 0, 0));
    engine::SceneObject* words = world.createObject("Words");
    // The centre of the 1280x720 screen.
    words->setPosition({640, 360, 0});
    engine::render::RectTransform::of(*words).setSize({400, 80});
    words->addComponent<engine::ui::Text>("Hola").setFontSize(60);
    world.step(1.0f / 60.0f);

    const auto file = data.path() / "shot.png";
    ASSERT_TRUE(presentation.screenshot(file));
    const auto bytes = engine::Storage::readAllText(file);
    ASSERT_TRUE(bytes);
    engine::render::Texture shot;
    // The file is decoded again from disk, so the checks below cover the PNG encoding as well as
    // the painting.
    ASSERT_TRUE(shot.loadImage(*bytes));
    EXPECT_EQ(shot.width(), 1280);
    EXPECT_EQ(shot.height(), 720);
    // The box covers x 80 to 120 and y 40 to 60, and this is its centre. The next point, (10, 10),
    // lies outside both objects.
    EXPECT_EQ(shot.pixel(100, 50), Color::fromBytes(255, 0, 0));
    EXPECT_EQ(shot.pixel(10, 10), presentation.renderer().background);
    // The text's ink lands inside its rectangle.
    int ink = 0;
    // The text's rectangle is x 440 to 840 and y 320 to 400; the scan leaves out ten rows at the
    // top and at the bottom.
    for (int y = 330; y < 390; ++y) {
        for (int x = 440; x < 840; ++x) {
            // The comparison adds 1 for each pixel that differs at all from the background,
            // smoothed edges included.
            ink += shot.pixel(x, y) != presentation.renderer().background;
        }
    }
    // A loose bound, about 2% of the 400 * 60 = 24,000 pixels scanned, so it does not depend on
    // the exact shapes of the letters.
    EXPECT_GT(ink, 500);
}

TEST(Screenshot, AMissingFontIsLoggedOnceAndItsTextsDrawnAsBars) {
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    engine::ui::Presentation presentation(world);
    testing_support::LogCapture log;
    // Two texts ask for the same absent font, so a message for each text would make the count
    // below 2.
    for (float y : {100.0f, 300.0f}) {
        engine::SceneObject* words = world.createObject("Words");
        words->setPosition({640, y, 0});
        engine::render::RectTransform::of(*words).setSize({400, 80});
        auto& text = words->addComponent<engine::ui::Text>("Hola");
        text.setFontSize(60);
        text.style().font = "NoSuchFont";
        text.setAlignment(engine::render::HorizontalAlign::Center, engine::render::VerticalAlign::Middle);
        // Black makes the bars darker than the background, which the last check relies on.
        text.setColor(Color::black());
    }
    const auto file = data.path() / "shot.png";
    ASSERT_TRUE(presentation.screenshot(file));
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Font 'NoSuchFont'"), 1);
    engine::render::Texture shot;
    // A file that could not be read becomes empty text, which does not decode, so the assertion
    // covers both failures.
    ASSERT_TRUE(shot.loadImage(engine::Storage::readAllText(file).value_or("")));
    // The centre of the first text; centring it both ways makes the bar pass through this point.
    const Color bar = shot.pixel(640, 100);
    EXPECT_NE(bar, presentation.renderer().background) << "a visible stand-in where the text stands";
    // Only "darker" is asked, so the bar may be blended with the background instead of being pure
    // black.
    EXPECT_LT(bar.r, presentation.renderer().background.r);
}

}  // namespace
