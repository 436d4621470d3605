// Folders inside the data folder: the names the files service takes, folders made and removed, a
// save into a folder synced there, and the temp files of interrupted saves found in folders too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/fake/fake_platform.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolders, OnlyNamesInsideTheFolderAreTaken) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {{"myDB.txt", true},      {"profiles/2/myDB.txt", true}, {"profiles", true},  {"", false},
               {"/etc/passwd", false},  {"../outside", false},         {"a/../b", false},   {"a//b", false},
               {"a/", false},           {"./a", false},                {"a/.", false},      {"..", false}};
  fw::fake::FakeFiles files;
  for (const auto& c : cases) {
    EXPECT_EQ(fw::Files::validName(c.name), c.valid) << c.name;
    // For a valid name only the check itself is tested; the bad ones go on to every operation
    // below, each of which has to refuse by itself.
    if (c.valid) continue;
    EXPECT_FALSE(files.writeAllLines(c.name, {"x"})) << c.name;
    EXPECT_EQ(files.readLines(c.name, 100).outcome, fw::FileLines::Outcome::Failed) << c.name;
    EXPECT_FALSE(files.makeFolder(c.name)) << c.name;
    // Taken literally, \"..\" is the parent of the data folder, so a removal let through would
    // delete far more than one folder.
    EXPECT_FALSE(files.removeFolder(c.name)) << c.name;
    EXPECT_FALSE(files.rename("myDB.txt", c.name)) << c.name;
    EXPECT_FALSE(files.exists(c.name)) << c.name;
  }
  // \"../outside\" would land beside the data folder, so that is where to look for it.
  EXPECT_FALSE(fs::exists(fs::path(files.privateDir()).parent_path() / "outside")) << "nothing written outside";
  EXPECT_TRUE(fs::exists(files.privateDir())) << "the data folder itself is never removed";
}

TEST(DataFolders, FoldersAreMadeListedAndRemovedWhole) {
  fw::fake::FakeFiles files;
  // The parent folder \"profiles\" does not exist yet and is made along with it.
  ASSERT_TRUE(files.makeFolder("profiles/3"));
  ASSERT_TRUE(files.makeFolder("profiles/3")) << "already there";
  // The mask leaves only the permission bits; the owner has all of them, the group and others
  // none.
  EXPECT_EQ(fs::status(files.privateDir() + "/profiles/3").permissions() & fs::perms::all, fs::perms::owner_all);
  // Cleared so that front() below is the first step of this save and not one recorded earlier.
  files.saveSteps.clear();
  ASSERT_TRUE(files.writeAllLines("profiles/3/myDB.txt", {"1", "2"}));
  EXPECT_EQ(files.readAllLines("profiles/3/myDB.txt"), (std::vector<std::string>{"1", "2"}));
  // The temp file is made in the folder of its target, not at the top of the data folder.
  EXPECT_EQ(files.saveSteps.front(), "create profiles/3/myDB.txt.tmp");
  ASSERT_TRUE(files.makeFolder("profiles/10"));
  // The entries are sorted as text, so \"10\" comes before \"3\".
  EXPECT_EQ(files.folderEntries("profiles"), (std::vector<std::string>{"10", "3"}));
  EXPECT_TRUE(files.folderEntries("missing").empty());
  EXPECT_TRUE(files.folderEntries("profiles/3/myDB.txt").empty()) << "a file is no folder";
  EXPECT_FALSE(files.makeFolder("profiles/3/myDB.txt")) << "a file stands there";

  // The folder still holds its progress file, which has to go with it, while its neighbour \"10\"
  // stays.
  ASSERT_TRUE(files.removeFolder("profiles/3"));
  EXPECT_FALSE(files.exists("profiles/3"));
  EXPECT_EQ(files.folderEntries("profiles"), (std::vector<std::string>{"10"}));
}

TEST(DataFolders, TempFilesOfInterruptedSavesAreRemovedFromFoldersToo) {
  fw::fake::FakeFiles files;
  ASSERT_TRUE(files.makeFolder("profiles/1"));
  // Both forms of temp name are covered, the plain \".tmp\" and the one with numbers after it, at
  // the top and one folder down.
  for (const char* name : {"myDB.txt.tmp-1-1", "profiles/1/myDB.txt.tmp", "profiles/1/myDB.txt.tmp-9-2"})
    std::ofstream(files.privateDir() + "/" + name) << "1\n";
  std::ofstream(files.privateDir() + "/profiles/1/myDB.txt") << "kept\n";
  EXPECT_EQ(files.removeStaleTempFiles(), 3);
  EXPECT_EQ(files.folderEntries("profiles/1"), (std::vector<std::string>{"myDB.txt"}));
}

}  // namespace
