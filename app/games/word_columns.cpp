// Level 3's letter columns: which column the pointer is over, the columns with their clamped
// offsets and tap windows, the arrows, and the lock that sends a column's tile to its box.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "app/content/resource_paths.h"
#include "app/games/game_keys.h"
#include "app/shell/ui.h"

namespace {

struct ColumnLayout {
  float firstX, width, pitch, stripX;
};
// Row length - 1 serves a word of that many letters.
constexpr std::array<ColumnLayout, 4> kLayouts{{{710, 600, 593, -120}, {540, 360, 593, 0}, {250, 500, 510, -70}, {220, 385, 390, -15}}};

constexpr float kWindowY = 447, kWindowH = 544;
constexpr float kCellW = 360, kCellH = 348, kCellPitch = 359, kStripTop = 100;
constexpr float kSnap = 358, kTapHalf = 150, kArrowStep = 360;
constexpr float kMaxOffset = 5 * kCellPitch + 190 - kWindowH;  // strip height minus window height: 1441
const fw::Rect kFrame{172, 441, 1672, 553};
const fw::Rect kPlayFrame{83, 357, 1850, 716};
constexpr float kArrowW = 71, kArrowH = 43, kUpArrowY = 383, kDownArrowY = 1005;
constexpr float kArrowTap = 110;  // a child's fingertip: the arrows' tap squares, larger than their drawing

// The tap square of an arrow drawn at `arrow`: centred across it, and reaching away from the column
// window (up for the up arrow, down for the down arrow) so that it never takes a tap off a cell.
fw::Rect arrowTapArea(const fw::Rect& arrow, bool up) {
  const float x = arrow.x + arrow.w / 2 - kArrowTap / 2;
  return {x, up ? arrow.y + arrow.h - kArrowTap : arrow.y, kArrowTap, kArrowTap};
}

// The arrows of column i as drawn.
fw::Rect upArrow(const ColumnLayout& L, int i) {
  return {L.firstX + L.width / 2 - 50 + L.pitch * static_cast<float>(i), kUpArrowY, kArrowW, kArrowH};
}
fw::Rect downArrow(const ColumnLayout& L, int i) {
  return {L.firstX + L.width / 2 - 50 + L.pitch * static_cast<float>(i), kDownArrowY, kArrowW, kArrowH};
}

// The map keys of columns 0..3, built once: the columns are drawn several times a frame.
struct ColumnKeys {
  std::string lock, row, offset;
};
const std::array<ColumnKeys, 4>& columnKeys() {
  static const std::array<ColumnKeys, 4> keys = [] {
    std::array<ColumnKeys, 4> k;
    for (int i = 0; i < 4; ++i) k[i] = {gamekey::lockKey(i), gamekey::rowKey(i + 1), gamekey::columnKey(i + 1)};
    return k;
  }();
  return keys;
}

void setBackground(fw::Style& style, const std::string& picture) {
  if (style.normal.background != picture) style.normal.background = picture;
  if (style.hover.background != picture) style.hover.background = picture;
}

std::string lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Column i is active while the pointer lies strictly inside its band and it is not locked; with
// bands that overlap, the last wins.
void UI::activeColumn(int length) {
  const auto& [a, b, c] = DiceXMargin[static_cast<std::size_t>(length - 1)];
  const float x = pointerOnCanvas().x;
  char line[160];
  std::snprintf(line, sizeof line, "DICE ratio = %.4f mouse x = %.1f bands %d %d %d", static_cast<double>(xRatio),
                static_cast<double>(x), a, b, c);
  debug(line);
  DICEColumnActive = 0;
  for (int i = 0; i < length; ++i) {
    const float lo = static_cast<float>(a + c + (b - a) * i), hi = static_cast<float>(b - c + (b - a) * i);
    if (x > lo && x < hi && !lockDice[columnKeys()[i].lock]) DICEColumnActive = i + 1;
  }
}

void UI::wordColumns() {
  const int length = std::min<int>(static_cast<int>(DICEword.size()), 4);
  if (length == 0) return;
  fw::Gui& gui = platform.gui;
  const ColumnLayout& L = kLayouts[static_cast<std::size_t>(length - 1)];
  const bool menuHidden = scene_menu_slidedown_y == -sceneMenyYpos;
  activeColumn(length);

  gui.drawPicture(kFrame, respath::columnsFrame(length));  // column frame
  fw::Style& cell = skin->style("DICE_blue");
  for (int i = 0; i < length; ++i) {  // windows and cells
    const fw::Rect window{L.firstX + L.pitch * static_cast<float>(i), kWindowY, L.width, kWindowH};
    const ColumnKeys& keys = columnKeys()[i];
    fw::Vec2& offset = DiceColumn[keys.offset];
    const float s = fw::clampf(offset.y, 0, kMaxOffset);
    offset.y = s;
    const bool locked = lockDice[keys.lock];
    // For the keys and the switch the window is one stop: Up and Down turn it as its arrows do, and
    // a press on it chooses the letter it shows.
    if (!locked) {
      gui.focusStop(window);
      gui.turnsWith(arrowTapArea(upArrow(L, i), true), arrowTapArea(downArrow(L, i), false));
    }
    const std::string right = lower(std::string(1, DICEword[static_cast<std::size_t>(i)]));
    const auto& column = DiceRow[keys.row];
    const bool pointerInWindow = window.contains(gui.mouse());
    gui.beginGroup(window);
    for (int j = 0; j < DICERowCount && j < static_cast<int>(column.size()); ++j) {
      const std::string& tile = locked && lower(column[j]) == right ? respath::kLetterTileGreen : respath::kLetterTile;
      setBackground(cell, tile);
      const fw::Rect r{-L.stripX, kStripTop + kCellPitch * static_cast<float>(j) - s, kCellW, kCellH};
      // The window clips its cells for the pointer too: outside it they are only drawn.
      if (!pointerInWindow) {
        gui.label(r, column[j], cell);
        continue;
      }
      const bool pressed = gui.button(r, column[j], cell);
      gui.skipFocus();  // chosen through the window's stop
      if (!pressed || !menuHidden) continue;
      const float centre = kSnap * static_cast<float>(j);
      if (offset.y > centre - kTapHalf && offset.y < centre + kTapHalf && !lockDice[keys.lock]) {
        offset.y = centre;
        if (lower(column[j]) == right) {
          diceLockAnimation(i, j, window.x);
          Phonemes(right);
        }
      }
    }
    gui.endGroup();
  }

  gui.drawPicture(kFrame, respath::kColumnsShade);  // shade and play frame
  gui.drawPicture(kPlayFrame, respath::kColumnsPlayFrame);

  for (int i = 0; i < length; ++i) {  // arrows; a locked column's are only drawn
    fw::Vec2& offset = DiceColumn[columnKeys()[i].offset];
    const bool locked = lockDice[columnKeys()[i].lock];
    const fw::Rect up = upArrow(L, i), down = downArrow(L, i);
    gui.drawPicture(up, respath::kUpArrow);
    if (!locked && gui.button(arrowTapArea(up, true))) offset.y = kArrowStep * std::trunc(offset.y / kArrowStep) - kArrowStep;
    gui.drawPicture(down, respath::kDownArrow);
    if (!locked && gui.button(arrowTapArea(down, false))) offset.y = kArrowStep * std::trunc(offset.y / kArrowStep) + kArrowStep;
  }
}

void UI::diceLockAnimation(int k, int i, float pos) {
  lockDice[gamekey::lockKey(k)] = true;
  debug("answer found " + DiceRow[gamekey::rowKey(k + 1)][static_cast<std::size_t>(i)]);
  dummybox_array[k] = {pos, kWindowY};
  draggable_obj = k;
  greyBoxnum = k;
  acceptTile(k, k, {answerbox_array[k][0], answerbox_array[k][1]});
}
