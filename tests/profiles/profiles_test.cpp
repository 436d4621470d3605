// Profiles on the fake backend: the move of a single child's progress file, the list read back
// (damaged lists rebuilt from the folders), the picker only with two or more children, each child's
// own progress, the hold on a way home, and the parents' corner's list of children.
#include <gtest/gtest.h>

#include "profiles/profiles_fixture.h"

namespace {

using fwtest::ProfilesFixture;
using Lines = std::vector<std::string>;

// The list file as text: a heading, the next free id, then a line per child with id, animal and
// name between tabs. The name of a child made by the move is empty, but its tab is still written.
const Lines kOneChildList{"fernwhistle profiles 1", "next 2", "1\tfox\t"};

// Looks for a part of a line, so a test need not know what else the log puts around the message.
bool logged(const ProfilesFixture& f, const std::string& part) {
  for (const std::string& l : f.fake.device.lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// A progress file of the time before profiles, as bytes the app reads but would not write itself.
TEST(ProfileMove, TheDataFoldersProgressFileBecomesTheFirstChildsByteForByte) {
  std::string valid;
  for (int n = 1; n <= 80; ++n) valid += (n <= 40 ? std::to_string(n % 2) : std::to_string(1 + n % 3)) + "\n";
  std::string crlf;
  for (int n = 1; n <= 80; ++n) crlf += (n <= 40 ? "1" : "3") + std::string("\r\n");
  struct Case {
    const char* name;
    std::string bytes;
    int badCopies;
  } cases[] = {{"plain", valid, 0}, {"crlf_and_bom", "\xef\xbb\xbf" + crlf, 0}, {"with_kept_copies", valid, 3}};
  for (const Case& c : cases) {
    // The files are written before the app starts, so the move is already over when the fixture
    // has been built.
    ProfilesFixture f([&](fw::fake::FakePlatform& fake) {
      fwtest::writeBytes(fake.files, "myDB.txt", c.bytes);
      for (int n = 1; n <= c.badCopies; ++n) fwtest::writeBytes(fake.files, "myDB.txt.bad-" + std::to_string(n), "old " + std::to_string(n));
    });
    // Compared as bytes, not lines: a move that read the file and wrote it again would lose the
    // byte order mark and the CRLF endings, and would pass a comparison by lines.
    EXPECT_EQ(fwtest::bytesOf(f.fake.files, fwtest::kProgressFile), c.bytes) << c.name;
    EXPECT_FALSE(f.fake.files.exists("myDB.txt")) << c.name;
    // The copies kept aside from earlier damage move along and keep their numbers, so the child's
    // folder holds the whole history of the file.
    for (int n = 1; n <= c.badCopies; ++n) {
      EXPECT_EQ(fwtest::bytesOf(f.fake.files, fwtest::kProgressFile + ".bad-" + std::to_string(n)), "old " + std::to_string(n)) << c.name;
      EXPECT_FALSE(f.fake.files.exists("myDB.txt.bad-" + std::to_string(n))) << c.name;
    }
    EXPECT_EQ(f.listFile(), kOneChildList) << c.name;
    EXPECT_EQ(f.ui.currentScreenName, screen::kHome) << "one child: no picker (" << c.name << ")";
    EXPECT_TRUE(logged(f, "myDB.txt: moved to profiles/1/myDB.txt")) << c.name;
  }
}

// Cut short after any step, the next start finishes the move: the list is written last.
TEST(ProfileMove, AMoveCutShortIsFinishedByTheNextStart) {
  const Lines progress = fwtest::progressWithScene(4);
  // Each state is what a move stopped at that point leaves behind: first the folder is there, then
  // the old copies are in it, then the progress file too. In all of them the list is still
  // missing, and that is what tells the next start to finish the work.
  struct Case {
    const char* name;
    std::function<void(fw::fake::FakeFiles&)> state;
  } cases[] = {
      {"folder_made", [&](auto& files) { files.writeAllLines("myDB.txt", progress); files.makeFolder("profiles/1"); }},
      {"copies_moved", [&](auto& files) {
         files.writeAllLines("myDB.txt", progress);
         files.makeFolder("profiles/1");
         files.writeAllLines("profiles/1/myDB.txt.bad-1", {"old"});
       }},
      {"file_moved", [&](auto& files) { files.makeFolder("profiles/1"); files.writeAllLines("profiles/1/myDB.txt", progress); }},
  };
  for (const Case& c : cases) {
    ProfilesFixture f([&](fw::fake::FakePlatform& fake) { c.state(fake.files); });
    EXPECT_EQ(f.fake.files.readAllLines(fwtest::kProgressFile), progress) << c.name;
    EXPECT_FALSE(f.fake.files.exists("myDB.txt")) << c.name;
    EXPECT_EQ(f.listFile(), kOneChildList) << c.name;
    // Scene 4 is at index 3. This shows that the moved progress was also loaded, not only put in
    // its place on disk.
    EXPECT_EQ(f.ui.scene_completion.at("Level1_status")[3], 1) << c.name;
  }
}

// Once a list exists the move is over for good. Taking the stray file for an unfinished move would
// replace the first child's real progress, so the two files are given different contents here.
TEST(ProfileMove, AProgressFileBesideAWrittenListIsNoOnesAndIsLeftAlone) {
  ProfilesFixture f([](fw::fake::FakePlatform& fake) {
    fwtest::children(fake, 1);
    fake.files.writeAllLines("myDB.txt", Lines(80, "1"));
  });
  EXPECT_EQ(f.fake.files.readAllLines("myDB.txt"), Lines(80, "1"));
  EXPECT_EQ(f.fake.files.readAllLines(fwtest::kProgressFile), fwtest::progressWithScene(1));
  EXPECT_TRUE(logged(f, "myDB.txt in the data folder is no profile's progress; it is left as it is"));
}

TEST(ProfileList, ADamagedListIsKeptAsideAndMadeAgainFromTheFolders) {
  // Two lines that are right by themselves, so that each case below fails for the reason in its
  // name. With ids 1 and 3 the next id has to be at least 4.
  const std::string good1 = "1\tfox\tAnna", good3 = "3\towl\tBen";
  const struct {
    const char* name;
    Lines lines;
  } cases[] = {
      {"wrong_first_line", {"profiles", "next 4", good1, good3}},
      {"no_next_line", {"fernwhistle profiles 1", good1, good3}},
      {"no_profile", {"fernwhistle profiles 1", "next 4"}},
      {"id_named_twice", {"fernwhistle profiles 1", "next 4", good1, good1}},
      {"id_not_below_next", {"fernwhistle profiles 1", "next 2", good1, good3}},
      {"unknown_avatar", {"fernwhistle profiles 1", "next 4", good1, "3\tdragon\tBen"}},
      {"missing_field", {"fernwhistle profiles 1", "next 4", "1\tfox"}},
      {"control_character_in_name", {"fernwhistle profiles 1", "next 4", "1\tfox\tA\x1b[2J"}},
      {"seven_profiles", {"fernwhistle profiles 1", "next 9", "1\tfox\t", "2\tfox\t", "3\tfox\t", "4\tfox\t", "5\tfox\t", "6\tfox\t", "7\tfox\t"}},
  };
  for (const auto& c : cases) {
    ProfilesFixture f([&](fw::fake::FakePlatform& fake) {
      // The folders leave out 2, to show that the ids come from the folder names and are not
      // counted up afresh.
      for (const char* id : {"1", "3"}) {
        fake.files.makeFolder(profilepath::folder(id));
        // Turns the one-digit id into the number of the finished scene, \"3\" into 3; it would not
        // do for an id of two digits.
        fake.files.writeAllLines(profilepath::progressFile(id), fwtest::progressWithScene(id[0] - '0'));
      }
      fake.files.writeAllLines(profilelist::kFile, c.lines);
    });
    EXPECT_EQ(f.fake.files.readAllLines(std::string(profilelist::kFile) + ".bad-1"), c.lines) << c.name;
    ASSERT_EQ(f.ui.profiles.size(), 2u) << c.name;
    EXPECT_EQ(f.ui.profiles[0].id, "1") << c.name;
    EXPECT_EQ(f.ui.profiles[1].id, "3") << c.name;
    EXPECT_NE(f.ui.profiles[0].avatar, f.ui.profiles[1].avatar) << c.name;
    // Every case ends in the same list, whatever the damaged one said. The next id is the highest
    // folder plus one, 3 + 1 = 4, even where the old list had 2 or 9. The folders hold no names or
    // animals, so the names are empty and the animals are given out anew.
    EXPECT_EQ(f.listFile(), (Lines{"fernwhistle profiles 1", "next 4", "1\tfox\t", "3\tpanda\t"})) << c.name;
    EXPECT_EQ(f.ui.currentScreenName, screen::kProfilePicker) << c.name;
    EXPECT_TRUE(logged(f, "profiles.txt: ")) << c.name;
  }
}

TEST(ProfileList, AListThatCannotBeReadIsNeverWrittenOver) {
  ProfilesFixture f([](fw::fake::FakePlatform& fake) {
    fwtest::children(fake, 2);
    // Set after the files are written: the list on disk is sound and only reading it fails, which
    // must not be treated like damage.
    fake.files.readError = "Permission denied";
  });
  EXPECT_TRUE(logged(f, "profiles.txt: cannot be read (Permission denied)"));
  EXPECT_EQ(f.ui.profiles.size(), 2u) << "the folders are used";
  // Reading works again from here on, so if the list stays as it was, that is due to the failed
  // read at the start and not to an error still in force.
  f.fake.files.readError.clear();
  const Lines before = f.listFile();
  // The names are still in the file on disk, while the profiles in memory were made from the
  // folders; saving those would wipe the names out.
  f.ui.addProfile();
  EXPECT_EQ(f.listFile(), before);
}

TEST(ProfilePicker, ComesBeforeHomeOnlyWithTwoOrMoreChildren) {
  // 1 and 2 lie on either side of the limit for the picker, and 6 is the most children there can
  // be.
  for (int n : {1, 2, 3, 6}) {
    ProfilesFixture f([n](fw::fake::FakePlatform& fake) { fwtest::children(fake, n); });
    EXPECT_EQ(f.ui.currentScreenName, n >= 2 ? screen::kProfilePicker : screen::kHome) << n;
    EXPECT_EQ(f.count("UI/profiles/tile"), n >= 2 ? n : 0) << n;
    if (n < 2) continue;
    for (int i = 1; i <= n; ++i) EXPECT_EQ(f.count(avatar::picture(avatar::kAnimals[static_cast<std::size_t>(i - 1)])), 1) << n;
    EXPECT_NE(f.fake.findText("Child" + std::to_string(n)), nullptr) << n;
  }
}

// Each tile plays on its own child's file; nothing of the other child's stays in memory.
TEST(ProfilePicker, ATileLoadsThatChildsProgress) {
  ProfilesFixture f([](fw::fake::FakePlatform& fake) { fwtest::children(fake, 3); });
  // The order goes down as well as up, so each child is loaded after another one whose progress
  // could have been left behind.
  for (int child : {2, 1, 3}) {
    f.ui.toProfilePicker();
    f.step();
    f.tapOn(avatar::picture(avatar::kAnimals[static_cast<std::size_t>(child - 1)]));
    EXPECT_EQ(f.ui.currentScreenName, screen::kHome) << child;
    EXPECT_EQ(f.ui.currentProfile, std::to_string(child));
    // Child n has only scene n finished, so exactly one of the three may be 1. A second 1 would
    // come from the child played before.
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(f.ui.scene_completion.at("Level1_status")[static_cast<std::size_t>(s - 1)], s == child) << child << " " << s;
  }
}

// A way home pressed for a second opens the picker; a tap goes home.
TEST(ProfilePicker, AWayHomeHeldOpensThePicker) {
  // One time well under a second and one over it; with one child even the long press has to go
  // home, as there is nobody to choose.
  for (const double held : {0.1, 1.2}) {
    for (const int n : {1, 2}) {
      ProfilesFixture f([n](fw::fake::FakePlatform& fake) { fwtest::children(fake, n); });
      // With two children the app starts on the picker, so one has to be chosen first; a single
      // child is already home.
      if (n == 2) f.tapOn(avatar::picture(avatar::kAnimals[0]));
      f.ui.currentScreenName = screen::kOptions;
      f.step();
      ASSERT_TRUE(f.pressOn("UI/options/back"));
      f.fake.runFor(f.ui, held);
      f.release();
      EXPECT_EQ(f.ui.currentScreenName, held > 1 && n == 2 ? screen::kProfilePicker : screen::kHome) << held << " " << n;
    }
  }
}

TEST(ParentsCorner, ReachedFromTheSettingsPageOnlyThroughTheGate) {
  ProfilesFixture f([](fw::fake::FakePlatform& fake) { fwtest::children(fake, 2); });
  f.ui.currentScreenName = screen::kOptions;
  f.step();
  f.tapOn("test/parents_corner");
  EXPECT_EQ(f.ui.parentgate_no, gate::kParentsCorner);
  f.type(f.wrongAnswer());
  // Longer than the one-second check, so the wrong answer has been judged by now and the settings
  // page is still the one shown.
  f.fake.runFor(f.ui, 1.1);
  EXPECT_EQ(f.ui.currentScreenName, screen::kOptions);
  f.fake.runFor(f.ui, 0.6);  // the shake, then a new question
  // Answers the new question; the gate stayed open after the wrong answer.
  f.passGate();
  EXPECT_EQ(f.ui.currentScreenName, screen::kParentsCorner);
  EXPECT_EQ(f.count("UI/profiles/row"), 2);
  f.fake.back();
  f.step();
  EXPECT_EQ(f.ui.currentScreenName, screen::kOptions) << "the back key returns to the settings";
}

TEST(ParentsCorner, ARowOpensThatChildsPage) {
  ProfilesFixture f([](fw::fake::FakePlatform& fake) { fwtest::children(fake, 2); });
  f.openCorner();
  // The second animal belongs to child 2, as the prepared list gives out the animals in order.
  f.tapOn(avatar::picture(avatar::kAnimals[1]));
  EXPECT_EQ(f.ui.currentScreenName, screen::kChildPage);
  EXPECT_EQ(f.ui.cornerChild, "2");
}

// Up to six; each new child gets an animal no other has, a folder of its own, and is in the list.
TEST(ParentsCorner, AddsChildrenUpToSix) {
  // Nothing is prepared, and the app still starts with one child of its own. That is why five taps
  // are enough to reach six.
  ProfilesFixture f;
  f.openCorner();
  for (int n = 2; n <= 6; ++n) f.tapOn("UI/profiles/add");
  EXPECT_EQ(f.count("UI/profiles/add"), 0) << "no more than six";
  ASSERT_EQ(f.ui.profiles.size(), 6u);
  const Lines list = f.listFile();
  // Six children after the heading and the line with the next id, so child k is at index k + 1.
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list[1], "next 7");
  EXPECT_EQ(list[7], "6\tpenguin\t");
  for (const Profile& p : f.ui.profiles) EXPECT_TRUE(f.fake.files.exists(profilepath::folder(p.id))) << p.id;
}

TEST(ParentsCorner, RenamesWithTheKeyboardAndChangesTheAnimal) {
  ProfilesFixture f([](fw::fake::FakePlatform& fake) { fwtest::children(fake, 2); });
  f.openCorner();
  // The second argument picks the row, counted from 0, so this renames child 2.
  f.tapOn("UI/profiles/rename", 1);
  ASSERT_TRUE(f.ui.keyboard_enable);
  for (int i = 0; i < 6; ++i) f.tapOn("UI/keyboard/key_bkspace");  // "Child2" gone
  for (const char* k : {"UI/keyboard/key_lwr_z", "UI/keyboard/key_lwr_o", "UI/keyboard/key_lwr_e"}) f.tapOn(k);
  f.tapOn("test/profile_done");
  EXPECT_FALSE(f.ui.keyboard_enable);
  f.tapOn("UI/profiles/change_avatar", 1);
  f.tapOn(avatar::picture("unicorn"));
  // Index 3 is child 2, after the two heading lines. Both changes are already in the file, without
  // any further step to save them.
  EXPECT_EQ(f.listFile()[3], "2\tunicorn\tzoe");

  // The back key closes the name panel without keeping what was typed.
  f.tapOn("UI/profiles/rename", 0);
  f.tapOn("UI/keyboard/key_lwr_q");
  f.fake.back();
  f.step();
  EXPECT_EQ(f.ui.currentScreenName, screen::kParentsCorner);
  // Read from the file, so it shows that the typed letter was never saved.
  EXPECT_EQ(f.listFile()[2], "1\tfox\tChild1");
}

// Removal takes the gate again and a confirm: a wrong answer, the back key and Cancel keep the child.
TEST(ParentsCorner, RemovesAChildOnlyThroughTheGateAndTheConfirm) {
  ProfilesFixture f([](fw::fake::FakePlatform& fake) { fwtest::children(fake, 2); });
  // Both children get a session, so that the end of the test can tell removing one child's history
  // from clearing all of it.
  f.fake.history.sessionBegan("2", 100);
  f.fake.history.sessionBegan("1", 200);
  f.openCorner();
  f.tapOn("UI/profiles/remove", 1);
  EXPECT_EQ(f.ui.parentgate_no, gate::kRemoveProfile);
  f.tapOn("UI/profiles/choose");  // the page under the gate does not react
  EXPECT_EQ(f.ui.currentScreenName, screen::kParentsCorner);
  f.type(f.wrongAnswer());
  // Long enough for the one-second check and the shake after it; a wrong answer must not lead to
  // the confirm.
  f.fake.runFor(f.ui, 1.7);
  EXPECT_FALSE(f.ui.removeConfirm);
  f.fake.back();  // the gate closes
  f.step();
  EXPECT_EQ(f.ui.parentgate_no, 0);
  EXPECT_EQ(f.count("UI/profiles/remove_panel"), 0);

  f.tapOn("UI/profiles/remove", 1);
  f.passGate();
  EXPECT_EQ(f.count("UI/profiles/remove_panel"), 1);
  f.tapOn("test/cancel");
  EXPECT_EQ(f.ui.profiles.size(), 2u);

  // The gate has to be passed once more: Cancel does not leave it open for the next try.
  f.tapOn("UI/profiles/remove", 1);
  f.passGate();
  f.tapOn("UI/profiles/remove_ok");
  ASSERT_EQ(f.ui.profiles.size(), 1u);
  EXPECT_EQ(f.ui.profiles[0].id, "1");
  EXPECT_FALSE(f.fake.files.exists(profilepath::folder("2")));
  EXPECT_TRUE(f.fake.files.exists(fwtest::kProgressFile));
  EXPECT_TRUE(f.fake.history.load("2").sessions.empty());
  EXPECT_EQ(f.fake.history.load("1").sessions.size(), 1u);
  // The next id stays 3 although 2 is free again. A child added later therefore never gets the id
  // of a removed one, by which folders and history are kept.
  EXPECT_EQ(f.listFile(), (Lines{"fernwhistle profiles 1", "next 3", "1\tfox\tChild1"}));
  EXPECT_EQ(f.count("UI/profiles/remove"), 0) << "the last child cannot be removed";
}

}  // namespace
