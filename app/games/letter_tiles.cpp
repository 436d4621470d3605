// The answer row and the letter tiles of levels 1 to 3: layout read-back, pick-up, dragging, the
// drop test, and the acceptance that starts a tile's flight.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/content/resource_paths.h"
#include "app/games/tile_text.h"
#include "app/scene/scene_keys.h"
#include "app/shell/ui.h"

namespace {

using games::kTileH;
using games::kTileW;
constexpr float kBoxGap = 10;
constexpr float kRightMargin = 250, kBottomMargin = 531;  // a drop beyond these returns home
const fw::Color kHintGrey{0.8f, 0.8f, 0.8f, 1};

}  // namespace

using games::letterAt;
using games::overlaps;

// The row of grey boxes, centred at greyBoxYaxis; each box's x comes from the layout read-back.
void UI::answerRow(const std::string& W) {
  if (!drawLayout) return;
  fw::Gui& gui = platform.gui;
  fw::Style& grey = skin->style("grey_box");
  grey.normal.background = respath::kBlankBox;
  grey.normal.textColor = kHintGrey;
  gui.beginArea({0, greyBoxYaxis, static_cast<float>(AppWidth), kTileH});
  gui.beginHorizontal();
  gui.flexibleSpace();
  const int n = std::min<int>(static_cast<int>(W.size()), static_cast<int>(answerbox_array.size()));
  for (int k = 0; k < n; ++k) {
    gui.layoutLabel(letterAt(W, k), grey, {kTileW, kTileH});
    const fw::Rect box = gui.lastRect();
    if (box.x != 0) {
      answerbox_array[k][0] = box.x;
      answerbox_array[k][1] = greyBoxYaxis;
      answerbox_letter[k] = letterAt(W, k);
    }
    gui.space(kBoxGap);
  }
  gui.flexibleSpace();
  gui.endHorizontal();
  gui.endArea();
}

void UI::letterTiles(const std::string& W) {
  fw::Gui& gui = platform.gui;
  const fw::EventType ev = gui.event();
  const fw::Vec2 m = gui.mouse();
  const bool menuHidden = scene_menu_slidedown_y == -sceneMenyYpos;
  const bool reading = startwordReading && !tween;
  if (reading) readBack(W);
  const int n = static_cast<int>(W.size());
  const int tiles = std::min<int>(static_cast<int>(blueboxText.size()), static_cast<int>(dummybox_array.size()));
  fw::Style& style = skin->style("objectHolder_box_blue");
  tapOffTilesTakenUp();  // the boxes of this repaint are laid out
  std::vector<fw::Rect> empty;
  for (int k = 0; k < static_cast<int>(W.size()) && k < static_cast<int>(answerbox_array.size()); ++k)
    if (answerbox_array[k][2] == 0) empty.push_back({answerbox_array[k][0], answerbox_array[k][1], kTileW, kTileH});
  boxStops(empty);
  for (int i = 0; i < tiles; ++i) {
    const fw::Rect r{dummybox_array[i][0], dummybox_array[i][1], kTileW, kTileH};
    // A tile resting in the answer row, or any tile during a flight or in levels 2 and 3, stays put.
    const bool loose = !tween && r.y != greyBoxYaxis && level_selection != 2 && level_selection != 3;
    const bool takeable = r.contains(m) && loose;
    if (takeable && ev == fw::EventType::MouseDown && menuHidden) {
      debug("mouse over");
      box_draggable = true;
      draggable_obj = i;
      Phonemes(letterAt(W, i));
      offsetx = m.x - r.x;
      offsety = m.y - r.y;
      tilePressed(i);
    }
    if (takeable && ev == fw::EventType::MouseUp && box_draggable) releaseHeldTile();
    if (i == 0 && ev == fw::EventType::MouseDrag && box_draggable && level_selection != 3 && draggable_obj >= 0 &&
        draggable_obj < tiles) {
      auto& held = dummybox_array[draggable_obj];
      if (offsetx == 0) {
        offsetx = m.x - held[0];
        offsety = m.y - held[1];
      }
      held = {m.x - offsetx, m.y - offsety};
    }
    const bool pulsed = reading && (i == letter_timer || letter_timer == n);
    if (i == liftedTile && !pulsed) continue;  // drawn last, above the others
    if (!pulsed) {
      style.fontSize = 130;
      goodButton({dummybox_array[i][0], dummybox_array[i][1], kTileW, kTileH}, blueboxText.substr(i, 1), style);
      tileFocus(loose);
      continue;
    }
    // The pulse grows the tile around its centre; the whole-word pulse also spreads the tiles.
    const float s = shareOffset;
    float shift = 0;
    if (letter_timer == n) {
      if (n == 2) shift = i == 0 ? -s : 0;
      if (n == 3) shift = static_cast<float>(i - 1) * s;
      if (n == 4) shift = (static_cast<float>(i) - 1.5f) * s;
    }
    style.fontSize = 130 + static_cast<int>(s);
    goodButton({dummybox_array[i][0] - s / 2 + shift, dummybox_array[i][1] - s / 2, kTileW + s, kTileH + s},
               blueboxText.substr(i, 1), style);
    gui.skipFocus();  // the read-back: nothing to take
    style.fontSize = 130;
  }
  if (liftedTile >= 0 && liftedTile < tiles) {
    style.fontSize = 130;
    raisedTile({dummybox_array[liftedTile][0], dummybox_array[liftedTile][1], kTileW, kTileH},
               blueboxText.substr(static_cast<std::size_t>(liftedTile), 1), style);
  }
}

std::optional<fw::Vec2> UI::answerBoxUnder(fw::Vec2 at) const {
  const int n = std::min<int>(static_cast<int>(gameWord().size()), static_cast<int>(answerbox_array.size()));
  for (int k = 0; k < n; ++k)
    if (fw::Rect{answerbox_array[k][0], answerbox_array[k][1], kTileW, kTileH}.contains(at))
      return fw::Vec2{answerbox_array[k][0], answerbox_array[k][1]};
  return std::nullopt;
}

void UI::acceptTile(int d, int k, fw::Vec2 end) {
  tween = true;
  tweenStart = d;
  debug("Anser Found = " + std::to_string(d));
  // A tile placed by a tap flies from where it lay, not from the box it was tested on.
  const fw::Vec2 from = flightFrom ? *flightFrom : fw::Vec2{dummybox_array[d][0], dummybox_array[d][1]};
  startMarker = {from.x, from.y, 0, 0};
  dummybox_array[d] = {from.x, from.y};
  endMarker = {end.x, end.y, 0, 0};
  journeyLength = std::hypot(end.x - startMarker.x, end.y - startMarker.y);
  startTime = static_cast<float>(platform.clock.now());
  answerbox_array[k][2] = 1;
  Sound_Effects("tileMatch");
  dictionary[scenekey::answerFoundKey(gamescene_activity_no)] += 1;
}

// Level 1's drop test. A tile goes into an empty box that expects its letter; over another box it
// jumps home; elsewhere in the upper area its drop point becomes its new home.
void UI::ReleaseBlueBox() {
  debug("mouseup event");
  box_draggable = false;
  const int d = draggable_obj;
  const std::string& W = gameWord();
  const int n = std::min<int>(static_cast<int>(W.size()), static_cast<int>(answerbox_array.size()));
  auto finish = [this] {
    draggable_obj = -1;
    offsetx = offsety = 0;
  };
  if (d < 0 || d >= static_cast<int>(dummybox_array.size()) || n == 0) return finish();
  const fw::Rect T{dummybox_array[d][0], dummybox_array[d][1], kTileW, kTileH};
  auto B = [this](int k) { return fw::Rect{answerbox_array[k][0], answerbox_array[k][1], kTileW, kTileH}; };
  auto filled = [this](int k) { return answerbox_array[k][2] == 1; };
  const std::string letter = letterAt(blueboxText, d);

  for (int k = 0; k < n; ++k) {  // empty box under tile
    if (overlaps(B(k), T) && !filled(k)) {
      greyBoxnum = k;
      break;
    }
  }
  debug("greyBox number = " + std::to_string(greyBoxnum));
  debug("   draggable_obj = " + std::to_string(d));

  const int own = std::min(d, n - 1);  // own box first
  if (!tween && overlaps(T, B(own)) && answerbox_letter[own] == letter && greyBoxnum >= 0 && greyBoxnum < n &&
      !filled(greyBoxnum) && answerbox_letter[greyBoxnum] == letter) {
    acceptTile(d, greyBoxnum, {answerbox_array[greyBoxnum][0], answerbox_array[greyBoxnum][1]});
    debug("dropped with direct check");
    return finish();
  }

  auto home = [this, d] { dummybox_array[d] = bluebox_array[d]; };
  for (int k = 0; k < n; ++k) {  // any matching box
    if (!tween && overlaps(T, B(k)) && !filled(k) && (k == d || answerbox_letter[k] == letter)) {
      acceptTile(d, k, {answerbox_array[k][0], answerbox_array[k][1]});
      debug("dropped with loop check");
      debug("letter count = " + std::to_string(dictionary[scenekey::answerFoundKey(gamescene_activity_no)]));
      return finish();
    }
    if (overlaps(T, B(k)) && k != d) {
      Sound_Effects("tileMismatch");
      ++tries;
      home();
      return finish();
    }
    if (k == n - 1) {
      const fw::Vec2 p = pointerOnCanvas() - fw::Vec2{offsetx, offsety};
      if (!overlaps(T, B(n - 1)) && p.x > 0 && p.x < static_cast<float>(AppWidth) - kRightMargin && p.y > 0 &&
          p.y < static_cast<float>(AppHeight) - kBottomMargin)
        bluebox_array[d] = {p.x, p.y};
      Sound_Effects("tileDropped");
      home();
      return finish();
    }
  }
  finish();
}
