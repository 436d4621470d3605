// The story tables as the controller builds them from the content: at construction and at start-up.
#include <gtest/gtest.h>

#include "app/content/content_check.h"
#include "support/app_fixture.h"

namespace {

// The tables checked first depend on the content alone, so they must be ready before start() is
// called.
TEST(StoryTables, BuiltAtConstruction) {
  fwtest::AppFixture f;  // not started
  const UI& ui = f.ui;
  EXPECT_EQ(ui.thumbnail_array[0], "Sun Hat");
  EXPECT_EQ(ui.thumbnail_array[9], "Top Hop");
  EXPECT_EQ(ui.gamescene_text_audio[4], f.content.scenes[4].threshold);
  // The activity word comes first and the other four places hold "0". The extra parentheses keep
  // the commas from splitting the macro's arguments.
  EXPECT_EQ(ui.gamescene_points[0][0], (std::array<std::string, 5>{"sat", "0", "0", "0", "0"}));
  EXPECT_EQ(ui.gamescene_points[0][2][0], "a");
  // The flat list holds three words per scene: s = 9, n = 3 gives index 29, the last of thirty.
  for (int s = 0; s < 10; ++s)
    for (int n = 1; n <= 3; ++n)
      EXPECT_EQ(ui.levelFourWords[3 * s + n - 1], ui.gamescene_points[s][n - 1][0]) << s << " " << n;
  EXPECT_TRUE(ui.subscene_phrase_audios.empty());  // filled at start-up
  EXPECT_TRUE(ui.subSceneName.empty());
}

TEST(StoryTables, FilledAtStartUp) {
  fwtest::AppFixture f;
  f.start();
  const UI& ui = f.ui;
  ASSERT_EQ(ui.subscene_phrase_audios.size(), 10u);
  ASSERT_EQ(ui.subSceneName.size(), 10u);
  for (int s = 0; s < 10; ++s) {
    const std::string S = std::to_string(s);
    const TimingGrid& grid = ui.subscene_phrase_audios.at("scene" + std::to_string(s + 1) + "_audio" + S);
    for (int n = 0; n < 3; ++n) {
      // Checked apart from the values, so a fixture with the wrong number of columns cannot pass
      // by merely agreeing with itself.
      EXPECT_EQ(grid[n].size(), kTimingColumns[s]) << s;
      EXPECT_EQ(grid[n], f.content.scenes[s].subscenes[n].timing) << s;
    }
    EXPECT_EQ(ui.subSceneName.at("subscene" + std::to_string(s + 1) + "_text")[2],
              f.content.scenes[s].subscenes[2].sentence);
  }
  // The first key counts scenes from 1, the second from 0.
  EXPECT_EQ(ui.subscene_phrase_audios.count("scene1_audio0"), 1u);
  // Scene 10 shows that the keys take two digits without padding.
  EXPECT_EQ(ui.subscene_phrase_audios.count("scene10_audio9"), 1u);
  EXPECT_EQ(ui.subSceneName.at("subscene1_text")[0], "Tam sat.");
}

}  // namespace
