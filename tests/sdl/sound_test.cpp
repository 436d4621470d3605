// Sound channels on the mixer (dummy audio driver): the play position follows the samples mixed,
// within 50 ms of the wall clock, and a clip of known length ends on time; the streamed music's
// position follows the time played too; a WAV copy is preferred to the Ogg file; missing and broken
// clips are nothing; a sound that ends wakes a loop waiting for events.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/sdl_sound.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

// The members' order matters: the loader is built from dir's path, and both log callbacks append
// to logged, so those two are declared first and destroyed last. The driver hint is set once for
// the suite, before a test opens the output.
struct SoundTest : ::testing::Test {
  static void SetUpTestSuite() { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }
  TempDir dir;
  std::vector<std::string> logged;
  fw::sdl::AudioOutput output{[this](const std::string& l) { logged.push_back(l); }};
  fw::sdl::SdlLoader loader{nullptr, dir.path(), [this](const std::string& l) { logged.push_back(l); }};
};

TEST_F(SoundTest, ThePlayPositionMatchesTheTimePlayed) {
  ASSERT_TRUE(output.open());
  writeWav(dir / "Resources/Sounds/tone.wav", 0.5);
  const fw::Clip clip = loader.loadClip("Sounds/tone");
  ASSERT_TRUE(clip);
  // The length comes from the 22050 frames written, so only a rounding error is allowed.
  EXPECT_NEAR(clip->length, 0.5, 0.001);

  fw::sdl::SdlSound sound(output, 6, nullptr);
  ASSERT_EQ(sound.channelCount(), 6u);
  fw::SoundChannel& channel = sound.channel(4);
  channel.setClip(clip);
  channel.setVolume(0.5f);
  channel.play();
  while (channel.isPlaying() && channel.time() == 0) sound.update();  // the samples are being decoded
  // The clock starts when the position first leaves 0, so the time spent decoding does not count
  // as a difference.
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  double last = 0, worst = 0, lastSeen = 0;
  // The 2 s limit keeps a clip that never ends from hanging the test.
  while (channel.isPlaying() && elapsed() < 2) {
    const double t = channel.time(), wall = elapsed();
    EXPECT_GE(t, last) << "the position went back";
    last = t;
    lastSeen = t;
    // Keeps the largest gap in either direction: a position of 0.210 at 0.235 s on the clock is
    // 0.025 off and passes.
    worst = std::max(worst, std::fabs(t - wall));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const double ended = elapsed();
  EXPECT_LT(worst, 0.05) << "position and time played differ by more than 50 ms";
  // Accepts an end between 0.44 and 0.56 s, which leaves room for the 5 ms polling step and the
  // mixer's buffering.
  EXPECT_NEAR(ended, 0.5, 0.06);
  EXPECT_NEAR(lastSeen, 0.5, 0.05);
  EXPECT_FALSE(channel.isPlaying());
  // A finished channel reports 0, not the clip's length.
  EXPECT_EQ(channel.time(), 0);

  // Playing again starts from the beginning; stop ends it at once.
  channel.play();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(channel.isPlaying());
  // About 0.1 s after play() the position must be small; one carried on from the end of the first
  // run would be near 0.5.
  EXPECT_LT(channel.time(), 0.2);
  channel.stop();
  // Checked with no sleep after stop(), so the channel must not wait for the mixer to run dry.
  EXPECT_FALSE(channel.isPlaying());
}

TEST_F(SoundTest, TheStreamedMusicsPositionMatchesTheTimePlayed) {
  ASSERT_TRUE(output.open());
  // One second longer than the loader's constant for streamed clips; the assertion on streamed()
  // below makes sure the test really covers that path.
  writeWav(dir / "Resources/Sounds/music.wav", fw::sdl::SdlLoader::kStreamedClipSeconds + 1);
  fw::sdl::SdlSound sound(output, 1, nullptr);
  fw::SoundChannel& channel = sound.channel(0);
  channel.setClip(loader.loadClip("Sounds/music"));
  channel.play();
  ASSERT_TRUE(sound.sdlChannel(0).streamed());
  while (channel.isPlaying() && channel.time() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  double worst = 0;
  // Half a second is well within the clip, so the channel must still be playing afterwards.
  while (channel.isPlaying() && elapsed() < 0.5) {
    worst = std::max(worst, std::fabs(channel.time() - elapsed()));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_LT(worst, 0.05) << "position and time played differ by more than 50 ms";
}

TEST_F(SoundTest, AWavCopyBesideTheOggFileIsWhatPlays) {
  ASSERT_TRUE(output.open());
  // The Ogg file holds plain text, so getting a clip of 0.25 s shows that the WAV file was the one
  // decoded.
  writeFile(dir / "Resources/Sounds/tone.ogg", "this is no sound");
  writeWav(dir / "Resources/Sounds/tone.wav", 0.25);
  const fw::Clip clip = loader.loadClip("Sounds/tone");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length, 0.25, 0.001);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(SoundTest, ASoundThatEndsWakesALoopWaitingForEvents) {
  ASSERT_TRUE(output.open());
  writeWav(dir / "Resources/Sounds/tone.wav", 0.2);
  fw::sdl::SdlSound sound(output, 1, nullptr);
  fw::SoundChannel& channel = sound.channel(0);
  channel.setClip(loader.loadClip("Sounds/tone"));
  channel.play();
  while (channel.isPlaying() && channel.time() == 0) sound.update();
  // Drops events already queued, such as those from opening the audio device, which would end the
  // wait below at once.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  const auto start = std::chrono::steady_clock::now();
  // Returns 1 for an event and 0 on timeout. The clip lasts 0.2 s, so waking within 1 s shows that
  // its end, not the 3 s limit, ended the wait.
  EXPECT_EQ(SDL_WaitEventTimeout(nullptr, 3000), 1);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
  EXPECT_FALSE(channel.isPlaying());
}

TEST_F(SoundTest, MissingAndBrokenClipsAreNothing) {
  ASSERT_TRUE(output.open());
  writeFile(dir / "Resources/Sounds/broken.ogg", "this is no sound");
  // The missing clip comes first, while the log is still empty, so the single line counted below
  // belongs to the broken one.
  EXPECT_FALSE(loader.loadClip("Sounds/none"));
  EXPECT_TRUE(logged.empty()) << "a missing clip is not logged";
  EXPECT_FALSE(loader.loadClip("Sounds/broken"));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("clip \"Sounds/broken\": cannot be decoded"), std::string::npos) << logged[0];

  fw::sdl::SdlSound sound(output, 6, nullptr);
  // These calls have no clip to play and need only return; the channel must not claim to be
  // playing afterwards.
  sound.channel(3).setClip(nullptr);
  sound.channel(3).play();
  sound.playClick();
  sound.playOneShot(nullptr, {}, 1);
  EXPECT_FALSE(sound.channel(3).isPlaying());
}

}  // namespace
}  // namespace fwtest
