// A file that opens with an index of its sections ("// Index of this file:" and "// [SECTION] Name"
// lines) has each of those names, in the same order, as a divider comment in its body, and no other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Sections {
  std::vector<std::string> index, body;
};

// The section names of the index at the top of the file and of the dividers after it; no index:
// both empty.
Sections sectionsOf(const std::string& text) {
  const std::string mark = "// [SECTION] ";
  Sections s;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != "// Index of this file:") return s;
  bool inIndex = true;
  while (std::getline(in, line)) {
    const bool section = line.rfind(mark, 0) == 0;
    if (inIndex && !section) inIndex = false;
    if (section) (inIndex ? s.index : s.body).push_back(line.substr(mark.size()));
  }
  return s;
}

TEST(SectionIndex, ReadsTheIndexAndTheDividers) {
  struct Case {
    const char* text;
    std::vector<std::string> index, body;
  } cases[] = {
      {"// Index of this file:\n// [SECTION] A\n// [SECTION] B\n\nint x;\n// [SECTION] A\nint y;\n// [SECTION] B\n",
       {"A", "B"}, {"A", "B"}},
      {"// Index of this file:\n// [SECTION] A\n\n// [SECTION] B\n", {"A"}, {"B"}},
      {"// A file without an index\n// [SECTION] A\n", {}, {}},
  };
  for (const Case& c : cases) {
    const Sections s = sectionsOf(c.text);
    EXPECT_EQ(s.index, c.index) << c.text;
    EXPECT_EQ(s.body, c.body) << c.text;
  }
}

TEST(SectionIndex, EveryIndexNamesTheDividersOfItsFile) {
  const fs::path root = FW_SOURCE_DIR;
  int indexed = 0;
  for (const char* folder : {"app", "platform", "tools", "bench"}) {
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(e.path(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const Sections s = sectionsOf(text);
      if (s.index.empty()) continue;
      ++indexed;
      EXPECT_EQ(s.index, s.body) << fs::relative(e.path(), root).string()
                                 << ": the index at the top and the [SECTION] dividers differ";
    }
  }
  EXPECT_GE(indexed, 3) << "the largest files open with an index of their sections";
}

}  // namespace
