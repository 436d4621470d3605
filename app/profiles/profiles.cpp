// The profiles of the children on this device: the list read at start-up (or rebuilt from the
// profile folders when it is damaged), the move of a single-child install's progress file into the
// first profile's folder, and the changes the parents' corner makes.
//
// The move, each step safe to be cut short by a crash and taken again at the next start: the first
// profile's folder is made; the kept bad copies, then myDB.txt itself are renamed into it (a rename
// is atomic and keeps every byte); the list is written last. Until the list is there, a myDB.txt in
// the data folder means the move is not done; once it is, a folder without a list is read as the
// profiles there are.
#include <algorithm>
#include <optional>

#include "app/profiles/avatars.h"
#include "app/profiles/profile_list.h"
#include "app/profiles/profile_paths.h"
#include "app/progress/bad_copies.h"
#include "app/shell/ui.h"

namespace {

constexpr const char* kOldFile = "myDB.txt";  // the progress file of the time before profiles
constexpr const char* kProfilesFolder = "profiles";
constexpr std::size_t kMaxListBytes = 4096;

std::string firstFreeAvatar(const std::vector<Profile>& profiles) {
  for (std::string_view a : avatar::kAnimals)
    if (std::none_of(profiles.begin(), profiles.end(), [&](const Profile& p) { return p.avatar == a; })) return std::string(a);
  return std::string(avatar::kAnimals[0]);
}

// The profiles whose folders are present, oldest id first, with avatars of their own.
profilelist::List fromFolders(UI& ui) {
  std::vector<int> ids;
  for (const std::string& entry : ui.platform.files.folderEntries(kProfilesFolder))
    if (profilelist::validId(entry)) ids.push_back(std::stoi(entry));
  std::sort(ids.begin(), ids.end());
  if (ids.size() > static_cast<std::size_t>(ProfilesState::kMaxProfiles)) {
    ui.log(std::string(profilelist::kFile) + ": " + std::to_string(ids.size()) + " profile folders; the first " +
           std::to_string(ProfilesState::kMaxProfiles) + " are kept in the list");
    ids.resize(ProfilesState::kMaxProfiles);
  }
  profilelist::List list;
  for (int id : ids) {
    list.profiles.push_back({std::to_string(id), "", firstFreeAvatar(list.profiles)});
    list.nextId = id + 1;
  }
  return list;
}

// The older progress file, with its kept copies, becomes the first profile's; false when it stays.
bool moveOldProgress(UI& ui, profilelist::List& list) {
  fw::Files& files = ui.platform.files;
  const std::string id = "1";
  if (!files.makeFolder(profilepath::folder(id))) {
    ui.log(profilepath::folder(id) + ": cannot be made; " + kOldFile + " stays where it is");
    return false;
  }
  for (int n = badcopy::kKept; n >= 1; --n)
    if (files.exists(badcopy::name(kOldFile, n))) files.rename(badcopy::name(kOldFile, n), badcopy::name(profilepath::progressFile(id), n));
  if (!files.rename(kOldFile, profilepath::progressFile(id))) {
    ui.log(std::string(kOldFile) + ": cannot be moved to " + profilepath::progressFile(id) + "; it stays where it is");
    return false;
  }
  ui.log(std::string(kOldFile) + ": moved to " + profilepath::progressFile(id) + ", the first profile's");
  list.profiles = {{id, "", firstFreeAvatar({})}};
  list.nextId = 2;
  return true;
}

}  // namespace

void UI::loadProfiles() {
  fw::Files& files = platform.files;
  const std::string listFile = profilelist::kFile;
  const fw::FileLines read = files.readLines(listFile, kMaxListBytes);
  std::optional<profilelist::List> list;
  bool save = true, mayMove = read.outcome == fw::FileLines::Outcome::Missing;
  if (read.outcome == fw::FileLines::Outcome::Read) {
    std::string why = "it is longer than " + std::to_string(kMaxListBytes) + " bytes";
    if (!read.cut) list = profilelist::parse(read.lines, &why);
    if (list) {
      save = false;
    } else if (badcopy::keep(files, listFile)) {
      log(listFile + ": " + why + "; kept as " + badcopy::name(listFile, 1) + " and made again from the profile folders");
    } else {
      log(listFile + ": " + why + ", and no copy of it can be kept; it is left as it is");
      profileListLeftAlone = true;
    }
  } else if (read.outcome == fw::FileLines::Outcome::Failed) {
    log(listFile + ": cannot be read (" + read.error + "); it is left as it is and the profile folders are used");
    profileListLeftAlone = true;
  }
  if (!list) {
    list = fromFolders(*this);
    // The move is only taken while no list was ever written: afterwards myDB.txt there is no one's.
    // Where it cannot be taken, or nothing says whether it was, the app plays on that file.
    const bool unknown = read.outcome == fw::FileLines::Outcome::Failed && list->profiles.empty();
    if ((mayMove && files.exists(kOldFile) && !moveOldProgress(*this, *list)) || unknown) {
      profiles.clear();
      currentProfile.clear();
      return;
    }
    if (list->profiles.empty()) {
      list->profiles = {{std::to_string(list->nextId), "", firstFreeAvatar({})}};
      ++list->nextId;
    }
  }
  if (!mayMove && files.exists(kOldFile))
    log(std::string(kOldFile) + " in the data folder is no profile's progress; it is left as it is");
  profiles = list->profiles;
  nextProfileId = list->nextId;
  for (const Profile& p : profiles) files.makeFolder(profilepath::folder(p.id));
  if (save) saveProfiles();
  currentProfile = profiles.front().id;
  if (profiles.size() > 1) log(std::to_string(profiles.size()) + " profiles");
}

bool UI::saveProfiles() {
  if (profileListLeftAlone) return false;
  std::string error;
  if (platform.files.writeAllLines(profilelist::kFile, profilelist::format({profiles, nextProfileId}), &error)) return true;
  log(std::string(profilelist::kFile) + ": could not be saved: " + error);
  return false;
}

const Profile* UI::findProfile(const std::string& id) const {
  const auto it = std::find_if(profiles.begin(), profiles.end(), [&](const Profile& p) { return p.id == id; });
  return it == profiles.end() ? nullptr : &*it;
}

void UI::useProfile(const std::string& id) {
  if (!findProfile(id)) return;
  currentProfile = id;
  loadProgress();
  beginSession();  // the chosen child's play begins
}

bool UI::addProfile() {
  if (profiles.size() >= static_cast<std::size_t>(kMaxProfiles) || profiles.empty()) return false;
  const std::string id = std::to_string(nextProfileId);
  if (!platform.files.makeFolder(profilepath::folder(id))) {
    log(profilepath::folder(id) + ": cannot be made; no profile added");
    return false;
  }
  profiles.push_back({id, "", firstFreeAvatar(profiles)});
  ++nextProfileId;
  saveProfiles();
  return true;
}

void UI::removeProfile(const std::string& id) {
  if (profiles.size() < 2 || !findProfile(id)) return;  // one child always remains
  if (!platform.files.removeFolder(profilepath::folder(id))) log(profilepath::folder(id) + ": cannot be removed whole");
  platform.history.forget(id);
  std::erase_if(profiles, [&](const Profile& p) { return p.id == id; });
  saveProfiles();
  if (currentProfile == id) useProfile(profiles.front().id);
}

void UI::toProfilePicker() {
  endSession();  // nobody plays while the picker waits
  hitHome();  // everything of the page left is closed as on the way home
  if (profiles.size() >= 2) currentScreenName = screen::kProfilePicker;
}
