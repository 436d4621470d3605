// The video surface and its poster: home and story clips, the three player events, the delayed
// story start and its cancelling by the way home, and when the surface shows.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/progress/progress_keys.h"
#include "support/app_fixture.h"

namespace {

// Out of view by its y of -1000. The shown position differs in z too, and the two values change at
// different events: z when a clip is prepared, y with its first frame.
const fw::Vec3 kHidden{0, -1000, 10};
const fw::Vec3 kShown{0, 0, 9.99f};

// Every test starts with the home clip already requested by start-up and one frame run, so the
// video log holds one "play" line before the test does anything.
struct VideoFixture : fwtest::AppFixture {
  VideoFixture() {
    for (const char* clip : {"Home/Anim_01.mp4", "Home/Anim_02.mp4", "Sun Hat/bw01_video.mp4",
                             "Red Van/bw02_video.mp4", "Red Van/bw03_video.mp4"})
      fake.video.addClip(clip);
    fake.loader.addClip("Sounds/phrases/Sun Hat_01", 3.0);
    start();
    step();
  }
  std::string poster() { return fake.scene.find("homeTemp")->picture; }
  fw::SceneObject& surface() { return *fake.scene.find("VideoManager"); }
  // Looks for a whole "play" line, which is logged when a clip is requested. It says nothing about
  // whether the clip was prepared or has shown a frame.
  bool played(const std::string& url) const {
    const auto& log = fake.video.log;
    return std::find(log.begin(), log.end(), "play " + url) != log.end();
  }
};

// Steps through request, prepare and first frame one at a time. After prepare the z is already
// 9.99 but y is still -1000, so the surface comes into view with the first frame and not before.
TEST(Video, StartUpPlaysTheHomeClipAndShowsTheSurfaceWithItsFirstFrame) {
  VideoFixture f;
  EXPECT_EQ(f.fake.video.log, std::vector<std::string>{"play Home/Anim_02.mp4"});
  EXPECT_EQ(f.ui.MoviePath, "Home/Anim_02.mp4");
  EXPECT_EQ(f.poster(), "UI/home/homeReverse");
  f.fake.video.prepare();
  EXPECT_EQ(f.surface().localPosition, (fw::Vec3{0, -1000, 9.99f}));  // prepared, but no frame yet
  f.fake.video.frame();
  EXPECT_EQ(f.surface().localPosition, kShown);
  EXPECT_TRUE(f.ui.frameReady1);
  EXPECT_FALSE(f.ui.ends);
}

TEST(Video, PosterBeforeAndAfterEachKindOfClip) {
  // The two home clips use the same pair of pictures in opposite order, while a story clip has its
  // own first frame both before and after.
  const struct {
    const char* name;
    std::function<void(UI&)> play;
    const char *before, *after;
  } cases[] = {
      {"Anim_02", [](UI& ui) { ui.playHomeAnimation("Anim_02.mp4"); }, "UI/home/homeReverse", "UI/home/homePlay"},
      {"Anim_01", [](UI& ui) { ui.playHomeAnimation("Anim_01.mp4"); }, "UI/home/homePlay", "UI/home/homeReverse"},
      {"story", [](UI& ui) { ui.playSceneVideoNow(1); }, "Qov_1st Frames/Sun Hat/bw01_video",
       "Qov_1st Frames/Sun Hat/bw01_video"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VideoFixture f;
    c.play(f.ui);
    // Checked before prepare(), so the poster must change with the request itself.
    EXPECT_EQ(f.poster(), c.before);
    ASSERT_TRUE(f.fake.video.prepare());
    f.fake.video.frame();
    f.fake.video.end();
    EXPECT_EQ(f.poster(), c.after);
    EXPECT_TRUE(f.ui.ends);
    EXPECT_FALSE(f.ui.frameReady1);
  }
}

// The sentence is read when the scene is on screen and the clip is not a replay; the other two
// rows break one condition each. Marking the scene played, saving and the analytics event must
// happen in all three.
TEST(Video, PreparedStoryClipReadsTheSentenceOnlyInTheSceneAndAlwaysMarksTheScenePlayed) {
  const struct {
    std::string_view screen;
    bool replay, reads;
  } cases[] = {{screen::kGameScene, false, true}, {screen::kHome, false, false}, {screen::kGameScene, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + (c.replay ? " replay" : ""));
    VideoFixture f;
    f.ui.currentScreenName = c.screen;
    f.ui.PlayButtonclicked = c.replay;
    f.ui.level_selection = 3;
    // Set without saving, so finding it in the progress file afterwards proves that preparing the
    // clip wrote the progress out.
    f.ui.scene_completion[progress::statusKey(1)][4] = 1;  // in memory only, until the next save
    f.ui.playSceneVideoNow(1);
    ASSERT_TRUE(f.fake.video.prepare());

    const auto& sounds = f.fake.sound.log;
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "channel 4: play Sounds/phrases/Sun Hat_01"), c.reads ? 1 : 0);
    EXPECT_EQ(f.ui.startPhraseReading, c.reads);
    // Level 3 was selected and scene 1 played, hence key 3 and index 0.
    EXPECT_EQ(f.ui.levelManager.at(progress::playedKey(3))[0], 1);
    const auto lines = f.fake.files.readAllLines(fwtest::kProgressFile);
    ASSERT_TRUE(lines);
    EXPECT_EQ((*lines)[4], "1");  // saved
    ASSERT_FALSE(f.fake.analytics.events.empty());
    EXPECT_EQ(f.fake.analytics.events.back().name, "Level_3_Played");
  }
}

TEST(Video, PreparedHomeClipTouchesNoProgress) {
  VideoFixture f;
  // Puts the home clip on the scene screen, so that the kind of clip, and not the screen, has to
  // be what keeps progress untouched.
  f.ui.currentScreenName = screen::kGameScene;
  f.fake.video.prepare();
  EXPECT_FALSE(f.ui.startPhraseReading);
  for (int v : f.ui.levelManager.at(progress::playedKey(1))) EXPECT_EQ(v, 0);
  EXPECT_TRUE(f.fake.analytics.events.empty());
}

// The poster is chosen when the wait begins, the clip when it ends. Subscene 2 therefore gives the
// bw02 poster, and the change to 3 during the wait makes bw03 the clip that plays.
TEST(DelayedStoryStart, StartsTheClipOfTheSubsceneCurrentWhenTheWaitIsOver) {
  VideoFixture f;
  f.ui.currentScreenName = screen::kGameScene;
  f.ui.currentGameNo = 2;
  f.ui.subSceneNo = 2;
  // Both are set to the opposite of what the call must leave behind, so the checks on `ends` and
  // the position cannot pass by default.
  f.ui.ends = true;
  f.surface().localPosition = kShown;
  f.ui.startDelayedSceneVideo();
  EXPECT_EQ(f.poster(), "Qov_1st Frames/Red Van/bw02_video");
  EXPECT_EQ(f.surface().localPosition, kHidden);
  EXPECT_FALSE(f.ui.ends);
  EXPECT_EQ(f.fake.device.lines.back(), "delayPlayAnimation");

  // The clip is not yet requested at 1.6 s and has been by 1.8 s, which brackets the wait.
  f.fake.runFor(f.ui, 1.6);
  EXPECT_FALSE(f.played("Red Van/bw02_video.mp4"));
  f.ui.subSceneNo = 3;
  f.fake.runFor(f.ui, 0.2);
  EXPECT_TRUE(f.played("Red Van/bw03_video.mp4"));
  EXPECT_EQ(f.ui.MoviePath, "Red Van/bw03_video.mp4");
}

TEST(DelayedStoryStart, ReturningHomeDuringTheWaitPlaysTheHomeClipInstead) {
  VideoFixture f;
  f.ui.currentScreenName = screen::kGameScene;
  f.ui.currentGameNo = 2;
  f.ui.subSceneNo = 2;
  f.ui.startDelayedSceneVideo();
  f.fake.runFor(f.ui, 1.0);
  f.ui.hitHome();
  // With the 1.0 s before, 3.0 s have passed, well beyond the wait. The exact log, one home clip
  // from start-up and one from hitHome(), rules out a late story clip.
  f.fake.runFor(f.ui, 2.0);
  EXPECT_FALSE(f.played("Red Van/bw02_video.mp4"));
  EXPECT_EQ(f.fake.video.log, (std::vector<std::string>{"play Home/Anim_02.mp4", "play Home/Anim_02.mp4"}));
  EXPECT_EQ(f.fake.video.url(), "Home/Anim_02.mp4");
  EXPECT_EQ(f.poster(), "UI/home/homeReverse");
}

TEST(VideoSurface, RendererIsSwitchedOnInTheSceneOnceAClipIsUnderWay) {
  const struct {
    const char* name;
    std::string_view screen;
    std::function<void(VideoFixture&)> given;
    bool shown;
  } cases[] = {
      {"scene, clip requested only", screen::kGameScene, [](VideoFixture&) {}, false},
      {"scene, clip playing", screen::kGameScene, [](VideoFixture& f) { f.fake.video.prepare(); }, true},
      {"scene, clip ended", screen::kGameScene,
       [](VideoFixture& f) {
         f.fake.video.prepare();
         // Ending the clip must not switch the renderer off again: it counts as under way from
         // prepare onwards.
         f.fake.video.end();
       },
       true},
      {"home, clip playing", screen::kHome, [](VideoFixture& f) { f.fake.video.prepare(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VideoFixture f;
    // Starts switched off, so a true result has to come from the single frame run below. The
    // screen and clip state must be in place before that frame.
    f.surface().shown = false;
    f.ui.currentScreenName = c.screen;
    c.given(f);
    f.step();
    EXPECT_EQ(f.surface().shown, c.shown);
  }
}

}  // namespace
