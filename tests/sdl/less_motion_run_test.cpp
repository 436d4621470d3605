// "Less motion" in a level-1 game of the real program on the real pack, with the setting in the
// user's settings file: a tile dropped over its box is in the box the next frame, and the read-back
// draws every tile on its box until the game hands over; with the setting off the same script
// shows the tile on its way and the tiles growing. Where to press is read from the program's own
// dumps (scripted mode is seeded, so a script replayed draws the same frames).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdl_test_support.h"

namespace fwtest {
namespace {

namespace fs = std::filesystem;

struct Drawn {
  std::string text;
  float x, y, w, h;
  bool operator==(const Drawn&) const = default;
};

std::string at(float x, float y) { return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)); }
std::string centre(const Drawn& d) { return at(d.x + d.w / 2, d.y + d.h / 2); }

struct LessMotionRun : ::testing::Test {
  TempDir dir;
  std::string pack = (fs::path(FW_PROGRAM).parent_path() / "pack").string();

  // Runs `script` with the setting as given, then quits; false (and a failure) when the program did not.
  bool run(const std::string& script, bool lessMotion) {
    fs::remove_all(dir / "data");  // every run starts as the first
    fs::remove_all(dir / "shots");
    writeFile(dir / "data/settings.json", std::string(R"({"lessMotion": ")") + (lessMotion ? "on" : "off") + "\"}");
    writeFile(dir / "script.txt", script + "quit\n");
    const RunResult r = runProgram({"--assets", pack, "--data-dir", dir / "data", "--script", dir / "script.txt", "--screenshots",
                                    dir / "shots", "--window", "1024x768"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.exitCode == 0;
  }
  // What dump NAME of the last run drew in one style (a picture path or a text style).
  std::vector<Drawn> drawn(const std::string& name, const std::string& path) const {
    std::vector<Drawn> out;
    const nlohmann::json dump = nlohmann::json::parse(readFile(dir / ("shots/" + name + ".json")));
    for (const auto& item : dump.at("items"))
      if (item.value("path", "") == path) {
        const auto& r = item.at("rect");
        out.push_back({item.value("text", ""), r[0], r[1], r[2], r[3]});
      }
    return out;
  }
};

TEST_F(LessMotionRun, ALevelOneTileIsInItsBoxAtOnceAndTheReadBackStaysStill) {
  if (!fs::is_directory(pack)) GTEST_SKIP() << "no pack built beside the program (the system-FFmpeg tree builds none): " << pack;
  // From a first start the play button opens level 1's first picture; its word opens the game.
  std::string script = "wait 6\ndump home\n";
  ASSERT_TRUE(run(script, true));
  const std::vector<Drawn> play = drawn("home", "UI/home/play");
  ASSERT_EQ(play.size(), 1u);
  script += "tap " + centre(play[0]) + "\nwait 4\ndump picture\n";
  ASSERT_TRUE(run(script, true));
  const std::vector<Drawn> word = drawn("picture", "objectHolder_scene");
  ASSERT_FALSE(word.empty());
  script += "tap " + centre(word[0]) + "\nwait 2\ndump game\n";
  ASSERT_TRUE(run(script, true));
  const std::vector<Drawn> boxes = drawn("game", "grey_box"), tiles = drawn("game", "objectHolder_box_blue");
  ASSERT_EQ(boxes.size(), word[0].text.size()) << word[0].text;

  // Each box's letter dragged from its tile to 40 right of and 60 above the box, still over it.
  std::vector<bool> taken(tiles.size());
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const Drawn* tile = nullptr;
    for (std::size_t i = 0; i < tiles.size() && !tile; ++i)
      if (tiles[i].text == boxes[k].text && !taken[i]) {
        taken[i] = true;
        tile = &tiles[i];
      }
    ASSERT_TRUE(tile) << "no tile " << boxes[k].text;
    const float dx = boxes[k].x + 40 - tile->x, dy = boxes[k].y - 60 - tile->y;
    script += "down " + centre(*tile) + "\n";
    for (int s = 1; s <= 8; ++s)
      script += "move " + at(tile->x + tile->w / 2 + dx * static_cast<float>(s) / 8, tile->y + tile->h / 2 + dy * static_cast<float>(s) / 8) + "\n";
    script += "up\nwait 0.02\ndump landed" + std::to_string(k) + "\nwait 2\n";
  }
  // The read-back: a dump every quarter second of its five, then the game is over.
  const int readBackDumps = 16;
  for (int q = 0; q < readBackDumps; ++q) script += "wait 0.25\ndump read" + std::to_string(q) + "\n";
  script += "wait 3\ndump after\n";

  auto onItsBox = [&](const std::string& dump, std::size_t k) {
    for (const Drawn& t : drawn(dump, "objectHolder_box_blue"))
      if (t.text == boxes[k].text && t.x == boxes[k].x && t.y == boxes[k].y && t.w == boxes[k].w && t.h == boxes[k].h) return true;
    return false;
  };
  // Each dump of the read-back with the tiles drawn: whether all stood exactly on their boxes.
  auto readBackStill = [&] {
    std::vector<bool> still;
    for (int q = 0; q < readBackDumps; ++q) {
      const std::string dump = "read" + std::to_string(q);
      if (drawn(dump, "objectHolder_box_blue").empty()) continue;
      bool all = true;
      for (std::size_t k = 0; k < boxes.size(); ++k) all = all && onItsBox(dump, k);
      still.push_back(all);
    }
    return still;
  };

  ASSERT_TRUE(run(script, true));
  for (std::size_t k = 0; k < boxes.size(); ++k) EXPECT_TRUE(onItsBox("landed" + std::to_string(k), k)) << "tile " << k;
  const std::vector<bool> still = readBackStill();
  EXPECT_GE(still.size(), 8u) << "the read-back shows the tiles for its letters and word";
  EXPECT_EQ(std::count(still.begin(), still.end(), false), 0);
  EXPECT_TRUE(drawn("after", "objectHolder_box_blue").empty()) << "the game handed over";

  ASSERT_TRUE(run(script, false));
  EXPECT_FALSE(onItsBox("landed0", 0)) << "without the setting the tile is still on its way";
  const std::vector<bool> moving = readBackStill();
  EXPECT_GT(std::count(moving.begin(), moving.end(), false), 0) << "without the setting the tiles grow";
}

}  // namespace
}  // namespace fwtest
