// An app on the fake backend with the grown-ups area's pictures and those of the profiles' screens,
// started on a data folder that the test prepares first.
#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/profiles/avatars.h"
#include "app/profiles/profile_list.h"
#include "app/profiles/profile_paths.h"
#include "grownups/grownups_fixture.h"

namespace fwtest {

inline void profilePictures(fw::fake::FakeLoader& loader) {
  for (std::string_view a : avatar::kAnimals) loader.addPicture(avatar::picture(a), 8, 8);
  for (const char* p : {"UI/profiles/bg", "UI/profiles/title", "UI/profiles/tile", "UI/profiles/corner_title", "UI/profiles/row",
                        "UI/profiles/rename", "UI/profiles/change_avatar", "UI/profiles/remove", "UI/profiles/add",
                        "UI/profiles/choose", "UI/profiles/name_panel", "UI/profiles/avatar_panel", "UI/profiles/remove_panel",
                        "UI/profiles/remove_ok"})
    loader.addPicture(p, 8, 8);
}

// The bytes of a file of the data folder; "" when it cannot be read.
inline std::string bytesOf(const fw::fake::FakeFiles& files, const std::string& name) {
  std::ifstream in(files.privateDir() + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline void writeBytes(const fw::fake::FakeFiles& files, const std::string& name, const std::string& bytes) {
  std::ofstream(files.privateDir() + "/" + name, std::ios::binary) << bytes;
}

// A progress file with scene `scene` of level 1 finished and its other scenes as a new file's.
inline std::vector<std::string> progressWithScene(int scene) {
  std::vector<std::string> lines(40, "0");
  lines.insert(lines.end(), 40, "1");
  lines[static_cast<std::size_t>(scene - 1)] = "1";
  lines[static_cast<std::size_t>(40 + scene - 1)] = "3";
  return lines;
}

// Profiles 1..n in the list, each folder holding a progress file with its own scene finished.
inline void children(fw::fake::FakePlatform& fake, int n) {
  profilelist::List list;
  for (int i = 1; i <= n; ++i) {
    const std::string id = std::to_string(i);
    list.profiles.push_back({id, "Child" + id, std::string(avatar::kAnimals[static_cast<std::size_t>(i - 1)])});
    fake.files.makeFolder(profilepath::folder(id));
    fake.files.writeAllLines(profilepath::progressFile(id), progressWithScene(i));
  }
  list.nextId = n + 1;
  fake.files.writeAllLines(profilelist::kFile, profilelist::format(list));
}

struct ProfilesFixture : GrownupsFixture {
  explicit ProfilesFixture(const std::function<void(fw::fake::FakePlatform&)>& prepare = {})
      : GrownupsFixture({2048, 1536}, [prepare](fw::fake::FakePlatform& f) {
          profilePictures(f.loader);
          for (const std::string& p : skinWithProfiles().buttonPictures()) f.loader.addPicture(p, 8, 8);
          if (prepare) prepare(f);
        }) {
    skin = fw::Skin::parse(skinWithProfiles().json(), "profiles-skin.json");
    step();
  }
  static TestSkin skinWithProfiles() { return grownupsTestSkin().buttons({"parents_corner", "profile_done"}); }

  std::vector<std::string> listFile() const { return fake.files.readAllLines(profilelist::kFile).value_or(std::vector<std::string>{}); }
  // The gate's question answered and its one-second check over.
  void passGate() {
    type(answer());
    fake.runFor(ui, 1.1);
  }
  // From the settings page through the gate to the list of children.
  void openCorner() {
    ui.currentScreenName = screen::kOptions;
    step();
    tapOn("test/parents_corner");
    passGate();
  }
};

}  // namespace fwtest
