// The scene header (tab, home and level buttons), the drop-down scene menu with its movement, and
// the level popup.
#include "app/content/resource_paths.h"
#include "app/progress/progress_keys.h"
#include "app/scene/home_button.h"
#include "app/scene/progress_segments.h"
#include "app/shell/ui.h"

namespace {

constexpr float kMenuUp = -395;  // offset of the hidden menu panel; 0 is fully down
constexpr float kMenuBottom = 396;

const fw::Rect kPopupTiles[4] = {{460, 322, 498, 378}, {1055, 322, 498, 378}, {460, 769, 498, 378}, {1055, 769, 498, 378}};

}  // namespace

void UI::sceneHeader() {
  fw::Gui& gui = platform.gui;
  const float M = BGStretchRatio;
  const auto now = static_cast<float>(platform.clock.now());
  if (!scene_menu) {  // menu tab
    const fw::Rect tab{M + 1763, 0, 218, 199};
    gui.drawPicture(tab, "UI/menu/tab");
    if (gui.button(tab) && !level_selection_popup && !tween && !grow) {
      scene_menu_slidedown = true;
      sceneMenu_startTime = now;
      scene_menu = true;
    }
  }
  if (scene_menu_slidedown || scene_menu_slidedown_y != kMenuUp) return;  // home and level buttons
  const bool ipad = deviceName == "ipad";
  const float size = ipad ? 108 : 140;
  if (gui.button(homebutton::rect(M, deviceName), "", skin->style("homeBTN"))) {
    hitHome();
    subsceneCompleted = fullscenelevelCompleted = false;
    AllThreeFound = 0;
    elapsedTimer = 0;
    ends = false;
  }
  if (gui.button({-M + (ipad ? 187.0f : 229.0f), 49, size, size}, "", skin->style("levelBTN"))) {
    level_selection_popup = true;
    dropdownReset();
    resetSceneSession();  // the subscene restarts in whatever level the popup leaves chosen
  }
}

// The strip of the ten scenes. A press that became a sideways drag scrolls the strip and opens no
// scene: the drag flag is cleared by the frame step before the release reaches the thumbnail, so
// the menu remembers it until the next press.
void UI::sceneMenu() {
  fw::Gui& gui = platform.gui;
  const float M = BGStretchRatio;
  const float W = static_cast<float>(AppWidth), H = static_cast<float>(AppHeight);
  if (gui.event() == fw::EventType::MouseDown) menuPressDragged = false;
  if (gui.event() == fw::EventType::MouseDrag && dragging) menuPressDragged = true;

  gui.drawPicture({-M, 0, 2 * M + W, H}, "UI/common/mask");  // mask
  gui.beginGroup({-M, scene_menu_slidedown_y, 2 * W, H});     // sliding group, tab
  gui.drawPicture({0, 0, 2 * M + W, 396}, "UI/menu/menu-bg");
  const fw::Rect tab{2 * M + 1763, 395, 218, 199};
  gui.drawPicture(tab, "UI/menu/tab");
  if (gui.button(tab) && !level_selection_popup && scene_menu_slidedown_y == 0) {
    scene_menu_slideup = true;
    sceneMenu_startTime = static_cast<float>(platform.clock.now());
  }

  MenuscrollPosition = gui.beginScrollView({0, 0, 2 * M + W, H + 15}, MenuscrollPosition, {0, 0, 4677, 396});  // scene strip
  for (int i = 0; i < 10; ++i) {  // thumbnails and bars
    const float b = 315 + 463 * static_cast<float>(i);
    const fw::Rect thumb{b - 268, 37, 414, 310};
    gui.drawPicture(thumb, respath::menuThumbnail(i));
    if (thumb.contains(gui.mouse())) gui.drawPicture(thumb, "UI/menu/scene-selected");
    gui.drawPicture({b - 185, 280, 246, 48}, "UI/common/progress-bar-blank");
    for (int k = 1; k <= progress::kLevels; ++k)
      if (scene_completion[progress::statusKey(k)][i] == 1)
        gui.drawPicture({b - 185 + scenebar::kSegments[k - 1].dx, 289, 55, 32}, scenebar::kSegments[k - 1].picture);
    if (gui.button({b - 268, 30, 416, 316}) && !dragging && !menuPressDragged) selectScene(i);
    gui.drawPicture({b - 185, 280, 246, 48}, "UI/common/progress-bar-outline");
  }
  gui.drawPicture({463 * static_cast<float>(currentGameNo) + 35, 26, 437, 333}, "UI/menu/scene-active-selection");  // current scene's frame
  gui.endScrollView();
  gui.endGroup();
}

// Opening and closing each take half a second; with less motion, no time.
void UI::sceneMenuSlide() {
  const float t = lessMotion() ? 1 : fw::clamp01(2 * (static_cast<float>(platform.clock.now()) - sceneMenu_startTime));
  if (scene_menu_slidedown) {
    scene_menu_slidedown_y = -sceneMenyYpos + sceneMenyYpos * t;
    if (scene_menu_slidedown_y == 0) scene_menu_slidedown = false;
  }
  if (scene_menu_slideup) {
    scene_menu_slidedown_y = -sceneMenyYpos * t;
    if (scene_menu_slidedown_y == -sceneMenyYpos) {
      scene_menu_slideup = false;
      scene_menu = false;
    }
  }
}

void UI::closeMenuOnTouchBelow() {
  if (mousePos.y > kMenuBottom) dropdownReset();
}

// A press outside the popup closes it; a level tile chooses that level. Either way the subscene's
// slide-in starts again.
void UI::levelPopup() {
  fw::Gui& gui = platform.gui;
  const float M = BGStretchRatio;
  const float W = static_cast<float>(AppWidth), H = static_cast<float>(AppHeight);
  const fw::Rect outside[4] = {{-M, 0, 360, H}, {1676, 0, 2 * M + 370, H}, {-M, 0, 2 * M + W, 225}, {-M, 1248, 2 * M + W, 291}};
  for (const fw::Rect& o : outside) {  // outside closes
    if (gui.button(o)) {
      level_selection_popup = false;
      init_SlideLeft();
    }
  }
  gui.drawPicture({-M, 0, 2 * M + 2048, 1536}, "UI/common/mask");  // mask and backdrop
  gui.drawPicture({360, 224, 1315, 1023}, "UI/gameselect/popup-bg");
  for (int k = 1; k <= 4; ++k) {  // level tiles
    const fw::Rect& t = kPopupTiles[k - 1];
    gui.drawPicture(t, "UI/gameselect/level" + std::to_string(k));
    if (gui.button(t)) {
      level_check = k - 1;
      level_selection = k;
      level_selection_popup = false;
      init_SlideLeft();
    }
    if (t.contains(gui.mouse())) gui.drawPicture(t, "UI/gameselect/level-hover");
  }
  if (level_check < 0 || level_check > 3) return;
  // The chosen level stays bright, in a frame with the tick: a dimmed tile would read as locked.
  const fw::Rect& t = kPopupTiles[level_check];
  gui.drawPicture({t.x - 12, t.y - 12, t.w + 25, t.h + 25}, "UI/menu/scene-active-selection");
  gui.drawPicture({t.x + t.w - 84, t.y - 40, 119, 91}, "UI/gameselect/checkmark");  // a badge on the corner, clear of the name
}
