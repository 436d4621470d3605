// An app on the fake backend ready for the story scene (the skin and assets of scene_assets.h), and
// helpers that put play at a level, scene and subscene, find what is drawn by picture or caption and
// tap it, and run a subscene's phases to their end.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/content/resource_paths.h"
#include "app/progress/progress_keys.h"
#include "support/app_fixture.h"
#include "support/draw_find.h"
#include "support/scene_assets.h"

namespace fwtest {

struct SceneFixture : AppFixture {
  explicit SceneFixture(fw::Vec2 display = {2048, 1536}) : AppFixture(kSceneSkin) {
    addSceneAssets(fake, content);
    fake.device.size = display;
    start();
    step();
  }

  // Play at level L (the levels below it complete), scene S (the scenes before it finished in L) and
  // subscene N, entered as the play button enters it; the slide-in is over and the sentence laid out.
  void play(int L, int S, int N) {
    progressResumingAt(ui, L, S, N);
    ui.hitPlay();
    settle();
  }
  void settle() { fake.runFor(ui, 1.6); }

  // --- What is drawn, and pressing it ------------------------------------------------------------
  const fw::DrawCmd* picture(const std::string& path, int n = 0) const { return drawnImage(fake.drawn(), path, n); }
  const fw::DrawCmd* text(const std::string& caption, const std::string& style = "") const {
    return drawnText(fake.drawn(), caption, style);
  }
  bool tapPicture(const std::string& path, int n = 0) { return tapCmd(picture(path, n), path); }
  bool tapText(const std::string& caption, const std::string& style = "") { return tapCmd(text(caption, style), caption); }
  bool tapCmd(const fw::DrawCmd* c, const std::string& what) {
    if (!c) {
      ADD_FAILURE() << "\"" << what << "\" is not on screen";
      return false;
    }
    const fw::Vec2 p = centreOf(*c);
    fake.pointerDownAt(p);
    step();
    fake.pointerUpAt(p);
    step();
    return true;
  }

  // --- The phases of a subscene ------------------------------------------------------------------
  // The game ends, the word returns, the picture fades and the clip is requested 1.7 s later.
  void endGameAndReturn() {
    ui.endOfGame();
    fake.runFor(ui, 0.8);  // both legs of the return
    fake.runFor(ui, 1.8);  // fade-out, then the delayed clip start
  }
  // The clip is prepared (the sentence starts) and shows frames for the sentence's length.
  void prepareClip() {
    fake.video.prepare();
    fake.video.frame();
    step();
  }
  void readSentence() { fake.runFor(ui, ui.audioSources[4]->clip() ? ui.audioSources[4]->clip()->length + 0.1 : 0.1); }
  // From the end of the game to the end of the clip, the sentence read.
  void untilTheClipEnds() {
    endGameAndReturn();
    prepareClip();
    readSentence();
    fake.video.end();
  }
  // The whole subscene to its end: game over, clip and sentence, clip end, the 2-second pause, and
  // the second in which a popup falls into place.
  void finishSubscene() {
    untilTheClipEnds();
    fake.runFor(ui, 2.1);
    fake.runFor(ui, 1.1);
  }

  bool soundPlayed(const std::string& path) const {
    return std::any_of(fake.sound.log.begin(), fake.sound.log.end(),
                       [&](const std::string& l) { return l.size() > path.size() && l.ends_with(": play " + path); });
  }
  int soundCount(const std::string& path) const {
    return static_cast<int>(std::count_if(fake.sound.log.begin(), fake.sound.log.end(),
                                          [&](const std::string& l) { return l.ends_with(": play " + path); }));
  }
  bool logged(const std::string& line) const {
    return std::find(fake.device.lines.begin(), fake.device.lines.end(), line) != fake.device.lines.end();
  }
  bool event(const std::string& name) const {
    return std::any_of(fake.analytics.events.begin(), fake.analytics.events.end(),
                       [&](const auto& e) { return e.name == name; });
  }
  // Progress file line of level L, scene S: its status, or (resume) the subscene it resumes at.
  std::string fileLine(int L, int S, bool resume) const {
    const auto lines = fake.files.readAllLines(kProgressFile);
    if (!lines || lines->size() != 80) return "";
    return (*lines)[static_cast<std::size_t>((resume ? 40 : 0) + (L - 1) * 10 + S)];
  }
};

}  // namespace fwtest
