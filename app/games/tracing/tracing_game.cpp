// The controller's side of letter tracing: which letter shape to load, the level-2 overlay of the
// GUI pass, the tile sent when a letter is done, and the next letter once the tile has landed.
#include <cctype>
#include <cmath>

#include "app/content/resource_paths.h"
#include "app/progress/progress_keys.h"
#include "app/scene/scene_keys.h"
#include "app/shell/ui.h"

namespace {

// Where a traced letter's tile starts its flight, design units.
constexpr float kTileStartX = 1600, kTileStartY = 1100;
constexpr float kStrokeStopSize = 240;  // design units: the focus ring around a stroke's start

}  // namespace

// The component is built on first use. Its callback looks the setting up again at each letter
// load, so a change takes effect with the next letter, and a missing entry counts as off.
WritingHandler& UI::tracingComponent() {
  if (!writingHandler) {
    fw::SceneObject* object = letters ? letters : platform.scene.find("Letters");
    writingHandler = std::make_unique<WritingHandler>(platform, object, [this] {
      auto it = field.find(setting::kTracing);
      return it != field.end() && it->second;
    });
    writingHandler->Start();
  }
  return *writingHandler;
}

void UI::tracingComponentFrame() {
  if (!letters || !letters->shown) return;
  WritingHandler& h = tracingComponent();
  // With the switch a click anywhere presses the focused control: it traces nothing where it lands.
  h.ignorePointer(field[setting::kScan] && platform.gui.focused().has_value());
  h.stillArrow(lessMotion());
  h.frameStep();
}

// For the keys and the switch: a stop on the start of the stroke in play; a press on it by the
// focus traces the stroke for the child. A tap there by hand is an ordinary tap.
void UI::strokeStartStop() {
  if (!writingHandler) return;
  const std::optional<fw::Vec2> start = writingHandler->strokeStart();
  if (!start) return;
  fw::Gui& gui = platform.gui;
  const fw::Vec2 on = fw::World2D::worldToScreen(*start, platform.device.displaySize(), platform.scene.mainCamera());
  const fw::Vec2 at = gui.matrix().inverse().apply(on);
  const fw::Rect stop{at.x - kStrokeStopSize / 2, at.y - kStrokeStopSize / 2, kStrokeStopSize, kStrokeStopSize};
  // The ring that was on the stop goes with it to the next stroke, and to the next letter.
  const int id = gui.focusStop(stop);
  if (gui.event() == fw::EventType::Repaint) {
    if (strokeStopFocused && id != strokeStopId) gui.takeFocus();
    else strokeStopFocused = gui.focusedId() == id;
    strokeStopId = id;
  }
  if (gui.event() == fw::EventType::MouseDown && gui.pressByFocus() && stop.contains(gui.mouse())) {
    writingHandler->assistStroke();
    gui.use();
  }
}

void UI::compareAndLoadLetter(int k) {
  debug("tracingLetterCount" + std::to_string(k));
  const std::string& word = gamescene_points[static_cast<std::size_t>(currentGameNo)][static_cast<std::size_t>(gamescene_activity_no)][0];
  if (k < 0 || k >= static_cast<int>(word.size())) return;
  const char c = word[static_cast<std::size_t>(k)];
  WritingHandler& h = tracingComponent();
  for (std::size_t i = 0; i < h.letters.size(); ++i) {
    const fw::SceneObject* l = h.letters[i];
    if (!l || l->name.empty() || l->name[0] != c) continue;
    h.currentTracingPoints.clear();
    h.currentLetterIndex = static_cast<int>(i);
    h.LoadLetter(static_cast<int>(i));
    LetterDoneLocal = false;
    return;
  }
}

void UI::tracingOverlay() {
  fw::Gui& gui = platform.gui;
  const bool inRow = tracingLetterCount >= 0 && tracingLetterCount < static_cast<int>(answerbox_array.size());
  if (!grow && inRow) {
    const auto& box = answerbox_array[static_cast<std::size_t>(tracingLetterCount)];
    gui.drawPicture({box[0] + 50, box[1] + 165, 72, 44}, "UI/gameplay/indicator");
  }
  strokeStartStop();
  gui.button({0, 240, static_cast<float>(AppWidth), 1016}, "");
  gui.skipFocus();  // the tracing area takes presses only to keep them from the scene
  if (writingHandler && writingHandler->letterDone && !LetterDoneLocal) {
    debug("LetterDone");
    tracingLockAnimation(tracingLetterCount);
    if (tracingLetterCount >= 0 && tracingLetterCount < static_cast<int>(DICEword.size()))
      Phonemes(std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(DICEword[static_cast<std::size_t>(tracingLetterCount)])))));
    LetterDoneLocal = true;
  }
}

void UI::tracingLockAnimation(int k) {
  if (k < 0 || k >= static_cast<int>(answerbox_array.size())) return;
  const std::size_t i = static_cast<std::size_t>(k);
  dummybox_array[i] = {kTileStartX, kTileStartY};
  tween = true;
  draggable_obj = tweenStart = greyBoxnum = k;
  startMarker = {kTileStartX, kTileStartY, 0, 0};
  endMarker = {answerbox_array[i][0], answerbox_array[i][1], 0, 0};
  // tileFlight divides by this length: for a box at (1000, 300) it is hypot(-600, -800) = 1000
  // units, flown in 1000 / 800 = 1.25 seconds.
  journeyLength = std::hypot(endMarker.x - startMarker.x, endMarker.y - startMarker.y);
  startTime = static_cast<float>(platform.clock.now());
  answerbox_array[i][2] = 1;
  Sound_Effects("tileMatch");
  // Counted at take-off, so the total is already right when tileFlight compares it with the word's
  // length on landing.
  dictionary[scenekey::answerFoundKey(gamescene_activity_no)] += 1;
}

// tileFlight calls this on each landing. The counter stops at the last letter: for a word of three
// it goes 0, 1, 2 and then stays.
void UI::tracingLetterLanded() {
  if (level_selection != 2 || !gamescene_activity) return;
  if (tracingLetterCount < static_cast<int>(DICEword.size()) - 1) {
    tracingLetterCount += 1;
    compareAndLoadLetter(tracingLetterCount);
  }
}

void UI::refreshTracingLines() {
  if (writingHandler) writingHandler->RefreshLines();  // no component yet: no lines either
}
