// The sentence row under the picture: laid out once per subscene as tappable words, the word the
// sentence channel speaks (or a tapped word while its clip plays) drawn larger and in the skin's
// highlight colour, a tap speaking the word (or starting the game on the activity word).
#include <cstdio>

#include "app/content/resource_paths.h"
#include "app/content/scene_exceptions.h"
#include "app/content/story_tables.h"
#include "app/scene/reading_timing.h"
#include "app/scene/word_text.h"
#include "app/shell/ui.h"

namespace {

const fw::Color kWhite{1, 1, 1, 1};
const fw::Color kBlack{0, 0, 0, 1};
constexpr std::size_t kWordsChannel = 2;  // words and letters

}  // namespace

bool UI::textObject() const {
  // True once layOutSentence has stored the activity word's place at the current phraseYpos. The
  // cells hold text, so both sides must go through decimalText to match.
  return gamescene_points[currentGameNo][subSceneNo - 1][2] == scenetext::decimalText(phraseYpos);
}

void UI::sentence() {
  const std::string W = activityWord();
  // An x of 0 in the first rectangle means the sentence has no layout yet; zeroing it brings the
  // layout passes back.
  if (wordRectarray[0][0] == 0) {
    layOutSentence(W);
    // Raised after the call, so the first repaint only splits the text and the measuring starts in
    // the following pass.
    if (platform.gui.event() == fw::EventType::Repaint) storeCoord = true;  // A4
  } else {
    drawSentence(W);
  }
}

// One row centred in the band under the picture: 60 units before each word. The layout pass
// measures, the pass after it reads the rectangles back; a word still at x 0 is not laid out yet.
void UI::layOutSentence(const std::string& W) {
  fw::Gui& gui = platform.gui;
  fw::Style& style = skin->style("objectHolder_text");
  style.fontSize = sentenceFontsize;  // A1
  subscene_text = scenetext::splitWords(subSceneName[subsceneTextKey(currentGameNo)][static_cast<std::size_t>(subSceneNo - 1)]);  // A2
  if (!storeCoord) return;  // A3
  style.normal.textColor = kWhite;
  gui.beginArea({0, phraseYpos, static_cast<float>(AppWidth), 194});
  gui.beginHorizontal();
  gui.flexibleSpace();
  auto& cells = gamescene_points[currentGameNo][subSceneNo - 1];
  for (std::size_t i = 0; i < subscene_text.size() && i < wordRectarray.size(); ++i) {
    gui.space(60);
    const std::string& word = subscene_text[i];
    const fw::Rect rect = gui.layoutRect(style, word);
    gui.button(rect, word, style);
    if (rect.x == 0) continue;
    wordRectarray[i] = {rect.x, phraseYpos, rect.w, rect.h};
    if (scenetext::bareWord(word, false) != W) continue;
    const std::string before = cells[1];
    cells[1] = scenetext::decimalText(rect.x);
    cells[2] = scenetext::decimalText(phraseYpos);
    cells[3] = scenetext::decimalText(rect.w);
    cells[4] = scenetext::decimalText(rect.h);
    debug("active text = " + W + " - " + before);
  }
  gui.flexibleSpace();
  gui.endHorizontal();
  gui.endArea();
}

void UI::drawSentence(const std::string& W) {
  fw::Gui& gui = platform.gui;
  fw::Style& style = skin->style("objectHolder_text");
  style.normal.textColor = kBlack;  // B1
  style.fontSize = sentenceFontsize;
  storeCoord = false;
  const int S = currentGameNo, N = subSceneNo;
  const std::vector<float>& grid = timingRow(N);
  const double p = Phrase_source->time();
  const int spoken = startPhraseReading ? reading::litWord(grid, p) : -1;
  const bool wordPartOver = elapsedTimer >= 1;
  // The lit word: the highlight's colour, and its size unless this scene keeps the row's size.
  fw::Style litStyle = skin->style(scenetext::kSpokenWordStyle);
  if (!enlargesSpokenWord(S, deviceType)) litStyle.fontSize = sentenceFontsize;
  const bool tapHeard = kWordsChannel < audioSources.size() && audioSources[kWordsChannel]->isPlaying();
  if (!tapHeard) tappedWord = -1;
  for (std::size_t i = 0; i < subscene_text.size() && i < wordRectarray.size(); ++i) {  // B2
    const auto& row = wordRectarray[i];
    if (row[0] == 0) continue;
    const std::string& word = subscene_text[i];
    bool lights = static_cast<int>(i) == tappedWord;
    if (startPhraseReading) {  // the highlight
      if (spoken >= 0) {
        lights = static_cast<int>(i) == spoken;
        style.fontSize = sentenceFontsize;
        style.normal.textColor = kBlack;
        if (static_cast<int>(i) == spoken && spoken != highlightedWord) {
          highlightedWord = spoken;
          char at[64];
          std::snprintf(at, sizeof at, "%.3f (the pass before: %.3f)", p, highlightPassBefore);
          debug("highlight word " + std::to_string(i) + " \"" + word + "\" starts at " + at);
        }
      }
      if (reading::sentenceOver(grid, p)) {
        style.fontSize = sentenceFontsize;
        style.normal.textColor = kBlack;
        startPhraseReading = false;
        highlightedWord = -1;
        lights = static_cast<int>(i) == tappedWord;
      }
    }
    const fw::Rect rect{row[0] - slideLeft_X, row[1], row[2], row[3]};  // the word's place
    const bool isActivity = scenetext::bareWord(word, false) == W;
    const std::string caption = (isActivity && textObject() && !wordPartOver) ? "" : word;  // its own button draws it
    if (PlayButtonclicked || roadBlockscreen) continue;  // no taps under the replay or celebration
    if (!gui.button(rect, caption, lights ? litStyle : style)) continue;
    debug(caption);
    tappedWord = static_cast<int>(i);
    const std::string spokenForm = scenetext::bareWord(word, true);
    words(spokenForm);
    idle_elapsedTimer = 0;
    idle_startTimer = static_cast<float>(platform.clock.now());
    spellingTextcoord = static_cast<int>(i);
    if (scenetext::bareWord(spokenForm, false) == W && !activityDone(N - 1)) {
      scheduleActivity(N - 1);
      DICEword = spokenForm;
      debug("currentGameNo = " + std::to_string(S) + " spellingTextcoord =" + std::to_string(i));
      debug("activity number = " + std::to_string(N - 1) + " j =" + std::to_string(i));
    }
  }
  highlightPassBefore = p;  // for the next pass's highlight log line
}
