// Two children on one device, each playing one subscene in turn through the picker: each child's
// progress lands in its own file and comes back when that child is chosen again, and each child's
// history holds its own sessions only.
#include <gtest/gtest.h>

#include "app/profiles/avatars.h"
#include "app/profiles/profile_paths.h"
#include "app/progress/progress_keys.h"
#include "support/scene_fixture.h"

namespace {

struct TwoChildren : fwtest::SceneFixture {
  TwoChildren() {
    for (std::string_view a : avatar::kAnimals) fake.loader.addPicture(avatar::picture(a), 8, 8);
    for (const char* p : {"UI/profiles/bg", "UI/profiles/title", "UI/profiles/tile"}) fake.loader.addPicture(p, 8, 8);
    ui.addProfile();
  }
  // The child with avatar `animal` chosen on the picker.
  void choose(std::string_view animal) {
    ui.toProfilePicker();
    step();
    EXPECT_EQ(ui.currentScreenName, screen::kProfilePicker);
    tapPicture(avatar::picture(animal));
    EXPECT_EQ(ui.currentScreenName, screen::kHome);
  }
  // Status and resume subscene of level 1's scene s (from 0) in child `id`'s file.
  std::pair<std::string, std::string> scene(const std::string& id, int s) const {
    const auto lines = fake.files.readAllLines(profilepath::progressFile(id));
    if (!lines || lines->size() != 80) return {};
    return {(*lines)[static_cast<std::size_t>(s)], (*lines)[static_cast<std::size_t>(40 + s)]};
  }
};

TEST(TwoChildren, EachPlaysOnItsOwnProgress) {
  TwoChildren f;
  ASSERT_EQ(f.ui.profiles.size(), 2u);
  f.choose("fox");
  f.play(1, 0, 1);  // the first child: level 1, scene 1, subscene 1
  f.finishSubscene();
  EXPECT_EQ(f.scene("1", 0), std::make_pair(std::string("0"), std::string("2")));

  f.choose("panda");
  EXPECT_EQ(f.ui.LevelsubsceneCompletedStatus.at(progress::resumeKey(1))[0], 1) << "nothing of the first child's";
  f.play(1, 3, 1);  // the second child: level 1, scene 4 (the three before it finished), subscene 1
  f.finishSubscene();
  EXPECT_EQ(f.scene("2", 3), std::make_pair(std::string("0"), std::string("2")));
  EXPECT_EQ(f.scene("2", 0).second, "1") << "the first child's subscene is not the second's";
  EXPECT_EQ(f.scene("1", 3), std::make_pair(std::string("0"), std::string("1"))) << "the first child's file is as it was";
  EXPECT_EQ(f.scene("1", 0), std::make_pair(std::string("0"), std::string("2")));

  f.choose("fox");
  EXPECT_EQ(f.ui.LevelsubsceneCompletedStatus.at(progress::resumeKey(1))[0], 2);
  EXPECT_EQ(f.ui.LevelsubsceneCompletedStatus.at(progress::resumeKey(1))[3], 1);
  EXPECT_EQ(f.ui.scene_completion.at(progress::statusKey(1))[0], 0);

  // The games' rows carry the profile playing (PlayHistory); here each child's sessions.
  const fw::ProfileHistory first = f.fake.history.load("1"), second = f.fake.history.load("2");
  ASSERT_EQ(first.sessions.size(), 2u) << "chosen twice";
  EXPECT_GT(first.sessions[0].end, 0);
  EXPECT_EQ(first.sessions[1].end, 0) << "still playing";
  ASSERT_EQ(second.sessions.size(), 1u);
  EXPECT_GT(second.sessions[0].end, 0) << "ended when the picker came back";
  EXPECT_TRUE(f.fake.history.load("").sessions.empty()) << "no session for nobody";
}

}  // namespace
