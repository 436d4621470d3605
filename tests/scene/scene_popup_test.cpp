// The buttons of the end-of-scene and level-complete popups: each says its name when pressed, the
// name is heard whole over what the press starts, and every button lies inside its popup whatever
// the window's shape.
#include <gtest/gtest.h>

#include "app/progress/progress_keys.h"
#include "support/scene_fixture.h"

namespace {

using fwtest::SceneFixture;
using respath::ButtonName;

constexpr double kNameSeconds = 2.1;  // as long as the longest name of the pack

void addButtonNames(SceneFixture& f) {
  for (const ButtonName name : respath::kButtonNames) f.fake.loader.addClip(respath::buttonNameSound(name), kNameSeconds);
}

// Scene 5 of level L played to its end-of-scene popup, or the level's last open scene to its
// level-complete popup.
void toPopup(SceneFixture& f, int L, bool levelComplete) {
  if (levelComplete) {
    f.play(L, 9, 3);
  } else {
    f.play(L, 4, 3);
  }
  f.finishSubscene();
  ASSERT_EQ(f.ui.subsceneCompleted, !levelComplete);
  ASSERT_EQ(f.ui.fullscenelevelCompleted, levelComplete);
}

// The lines the words channel logged from its last play of `clip` on.
std::vector<std::string> wordsChannelSince(const SceneFixture& f, const std::string& clip) {
  std::vector<std::string> out;
  bool found = false;
  for (const std::string& line : f.fake.sound.log) {
    if (line == "channel 2: play " + clip) {
      found = true;
      out.clear();
    }
    if (found && line.starts_with("channel 2: ")) out.push_back(line);
  }
  return out;
}

struct Press {
  const char* what;
  bool levelComplete;
  const char* button;
  ButtonName name;
};

// The press speaks the button's name and nothing the press starts cuts it: the words channel plays
// the name to its end.
TEST(PopupButtons, SayTheirNameAndTheNameIsHeardWhole) {
  const Press presses[] = {
      {"scene again", false, "UI/subsceneend/again", ButtonName::PlayAgain},
      {"next scene", false, "test/rightarrowBTN", ButtonName::NextStory},
      {"clips again", false, "test/videoplayBTN", ButtonName::WatchAgain},
      {"lower level", true, "test/leftarrowBTN", ButtonName::AnotherLevel},
      {"higher level", true, "test/rightarrowBTN", ButtonName::NextLevel},
      {"clips again from the level popup", true, "test/videoplayBTN", ButtonName::WatchAgain},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    SceneFixture f;
    addButtonNames(f);
    toPopup(f, 2, p.levelComplete);
    ASSERT_TRUE(f.tapPicture(p.button));
    const std::string clip = respath::buttonNameSound(p.name);
    EXPECT_TRUE(f.soundPlayed(clip));
    f.fake.runFor(f.ui, kNameSeconds + 0.1);
    EXPECT_EQ(wordsChannelSince(f, clip), std::vector<std::string>{"channel 2: play " + clip});
  }
}

// The last level's right arrow opens the congratulations, whose fanfare is its own word.
TEST(PopupButtons, TheArrowToTheCongratulationsSaysNoName) {
  SceneFixture f;
  addButtonNames(f);
  for (int l = 1; l <= 3; ++l) {
    f.ui.scene_completion[progress::statusKey(l)].fill(1);
    f.ui.levelCompletion[progress::completedKey(l)] = true;
  }
  f.ui.levelCompletion[progress::kAll4Completed] = true;
  toPopup(f, 4, true);
  ASSERT_TRUE(f.tapPicture("test/rightarrowBTN"));
  ASSERT_TRUE(f.ui.roadBlockscreen);
  for (const ButtonName name : respath::kButtonNames) EXPECT_FALSE(f.soundPlayed(respath::buttonNameSound(name)));
}

// The replay's first clip and sentence wait until "Watch again" has been said, then run as before.
TEST(PopupButtons, TheReplayStartsOnceItsNameHasBeenSaid) {
  SceneFixture f;
  addButtonNames(f);
  toPopup(f, 1, false);
  ASSERT_TRUE(f.tapPicture("test/videoplayBTN"));
  EXPECT_TRUE(f.ui.PlayButtonclicked);
  EXPECT_FALSE(f.picture("UI/subsceneend/popup"));
  const std::string first = respath::subsceneClip(f.ui.thumbnail_array[4], 1);
  const std::string sentence = respath::phraseSound(respath::phraseName(f.ui.thumbnail_array[4], 1));
  EXPECT_FALSE(f.soundPlayed(sentence));
  EXPECT_NE(f.fake.video.log.back(), "play " + first);
  f.fake.runFor(f.ui, kNameSeconds);
  EXPECT_EQ(f.fake.video.log.back(), "play " + first);
  EXPECT_TRUE(f.soundPlayed(sentence));
}

// Where a drawn rectangle lands on the display.
fw::Rect onDisplay(const fw::DrawCmd& c) {
  const fw::Vec2 a = c.transform.apply({c.rect.x, c.rect.y});
  const fw::Vec2 b = c.transform.apply({c.rect.x + c.rect.w, c.rect.y + c.rect.h});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void expectInside(const SceneFixture& f, const char* button, const char* popup) {
  SCOPED_TRACE(button);
  const fw::DrawCmd* b = f.picture(button);
  const fw::DrawCmd* p = f.picture(popup);
  ASSERT_TRUE(b && p);
  const fw::Rect r = onDisplay(*b), box = onDisplay(*p);
  EXPECT_GE(r.x, box.x);
  EXPECT_GE(r.y, box.y);
  EXPECT_LE(r.x + r.w, box.x + box.w);
  EXPECT_LE(r.y + r.h, box.y + box.h);
}

TEST(PopupButtons, LieInsideTheirPopupAtEveryWindowShape) {
  const fw::Vec2 shapes[] = {{2048, 1536}, {1920, 1080}, {2960, 1440}, {1536, 2048}, {800, 600}};
  for (const fw::Vec2 display : shapes) {
    SCOPED_TRACE(testing::Message() << display.x << " x " << display.y);
    {
      SceneFixture f(display);
      toPopup(f, 2, false);
      for (const char* b : {"UI/subsceneend/again", "test/rightarrowBTN", "test/videoplayBTN"})
        expectInside(f, b, "UI/subsceneend/popup");
    }
    {
      SceneFixture f(display);
      toPopup(f, 2, true);
      for (const char* b : {"test/leftarrowBTN", "test/rightarrowBTN", "test/videoplayBTN"})
        expectInside(f, b, "UI/sceneendlevelcomplete/popup");
    }
  }
}

}  // namespace
