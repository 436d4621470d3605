// The skin and assets of the story scene for the fake backend: a skin whose buttons show a test
// picture each, and the pictures, clips and sounds of every scene of a story content.
#pragma once

#include <string>

#include "app/content/resource_paths.h"
#include "app/progress/progress_keys.h"
#include "app/shell/ui.h"
#include "platform/content_file.h"
#include "platform/fake/fake_platform.h"
#include "support/test_skin.h"

namespace fwtest {

// The style and button calls chain on one temporary and the return copies it out. `kSceneSkin` and
// `addSceneAssets` both start from this function, so a button style added here gets its skin entry
// and its picture together.
inline TestSkin sceneSkin() {
  return TestSkin()
      .text(130, {"objectHolder_scene", "objectHolder_text", "objectHolder_box_blue", "grey_box", "textHolder_bigBlueBox",
                  "DICE_blue", "dot_holder", "fullmovie_text"})
      .text(60, {"ribbon_popup_text"})
      .style("objectHolder_spoken", {{"fontSize", 146}, {"normal", {{"textColor", {0, 84, 230, 255}}}}})
      .plain({"objectHolder", "level_counter_label", "level_button"})
      .buttons({"playBTN", "homeBTN", "levelBTN", "leftArrowGrey", "leftarrowBTN", "rightarrowBTN", "videoplayBTN"});
}
inline const std::string kSceneSkin = sceneSkin().json();

// Expects at least ten scenes with three subscenes each, and a non-empty `timing` in each of those
// subscenes; nothing here checks it.
inline void addSceneAssets(fw::fake::FakePlatform& fake, const fw::StoryContent& content) {
  for (const char* path :
       {"UI/whiteBox", "UI/common/mask", "UI/menu/tab", "UI/menu/menu-bg", "UI/menu/scene-selected",
        "UI/menu/scene-active-selection", "UI/common/progress-bar-blank", "UI/common/progress-bar-outline",
        "UI/common/yellow_one", "UI/common/yellow_two", "UI/common/yellow_four", "UI/gameselect/popup-bg",
        "UI/gameselect/level-hover", "UI/gameselect/checkmark", "UI/level/main_bg", "UI/level/level_counter_new",
        "UI/common/quillamo_check", "UI/subsceneend/popup", "UI/subsceneend/again", "UI/sceneendlevelcomplete/popup", "UI/roadblock/congrats",
        "UI/level/l1_n", "UI/level/l2_n", "UI/level/l3_n", "UI/level/l4_n"})
    fake.loader.addPicture(path, 64, 64);
  // Asking the skin itself keeps the paths in step with its styles: "playBTN" needs
  // "test/playBTN".
  for (const std::string& path : sceneSkin().buttonPictures()) fake.loader.addPicture(path, 64, 64);
  for (int k = 1; k <= 4; ++k) fake.loader.addPicture("UI/gameselect/level" + std::to_string(k), 64, 64);
  fake.loader.addClip(respath::kPageAdvance, 0.5);
  for (const char* e : {"wiggle", "enterNextScene", "success_playful_22", "jumpFromSpelling", "jumpToSpelling", "colorScene",
                        "playful_reveal_sweep_01", "slide_whistle_up_02", "tileMatch", "tileMismatch", "tileDropped"})
    fake.loader.addClip(respath::effectSound(e), 0.5);
  fake.video.addClip("Home/Anim_02.mp4");
  // Scenes count from 0 but subscenes from 1, hence `n - 1` for the content while the path helpers
  // take `n` itself.
  for (int s = 0; s < 10; ++s) {
    const fw::SceneContent& scene = content.scenes[s];
    fake.loader.addPicture(respath::menuThumbnail(s), 64, 64);
    fake.loader.addPicture(respath::levelCompletePicture(s), 64, 64);
    for (int n = 1; n <= 3; ++n) {
      const fw::SubsceneContent& sub = scene.subscenes[n - 1];
      fake.loader.addPicture(respath::subscenePicture(scene.title, n), 64, 64);
      fake.loader.addPicture(respath::sceneEndPicture(s, n), 64, 64);
      fake.video.addClip(respath::subsceneClip(scene.title, n));
      // The phrase outlasts its last timing entry by 0.2 s: a last entry of 2.4 gives a clip of
      // 2.6 s.
      fake.loader.addClip(respath::phraseSound(respath::phraseName(scene.title, n)), sub.timing.back() + 0.2);
      std::string word;
      // The added space closes the last word, which would otherwise get no clip. "Look, a cat."
      // registers "Look", "a" and "cat": case is kept, the four marks below are dropped, and
      // "don't" becomes "dont".
      for (char c : sub.sentence + " ") {
        if (c == ' ') {
          fake.loader.addClip(respath::wordSound(word), 0.4);
          word.clear();
        } else if (c != '.' && c != ',' && c != '!' && c != '\'') {
          word += c;
        }
      }
    }
  }
}

// Progress that makes the play button resume at level L (the levels below it complete), scene S (the
// scenes before it finished in L) and subscene N.
inline void progressResumingAt(UI& ui, int L, int S, int N) {
  // Only sets entries and clears none, so it suits a `UI` with no further progress recorded. L = 3
  // completes levels 1 and 2; L = 1 skips the loop.
  for (int l = 1; l < L; ++l) {
    ui.scene_completion[progress::statusKey(l)].fill(1);
    ui.levelCompletion[progress::completedKey(l)] = true;
  }
  // S counts from 0: for S = 2, scenes 0 and 1 are marked finished and entry 2 receives the
  // subscene to resume at.
  for (int s = 0; s < S; ++s) ui.scene_completion[progress::statusKey(L)][s] = 1;
  ui.LevelsubsceneCompletedStatus[progress::resumeKey(L)][S] = N;
}

}  // namespace fwtest
