// Sound sources and one-shots, checked through the headless sound log.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/core/Engine.h"
#include "engine/storage/Storage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioSource;
using engine::audio::HeadlessAudio;

// Writes a silent mono 16-bit WAV of a length.
void writeWav(const std::filesystem::path& path, float seconds) {
    constexpr int kRate = 8000;
    // Half a second gives 0.5 * 8000 = 4000 samples, which is 8000 bytes of data.
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::string bytes;
    // Writes the low byte first, as WAV requires, whatever the byte order of the machine: 8000
    // (0x1F40) in four bytes becomes 40 1F 00 00.
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    bytes += "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of headers plus the samples, so 8036
    // for 4000 samples.
    put(36 + samples * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    // Format 1 is plain PCM, and the next 1 is the channel count. With 2 bytes per sample, the
    // byte rate below is 8000 * 2 and the block size 2.
    put(1, 2);
    put(1, 2);
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(samples * 2, 4);
    bytes.append(std::size_t{samples} * 2, '\0');
    // A failed ASSERT only returns from this function; the caller carries on.
    ASSERT_TRUE(engine::Storage::writeAllText(path, bytes));
}

class SoundLogTest : public ::testing::Test {
  protected:
    // The members are already built when this body runs, so the world exists before the two files
    // do; they are ready by the time a test body asks for a clip.
    SoundLogTest() {
        std::filesystem::create_directories(assets.path() / "sounds");
        writeWav(assets.path() / "sounds" / "Beep.wav", 0.5f);
        writeWav(assets.path() / "sounds" / "Music.wav", 2.0f);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.step(0.1f);
        }
    }
    std::vector<std::string> actions() const {
        std::vector<std::string> lines;
        for (const auto& entry : log->log()) {
            lines.push_back(entry.action + " " + entry.clip);
        }
        return lines;
    }
    // The object's name matters: it is what the log reports as the source of a sound.
    AudioSource& source(const std::string& name, const std::string& clip) {
        auto& made = world.createObject(name)->addComponent<AudioSource>();
        made.setClip(AudioClip::named(clip));
        return made;
    }

    // The order of the members counts. The world needs both paths and the audio needs the world,
    // and destruction runs backwards, so the folders go last.
    testing_support::TempDirectory data;
    testing_support::TempDirectory assets;
    engine::Engine world{engine::EngineConfig{data.path(), assets.path(), 1}};
    // Owned by the unique_ptr handed to audio below; this plain pointer only reads the log and is
    // valid as long as audio lives.
    HeadlessAudio* log = new HeadlessAudio;
    engine::audio::Audio audio{world, std::unique_ptr<engine::audio::AudioBackend>(log)};
};

TEST_F(SoundLogTest, ASourceLogsItsClipVolumeLoopAndObject) {
    AudioSource& beep = source("Tile", "Beep");
    beep.setVolume(0.6f);
    frames(1);
    beep.play();
    ASSERT_EQ(log->log().size(), 1u);
    const HeadlessAudio::Entry& entry = log->log().front();
    EXPECT_EQ(entry.action, "play");
    EXPECT_EQ(entry.clip, "Beep");
    EXPECT_FLOAT_EQ(entry.volume, 0.6f);
    EXPECT_FALSE(entry.loop);
    EXPECT_EQ(entry.source, "Tile");
    // One frame of 0.1 seconds ran before play(), and the entry carries that time.
    EXPECT_NEAR(entry.time, 0.1, 1e-6);
}

TEST_F(SoundLogTest, PlayingAgainStartsFromTheBeginningAndAClipEndsAfterItsLength) {
    AudioSource& beep = source("Tile", "Beep");
    beep.play();
    EXPECT_TRUE(beep.isPlaying());
    frames(3);
    beep.play();
    // Playing a source that is still sounding logs a stop before the new play.
    EXPECT_EQ(actions(), (std::vector<std::string>{"play Beep", "stop Beep", "play Beep"}));
    // 0.4 seconds after the second start the clip still plays, though 0.7 have passed since the
    // first; only a restart from the beginning explains that. Two more frames make 0.6, past its
    // 0.5.
    frames(4);
    EXPECT_TRUE(beep.isPlaying());
    frames(2);
    EXPECT_FALSE(beep.isPlaying()) << "half a second has passed";

    beep.setLoop(true);
    beep.play();
    // Two seconds are four times the clip's length, so only the loop keeps it playing.
    frames(20);
    EXPECT_TRUE(beep.isPlaying());
}

TEST_F(SoundLogTest, PauseUnpauseStopAndDelayedPlay) {
    AudioSource& music = source("Level", "Music");
    music.setLoop(true);
    music.playDelayed(0.25f);
    EXPECT_TRUE(log->log().empty());
    frames(2);
    EXPECT_TRUE(log->log().empty()) << "0.2 seconds of 0.25";
    frames(1);
    ASSERT_EQ(log->log().size(), 1u);
    // A delayed start happens on a frame: 0.25 seconds fall due in the third one, at 0.3.
    EXPECT_NEAR(log->log()[0].time, 0.3, 1e-6);
    EXPECT_TRUE(log->log()[0].loop);

    music.pause();
    EXPECT_FALSE(music.isPlaying());
    music.unPause();
    music.stop();
    // The second stop finds nothing to stop and must not add a log line.
    music.stop();
    EXPECT_EQ(actions(),
              (std::vector<std::string>{"play Music", "pause Music", "resume Music", "stop Music"}));

    music.playDelayed(1.0f);
    music.stop();
    // Runs 2 seconds, well past the 1 second delay, so a start that was still pending would show
    // up.
    frames(20);
    EXPECT_EQ(log->log().size(), 4u) << "a stopped delayed start never plays";
}

TEST_F(SoundLogTest, ASourceStopsWithItsObjectAndOneShotsBelongToNoObject) {
    AudioSource& music = source("Level", "Music");
    music.setLoop(true);
    music.play();
    // Deactivating the object is enough to stop its source; nobody calls stop().
    music.object().setActive(false);
    engine::audio::Audio::playOneShot(AudioClip::named("Beep"), 0.8f);
    EXPECT_EQ(actions(), (std::vector<std::string>{"play Music", "stop Music", "play Beep"}));
    EXPECT_EQ(log->log().back().source, "");
    EXPECT_FLOAT_EQ(log->log().back().volume, 0.8f);
}

TEST_F(SoundLogTest, AMissingClipIsLoggedOnceAndPlaysSilence) {
    // Must exist before the first missing clip is used, or its error would go uncounted.
    testing_support::LogCapture lines;
    AudioSource& ghost = source("Ghost", "Nowhere");
    ghost.play();
    // A second source with the same missing clip must not log the error again, yet its play
    // request is still recorded.
    source("Ghost2", "Nowhere").play();
    EXPECT_EQ(lines.count(engine::LogLevel::Error, "Sound 'Nowhere'"), 1);
    EXPECT_EQ(log->played(), (std::vector<std::string>{"Nowhere", "Nowhere"}))
        << "the log still tells what was asked";
    EXPECT_FALSE(AudioClip::named("Nowhere")->exists());
    EXPECT_EQ(AudioClip::named(""), nullptr);
}

}  // namespace
