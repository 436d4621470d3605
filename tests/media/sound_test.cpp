// The sound channels: which operation plays under which setting, the background-music rule, cutting
// on the same channel, missing clips, the delayed effect and the letter-sound suffix.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/progress/progress_keys.h"
#include "media/sound_fixture.h"

namespace {

using fwtest::SoundFixture;

// The setting an operation obeys. None marks operations that must play whatever the two settings
// say.
enum class Gate { Music, Sound, None };

// One row per way of making sound. The run function triggers it on a fresh app, and the line is
// compared whole, so a wrong channel fails just as a wrong clip does.
struct GateCase {
  const char* name;
  std::function<void(SoundFixture&)> run;  // nothing for the music, which the frame step plays
  std::string line;                        // what the sound log shows when it plays
  int channel;                             // -1 for the click object
  Gate gate;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

// The letter row expects the "final" clip because a freshly started app is outside the pulse. The
// delayed row hands its task to the fake scheduler, which carries it on while frames run.
const GateCase kGateCases[] = {
    {"Music", [](SoundFixture&) {}, "channel 0: play Sounds/background_music", 0, Gate::Music},
    {"PageSound", [](SoundFixture& f) { f.ui.nextPage_sound(); }, "channel 1: play Sounds/Effects/advanceGame", 1,
     Gate::Sound},
    {"Effect", [](SoundFixture& f) { f.ui.Sound_Effects("tileMatch"); }, "channel 3: play Sounds/effects/tileMatch",
     3, Gate::Sound},
    {"DelayedEffect", [](SoundFixture& f) { f.fake.tasks.start(f.ui.Sound_EffectsDelay("success_playful_22")); },
     "channel 5: play Sounds/effects/success_playful_22", 5, Gate::Sound},
    {"Word", [](SoundFixture& f) { f.ui.words("cat"); }, "channel 2: play Sounds/words/cat", 2, Gate::None},
    {"Letter", [](SoundFixture& f) { f.ui.Phonemes("c"); }, "channel 2: play Sounds/Letters/c-final", 2, Gate::None},
    {"Sentence", [](SoundFixture& f) { f.ui.Phrases("scene1_1"); }, "channel 4: play Sounds/phrases/scene1_1", 4,
     Gate::None},
    {"Click", [](SoundFixture& f) { f.ui.playClickSound(); }, "click", -1, Gate::None},
};

class SoundGating : public ::testing::TestWithParam<GateCase> {};

// Runs all four combinations of the two settings, so an operation that listens to the wrong
// setting fails in the mixed ones. With music on and sound off, for example, the music row must
// play and the tile effect must not.
TEST_P(SoundGating, PlaysOnlyWhenItsSettingIsOn) {
  const GateCase& c = GetParam();
  for (bool music : {true, false}) {
    for (bool sound : {true, false}) {
      SCOPED_TRACE(std::string("music ") + (music ? "on" : "off") + ", sound " + (sound ? "on" : "off"));
      SoundFixture f;
      f.ui.field[setting::kMusic] = music;
      f.ui.field[setting::kSound] = sound;
      c.run(f);
      // Longer than the one-second wait of the delayed effect, and it also runs the frames that
      // start the music.
      f.soundsDuring(1.1);
      const bool wanted = c.gate == Gate::Music ? music : c.gate == Gate::Sound ? sound : true;
      EXPECT_EQ(f.heard(c.line), wanted);
      // The click row has channel -1, which would become a huge index after the cast, so the
      // volume is checked only for real channels.
      if (wanted && c.channel >= 0) {
        EXPECT_EQ(f.fake.sound.channel(static_cast<std::size_t>(c.channel)).volume(), 0.5f);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, SoundGating, ::testing::ValuesIn(kGateCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Each step reads only the lines gained since the one before, so a repeated play or stop shows up
// as an extra entry.
TEST(BackgroundMusic, FollowsTheScreenAndTheSettingAndRestartsFromTheBeginning) {
  SoundFixture f;
  // The two-second length lets the clip end inside this test, yet it outlasts the first one-second
  // run.
  f.fake.loader.addClip("Sounds/background_music", 2.0);
  const std::string play = "channel 0: play Sounds/background_music", stop = "channel 0: stop";
  fw::SoundChannel& music = f.fake.sound.channel(0);

  EXPECT_EQ(f.soundsDuring(1.0), std::vector<std::string>{play});  // started once, not every frame

  f.ui.currentScreenName = screen::kGameScene;
  // A single frame is enough for the app to notice the new screen.
  EXPECT_EQ(f.soundsDuring(1.0 / 60), std::vector<std::string>{stop});  // entering the story stops it
  f.ui.currentScreenName = screen::kHome;
  EXPECT_EQ(f.soundsDuring(1.0 / 60), std::vector<std::string>{play});
  EXPECT_LT(music.time(), 0.02);  // from the beginning of the clip

  f.ui.field[setting::kMusic] = false;
  EXPECT_EQ(f.soundsDuring(1.0 / 60), std::vector<std::string>{stop});
  // While the setting stays off, the frames add neither a play nor another stop.
  EXPECT_EQ(f.soundsDuring(1.0), std::vector<std::string>{});
  f.ui.field[setting::kMusic] = true;
  EXPECT_EQ(f.soundsDuring(1.0 / 60), std::vector<std::string>{play});

  // The clip began one frame earlier, so 2.5 seconds cross its end at 2 seconds once and stay
  // short of a second end at 4.
  EXPECT_EQ(f.soundsDuring(2.5), std::vector<std::string>{play});  // the clip ended and starts again
}

// The first play on an idle channel logs no stop. Only the second effect finds channel 3 busy, and
// the word on channel 2 keeps playing.
TEST(SoundChannels, NewClipCutsTheOneBeforeOnItsChannelOnly) {
  SoundFixture f;
  f.ui.words("cat");
  f.ui.Sound_Effects("tileMatch");
  f.ui.Sound_Effects("tileDropped");
  EXPECT_EQ(f.fake.sound.log, (std::vector<std::string>{"channel 2: play Sounds/words/cat",
                                                        "channel 3: play Sounds/effects/tileMatch", "channel 3: stop",
                                                        "channel 3: play Sounds/effects/tileDropped"}));
  EXPECT_TRUE(f.fake.sound.channel(2).isPlaying());
}

// The stop on the channel does not depend on the setting: calling an effect with sound off still
// silences the one that is playing.
TEST(SoundChannels, WithSoundOffAPlayingEffectIsCutAndNothingPlays) {
  SoundFixture f;
  f.ui.Sound_Effects("tileMatch");
  f.ui.field[setting::kSound] = false;
  f.ui.Sound_Effects("tileDropped");
  EXPECT_EQ(f.fake.sound.log.back(), "channel 3: stop");
  EXPECT_FALSE(f.fake.sound.channel(3).isPlaying());
}

// A clip that cannot be found still cuts what its channel was playing. The unchanged number of
// device lines shows that no message is written about it.
TEST(SoundChannels, MissingClipPlaysNothingLogsNothingAndDoesNotReplayTheOldClip) {
  SoundFixture f;
  f.ui.words("cat");
  const std::size_t logLines = f.fake.device.lines.size();
  f.ui.words("no-such-word");
  EXPECT_EQ(f.fake.sound.log.back(), "channel 2: stop");
  EXPECT_FALSE(f.fake.sound.channel(2).isPlaying());
  f.ui.Phrases("no-such-sentence");
  EXPECT_FALSE(f.fake.sound.channel(4).isPlaying());
  EXPECT_EQ(f.fake.device.lines.size(), logLines);
}

// Unlike a missing clip, a missing click object does leave a message on the device log.
TEST(SoundChannels, MissingClickObjectIsSilentAndNamed) {
  SoundFixture f;
  f.fake.scene.find("buttonClick")->destroyed = true;
  f.ui.playClickSound();
  EXPECT_FALSE(f.heard("click"));
  EXPECT_EQ(f.fake.device.lines.back(), "scene object \"buttonClick\" is missing; no click sound");
}

struct DelayCase {
  const char* name;
  bool soundAtStart, soundAfterHalfSecond, plays;
};

void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class DelayedEffect : public ::testing::TestWithParam<DelayCase> {};

// The waits add up to 0.95 seconds before the first check and 1.05 before the second, so they
// bracket the one-second delay closely.
TEST_P(DelayedEffect, ReadsTheSoundSettingWhenItsSecondHasPassed) {
  const DelayCase& c = GetParam();
  const std::string line = "channel 5: play Sounds/effects/success_playful_22";
  SoundFixture f;
  f.ui.field[setting::kSound] = c.soundAtStart;
  f.fake.tasks.start(f.ui.Sound_EffectsDelay("success_playful_22"));
  f.soundsDuring(0.5);
  f.ui.field[setting::kSound] = c.soundAfterHalfSecond;
  f.soundsDuring(0.45);
  EXPECT_FALSE(f.heard(line));  // not before its second
  f.soundsDuring(0.1);
  EXPECT_EQ(f.heard(line), c.plays);
  // This line is written in both cases, so it tells that the wait ended and not that a clip
  // played.
  EXPECT_EQ(f.fake.device.lines.back(), "delay sound called");
}

// The two rows are mirror images: code that read the setting when the task starts would get both
// of them wrong.
const DelayCase kDelayCases[] = {
    {"SwitchedOffDuringTheSecond", true, false, false},
    {"SwitchedOnDuringTheSecond", false, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, DelayedEffect, ::testing::ValuesIn(kDelayCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Phonemes() picks the suffix from the grow flag at the moment of the call. No frame runs here, so
// the music has not started and the log holds exactly one line.
TEST(LetterSound, UsesTheOtherClipDuringThePulseAndTheFinalClipOutsideIt) {
  for (const auto& [grow, line] : {std::pair{true, "channel 2: play Sounds/Letters/c-other"},
                                   std::pair{false, "channel 2: play Sounds/Letters/c-final"}}) {
    SCOPED_TRACE(line);
    SoundFixture f;
    f.ui.grow = grow;
    f.ui.Phonemes("c");
    EXPECT_EQ(f.fake.sound.log, std::vector<std::string>{line});
  }
}

}  // namespace
