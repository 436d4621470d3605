// The tracing component on the scene object "Letters": the letter shapes, the pointer in the tracing
// view, the strokes drawn as lines, the judgement of each stroke, the dotted guide and its three
// sounds. The controller meets it in three places: it loads a letter (`LoadLetter`), reads
// `letterDone` in the GUI pass, and removes the lines when the view closes (`RefreshLines`).
//
// Set with the scene ("Letters".data): "letters" (the letter objects' names, in order),
// "lineTemplate" and "circlePointTemplate" (names of the two template objects), "hand",
// "showCursor", "guideSheet", and the clips "cheeringSound", "positiveSound", "wrongSound". A letter
// object's data holds "parts" ({"order": [...], "priority": n, "arrow": {"x", "y"}, "hand": {"x", "y"}}
// per stroke, the arrow being where the stroke's direction arrow lies and the hand where the hand
// waits for the stroke, relative to the letter); a checkpoint's data
// "index" and "single_touch"; the line template's "width", "material" {"color"} and "colors"; the dot
// template's picture and "size". A letter's fifth child, if it has one, is its direction arrow,
// whose data names the "sheet" of the strokes' arrows (named as their guides, "a1").
//
// For the keys and the switch, a stroke can be traced for the child: `assistStroke` runs a pointer
// of its own slowly along the stroke in play, checkpoint by checkpoint, and the stroke is judged as
// one the child traced. Meanwhile the real pointer is not read.
//
// The hand shows where to start: at each new stroke it rests by the stroke's start (on its first
// checkpoint when the stroke gives no place) until the pointer moves. A stroke traced the wrong way round is wiped as any rejected stroke, and the
// way is shown: the direction arrow pulses and the hand runs along the stroke the right way.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/games/tracing/line_renderer_attributes.h"
#include "app/games/tracing/tracing_part.h"
#include "platform/platform.h"

class WritingHandler {
 public:
  struct LineTemplate {
    bool found = false;
    float width = 0.1f;
    std::shared_ptr<fw::Material> material;  // shared by every line made from the template
    std::vector<fw::Color> colors;
  };
  struct DotTemplate {
    std::string picture;
    float size = 0.1f;
  };

  // Creation: reads the scene data of `object` and loads the guide sheet. `bigLetters` reads the
  // controller's "tracing" setting.
  WritingHandler(const fw::Platform& platform, fw::SceneObject* object, std::function<bool()> bigLetters);

  void Start();      // once before the first frame
  void frameStep();  // every frame while its object is shown

  void LoadLetter(int i);
  void RefreshLines();
  void RefreshProcess();
  void HideLetters();
  void TouchLetterHandle(fw::SceneObject* ob, bool isTouchBegain, fw::Vec3 touchPos);
  void EndTouchLetterHandle();
  static bool PreviousLettersPartsSucceeded(const TracingPart& currentpart, const std::vector<TracingPart>& lparts);
  // Whether `traced` (two checkpoints or more) runs along `order` the wrong way round.
  static bool TracedBackwards(const std::vector<int>& traced, const std::vector<int>& order);
  void CheckLetterDone();
  void InstaitaeCirclePoint(fw::Vec3 position, TracingLine& parent);
  void PlayPositiveSound();
  void PlayWrongSound();
  fw::Routine SmoothCurrentLine();

  // The strokes of letter object `letter` and the checkpoint component of `object` (null if none).
  std::vector<TracingPart>& partsOf(const fw::SceneObject* letter) { return parts_[letter]; }
  const TracingPoint* pointOf(const fw::SceneObject* object) const;
  const std::list<TracingLine>& drawnLines() const { return lines_; }
  bool smoothing() const { return platform_.tasks.running(smoothTask_); }
  // The letter in play's direction arrow (null if it has none) and whether the way is being shown
  // after a stroke traced the wrong way round.
  const fw::SceneObject* directionArrow() const { return arrow_; }
  bool showingTheWay() const { return hintStart_ >= 0; }
  // The world place of the first checkpoint of the stroke in play (of the stroke being traced for
  // the child, while one is); none once the letter is done.
  std::optional<fw::Vec2> strokeStart();
  void assistStroke();
  bool assisting() const { return assistStart_ >= 0; }
  // While set, the pointer is not read (the switch's click presses the focused control instead).
  void ignorePointer(bool ignore) { ignorePointer_ = ignore; }
  // Less motion: the direction arrow does not swell while the way is shown.
  void stillArrow(bool still) { stillArrow_ = still; }

  // --- Fields, in declaration order --------------------------------------------------------------
  std::vector<fw::SceneObject*> letters;
  int currentLetterIndex = 0;
  bool clickBeganOrMovedOutOfLetterArea = false;  // the stroke in progress ran onto "Background"
  int previousTracingPointIndex = 0;              // 0 between strokes
  std::vector<int> currentTracingPoints;
  fw::Vec3 previousPosition;
  fw::Vec3 currentPosition;
  LineTemplate lineTemplate;
  DotTemplate circlePointTemplate;
  TracingLine* currentLineRender = nullptr;  // the line of the stroke in progress
  bool letterDone = false;
  bool setRandomColor = true;
  bool clickStarted = false;
  fw::SceneObject* hand = nullptr;
  bool showCursor = true;
  fw::Clip cheeringSound, positiveSound, wrongSound;
  int dottedLineCount = 0;
  int wipedStrokes = 0;  // strokes that matched no part of the letter, wiped as wrong
  std::vector<fw::Picture> loadLine;
  fw::Picture TracingDifficulty;
  fw::SceneObject* Difficulty = nullptr;
  fw::SceneObject* nonDifficulty = nullptr;

 private:
  void debug(const std::string& line) { platform_.device.debug(line); }  // its diagnostics
  TracingLine& newLine();
  void removeLine(TracingLine* line);
  void vertexStep(fw::Vec3 touchPos);
  int guideStart(const fw::SceneObject& letter);  // q: the letter's first guide in `loadLine`
  void showGuide(fw::SceneObject& letter, int q);
  fw::SceneObject* letterInPlay();
  int strokeInPlay();  // the first stroke of the letter in play not yet accepted, or -1
  fw::SceneObject* checkpoint(fw::SceneObject& letter, int index);
  bool checkpointPlace(fw::SceneObject& letter, int index, fw::Vec2& out);
  void showStrokeStart();  // the arrow and the hand on the stroke in play
  void showTheWay(int stroke);
  void wayStep();          // the arrow's pulse and the hand's run, every frame while shown
  void followPointer(fw::Vec2 world);
  void assistStep();

  fw::Platform platform_;
  fw::SceneObject* object_;
  std::function<bool()> bigLetters_;
  std::map<const fw::SceneObject*, std::vector<TracingPart>> parts_;
  std::map<const fw::SceneObject*, TracingPoint> points_;
  std::list<TracingLine> lines_;
  fw::TaskHandle smoothTask_ = 0;
  struct StrokeMarks {
    std::optional<fw::Vec2> arrow, hand;  // relative to the letter
  };
  std::map<const fw::SceneObject*, std::vector<StrokeMarks>> marks_;  // per stroke
  fw::SceneObject* arrow_ = nullptr;
  std::vector<fw::Picture> arrowSheet_;  // the pictures of the arrows' sheet, held while the view is open
  std::vector<fw::Vec2> wayPath_;  // the checkpoints of the stroke being shown, world units
  double hintStart_ = -1;          // when the way began to be shown; negative: it is not
  fw::Vec2 lastPointer_{-1, -1};
  std::vector<fw::SceneObject*> assistPoints_;  // the checkpoints of the stroke traced for the child
  std::vector<fw::Vec2> assistPath_;            // their places, world units
  double assistStart_ = -1;           // when it began; negative: none is
  std::size_t assistVisited_ = 0;     // checkpoints of the path touched so far
  bool ignorePointer_ = false;
  bool stillArrow_ = false;
};
