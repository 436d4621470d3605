// The parents' corner's list of children, behind the parent gate: a row a child (avatar and name,
// which open that child's page; rename, change the avatar, remove), a new child while there are
// fewer than six, the way to the picker and back to the settings page. Removing takes the gate
// again and a confirm of its own; one child always stays. While a popup or the gate is open the
// page's buttons are not there at all, so none of them takes a press meant for the keys over it.
#include "app/profiles/avatars.h"
#include "app/profiles/profile_list.h"
#include "app/shell/ui.h"

namespace {

constexpr float kRowTop = 240, kRowStep = 150, kRowH = 130;
constexpr float kAvatarGridLeft = 344, kAvatarGridTop = 360, kAvatarCell = 360, kAvatarSize = 280;
constexpr std::size_t kAvatarColumns = 4;

}  // namespace

void UI::openRemoveConfirm() { removeConfirm = findProfile(removingProfile) != nullptr; }

bool UI::cornerPopupOpen() const { return !renamingProfile.empty() || !avatarFor.empty() || removeConfirm; }

void UI::closeCornerPopup() {
  if (!renamingProfile.empty()) keyboard_enable = false;
  renamingProfile.clear();
  avatarFor.clear();
  removingProfile.clear();
  removeConfirm = false;
}

void UI::parentsCornerList() {
  fw::Gui& gui = platform.gui;
  const float B = BGStretchRatio;
  const bool live = parentgate_no == 0 && !cornerPopupOpen();  // the page's own buttons react
  gui.drawPicture({-B, 0, 2 * B + 2048, 1536}, "UI/options/bg");
  gui.drawPicture({574, 70, 900, 130}, "UI/profiles/corner_title");

  gui.drawPicture({-B, 42, 224, 131}, "UI/options/back");
  if (live && gui.button({-B, 42, 224, 231})) {
    platform.tasks.start(grabTheScreen(0));
    currentScreenName = screen::kOptions;
    releaseLoadedAssets();
    nextPage_sound();
    return;
  }

  fw::Style& nameStyle = skin->style("profile_row_name");
  fw::Style& noNameStyle = skin->style("profile_row_no_name");
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    const Profile p = profiles[i];  // a copy: a button below may change the list
    const float y = kRowTop + kRowStep * static_cast<float>(i);
    gui.drawPicture({224, y, 1600, kRowH}, "UI/profiles/row");
    gui.drawPicture({244, y + 5, 120, 120}, avatar::picture(p.avatar));
    if (p.name.empty())
      gui.label({390, y, 700, kRowH}, "No name yet", noNameStyle);
    else
      gui.label({390, y, 700, kRowH}, p.name, nameStyle);
    if (live && gui.button({224, y, 880, kRowH})) {
      openChildPage(p.id);
      nextPage_sound();
    }
    gui.drawPicture({1120, y + 15, 220, 100}, "UI/profiles/rename");
    if (live && gui.button({1120, y + 15, 220, 100})) {
      renamingProfile = p.id;
      typedName = p.name;
      keyboard_enable = true;
    }
    gui.drawPicture({1355, y + 15, 220, 100}, "UI/profiles/change_avatar");
    if (live && gui.button({1355, y + 15, 220, 100})) avatarFor = p.id;
    if (profiles.size() < 2) continue;
    gui.drawPicture({1590, y + 15, 220, 100}, "UI/profiles/remove");
    if (live && gui.button({1590, y + 15, 220, 100})) {
      removingProfile = p.id;
      openParentGate(gate::kRemoveProfile);
    }
  }

  if (profiles.size() < static_cast<std::size_t>(kMaxProfiles)) {
    gui.drawPicture({424, 1190, 560, 130}, "UI/profiles/add");
    if (live && gui.button({424, 1190, 560, 130}) && addProfile()) nextPage_sound();
  }
  gui.drawPicture({1064, 1190, 560, 130}, "UI/profiles/choose");
  if (live && gui.button({1064, 1190, 560, 130})) {
    toProfilePicker();
    return;
  }

  if (!renamingProfile.empty()) cornerRenamePanel();
  if (!avatarFor.empty()) cornerAvatarPanel();
  if (removeConfirm) cornerRemoveConfirm();
}

// The name typed on the keyboard; Done or the keyboard's close button keeps it.
void UI::cornerRenamePanel() {
  fw::Gui& gui = platform.gui;
  const float B = BGStretchRatio;
  gui.drawPicture({-B, 0, 2 * B + 2048, 1536}, "UI/common/mask");
  gui.drawPicture({374, 200, 1300, 600}, "UI/profiles/name_panel");
  gui.label({474, 380, 1100, 140}, typedName, skin->style("profile_typed_name"));
  const bool done = gui.button({824, 610, 400, 120}, "", skin->style("profile_done"));
  if (keyboard_enable) keyboard(&typedName, profilelist::kMaxNameBytes);
  if (!done && keyboard_enable) return;
  Profile* p = nullptr;
  for (Profile& q : profiles)
    if (q.id == renamingProfile) p = &q;
  if (p && profilelist::validName(typedName) && p->name != typedName) {
    p->name = typedName;
    saveProfiles();
  }
  keyboard_enable = false;
  renamingProfile.clear();
}

void UI::cornerAvatarPanel() {
  fw::Gui& gui = platform.gui;
  const float B = BGStretchRatio;
  gui.drawPicture({-B, 0, 2 * B + 2048, 1536}, "UI/common/mask");
  gui.drawPicture({224, 140, 1600, 1256}, "UI/profiles/avatar_panel");
  if (gui.button({1700, 150, 116, 111}, "", skin->style("close"))) {
    avatarFor.clear();
    return;
  }
  for (std::size_t i = 0; i < avatar::kAnimals.size(); ++i) {
    const fw::Rect cell{kAvatarGridLeft + kAvatarCell * static_cast<float>(i % kAvatarColumns),
                        kAvatarGridTop + kAvatarCell * static_cast<float>(i / kAvatarColumns) * 0.95f, kAvatarSize, kAvatarSize};
    gui.drawPicture(cell, avatar::picture(avatar::kAnimals[i]));
    if (!gui.button(cell)) continue;
    for (Profile& p : profiles)
      if (p.id == avatarFor) p.avatar = std::string(avatar::kAnimals[i]);
    saveProfiles();
    avatarFor.clear();
    nextPage_sound();
    return;
  }
}

void UI::cornerRemoveConfirm() {
  fw::Gui& gui = platform.gui;
  const float B = BGStretchRatio;
  const Profile* p = findProfile(removingProfile);
  if (!p) {
    closeCornerPopup();
    return;
  }
  gui.drawPicture({-B, 0, 2 * B + 2048, 1536}, "UI/common/mask");
  gui.drawPicture({381, 300, 1313, 760}, "UI/profiles/remove_panel");
  gui.drawPicture({954, 340, 140, 140}, avatar::picture(p->avatar));
  gui.label({481, 480, 1113, 100}, p->name, skin->style("profile_name"));
  if (gui.button({443, 891, 555, 122}, "", skin->style("cancel"))) {
    closeCornerPopup();
    return;
  }
  gui.drawPicture({1050, 891, 555, 122}, "UI/profiles/remove_ok");
  if (gui.button({1050, 891, 555, 122})) {
    const std::string id = removingProfile;
    closeCornerPopup();
    removeProfile(id);
    nextPage_sound();
  }
}
