// Creation, start-up values and the device type.
#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace {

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
  f.fake.device.modelName = "iPad13,4";
  f.start();
  EXPECT_FALSE(f.ui.deviceType);
  EXPECT_EQ(f.ui.deviceName, "iphoneX");
  EXPECT_EQ(f.fake.device.lines.front(), "iPad13,4");
}

TEST(StartUp, FillsTablesAndTurnsEverySettingOn) {
  fwtest::AppFixture f;
  f.start();
  UI& ui = f.ui;
  EXPECT_EQ(ui.levelCompletion.size(), 5u);
  EXPECT_FALSE(ui.levelCompletion.at("All4Completed"));
  for (int l = 1; l <= 4; ++l) {
    const std::string L = std::to_string(l);
    for (int v : ui.scene_completion.at("Level" + L + "_status")) EXPECT_EQ(v, 0);
    for (int v : ui.LevelsubsceneCompletedStatus.at("Level" + L + "_subscene_status_count")) EXPECT_EQ(v, 1);
    for (int v : ui.levelManager.at("Level" + L + "_scene_complete")) EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(ui.DiceRow.size(), 4u);
  EXPECT_EQ(ui.DiceColumn.size(), 5u);
  EXPECT_EQ(ui.lockDice.size(), 4u);
  EXPECT_EQ(ui.dictionary.size(), 7u);
  for (const char* key : {"music", "sound", "hint", "tracing"}) EXPECT_TRUE(ui.field.at(key)) << key;
  EXPECT_EQ(ui.audioSources.size(), 6u);
  EXPECT_EQ(ui.Phrase_source, ui.audioSources[4]);
  EXPECT_TRUE(ui.dragging);
  EXPECT_TRUE(f.fake.device.awake);
  for (const char* name : {"Hand", "Letters", "Background", "General"})
    EXPECT_FALSE(f.fake.scene.find(name)->shown) << name;
  EXPECT_EQ(f.fake.scene.find("VideoManager")->localPosition, (fw::Vec3{0, -1000, 9.99f}));
  EXPECT_EQ(f.fake.scene.find("homeTemp")->localScale, (fw::Vec3{25.7f, 11.60803f, 0.96f}));
  EXPECT_TRUE(f.fake.video.frameEvents);
  EXPECT_EQ(f.skin.style("objectHolder_scene").normal.textColor, fw::Color::rgba8(246, 67, 2, 255));
  EXPECT_EQ(f.ui.currentScreenName, "Home");
}

TEST(StartUp, MissingRequiredObjectOrChannelsStopsWithOneMessage) {
  {
    fw::fake::FakePlatform fake;
    fake.scene.find("Letters")->destroyed = true;
    fw::Skin skin = fw::Skin::parse(fwtest::kMinimalSkin, "skin.json");
    UI ui(fake.services(), skin, fw::StoryContent{});
    ui.awake();
    try {
      ui.startUp();
      FAIL() << "start-up went on without \"Letters\"";
    } catch (const StartUpError& e) {
      EXPECT_NE(std::string(e.what()).find("\"Letters\""), std::string::npos) << e.what();
    }
  }
  {
    fw::fake::FakePlatform fake;
    fake.sound.setChannelCount(4);
    fw::Skin skin = fw::Skin::parse(fwtest::kMinimalSkin, "skin.json");
    UI ui(fake.services(), skin, fw::StoryContent{});
    EXPECT_THROW(ui.startUp(), StartUpError);
  }
}

TEST(General, KeepsOneInstancePerApp) {
  fw::SceneObject a, b;
  General first{&a}, second{&b};
  General* instance = nullptr;
  first.start(instance);
  second.start(instance);
  EXPECT_EQ(instance, &first);
  EXPECT_TRUE(a.persistent);
  EXPECT_TRUE(b.destroyed);
}

}  // namespace
