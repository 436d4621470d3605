// The picker of who plays, before home when two or more children share the device: a big tile a
// child, their avatar and name, in one row of up to three or two rows of up to three.
#include "app/profiles/avatars.h"
#include "app/shell/ui.h"

namespace {

constexpr float kTileW = 440, kTileH = 520, kGap = 80;

fw::Rect tileRect(std::size_t i, std::size_t count) {
  const std::size_t perRow = count <= 3 ? count : (count + 1) / 2;
  const std::size_t row = i / perRow, col = i % perRow;
  const std::size_t inRow = row == 0 ? perRow : count - perRow;
  const float left = (2048 - static_cast<float>(inRow) * kTileW - static_cast<float>(inRow - 1) * kGap) / 2;
  const float top = count <= 3 ? 560 : 300 + static_cast<float>(row) * (kTileH + 60);
  return {left + static_cast<float>(col) * (kTileW + kGap), top, kTileW, kTileH};
}

}  // namespace

void UI::profilePicker() {
  fw::Gui& gui = platform.gui;
  const float B = BGStretchRatio;
  gui.drawPicture({-B, 0, 2 * B + 2048, 1536}, "UI/profiles/bg");
  gui.drawPicture({524, 80, 1000, 170}, "UI/profiles/title");
  fw::Style& nameStyle = skin->style("profile_name");
  std::string chosen;
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    const fw::Rect t = tileRect(i, profiles.size());
    gui.drawPicture(t, "UI/profiles/tile");
    gui.drawPicture({t.x + 50, t.y + 30, 340, 340}, avatar::picture(profiles[i].avatar));
    gui.label({t.x + 20, t.y + 385, t.w - 40, 110}, profiles[i].name, nameStyle);
    if (gui.button(t) && parentgate_no == 0) chosen = profiles[i].id;
  }
  if (chosen.empty()) return;
  debug("profile " + chosen + " plays");
  if (chosen != currentProfile) useProfile(chosen);
  platform.tasks.start(grabTheScreen(0));
  nextPage_sound();
  currentScreenName = screen::kHome;
}
