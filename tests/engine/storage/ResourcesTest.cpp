// The resource loader finds names with or without their extension, searches its assets folders in
// order (a game's own before the platform client's), and refuses names that leave the assets folders.
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/render/PictureLibrary.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Storage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace {

// Writes a text file, making its folder.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // Writing does not make missing folders, so the helper has to.
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(engine::Storage::writeAllText(path, text));
}

// Writes a 1x1 PNG of one grey level.
void WritePng(const std::filesystem::path& path, Uint8 grey) {
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(picture);
    // Three equal channels and full alpha let a test tell by one pixel which of two files was
    // loaded.
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, grey, grey, grey, 255));
    EXPECT_EQ(IMG_SavePNG(picture, path.c_str()), 0);
    SDL_FreeSurface(picture);
}

TEST(Resources, LoadsTextByNameWithOrWithoutExtension) {
    testing_support::TempDirectory dir;
    std::filesystem::create_directories(dir.path() / "Languages");
    ASSERT_TRUE(engine::Storage::writeAllText(dir.path() / "Languages" / "ES_LOGIN_PANEL.xml", "<xml/>"));
    ASSERT_TRUE(
        engine::Storage::writeAllText(dir.path() / "Languages" / "VorsaLocalizationSettings.txt", "ES"));
    const engine::Resources resources({dir.path()});
    // The caller names no extension, and both an .xml and a .txt file are found that way.
    EXPECT_EQ(resources.loadText("Languages/ES_LOGIN_PANEL"), "<xml/>");
    EXPECT_EQ(resources.loadText("Languages/ES_LOGIN_PANEL.xml"), "<xml/>");
    EXPECT_EQ(resources.loadText("Languages/VorsaLocalizationSettings"), "ES");
}

TEST(Resources, MissingAndEscapingNamesGiveNothingAndAreLogged) {
    testing_support::TempDirectory dir;
    // This file lies one level above the assets folder, so "../secret" would find it if climbing
    // out were allowed.
    ASSERT_TRUE(engine::Storage::writeAllText(dir.path() / "secret.txt", "no"));
    std::filesystem::create_directories(dir.path() / "assets");
    const engine::Resources resources({dir.path() / "assets"});
    testing_support::LogCapture log;
    // The third name goes into a folder and then climbs out twice. The absolute path matters
    // because std::filesystem drops the left side when one is joined to a folder.
    for (const char* name : {"../secret", "/etc/passwd", "a/../../secret", "", "Languages/Nothing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(resources.loadText(name), std::nullopt);
    }
    // Four of five: the last name is well formed and merely absent, so it is logged in other
    // words. The empty name counts as refused.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "is refused"), 4);
}

TEST(Resources, FoldersAreSearchedInOrderAndTheFirstThatHoldsANameGivesIt) {
    testing_support::TempDirectory game;
    testing_support::TempDirectory client;
    WriteFile(game.path() / "Languages" / "Shared.xml", "game");
    WriteFile(client.path() / "Languages" / "Shared.xml", "client");
    WriteFile(client.path() / "Languages" / "ClientOnly.xml", "client only");
    WriteFile(client.path() / "pictures" / "Star.png", "star");
    // The empty path in the middle must vanish without disturbing the order of the other two.
    const engine::Resources resources({game.path(), {}, client.path()});
    ASSERT_EQ(resources.directories(), (std::vector<std::filesystem::path>{game.path(), client.path()}))
        << "an empty folder is left out";

    struct Case {
        const char* name;
        // No value means that the resource must not be found.
        std::optional<std::string> text;
    };
    // One name is in both folders, one only in the second, and one in neither.
    for (const Case& c : {Case{"Languages/Shared", "game"}, Case{"Languages/ClientOnly", "client only"},
                          Case{"Languages/Nowhere", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so that a message from one cannot satisfy another.
        testing_support::LogCapture log;
        EXPECT_EQ(resources.loadText(c.name), c.text);
        if (!c.text) {
            EXPECT_TRUE(log.contains("'" + game.path().string() + "', '" + client.path().string() + "'"))
                << "a missing resource names every folder searched";
        }
    }
    EXPECT_EQ(resources.pathOf("pictures/Star.png"), client.path() / "pictures" / "Star.png");
    // The path is given although no file exists there, so a result from pathOf() does not prove
    // that the file exists.
    EXPECT_EQ(resources.pathOf("pictures/Moon.png"), game.path() / "pictures" / "Moon.png")
        << "a missing file is reported where the first folder would hold it";
    // When all the folders given are empty, one default folder takes their place, so the list is
    // never empty here.
    EXPECT_EQ(engine::Resources({{}, {}}).directories().size(), 1u) << "no folder: the build's assets";
}

// A game made with its own folder first and the platform client's after it: pictures, sounds and
// texts come from the game's folder when it has them and from the client's otherwise.
TEST(Resources, TheEngineFindsPicturesSoundsAndTextsInEveryAssetsFolder) {
    testing_support::TempDirectory data;
    testing_support::TempDirectory game;
    testing_support::TempDirectory client;
    // Both folders hold a Logo: grey 200 in the game's and 10 in the client's, so one pixel tells
    // which was used.
    WritePng(game.path() / "pictures" / "Logo.png", 200);
    WritePng(client.path() / "pictures" / "Logo.png", 10);
    WritePng(client.path() / "pictures" / "Splash.png", 10);
    // Four bytes are no playable sound, but only the clip's existence and path are checked.
    WriteFile(client.path() / "sounds" / "Click.wav", "RIFF");
    WriteFile(game.path() / "Localization.txt", "game table");
    // A Logo left in the library by an earlier test would be returned without looking in these
    // folders.
    engine::render::PictureLibrary::clear();
    {
        engine::EngineConfig config{data.path(), game.path(), 1};
        // These folders are searched after the one given to the constructor.
        config.moreAssetsDirectories = {client.path()};
        engine::Engine world{config};
        const auto logo = engine::render::PictureLibrary::get("Logo");
        ASSERT_TRUE(logo);
        EXPECT_EQ(logo->pixel(0, 0), engine::render::Color::fromBytes(200, 200, 200)) << "the game's own";
        EXPECT_TRUE(engine::render::PictureLibrary::has("Splash"));
        const auto click = engine::audio::AudioClip::named("Click");
        ASSERT_TRUE(click);
        EXPECT_TRUE(click->exists());
        EXPECT_EQ(click->path(), client.path() / "sounds" / "Click.wav");
        EXPECT_EQ(world.resources().loadText("Localization"), "game table");
    }
    // Emptied once the engine has gone, so that later tests do not get pictures from folders that
    // no longer exist.
    engine::render::PictureLibrary::clear();
}

}  // namespace
