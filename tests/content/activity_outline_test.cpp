// The outline rule of the content checker: a pack whose every subscene has its object's outline
// passes; one missing, unreadable or senseless outline file is one message naming that file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "app/content/content_check.h"
#include "app/content/resource_paths.h"
#include "support/content_fixture.h"

namespace {

namespace fs = std::filesystem;

// Checks the outline rule against real files on disk. A pack takes the valid story, writes one
// good outline for each of its 30 subscenes into a temporary folder, and deletes the folder when
// it goes. A test then damages or replaces single files and runs the checker on the folder. The
// returned message and the throwing form must agree. Scene indexes count from 0 and subscene
// numbers from 1, so file(6, 2) belongs to scene 7 subscene 2.
struct OutlinePack {
  OutlinePack() : content(fwtest::validContent()) {
    // The process id and test name keep test processes running side by side out of each other's
    // folders. current_test_info() is null outside a running test, so build a pack only inside a
    // test body.
    dir = fs::temp_directory_path() / ("fw-outlines-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    for (int s = 0; s < 10; ++s)
      for (int n = 1; n <= 3; ++n) write(s, n, outlineOf(activity(s, n), "[[900, 600, 400, 500]]"));
  }
  ~OutlinePack() { fs::remove_all(dir); }

  const std::string& activity(int s, int n) const { return content.scenes[s].subscenes[n - 1].activity; }
  // Both arguments are pasted in unescaped, which lets a case pass malformed parts such as "[]" or
  // a quoted number.
  static std::string outlineOf(const std::string& word, const std::string& parts) {
    return "{\"word\": \"" + word + "\", \"parts\": " + parts + "}";
  }
  fs::path file(int s, int n) const {
    return dir / (respath::activityOutline(content.scenes[s].title, n) + respath::kOutlineExtension);
  }
  void write(int s, int n, const std::string& text) const {
    fs::create_directories(file(s, n).parent_path());
    // Opening truncates, so a second write replaces the good outline. The temporary stream closes
    // at the end of this statement, so the checker reads a complete file.
    std::ofstream(file(s, n), std::ios::binary) << text;
  }
  std::optional<std::string> check() {
    ActivityOutlines outlines;
    return checkActivityOutlines(content, dir.string(), outlines);
  }

  fw::StoryContent content;
  fs::path dir;
};

TEST(ActivityOutlineCheck, PassesAPackWithEveryOutlineAndReadsTheirParts) {
  OutlinePack pack;
  pack.write(4, 2, OutlinePack::outlineOf("up", "[[100, 900, 300, 300], [-600, 800, 400, 400]]"));
  ActivityOutlines outlines;
  const std::optional<std::string> broken = checkActivityOutlines(pack.content, pack.dir.string(), outlines);
  // The message is streamed only when the expectation fails, so an empty optional is not
  // dereferenced here.
  EXPECT_FALSE(broken) << *broken;
  ASSERT_EQ(outlines[4][1].parts.size(), 2u);
  EXPECT_EQ(outlines[4][1].parts[1], (fw::Rect{-600, 800, 400, 400}));
  // The second part spans x -600 to -200 and y 800 to 1200, so this point is inside it; x = 500
  // below is past the first part's right edge, 100 + 300 = 400.
  EXPECT_TRUE(outlines[4][1].contains({-400, 1000}));
  EXPECT_FALSE(outlines[4][1].contains({500, 1000}));
  EXPECT_NO_THROW(requireActivityOutlines(pack.content, pack.dir.string()));
}

TEST(ActivityOutlineCheck, NamesTheFileAndTheFaultOfEachBrokenOutline) {
  // Each case damages the outline of scene 7 subscene 2 (activity word "pot").
  const struct {
    const char* fault;
    std::function<void(const OutlinePack&)> damage;
  } cases[] = {
      {"missing: the outline of the activity word \"pot\"", [](const OutlinePack& p) { fs::remove(p.file(6, 2)); }},
      {"not valid JSON", [](const OutlinePack& p) { p.write(6, 2, "{\"word\": \"pot\", \"parts\": [[900, 6"); }},
      {"not valid JSON", [](const OutlinePack& p) { p.write(6, 2, ""); }},
      {"expected {\"word\"", [](const OutlinePack& p) { p.write(6, 2, "[[900, 600, 400, 500]]"); }},
      {"outlines \"hot\", not the activity word \"pot\"",
       [](const OutlinePack& p) { p.write(6, 2, OutlinePack::outlineOf("hot", "[[900, 600, 400, 500]]")); }},
      {"has no parts", [](const OutlinePack& p) { p.write(6, 2, OutlinePack::outlineOf("pot", "[]")); }},
      {"a part must be [x, y, width, height]",
       [](const OutlinePack& p) { p.write(6, 2, OutlinePack::outlineOf("pot", "[[900, 600, 400]]")); }},
      {"a part must be [x, y, width, height]",
       [](const OutlinePack& p) { p.write(6, 2, OutlinePack::outlineOf("pot", "[[900, \"600\", 400, 500]]")); }},
      {"smaller than a finger's room",
       [](const OutlinePack& p) { p.write(6, 2, OutlinePack::outlineOf("pot", "[[900, 600, 100, 500]]")); }},
      {"smaller than a finger's room",
       [](const OutlinePack& p) { p.write(6, 2, OutlinePack::outlineOf("pot", "[[900, 600, 400, -500]]")); }},
      {"bigger than 1400 x 1200",
       [](const OutlinePack& p) { p.write(6, 2, OutlinePack::outlineOf("pot", "[[0, 300, 2048, 1000]]")); }},
      {"lies outside the picture",
       [](const OutlinePack& p) { p.write(6, 2, OutlinePack::outlineOf("pot", "[[-800, 600, 400, 500]]")); }},
      {"lies outside the picture",
       [](const OutlinePack& p) { p.write(6, 2, OutlinePack::outlineOf("pot", "[[900, 1300, 400, 400]]")); }},
      {"no part is where a tap on the picture lands",  // beyond the canvas's side
       [](const OutlinePack& p) { p.write(6, 2, OutlinePack::outlineOf("pot", "[[2100, 600, 400, 500]]")); }},
      {"no part is where a tap on the picture lands",  // in the header, above the tap band
       [](const OutlinePack& p) { p.write(6, 2, OutlinePack::outlineOf("pot", "[[900, 0, 400, 350]]")); }},
  };
  for (const auto& c : cases) {
    // Each case starts from a whole pack. All the cases share one folder name, so the previous
    // pack must be destroyed before the next is built.
    OutlinePack pack;
    c.damage(pack);
    const std::optional<std::string> broken = pack.check();
    ASSERT_TRUE(broken) << c.fault;
    // rfind from position 0 matches only at the start, so the message must open with the damaged
    // file's path.
    EXPECT_EQ(broken->rfind(pack.file(6, 2).string() + ": ", 0), 0u) << *broken;
    EXPECT_NE(broken->find(c.fault), std::string::npos) << *broken;
    EXPECT_THROW(requireActivityOutlines(pack.content, pack.dir.string()), fw::ContentError);
  }
}

TEST(ActivityOutlineCheck, AFolderInPlaceOfTheFileCannotBeRead) {
  OutlinePack pack;
  // The file has to go first, because a directory cannot be created where a regular file stands.
  fs::remove(pack.file(0, 1));
  fs::create_directories(pack.file(0, 1));
  const std::optional<std::string> broken = pack.check();
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->rfind(pack.file(0, 1).string() + ": cannot be read", 0), 0u) << *broken;
}

}  // namespace
