// The scene chooser of a level ("Level_ScrollChooser"): reached from the level screen, the scene's
// back arrow and the back key inside a scene. It shows the level's ten scenes with their progress;
// a tap opens a scene at its first subscene, the back arrow leads to the level screen. Without it
// the page would be empty and a child would have no way on but the back key.
#include "app/content/resource_paths.h"
#include "app/progress/progress_keys.h"
#include "app/scene/progress_segments.h"
#include "app/shell/ui.h"

namespace {

// Five scenes a row, two rows, centred on the canvas.
constexpr float kThumbW = 360, kThumbH = 270, kGapX = 30, kLeft = (2048 - (5 * kThumbW + 4 * kGapX)) / 2;
constexpr float kRowY[2] = {300, 790};
constexpr float kBarW = 246, kBarH = 48;

fw::Rect thumbnailRect(int i) {
  return {kLeft + (kThumbW + kGapX) * static_cast<float>(i % 5), kRowY[i / 5], kThumbW, kThumbH};
}

}  // namespace

void UI::sceneChooserScreen() {
  fw::Gui& gui = platform.gui;
  const float M = BGStretchRatio;
  gui.drawPicture({-M, 0, 2 * M + static_cast<float>(AppWidth), static_cast<float>(AppHeight)}, "UI/level/main_bg");
  gui.drawPicture({824, 60, 400, 300 * 400.0f / 498}, "UI/gameselect/level" + std::to_string(level_selection));

  for (int i = 0; i < totalScenes; ++i) {
    const fw::Rect thumb = thumbnailRect(i);
    gui.drawPicture(thumb, respath::menuThumbnail(i));
    if (thumb.contains(gui.mouse())) gui.drawPicture(thumb, "UI/menu/scene-selected");
    if (i == currentGameNo)
      gui.drawPicture({thumb.x - 10, thumb.y - 10, thumb.w + 20, thumb.h + 20}, "UI/menu/scene-active-selection");
    const fw::Rect bar{thumb.x + (kThumbW - kBarW) / 2, thumb.y + kThumbH + 14, kBarW, kBarH};
    gui.drawPicture(bar, "UI/common/progress-bar-blank");
    for (int k = 1; k <= progress::kLevels; ++k)
      if (scene_completion[progress::statusKey(k)][i] == 1)
        gui.drawPicture({bar.x + scenebar::kSegments[k - 1].dx, bar.y + 9, 55, 32}, scenebar::kSegments[k - 1].picture);
    gui.drawPicture(bar, "UI/common/progress-bar-outline");
    if (gui.button({thumb.x, thumb.y, thumb.w, thumb.h + 14 + kBarH})) selectScene(i);
  }

  // Back to the level screen, as the back key does.
  if (gui.button({32 - M, static_cast<float>(AppHeight) - 220, 207, 157}, "", skin->style("leftArrowGrey"))) {
    elapsedTimer = 0;
    AllThreeFound = 0;
    platform.tasks.start(grabTheScreen(0));
    nextPage_sound();
    currentScreenName = screen::kLevelSelect;
  }
}
