// The real program in scripted mode, on a pack the test writes: it starts, draws, takes
// screenshots, quits on the back key, and refuses bad input with one clear message; outside
// scripted mode it needs a display, and one copy runs on a data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "../support/content_fixture.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

// Starts the program with chosen arguments and judges it from outside: by its exit code, its
// output and the screenshots, dumps and logs it leaves in a temporary folder. A test first changes
// the pack in memory if it needs to, then run() writes pack and script to disk and starts the
// program, so a change made after run() has no effect on that start. Tests that damage files on
// disk, set the environment or leave out the script build their own argument list instead. Exit
// code 0 is a normal end, 1 a refused pack or script or a missing display, 2 a bad command line
// and 3 a script that ran out.
struct ProgramTest : ::testing::Test {
  TempDir dir;
  TestPack pack;
  std::string packDir() const { return dir / "pack"; }
  std::string shots() const { return dir / "shots"; }

  // Writes the pack anew at each call, so it suits changes made to the fields of pack. A test that
  // spoils a pack file by hand has to start the program itself, or this write would come after the
  // damage.
  RunResult run(const std::string& script, std::vector<std::string> extra = {}) {
    pack.write(packDir());
    writeFile(dir / "script.txt", script);
    std::vector<std::string> args = {"--assets", packDir(), "--data-dir", dir / "data", "--script", dir / "script.txt",
                                     "--screenshots", shots()};
    // Extra arguments go last. The missing_asset_folder case counts on it: it gives --assets a
    // second time and expects the message to name that later folder.
    args.insert(args.end(), extra.begin(), extra.end());
    return runProgram(args);
  }
};

// Pixels are packed as red, green, blue, alpha from the highest byte down, so opaque black is
// 0x000000ff and not 0.
constexpr std::uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff, kBlack = 0x000000ff;

TEST_F(ProgramTest, StartsDrawsThePosterAndQuitsOnTheBackKey) {
  // The script has no "quit", so only the back key can end the run with 0; the wait after it gives
  // the program time to close before the script runs out.
  const RunResult r = run("wait 0.2\nshot home\nback\nwait 1\n", {"--window", "1280x960"});
  ASSERT_EQ(r.exitCode, 0) << r.output;  // 3 would mean the back key did not quit
  Image shot(shots() + "/home.png");
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.width(), 1280);
  EXPECT_EQ(shot.height(), 960);
  // 1280 x 960 has the canvas's 4:3 shape, so there are no bars and points 100 pixels in from
  // either side already lie on the poster.
  EXPECT_EQ(shot.at(100, 480), kRed);
  EXPECT_EQ(shot.at(1180, 480), kBlue);
  EXPECT_NE(r.output.find("first frame presented"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, ThePosterFillsTheCanvasFittedToAWideWindow) {
  const RunResult r = run("shot wide\nquit\n", {"--window", "1600x900"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Image shot(shots() + "/wide.png");
  ASSERT_TRUE(shot.ok());
  // 2048 x 1536 scaled to 900 high is 1200 wide, centred: x 200..1400.
  EXPECT_EQ(shot.at(100, 450), kBlack);
  // The four samples lie 100 pixels to either side of the poster's edges: 100 and 300 around x =
  // 200, 1300 and 1500 around x = 1400.
  EXPECT_EQ(shot.at(300, 450), kRed);
  EXPECT_EQ(shot.at(1300, 450), kBlue);
  EXPECT_EQ(shot.at(1500, 450), kBlack);
}

// A dump lists what the GUI drew in design units, the same whatever the window's pixels: the home
// logo where the home screen puts it.
TEST_F(ProgramTest, ADumpListsWhatTheFrameDrewInDesignUnits) {
  // The first window is half the 2048 x 1536 canvas and the second is equal to it, so a rectangle
  // given in pixels could match in the second only.
  for (const char* window : {"1024x768", "2048x1536"}) {
    SCOPED_TRACE(window);
    pack.write(packDir());
    // Written after the pack, yet run() writes the pack once more before the start; the test needs
    // this picture to outlast that.
    writePng(packDir() + "/Resources/UI/home/logo.png", 31, 24, [](int, int) { return 0x00ff00ffu; });
    const RunResult r = run("wait 0.1\ndump home\nquit\n", {"--window", window});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto dump = nlohmann::json::parse(readFile(shots() + "/home.json"));
    // Points into dump, which must outlive it, and stays null when no image has this path; the
    // assertion below stops the test before it is dereferenced.
    const nlohmann::json* logo = nullptr;
    for (const auto& item : dump.at("items"))
      if (item.at("kind") == "image" && item.at("path") == "UI/home/logo") logo = &item;
    ASSERT_NE(logo, nullptr) << dump.dump();
    const float expected[] = {75, 1150, 310, 243};
    // One unit of slack allows for rounding but not for a wrong scale: in pixels of the 1024-wide
    // window the first value would be about 37.5, not 75.
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(logo->at("rect")[k].get<float>(), expected[k], 1) << logo->dump();
    EXPECT_TRUE(dump.at("points").empty()) << "no tracing letter is shown at home";
  }
}

TEST_F(ProgramTest, ABrokenPictureDrawsNothingAndTheAppRuns) {
  pack.write(packDir());
  // The file exists but holds plain text, which tests a failed decode and not a missing file.
  writeFile(packDir() + "/Resources/UI/home/homeReverse.png", "not a picture at all");
  writeFile(packDir() + "/Resources/UI/home/homePlay.png", "not a picture at all");
  writeFile(dir / "script.txt", "shot broken\nquit\n");
  const RunResult r = runProgram({"--assets", packDir(), "--data-dir", dir / "data", "--script", dir / "script.txt",
                                  "--screenshots", shots()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Image shot(shots() + "/broken.png");
  ASSERT_TRUE(shot.ok());
  // No window size is requested here, so the centre is worked out from the screenshot itself.
  EXPECT_EQ(shot.at(shot.width() / 2, shot.height() / 2), kBlack);
  // The text begins with the closing quote of the file name, so a report about either of the two
  // pictures satisfies it.
  EXPECT_NE(r.output.find("\": cannot be decoded"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, AScriptThatEndsWhileTheAppRunsFails) {
  const RunResult r = run("wait 0.1\n");
  EXPECT_EQ(r.exitCode, 3) << r.output;
  EXPECT_NE(r.output.find("end it with \"quit\""), std::string::npos) << r.output;
}

// One row of the table below: how to spoil the input, and the exit code and text that must follow.
struct BadInput {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  // Null leaves the pack valid, for cases where the command line alone is at fault.
  std::function<void(TestPack&)> change;
  std::vector<std::string> args;  // extra arguments
  int exitCode;
  // Looked for anywhere in the output, so a distinctive part of the message is enough.
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name on failure;
// otherwise it would print the struct's raw bytes.
void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }

// A pack whose content breaks one content rule of the valid content.
std::function<void(TestPack&)> brokenContent(std::function<void(fw::StoryContent&)> breakIt) {
  // Captures breakIt by value because the returned function is called long after brokenContent has
  // returned.
  return [breakIt](TestPack& p) {
    fw::StoryContent c = validContent();
    breakIt(c);
    p.content = TestPack::contentJson(c);
  };
}

// GoogleTest builds a new fixture for each case, so a pack spoiled by one row never reaches the
// next.
class BadInputTest : public ProgramTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, GivesOneClearMessage) {
  const BadInput& c = GetParam();
  // Must come before run(), which writes the pack to disk.
  if (c.change) c.change(pack);
  // If the bad input were accepted, "quit" would end the program with 0, which no row expects.
  const RunResult r = run("quit\n", c.args);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
  EXPECT_NE(r.output.find(c.message), std::string::npos) << "wanted \"" << c.message << "\" in:\n" << r.output;
}

// Rows give name, change, extra arguments, exit code and message. Messages count from 1 while the
// code counts from 0, so scenes[4].subscenes[1] is reported as scene 5 subscene 2. In "{ nope"
// column 4 is the o, where the n before it can no longer begin null. The seed 4294967296 is 2^32,
// one more than 32 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(
        BadInput{"missing_asset_folder", nullptr, {"--assets", "/nonexistent/pack"}, 1, "asset pack \"/nonexistent/pack\" not found"},
        BadInput{"missing_font", [](TestPack& p) { p.skin = R"({"styles": {"caption": {"font": "Fonts/Nope.ttf"}}})"; }, {}, 1,
                 "style \"caption\" names the font \"Fonts/Nope.ttf\", which cannot be opened"},
        BadInput{"no_font_at_all", [](TestPack& p) { p.font = false; p.skin = R"({"styles": {}})"; }, {}, 1, "no font file"},
        BadInput{"settings_not_json", [](TestPack& p) { p.settings = "{ nope"; }, {}, 1,
                 "settings.json: line 1, column 4: not valid JSON"},
        BadInput{"settings_not_strings", [](TestPack& p) { p.settings = R"({"websiteUrl": 3})"; }, {}, 1,
                 "setting \"websiteUrl\" must be a string"},
        BadInput{"skin_broken", [](TestPack& p) { p.skin = "[]"; }, {}, 1, "skin.json"},
        BadInput{"content_nine_scenes", [](TestPack& p) { p.content = TestPack::contentJson(9); }, {}, 1,
                 "content.json: top level: expected 10 scenes, found 9"},
        BadInput{"content_two_subscenes", [](TestPack& p) { p.content = TestPack::contentJson(10, 2); }, {}, 1,
                 "content.json: scene 1: expected 3 subscenes, found 2"},
        BadInput{"content_ten_word_sentence",
                 brokenContent([](fw::StoryContent& c) {
                   // The activity word "two" has three letters and occurs in the sentence, so the
                   // rules on activity words are kept and the ten words are what gets reported.
                   c.scenes[0].subscenes[0] = {"One two three four five six seven eight nine ten.", "two", {0.0f}};
                 }),
                 {}, 1, "content.json: scene 1 subscene 1: the sentence has 10 words; K = 5 allows at most 4"},
        BadInput{"content_activity_word_not_in_its_sentence",
                 brokenContent([](fw::StoryContent& c) { c.scenes[4].subscenes[1].activity = "cat"; }), {}, 1,
                 "content.json: scene 5 subscene 2: activity word \"cat\" does not occur in its sentence"},
        BadInput{"content_activity_zebra", brokenContent([](fw::StoryContent& c) { c.scenes[7].subscenes[1].activity = "zebra"; }),
                 {}, 1, "content.json: scene 8 subscene 2: activity word \"zebra\" has 5 letters; 1 to 4 are allowed"},
        BadInput{"scene_unknown_key", [](TestPack& p) { p.scene = R"({"objects": [{"name": "homeTemp", "colour": 1}]})"; }, {}, 1,
                 "scene.json: object \"homeTemp\": unknown key \"colour\""},
        BadInput{"scene_without_required_object", [](TestPack& p) { p.scene = R"({"objects": [{"name": "homeTemp"}]})"; }, {}, 1,
                 "required scene object \"VideoManager\" is missing"},
        BadInput{"too_few_sound_channels",
                 [](TestPack& p) {
                   // Lists the other objects as well, since a scene without a required object is
                   // refused with a different message, as the case above shows.
                   p.scene = R"({"host": {"soundChannels": 4}, "objects": [{"name": "VideoManager"}, {"name": "homeTemp"},
                     {"name": "Hand"}, {"name": "Letters"}, {"name": "Background"}, {"name": "General"}]})";
                 },
                 {}, 1, "6 are required"},
        BadInput{"unknown_option", nullptr, {"--frobnicate"}, 2, "unknown option \"--frobnicate\""},
        BadInput{"malformed_window", nullptr, {"--window", "12x"}, 2, "--window expects WIDTHxHEIGHT"},
        BadInput{"zero_fixed_step", nullptr, {"--fixed-step", "0"}, 2, "--fixed-step expects"},
        BadInput{"negative_seed", nullptr, {"--seed", "-1"}, 2, "--seed expects a whole number"},
        BadInput{"seed_beyond_32_bits", nullptr, {"--seed", "4294967296"}, 2, "--seed expects a whole number"},
        BadInput{"option_without_value", nullptr, {"--log"}, 2, "--log needs a value"},
        BadInput{"verbose_with_a_value", nullptr, {"--verbose=yes"}, 2, "--verbose takes no value"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A log level the program does not know is said once, in the log itself, and the app runs at the default.
TEST_F(ProgramTest, AnUnknownLogLevelIsSaidAndTheDefaultKept) {
  pack.write(packDir());
  writeFile(dir / "script.txt", "wait 0.1\nquit\n");
  RunOptions options;
  // The level comes from the environment, which run() cannot set, so this test calls runProgram()
  // itself.
  options.env = {{"FERNWHISTLE_LOG", "loud"}};
  const RunResult r = runProgram({"--assets", packDir(), "--data-dir", dir / "data", "--script", dir / "script.txt",
                                  "--log", dir / "fw.log"}, options);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The same sentence is expected in two places, the captured output and the file named by --log.
  const std::string said = "FERNWHISTLE_LOG=\"loud\" is neither \"debug\" nor \"info\"; logging at info";
  EXPECT_NE(r.output.find(said), std::string::npos) << r.output;
  EXPECT_NE(readFile(dir / "fw.log").find(said), std::string::npos);
}

TEST(ProgramCommandLine, ScriptsAreCheckedBeforeAnythingStarts) {
  // The folder stays without a pack, so a program that loaded its assets before checking the
  // script would complain about the pack instead.
  TempDir dir;
  writeFile(dir / "bad.txt", "wait 1\njump 3 4\n");
  RunResult r = runProgram({"--assets", dir.path(), "--script", dir / "bad.txt"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("bad.txt:2: unknown command \"jump\""), std::string::npos) << r.output;

  // A name with a path in it could put the picture outside the screenshots folder, so it does not
  // count as a NAME.
  writeFile(dir / "shots.txt", "shot ../outside\n");
  r = runProgram({"--assets", dir.path(), "--script", dir / "shots.txt", "--screenshots", dir / "s"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("\"shot\" needs a NAME"), std::string::npos) << r.output;

  writeFile(dir / "noshotdir.txt", "shot a\n");
  r = runProgram({"--assets", dir.path(), "--script", dir / "noshotdir.txt"});
  // Code 2 and not 1: the script is valid, but the command line lacks the option it needs.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("needs --screenshots DIR"), std::string::npos) << r.output;
}

TEST(ProgramCommandLine, HelpAndVersion) {
  for (const char* help : {"--help", "-h"}) {
    const RunResult r = runProgram({help});
    EXPECT_EQ(r.exitCode, 0) << help;
    EXPECT_NE(r.output.find("--fixed-step HZ"), std::string::npos) << help;
    // rfind with position 0 can match only at the very start, so this tests a prefix without
    // searching the rest.
    EXPECT_EQ(r.output.rfind("Usage: fernwhistle ", 0), 0u) << "help2man's SYNOPSIS comes from this line";
    std::istringstream lines(r.output);
    // getline strips the line break, so a help line may have up to 79 characters.
    for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 80u) << "wider than a terminal: " << line;
  }
  for (const char* version : {"--version", "-V"}) {
    const RunResult r = runProgram({version});
    EXPECT_EQ(r.exitCode, 0) << version;
    EXPECT_EQ(r.output.rfind("fernwhistle ", 0), 0u) << r.output;
  }
  const RunResult r = runProgram({"--renderer", "fast"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("--renderer expects auto, software or accelerated; got \"fast\""), std::string::npos) << r.output;
}

// Outside scripted mode the window needs a display: without one (an ssh session, a service) the
// program says so and fails instead of running unseen on SDL's offscreen driver.
TEST_F(ProgramTest, WithoutADisplayTheWindowedProgramSaysSoAndFails) {
  pack.write(packDir());
  // The variables are set to empty so that the display or SDL driver of the session running the
  // tests cannot be used.
  const std::map<std::string, std::string> cases[] = {
      {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
      {{"DISPLAY", ":4093"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},  // a display that is not there
  };
  for (const auto& env : cases) {
    // There is no --script here, which is what makes this a windowed start.
    const RunResult r = runProgram({"--assets", packDir(), "--data-dir", dir / "data"}, {env, 30, ""});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("fernwhistle: no display found"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("first frame presented"), std::string::npos) << r.output;
  }
}

// A second copy on the same data folder gives way to the first, which is asked to show itself and
// runs on; the first's progress file is never written by the second.
TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderExitsAndTheFirstRunsOn) {
  pack.write(packDir());
  writeFile(dir / "quit.txt", "quit\n");
  const std::string log = dir / "first.log";
  // "--script -" reads commands from standard input, which is the pipe popen opens, so the test
  // can steer the first copy while it runs. Its output is thrown away, which leaves the log file
  // as the way to follow it.
  const std::string command = std::string(FW_PROGRAM) + " --assets '" + packDir() + "' --data-dir '" + (dir / "data") +
                              "' --script - --screenshots '" + shots() + "' --log '" + log + "' >/dev/null 2>&1";
  std::FILE* first = ::popen(command.c_str(), "w");
  ASSERT_NE(first, nullptr);
  auto send = [&](const char* line) {
    std::fputs(line, first);
    // Without the flush the line would stay in this process's buffer and the first copy would not
    // see it yet.
    std::fflush(first);
  };
  // Polls the log until text occurs at least count times, giving up after 300 rounds with 20 ms of
  // sleep in each, so six seconds or a little more.
  auto waitFor = [&](const std::string& text, std::size_t count) {
    for (int i = 0; i < 300; ++i) {
      const std::string now = readFile(log);
      std::size_t n = 0;
      for (std::size_t at = now.find(text); at != std::string::npos; at = now.find(text, at + 1)) ++n;
      if (n >= count) return true;
      // Keeps the first copy supplied with script while the test looks on: a round adds 0.05 s of
      // waiting but sleeps only 0.02 s, so the commands do not run dry.
      send("wait 0.05\n");
      ::usleep(20000);
    }
    return false;
  };
  // The first copy must be up before a second starts, or the two would race for the data folder.
  ASSERT_TRUE(waitFor("first frame presented", 1)) << readFile(log);
  const std::string progress = readFile(dir / "data/profiles/1/myDB.txt");
  ASSERT_FALSE(progress.empty());
  struct stat before {};
  ASSERT_EQ(::stat((dir / "data/profiles/1/myDB.txt").c_str(), &before), 0);
  // The wanted count rises with k because the log keeps earlier lines: at k = 3 two are already
  // there, and only a third shows that this start reached the first copy.
  for (int k = 1; k <= 5; ++k) {
    const RunResult second = runProgram({"--assets", packDir(), "--data-dir", dir / "data", "--script", dir / "quit.txt"});
    // A copy that wrongly started would also end with 0 through its own "quit", so the two output
    // checks below are what tell the cases apart.
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("another copy is running on the data folder " + (dir / "data")), std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("first frame presented"), std::string::npos) << "the second never started";
    EXPECT_TRUE(waitFor("this window is brought to the front", static_cast<std::size_t>(k))) << readFile(log);
  }
  struct stat after {};
  ASSERT_EQ(::stat((dir / "data/profiles/1/myDB.txt").c_str(), &after), 0);
  // Replacing a file by renaming a new one over it changes the inode even when the bytes are
  // equal; the comparison after this catches changed content under the same inode.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the first's progress file was never replaced";
  EXPECT_EQ(readFile(dir / "data/profiles/1/myDB.txt"), progress);
  send("quit\n");
  // pclose waits for the first copy to end, so "quit" has to be sent before it; the result is 0
  // only for a normal exit with code 0.
  EXPECT_EQ(::pclose(first), 0) << "the first ran on to its quit";
}

}  // namespace
}  // namespace fwtest
