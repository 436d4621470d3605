// The settings page's "Scan" and "Less motion" switches kept in the user's settings file by the real
// program on the real pack: flipped, the program quits, starts again and shows them as left; a
// damaged file or value is met with one clear log line and the switches off.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdl_test_support.h"

namespace fwtest {
namespace {

namespace fs = std::filesystem;

// Design units of the settings page at 2048 x 1536: the home page's settings button and the middle
// of the "Scan" and "Less motion" rows.
constexpr const char* kOpenSettings = "wait 6\ntap 1948 127\nwait 1\n";
constexpr const char* kTapScan = "tap 1024 906\nwait 0.3\n";
constexpr const char* kTapLessMotion = "tap 1024 1034\nwait 0.3\n";

struct KeptSettingsTest : ::testing::Test {
  TempDir dir;
  std::string pack = (fs::path(FW_PROGRAM).parent_path() / "pack").string();
  std::string userFile() const { return dir / "data/settings.json"; }

  RunResult run(const std::string& script) {
    writeFile(dir / "script.txt", script + "dump page\nquit\n");
    return runProgram({"--assets", pack, "--data-dir", dir / "data", "--script", dir / "script.txt", "--screenshots",
                       dir / "shots", "--window", "2048x1536"});
  }
  // What the settings page's switches show, top to bottom, in the last run's dump.
  std::vector<std::string> switches() const {
    std::vector<std::string> shown;
    const nlohmann::json dump = nlohmann::json::parse(readFile(dir / "shots/page.json"));
    for (const auto& item : dump.at("items")) {
      const std::string path = item.value("path", "");
      if (path == "UI/options/on" || path == "UI/options/off") shown.push_back(path.substr(11));
    }
    return shown;
  }
  static int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

using Shown = std::vector<std::string>;

TEST_F(KeptSettingsTest, BothSwitchesAreKeptBetweenRunsBesideWhatTheFileHeld) {
  if (!fs::is_directory(pack)) GTEST_SKIP() << "no pack built beside the program (the system-FFmpeg tree builds none): " << pack;
  writeFile(userFile(), R"({"websiteUrl": "https://example.org"})");
  RunResult r = run(std::string(kOpenSettings) + kTapScan + kTapLessMotion);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(switches(), (Shown{"on", "on", "on", "on", "on", "on"}));
  nlohmann::json doc = nlohmann::json::parse(readFile(userFile()));
  EXPECT_EQ(doc.value("scan", ""), "on");
  EXPECT_EQ(doc.value("lessMotion", ""), "on");
  EXPECT_EQ(doc.value("websiteUrl", ""), "https://example.org");
  EXPECT_EQ(fs::status(userFile()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  // With Scan on, the script's taps would be the switch's presses once the ring moves (Scan's own
  // tests); the runs that walk the page again start with it off, Less motion as it was left.
  doc["scan"] = "off";
  writeFile(userFile(), doc.dump());
  r = run(kOpenSettings);  // started again: as left
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(switches(), (Shown{"on", "on", "on", "on", "off", "on"}));

  r = run(std::string(kOpenSettings) + kTapLessMotion);  // and turned off again
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(nlohmann::json::parse(readFile(userFile())).value("lessMotion", ""), "off");
  r = run(kOpenSettings);
  EXPECT_EQ(switches(), (Shown{"on", "on", "on", "on", "off", "off"}));
}

TEST_F(KeptSettingsTest, ADamagedFileOrValueIsLoggedOnceAndTheSwitchesStartOff) {
  if (!fs::is_directory(pack)) GTEST_SKIP() << "no pack built beside the program (the system-FFmpeg tree builds none): " << pack;
  const struct {
    const char* name;
    const char* file;
    const char* logged;  // what the one log line says
  } cases[] = {
      {"not JSON", R"({"scan": "on", "lessMotion": )", "; user settings ignored"},
      {"not an object", R"(["scan", "on"])", "; user settings ignored"},
      {"a value that is not a string", R"({"scan": "on", "lessMotion": true})", "; user settings ignored"},
      {"a value neither on nor off", R"({"scan": "off", "lessMotion": "maybe"})",
       "settings.json: setting \"lessMotion\" is \"maybe\", not \"on\" or \"off\"; it starts off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(userFile(), c.file);
    const RunResult r = run(kOpenSettings);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(count(r.output, c.logged), 1) << r.output;
    EXPECT_EQ(switches(), (Shown{"on", "on", "on", "on", "off", "off"}));
  }
}

}  // namespace
}  // namespace fwtest
