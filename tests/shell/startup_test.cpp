// Creation, start-up values and the device type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/app_fixture.h"

namespace {

// Checks what an app object holds right after creation and start: the device type read from the
// model string, the tables with their keys and first values, the hidden and placed scene objects,
// and the error raised when something required is absent. Tests that go through AppFixture change
// the fake backend first and call start() after it, while the failure cases build platform, skin
// and UI by hand and call startUp() themselves. The device type depends on exact case: "iPad",
// "iPAD" and "IPAD" give false, the all-lowercase "ipad7,3" gives true like a phone.
TEST(DeviceType, FalseOnlyForTheThreeIpadSpellings) {
  const struct {
    const char* model;
    bool expected;
  } cases[] = {
      {"iPad8,1", false}, {"iPAD", false},      {"IPAD Pro", false}, {"ipad7,3", true},
      {"iPhone12,1", true}, {"Pixel 7", true},  {"iPa", true},       {"", true},
  };
  for (const auto& c : cases) EXPECT_EQ(UI::deviceTypeFor(c.model), c.expected) << c.model;
}

TEST(StartUp, SetsDeviceFieldsAndLogsTheModel) {
  fwtest::AppFixture f;
  // Has to be set before start(), which takes the device type and the log line from it.
  f.fake.device.modelName = "iPad13,4";
  f.start();
  EXPECT_FALSE(f.ui.deviceType);
  EXPECT_EQ(f.ui.deviceName, "iphoneX");
  // front() asks for the very first line, so logging anything ahead of the model during start-up
  // fails here.
  EXPECT_EQ(f.fake.device.lines.front(), "iPad13,4");
}

// The keys come out in the map's iteration order and are compared as vectors, so an added, missing
// or misplaced key fails alike; the lists below are therefore written in sorted order.
template <class Map>
std::vector<std::string> keysOf(const Map& m) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : m) keys.push_back(k);
  return keys;
}

// The keys are observable (the progress file's meaning, logs, content), so they are spelt out here
// rather than built with the app's own key functions.
TEST(StartUp, FillsTablesWithTheirExactKeysAndTurnsEverySettingOnButTheKeptOnes) {
  fwtest::AppFixture f;
  f.start();
  UI& ui = f.ui;
  using Keys = std::vector<std::string>;
  EXPECT_EQ(keysOf(ui.levelCompletion),
            (Keys{"All4Completed", "Level1_Completed", "Level2_Completed", "Level3_Completed", "Level4_Completed"}));
  for (const auto& [k, done] : ui.levelCompletion) EXPECT_FALSE(done) << k;
  EXPECT_EQ(keysOf(ui.scene_completion), (Keys{"Level1_status", "Level2_status", "Level3_status", "Level4_status"}));
  EXPECT_EQ(keysOf(ui.LevelsubsceneCompletedStatus),
            (Keys{"Level1_subscene_status_count", "Level2_subscene_status_count", "Level3_subscene_status_count",
                  "Level4_subscene_status_count"}));
  EXPECT_EQ(keysOf(ui.levelManager), (Keys{"Level1_scene_complete", "Level2_scene_complete", "Level3_scene_complete",
                                           "Level4_scene_complete"}));
  for (const auto& [k, row] : ui.scene_completion)
    for (int v : row) EXPECT_EQ(v, 0) << k;
  // These counts start at 1, unlike the rows of the two other level tables, so one common zero
  // fill would not do.
  for (const auto& [k, row] : ui.LevelsubsceneCompletedStatus)
    for (int v : row) EXPECT_EQ(v, 1) << k;
  for (const auto& [k, row] : ui.levelManager)
    for (int v : row) EXPECT_EQ(v, 0) << k;
  EXPECT_EQ(keysOf(ui.DiceRow), (Keys{"DICErow1", "DICErow2", "DICErow3", "DICErow4"}));
  EXPECT_EQ(keysOf(ui.DiceColumn), (Keys{"scrollPositionDICE0", "scrollPositionDICE1", "scrollPositionDICE2",
                                         "scrollPositionDICE3", "scrollPositionDICE4"}));
  EXPECT_EQ(keysOf(ui.lockDice), (Keys{"row0", "row1", "row2", "row3"}));
  EXPECT_EQ(keysOf(ui.dictionary), (Keys{"Answer_found_blue_0", "Answer_found_blue_1", "Answer_found_blue_2",
                                         "Answer_found_blue_3", "Answer_found_blue_4", "Answer_found_blue_5",
                                         "Answer_found_blue_6"}));
  EXPECT_EQ(keysOf(ui.field), (Keys{"hint", "lessMotion", "music", "scan", "sound", "tracing"}));
  // The right-hand side is false just for the two kept settings: "music" differs from both names
  // and must be on, "scan" equals one and must be off.
  for (const auto& [k, on] : ui.field) EXPECT_EQ(on, k != "lessMotion" && k != "scan") << k;  // the kept two: none kept yet
  EXPECT_EQ(ui.audioSources.size(), 6u);
  // Index 4 is the fifth channel, which is why the four channels set up in the next test are too
  // few.
  EXPECT_EQ(ui.Phrase_source, ui.audioSources[4]);
  EXPECT_TRUE(ui.dragging);
  EXPECT_TRUE(f.fake.device.awake);
  for (const char* name : {"Hand", "Letters", "Background", "General"})
    EXPECT_FALSE(f.fake.scene.find(name)->shown) << name;
  EXPECT_EQ(f.fake.scene.find("VideoManager")->localPosition, (fw::Vec3{0, -1000, 9.99f}));
  EXPECT_EQ(f.fake.scene.find("homeTemp")->localScale, (fw::Vec3{25.7f, 11.60803f, 0.96f}));
  EXPECT_TRUE(f.fake.video.frameEvents);
  EXPECT_EQ(f.skin.style("objectHolder_scene").normal.textColor, fw::Color::rgba8(246, 67, 2, 255));
  EXPECT_EQ(f.ui.currentScreenName, screen::kHome);
}

TEST(StartUp, MissingRequiredObjectOrChannelsStopsWithOneMessage) {
  {
    fw::fake::FakePlatform fake;
    fake.scene.find("Letters")->destroyed = true;
    fw::Skin skin = fw::Skin::parse(fwtest::kMinimalSkin, "skin.json");
    UI ui(fake.services(), skin, fw::StoryContent{});
    ui.awake();
    // A plain try block instead of EXPECT_THROW, because the message must also name the missing
    // object in quotes.
    try {
      ui.startUp();
      FAIL() << "start-up went on without \"Letters\"";
    } catch (const StartUpError& e) {
      EXPECT_NE(std::string(e.what()).find("\"Letters\""), std::string::npos) << e.what();
    }
  }
  {
    fw::fake::FakePlatform fake;
    // Four channels have indexes 0 to 3, so the phrase source has none to take.
    fake.sound.setChannelCount(4);
    fw::Skin skin = fw::Skin::parse(fwtest::kMinimalSkin, "skin.json");
    UI ui(fake.services(), skin, fw::StoryContent{});
    EXPECT_THROW(ui.startUp(), StartUpError);
  }
}

TEST(General, KeepsOneInstancePerApp) {
  fw::SceneObject a, b;
  General first{&a}, second{&b};
  // Both start() calls get this same pointer. Null means no instance yet, so the first call claims
  // it; the second finds it taken and destroys its own object instead of replacing the first.
  General* instance = nullptr;
  first.start(instance);
  second.start(instance);
  EXPECT_EQ(instance, &first);
  EXPECT_TRUE(a.persistent);
  EXPECT_TRUE(b.destroyed);
}

}  // namespace
