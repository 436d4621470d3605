// The popups at the end of a scene and of a level, the congratulation screen, and the replay of a
// whole scene's clips.
#include "app/content/resource_paths.h"
#include "app/progress/progress_keys.h"
#include "app/scene/reading_timing.h"
#include "app/scene/scene_choice.h"
#include "app/scene/word_text.h"
#include "app/content/story_tables.h"
#include "app/shell/ui.h"

namespace {

const fw::Color kActivityOrange = fw::Color::rgba8(246, 67, 2, 255);
// Both popups are as wide as the arrows need: the arrows lie inside them, beside the picture.
constexpr float kPopupX = 289, kPopupW = 1446;
const fw::Rect kLeftArrow{385, 632, 183, 198};
const fw::Rect kRightArrow{1456, 632, 183, 198};
// The end-of-scene popup's left arrow plays the scene again: its own round "again" picture under a
// plain button, where the level-complete popup's arrow means the level below.
const std::string kAgainPicture = "UI/subsceneend/again";

// The level segments of the level-complete popup's progress bar: picture, x and width.
struct Segment {
  const char* picture;
  float x, w;
};
// Entry k - 1 belongs to level k, and the four x values lie inside the blank bar, which spans 951
// to 1216.
const Segment kPopupSegments[4] = {{"UI/common/yellow_one", 961, 55}, {"UI/common/yellow_two", 1025, 53},
                                   {"UI/common/yellow_two", 1088, 53}, {"UI/common/yellow_four", 1151, 55}};

// The mask over the whole screen, then the popup's group at its drop offset; the caller ends the group.
void beginDroppedPopup(fw::Gui& gui, float M, float W, float H, float dropY) {
  // The mask is drawn before the group opens, so it covers the screen at once while the popup is
  // still falling. It reaches M beyond the canvas on both sides.
  gui.drawPicture({-M, 0, 2 * M + W, H}, "UI/common/mask");
  gui.beginGroup({0, dropY, W, H});
}

}  // namespace

void UI::sceneEndPopup() {
  fw::Gui& gui = platform.gui;
  const int S = currentGameNo, L = level_selection;
  beginDroppedPopup(gui, BGStretchRatio, static_cast<float>(AppWidth), static_cast<float>(AppHeight), dropDownArrowY);  // dropped group
  gui.drawPicture({kPopupX, 327, kPopupW, 733}, "UI/subsceneend/popup");  // popup and picture
  gui.drawPicture({662, 432, 693, 519}, respath::sceneEndPicture(S, subSceneNo));
  gui.drawPicture(kLeftArrow, kAgainPicture);
  if (gui.button(kLeftArrow)) {  // the scene again; it stays finished
    sayButtonName(respath::buttonNameSound(respath::ButtonName::PlayAgain));
    subSceneNo = 1;
    startSubscene();
    subsceneCompleted = false;
  }
  if (gui.button(kRightArrow, "", skin->style("rightarrowBTN"))) {  // the next open scene
    sayButtonName(respath::buttonNameSound(respath::ButtonName::NextStory));
    const auto& status = scene_completion[progress::statusKey(L)];
    const int next = scenechoice::nextOpenScene(status, S);
    currentGameNo = next;
    subSceneNo = LevelsubsceneCompletedStatus[progress::resumeKey(L)][next];
    debug("currentGameNo subscene= " + std::to_string(next) + "-" + std::to_string(subSceneNo));
    pushAnalytics("Level_" + std::to_string(L) + "_Played");
    pushAnalytics("Level_" + std::to_string(L) + "-" + thumbnail_array[next] + "_Played");
    startSubscene();
    subsceneCompleted = false;
  }
  if (gui.button({898, 575, 264, 270}, "", skin->style("videoplayBTN"))) startReplay();  // replay button, on the picture
  gui.endGroup();
}

void UI::levelCompletePopup() {
  fw::Gui& gui = platform.gui;
  const int S = currentGameNo, L = level_selection;
  beginDroppedPopup(gui, BGStretchRatio, static_cast<float>(AppWidth), static_cast<float>(AppHeight), dropDownArrowY);  // popup, ribbon, progress
  gui.drawPicture({kPopupX, 225, kPopupW, 1022}, "UI/sceneendlevelcomplete/popup");
  gui.drawPicture({654, 57, 698, 889}, "UI/sceneendlevelcomplete/ribbon");
  gui.drawPicture({728, 130, 552, 551}, respath::levelCompletePicture(S));
  gui.drawPicture({747, 1023, 179, 179}, "UI/sceneendlevelcomplete/checkmark");
  gui.drawPicture({951, 1141, 265, 52}, "UI/common/progress-bar-blank");
  gui.label({945, 1038, 282, 78}, "LEVEL " + std::to_string(L), skin->style("ribbon_popup_text"));
  for (int k = 1; k <= progress::kLevels; ++k)
    if (scene_completion[progress::statusKey(k)][S] == 1)
      gui.drawPicture({kPopupSegments[k - 1].x, 1151, kPopupSegments[k - 1].w, 32}, kPopupSegments[k - 1].picture);

  scenechoice::LevelsDone done{};
  for (int l = 1; l <= progress::kLevels; ++l) done[l] = levelCompletion[progress::completedKey(l)];
  if (L != 1 && gui.button(kLeftArrow, "", skin->style("leftarrowBTN"))) {  // lower open level
    sayButtonName(respath::buttonNameSound(respath::ButtonName::AnotherLevel));
    goToLevel(scenechoice::lowerOpenLevel(done, L));
  }
  if (gui.button(kRightArrow, "", skin->style("rightarrowBTN"))) {  // higher level or congratulations
    if (levelCompletion[progress::kAll4Completed]) {  // the fanfare says it: no name
      skin->style("objectHolder_scene").normal.textColor = kActivityOrange;
      fullscenelevelCompleted = false;
      roadBlockscreen = true;
      Sound_Effects("playful_reveal_sweep_01");
    } else {
      sayButtonName(respath::buttonNameSound(respath::ButtonName::NextLevel));
      goToLevel(scenechoice::higherOpenLevel(done, L));
    }
  }
  if (gui.button({898, 275, 264, 270}, "", skin->style("videoplayBTN"))) {  // replay button
    startReplay();
    fullscenelevelCompleted = false;  // the popup returns when the replay is over
  }
  gui.endGroup();
}

void UI::congratulationScreen() {
  fw::Gui& gui = platform.gui;
  const float M = BGStretchRatio;
  gui.drawPicture({-M, 0, 2 * M + static_cast<float>(AppWidth), static_cast<float>(AppHeight)}, "UI/common/mask");
  gui.drawPicture({501, 345, 1022, 1022}, "UI/roadblock/congrats");
  drawConfetti();
  if (gui.button({785, 1195, 459, 102})) {
    roadBlockscreen = false;
    init_AnswerFound();
    resetWordArray();
    init_Wiggle();
    subsceneCompleted = fullscenelevelCompleted = false;
    hitHome();
  }
}

// The whole scene again: clips 1, 2 and 3, each with its sentence and its activity word as caption.
// The button's name is said first: the first clip and its sentence start once it has been heard
// (MoviesubNo 0 until then), so the two voices do not talk over each other.
void UI::startReplay() {
  sayButtonName(respath::buttonNameSound(respath::ButtonName::WatchAgain));
  scrMedia->localPosition = {0, -1000, 10};
  ends = false;
  PlayButtonclicked = true;
  MoviesubNo = 0;
  setScenePoster(1);
}

void UI::sceneReplay() {
  const std::string& T = thumbnail_array[currentGameNo];
  if (MoviesubNo == 0 && !wordsChannelPlaying()) {
    MoviesubNo = 1;
    playSceneVideoNow(1);
    Phrases(respath::phraseName(T, 1));
  }
  const std::vector<float>& last = timingRow(3);
  const float sentenceEnd = last.empty() ? 0 : last.back();
  if ((!platform.video.isPlaying() || ends) && Phrase_source->time() < sentenceEnd) {  // next clip
    if (MoviesubNo == 3 && ends) {
      PlayButtonclicked = false;
    } else if (ends) {
      debug("inner MoviesubNo =" + std::to_string(MoviesubNo));
      ++MoviesubNo;
      playSceneVideoNow(MoviesubNo);
      Phrases(respath::phraseName(T, MoviesubNo));
      ends = false;
    }
  }
  const int caption = MoviesubNo < 1 ? 1 : (MoviesubNo > 3 ? 3 : MoviesubNo);  // caption of the clip
  const std::string& W = gamescene_points[currentGameNo][caption - 1][0];
  // The caption lights up, as the sentence row's words do, while the sentence says it.
  const std::vector<std::string> said =
      scenetext::splitWords(subSceneName[subsceneTextKey(currentGameNo)][static_cast<std::size_t>(caption - 1)]);
  const int spoken = reading::litWord(timingRow(caption), Phrase_source->time());
  const bool lit = spoken >= 0 && static_cast<std::size_t>(spoken) < said.size() &&
                   scenetext::bareWord(said[static_cast<std::size_t>(spoken)], false) == W;
  platform.gui.label({0, phraseYpos, static_cast<float>(AppWidth), wordRectarray[0][3]}, W,
                     skin->style(lit ? scenetext::kSpokenWordStyle : "fullmovie_text"));
}
