// Level 4: the four word tiles (the right word and three other activity words, each on its own
// slot of the upper screen), the sentence with the blank, and the drop test.
#include <algorithm>
#include <string>
#include <vector>

#include "app/content/resource_paths.h"
#include "app/content/scene_exceptions.h"
#include "app/games/tile_text.h"
#include "app/scene/scene_keys.h"
#include "app/shell/ui.h"

namespace {

constexpr int kSlotWidth = 500, kSlotHeight = 200, kSlotTop = 200;
constexpr int kJitterX = 123, kJitterY = 43;  // exclusive bounds of the random offset in a slot
constexpr float kWordTileW = 377, kWordTileH = 157;

}  // namespace

using games::overlaps;

void UI::pick4words(const std::string& W) {
  std::vector<std::string> candidates;
  for (const std::string& w : levelFourWords) {
    if (w == W)
      levelFourWordsPick[0][0] = w;
    else
      candidates.push_back(w);
  }
  for (int row = 1; row <= 3 && !candidates.empty(); ++row) {
    const int k = platform.random.range(0, static_cast<int>(candidates.size()));
    levelFourWordsPick[row][0] = candidates[k];
    candidates.erase(candidates.begin() + k);
  }

  std::vector<std::array<int, 2>> slots;
  const int band = static_cast<int>(greyBoxYaxis - kWordTileH);
  for (int c = 0; c < AppWidth / kSlotWidth; ++c)
    if (band > 199)
      for (int k = 0; k < band / kSlotHeight; ++k) slots.push_back({kSlotWidth * c, kSlotHeight * k + kSlotTop});

  for (int row = 0; row < 4 && !slots.empty(); ++row) {
    const int k = platform.random.range(0, static_cast<int>(slots.size()));
    const std::array<int, 2> slot = slots[k];
    slots.erase(slots.begin() + k);
    const float x = static_cast<float>(slot[0] + platform.random.range(0, kJitterX));
    const float y = static_cast<float>(slot[1] + platform.random.range(0, kJitterY));
    // The first column's slots start at the canvas edge.
    const fw::Vec2 home = games::clearOfEdges({x, y}, kWordTileW, kWordTileH, static_cast<float>(AppWidth),
                                              static_cast<float>(AppHeight));
    levelFourWordsPick[row][1] = std::to_string(static_cast<int>(home.x));
    levelFourWordsPick[row][2] = std::to_string(static_cast<int>(home.y));
  }
  for (int i = 0; i < 4; ++i) {
    bluebox_array[i] = {std::stof(levelFourWordsPick[i][1]), std::stof(levelFourWordsPick[i][2])};
    dummybox_array[i] = bluebox_array[i];
    answerbox_array[i][2] = 0;
  }
}

namespace {

constexpr float kBoxW = 165, kBoxH = 157;
constexpr float kBlankLift = 30;     // the word tile lands this far left of the blank
constexpr float kBoxMargin = 20;     // the grey hint box's room either side of its word
constexpr float kSecondBlankX = 782;  // the second grey box of the sentence with the word twice
constexpr float kSecondTargetX = 792, kSecondLandingX = 762;
constexpr float kBottomMargin = 531;
const fw::Color kHintGrey{0.8f, 0.8f, 0.8f, 1};

std::string withoutStops(const std::string& word) {
  std::string out;
  for (char c : word)
    if (c != '.' && c != ',') out += c;
  return out;
}

}  // namespace

// The sentence on one centred line with the activity word blanked; the grey box over the blank is
// where the right word tile goes.
void UI::sentenceWithBlank(const std::string& W) {
  if (!drawLayout) return;
  fw::Gui& gui = platform.gui;
  fw::Style& text = skin->style("objectHolder_text");
  gui.beginArea({0, phraseYpos, static_cast<float>(AppWidth), 194});
  gui.beginHorizontal();
  gui.flexibleSpace();
  fw::Rect blankRect{}, firstBlank{};  // the last blank and, for a word there twice, the first
  for (const std::string& word : subscene_text) {
    gui.space(40);
    const bool blank = withoutStops(word) == W;
    gui.layoutButton(blank ? "_____" : word, text);
    gui.skipFocus();  // the sentence only shows; the tiles and the blank take the focus
    if (blank && gui.lastRect().x != 0) {
      greyBoxstartPosX = gui.lastRect().x;
      if (firstBlank.w == 0) firstBlank = gui.lastRect();
      blankRect = gui.lastRect();
    }
  }
  gui.flexibleSpace();
  gui.endHorizontal();
  gui.endArea();
  if (greyBoxstartPosX == 0) return;

  fw::Style& grey = skin->style("grey_box");
  grey.normal.background = respath::kBlankBox;
  grey.normal.textColor = kHintGrey;
  grey.fixedWidth = 0;
  // The box holds the whole grey word with a margin each side, and stands on the sentence's line:
  // centred on the blank both ways (the blank is laid out only from the second pass on; its rect is
  // the area's, which starts at x 0 and y phraseYpos).
  const float boxW = std::max(kBoxW, gui.calcSize(grey, W).x + 2 * kBoxMargin);
  const float y = blankRect.h > 0 ? phraseYpos + blankRect.y + blankRect.h / 2 - kBoxH / 2 : phraseYpos - kBlankLift;
  const float boxX = blankRect.w > 0 ? blankRect.x + blankRect.w / 2 - boxW / 2 : greyBoxstartPosX - 10;
  gui.label({boxX, y, boxW, kBoxH}, W, grey);
  blankBoxes = {fw::Rect{boxX, y, boxW, kBoxH}, fw::Rect{}};
  if (activityIsSentenceFinal(currentGameNo, subSceneNo))
    goodButton({std::max(greyBoxstartPosX + kBoxW, boxX + boxW) + 65, phraseYpos + 22, kBoxW, kBoxH}, " .",
               skin->style("dot_holder"));
  gui.skipFocus();
  answerbox_array[0][0] = greyBoxstartPosX;
  answerbox_array[0][1] = y;
  answerbox_letter[0] = W;
  if (activityIsRepeated(currentGameNo, subSceneNo)) {
    const float secondX = firstBlank.w > 0 ? firstBlank.x + firstBlank.w / 2 - boxW / 2 : kSecondBlankX;
    gui.label({secondX, y, boxW, kBoxH}, W, grey);
    blankBoxes[1] = {secondX, y, boxW, kBoxH};
  }
}

void UI::wordTiles() {
  fw::Gui& gui = platform.gui;
  const fw::EventType ev = gui.event();
  const fw::Vec2 m = gui.mouse();
  const bool menuHidden = scene_menu_slidedown_y == -sceneMenyYpos;
  const bool reading = startwordReading && !tween;
  if (reading) readBackOneWord(gameWord());
  fw::Style& style = skin->style("textHolder_bigBlueBox");
  tapOffTilesTakenUp();  // the boxes of this repaint are laid out
  if (answerbox_array[0][2] == 0) boxStops(blankBoxes);
  for (int i = 0; i < 4; ++i) {
    const fw::Rect r{dummybox_array[i][0], dummybox_array[i][1], kWordTileW, kWordTileH};
    const bool loose = !tween && r.y != greyBoxYaxis && answerbox_array[0][2] == 0;
    const bool takeable = r.contains(m) && !tween && r.y != greyBoxYaxis;
    if (takeable && ev == fw::EventType::MouseDown && menuHidden) {
      debug("mouse over");
      box_draggable = true;
      draggable_obj = i;
      offsetx = m.x - r.x;
      offsety = m.y - r.y;
      tilePressed(i);
    }
    if (takeable && ev == fw::EventType::MouseUp && box_draggable) releaseHeldTile();
    if (i == 0 && ev == fw::EventType::MouseDrag && box_draggable && draggable_obj >= 0 && draggable_obj < 4) {
      auto& held = dummybox_array[draggable_obj];
      if (offsetx == 0) {
        debug("offset updated");
        offsetx = m.x - held[0];
        offsety = m.y - held[1];
      }
      held = {m.x - offsetx, m.y - offsety};
    }
    const fw::Rect at{dummybox_array[i][0], dummybox_array[i][1], kWordTileW, kWordTileH};
    if (i == 0 && reading && letter_timer == 1) {
      const float s = shareOffset;
      style.fontSize = 130 + static_cast<int>(s) / 2;
      goodButton({at.x - s / 2, at.y - s / 2, at.w + s, at.h + s}, levelFourWordsPick[i][0], style);
      gui.skipFocus();
    } else if (i != liftedTile) {  // the lifted tile is drawn last, above the others
      style.fontSize = 130;
      goodButton(at, levelFourWordsPick[i][0], style);
      tileFocus(loose);
    }
  }
  style.fontSize = 130;
  if (liftedTile >= 0 && liftedTile < 4)
    raisedTile({dummybox_array[liftedTile][0], dummybox_array[liftedTile][1], kWordTileW, kWordTileH},
               levelFourWordsPick[liftedTile][0], style);
}

// A tap on a grey box lays the tile where a drag onto that blank would test it.
std::optional<fw::Vec2> UI::blankUnder(fw::Vec2 at) const {
  if (blankBoxes[0].contains(at)) return fw::Vec2{answerbox_array[0][0], answerbox_array[0][1]};
  if (blankBoxes[1].contains(at)) return fw::Vec2{kSecondTargetX, answerbox_array[0][1]};
  return std::nullopt;
}

// Level 4's drop test: the right word over the blank flies into it; a wrong word over the blank
// jumps home; elsewhere in the upper area the drop point becomes the tile's home.
void UI::ReleaseBlueBoxLevel4() {
  box_draggable = false;
  const int d = draggable_obj;
  auto finish = [this] {
    draggable_obj = -1;
    offsetx = offsety = 0;
  };
  if (d < 0 || d >= 4) return finish();
  const bool twice = activityIsRepeated(currentGameNo, subSceneNo);
  const fw::Rect T{dummybox_array[d][0], dummybox_array[d][1], kWordTileW, kWordTileH};
  const fw::Rect A{answerbox_array[0][0], answerbox_array[0][1], kWordTileW, kWordTileH};
  const fw::Rect B = twice ? fw::Rect{kSecondTargetX, answerbox_array[0][1], kWordTileW, kWordTileH} : A;
  debug(levelFourWordsPick[d][0]);
  if (levelFourWordsPick[d][0] == answerbox_letter[0] && (overlaps(T, A) || overlaps(T, B)) && answerbox_array[0][2] == 0) {
    greyBoxnum = 0;
    debug("fit");
    const fw::Vec2 end = twice && overlaps(T, B) ? fw::Vec2{kSecondLandingX, answerbox_array[0][1]}
                                                 : fw::Vec2{answerbox_array[0][0] - kBlankLift, answerbox_array[0][1]};
    acceptTile(d, 0, end);
    debug("letter count = " + std::to_string(dictionary[scenekey::answerFoundKey(gamescene_activity_no)]));
  } else if (overlaps(T, A) && d != 0) {
    Sound_Effects("tileMismatch");
    ++tries;
    dummybox_array[d] = bluebox_array[d];
  } else if (overlaps(T, A)) {
    // the right word over a blank already filled stays where it was released
  } else {
    Sound_Effects("tileDropped");
    const fw::Vec2 p = pointerOnCanvas() - fw::Vec2{offsetx, offsety};
    if (p.x > 0 && p.x < static_cast<float>(AppWidth) - kWordTileW && p.y > 0 &&
        p.y < static_cast<float>(AppHeight) - kBottomMargin) {
      debug("boundary check " + std::to_string(p.x));
      bluebox_array[d] = {p.x, p.y};
    }
    dummybox_array[d] = bluebox_array[d];
  }
  finish();
}
