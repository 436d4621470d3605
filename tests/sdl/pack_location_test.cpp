// The asset pack's search order when no --assets is given: next to the program, the install's data
// folder (relative to the program, then absolute), then $XDG_DATA_DIRS; the first folder wins.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/pack_location.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<fs::path>;

struct CandidateCase {
  const char* name;
  std::optional<std::string> xdg;
  Paths want;
};

void PrintTo(const CandidateCase& c, std::ostream* os) { *os << c.name; }

class PackCandidatesTest : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(PackCandidatesTest, ComeInSearchOrderWithoutRepeats) {
  const CandidateCase& c = GetParam();
  const fw::sdl::PackSearch search{"/opt/fw/bin/", "../share/fernwhistle/pack", "/usr/local/share/fernwhistle/pack", c.xdg};
  EXPECT_EQ(fw::sdl::packCandidates(search), c.want);
}

const Paths kInstall = {"/opt/fw/bin/pack", "/opt/fw/share/fernwhistle/pack", "/usr/local/share/fernwhistle/pack"};
Paths withInstall(Paths tail) {
  Paths all = kInstall;
  all.insert(all.end(), tail.begin(), tail.end());
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackCandidatesTest,
    ::testing::Values(
        CandidateCase{"xdg_unset", std::nullopt, withInstall({"/usr/share/fernwhistle/pack"})},
        CandidateCase{"xdg_empty", "", withInstall({"/usr/share/fernwhistle/pack"})},
        CandidateCase{"xdg_list", "/srv/data/:relative/dir::/usr/share",
                      withInstall({"/srv/data/fernwhistle/pack", "/usr/share/fernwhistle/pack"})}));

TEST(PackLocationTest, TheFirstFolderInOrderIsThePack) {
  TempDir dir;
  const fs::path root = dir.path();
  const fw::sdl::PackSearch search{root / "bin", "../share/fernwhistle/pack", root / "usr/share/fernwhistle/pack",
                                   (root / "xdg").string()};
  const Paths candidates = fw::sdl::packCandidates(search);
  ASSERT_EQ(candidates.size(), 4u);
  for (const fs::path& p : candidates) fs::create_directories(p);
  writeFile(root / "bin/fernwhistle", "");

  // Each row removes the winner of the row before it.
  for (std::size_t winner = 0; winner < candidates.size(); ++winner) {
    const auto found = fw::sdl::firstPack(candidates);
    ASSERT_TRUE(found.has_value()) << "row " << winner;
    EXPECT_EQ(*found, candidates[winner]);
    fs::remove_all(candidates[winner]);
  }
  EXPECT_FALSE(fw::sdl::firstPack(candidates).has_value());

  writeFile(candidates[0].string(), "a file called pack");  // not a folder: not a pack
  EXPECT_FALSE(fw::sdl::firstPack(candidates).has_value());
}

}  // namespace
}  // namespace fwtest
