// Tap to place, for the tile games of levels 1 and 4: a press on a tile that is let go without
// moving lifts the tile (drawn raised, its letter or word said); the next tap on a box puts it
// through the level's drop test as if it had been dragged there; a tap anywhere else puts it back.
// A press that moves beyond the slop is a drag, handled as before. With the keys or the switch the
// same taps are made by the focus: the ring goes to the boxes once a tile is lifted.
#include <cmath>

#include "app/shell/ui.h"

namespace {

constexpr float kTapSlop = 24;                     // design units a tap may wander
constexpr float kRaise = 0.12f;                    // a lifted tile is this much larger
const fw::Vec2 kShadowOffset{14, 18};
const fw::Color kShadow{0, 0, 0, 0.35f};

}  // namespace

// The press of this pass: its start (the tiles, drawn after, say whether it began on one), how far
// it has moved, and its end when it began off every tile.
void UI::followPress() {
  fw::Gui& gui = platform.gui;
  const fw::Vec2 m = gui.mouse();
  switch (gui.event()) {
    case fw::EventType::MouseDown:
      if (scene_menu_slidedown_y != -sceneMenyYpos) return;  // the scene menu is open
      pressOpen = true;
      pressMoved = false;
      pressAt = m;
      pressTile = -1;
      pressOnLifted = false;
      return;
    case fw::EventType::MouseDrag:
      if (pressOpen && std::hypot(m.x - pressAt.x, m.y - pressAt.y) > kTapSlop) pressMoved = true;
      return;
    case fw::EventType::MouseUp:
      // Taken up on the next repaint, once the boxes of this frame are laid out.
      if (pressOpen && pressTile < 0 && !pressMoved) tapOffTiles = m;
      if (pressTile < 0) pressOpen = false;
      return;
    default:
      return;
  }
}

void UI::tilePressed(int i) {
  pressTile = i;
  pressFrom = {dummybox_array[i][0], dummybox_array[i][1]};
  pressOnLifted = liftedTile == i;
  liftedTile = -1;  // one tile raised at a time: a press on any tile lets the raised one down
}

// The held tile is let go: a tap lifts it or, when it was the lifted one, puts it down; a drag goes
// through the level's drop test.
void UI::releaseHeldTile() {
  const int d = draggable_obj;
  const bool tapped = pressOpen && !pressMoved && d >= 0 && d < static_cast<int>(dummybox_array.size());
  pressOpen = false;
  if (!tapped) return dropTest();
  box_draggable = false;
  draggable_obj = -1;
  offsetx = offsety = 0;
  dummybox_array[d] = {pressFrom.x, pressFrom.y};
  if (pressOnLifted) {
    Sound_Effects("tileDropped");
    return;
  }
  liftedTile = d;
  ringToBox = true;
  if (level_selection == 4) words(levelFourWordsPick[d][0]);  // a letter tile said its letter at the press
}

void UI::dropTest() {
  if (level_selection == 4)
    ReleaseBlueBoxLevel4();
  else
    ReleaseBlueBox();
}

// A tap off every tile, at `at`, taken up on a repaint: a lifted tile goes to the box tapped, or back.
void UI::tapOffTilesTakenUp() {
  if (!tapOffTiles || platform.gui.event() != fw::EventType::Repaint) return;
  const fw::Vec2 at = *tapOffTiles;
  tapOffTiles.reset();
  if (liftedTile < 0) return;
  const int d = liftedTile;
  liftedTile = -1;
  ringToTile = true;
  const std::optional<fw::Vec2> corner = level_selection == 4 ? blankUnder(at) : answerBoxUnder(at);
  if (!corner) {
    Sound_Effects("tileDropped");
    return;
  }
  // The tile is laid on the box and tested there as a drop; an accepted tile flies from its place.
  const fw::Vec2 from{dummybox_array[d][0], dummybox_array[d][1]};
  dummybox_array[d] = {corner->x, corner->y};
  draggable_obj = d;
  offsetx = offsety = 0;
  flightFrom = from;
  dropTest();
  flightFrom.reset();
  if (!tween || tweenStart != d) dummybox_array[d] = bluebox_array[d];
}

void UI::tileFocus(bool loose) {
  fw::Gui& gui = platform.gui;
  if (!loose) return gui.skipFocus();  // in its box, flying, or a level whose tiles only show
  if (!ringToTile || gui.event() != fw::EventType::Repaint) return;
  gui.takeFocus();
  ringToTile = false;
}

void UI::boxStops(std::span<const fw::Rect> boxes) {
  if (liftedTile < 0) return;
  fw::Gui& gui = platform.gui;
  for (const fw::Rect& b : boxes) {
    if (b.w <= 0) continue;
    gui.focusStop(b);
    if (!ringToBox || gui.event() != fw::EventType::Repaint) continue;
    gui.takeFocus();
    ringToBox = false;
  }
}

// The lifted tile: its shadow, then the tile grown around its centre.
void UI::raisedTile(const fw::Rect& r, const std::string& caption, fw::Style& style) {
  fw::Gui& gui = platform.gui;
  const float gw = r.w * kRaise, gh = r.h * kRaise;
  const fw::Rect big{r.x - gw / 2, r.y - gh / 2, r.w + gw, r.h + gh};
  if (gui.event() == fw::EventType::Repaint && !style.normal.background.empty()) {
    const fw::Color was = gui.color();
    gui.setColor(kShadow);
    gui.drawPicture({big.x + kShadowOffset.x, big.y + kShadowOffset.y, big.w, big.h}, style.normal.background);
    gui.setColor(was);
  }
  const int font = style.fontSize;
  style.fontSize = static_cast<int>(std::lround(static_cast<float>(font) * (1 + kRaise)));
  goodButton(big, caption, style);
  tileFocus(true);
  style.fontSize = font;
}
