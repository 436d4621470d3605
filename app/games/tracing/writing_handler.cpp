/*
 * Turns pointer touches into drawn strokes and judges them against the checkpoint orders read from
 * the scene data. Each frame a press or drag goes to TouchLetterHandle, which collects checkpoint
 * numbers and line vertices, and a release goes to EndTouchLetterHandle, which keeps and smooths
 * the line or wipes it. A stroke traced for the child passes through the same two methods, so the
 * same rule judges it. The line, numbers and last checkpoint of the stroke in progress live in
 * fields shared by these steps. Once the letter is done, frames do nothing until LoadLetter starts
 * one again.
 */
#include "app/games/tracing/writing_handler.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/content/resource_paths.h"
#include "app/games/tracing/smooth_curve.h"

namespace {

constexpr float kStrokeZ = -5, kHandZ = -6, kGuideZ = -10;
// World units. A pointer that rests or creeps adds no vertex until it is farther than this from
// the last one.
constexpr float kMinVertexSpacing = 0.1f;
constexpr float kPositiveVolume = 0.3f, kWrongVolume = 1, kCheeringVolume = 0.5f;
constexpr float kArrowZ = -10.5f;
// Showing the way: the arrow swells this much three times while the hand runs along the stroke.
constexpr double kWaySeconds = 1.8, kPulseSeconds = 0.6;
constexpr float kPulseGrowth = 0.45f;
// A stroke traced for the child takes this long; a dot a moment.
constexpr double kAssistSeconds = 2.0, kAssistDotSeconds = 0.4;

const char* yesNo(bool b) { return b ? "True" : "False"; }

// A result longer than the buffer is cut short by snprintf, so huge coordinates cannot overrun it.
std::string text(fw::Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}

float distance(fw::Vec3 a, fw::Vec3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)); }

// The part of a picture's path after its last "/": a sheet picture's own name.
std::string pictureName(const fw::Picture& p) {
  if (!p) return "";
  const std::size_t slash = p->path.rfind('/');
  return slash == std::string::npos ? p->path : p->path.substr(slash + 1);
}

// Null past the end, so a letter with fewer children simply goes without the missing piece.
fw::SceneObject* child(fw::SceneObject& o, std::size_t i) { return i < o.children.size() ? o.children[i] : nullptr; }

}  // namespace

WritingHandler::WritingHandler(const fw::Platform& platform, fw::SceneObject* object, std::function<bool()> bigLetters)
    : platform_(platform), object_(object), bigLetters_(std::move(bigLetters)) {
  fw::SceneGraph& scene = platform_.scene;
  const fw::ObjectData data(object_ ? object_->data : std::string());
  // A name that is not found leaves a null in its place, which keeps the later letters at their
  // own indexes; the code that walks the list tests for it.
  for (const std::string& name : data.texts("letters")) letters.push_back(scene.find(name));
  for (fw::SceneObject* letter : letters) {
    if (!letter) continue;
    // Strokes and marks are filled side by side, one entry each per part, so one stroke index fits
    // both lists.
    std::vector<TracingPart>& parts = parts_[letter];
    std::vector<StrokeMarks>& marks = marks_[letter];
    // The presence of "x" alone decides whether a place was given; "y" is then read without a
    // test.
    auto place = [](const fw::ObjectData& d) {
      return d.has("x") ? std::optional<fw::Vec2>(fw::Vec2{d.number("x"), d.number("y")}) : std::nullopt;
    };
    for (const fw::ObjectData& p : fw::ObjectData(letter->data).objects("parts")) {
      parts.push_back({p.integers("order"), false, p.integer("priority")});
      marks.push_back({place(p.object("arrow")), place(p.object("hand"))});
    }
  }
  for (const fw::SceneObject& o : scene.objects())
    if (o.tag == "TracingPoint") {
      const fw::ObjectData d(o.data);
      // Keyed by the object's address and gathered for the whole scene. Numbers need to be unique
      // only within a letter, which is why checkpoint() searches below one letter.
      points_[&o] = {d.integer("index"), d.flag("single_touch")};
    }
  if (fw::SceneObject* t = scene.find(data.text("lineTemplate"))) {
    const fw::ObjectData d(t->data);
    lineTemplate.found = true;
    lineTemplate.width = d.number("width", lineTemplate.width);
    if (d.has("material")) lineTemplate.material = std::make_shared<fw::Material>(fw::Material{d.object("material").color("color", {1, 0, 0, 1})});
    lineTemplate.colors = d.colors("colors");
  }
  if (fw::SceneObject* t = scene.find(data.text("circlePointTemplate"))) {
    circlePointTemplate.picture = t->picture;
    circlePointTemplate.size = fw::ObjectData(t->data).number("size", circlePointTemplate.size);
  }
  hand = scene.find(data.text("hand"));
  showCursor = data.flag("showCursor", true);
  fw::ResourceStore& store = platform_.resources;
  auto clip = [&](const char* key) { return data.has(key) ? store.clip(data.text(key)) : fw::Clip{}; };
  cheeringSound = clip("cheeringSound");
  positiveSound = clip("positiveSound");
  wrongSound = clip("wrongSound");
  loadLine = store.sheet(data.text("guideSheet", "UI/gameplay/dotted"));
}

void WritingHandler::Start() {
  // The platform has no pointer-visibility service; the system pointer stays as it is.
  currentTracingPoints.clear();
}

const TracingPoint* WritingHandler::pointOf(const fw::SceneObject* object) const {
  auto it = points_.find(object);
  return it == points_.end() ? nullptr : &it->second;
}

void WritingHandler::frameStep() {
  if (letterDone) return;
  if (assisting()) return assistStep();
  if (ignorePointer_) {
    // Kept up to date while the pointer is ignored, so that its travel in the meantime does not
    // count as a move once it is read again.
    lastPointer_ = platform_.input.pointer.position;
    if (showingTheWay()) wayStep();
    return;
  }
  const fw::Pointer& pointer = platform_.input.pointer;
  const fw::Vec2 w = fw::World2D::screenToWorld(pointer.position, platform_.device.displaySize(), platform_.scene.mainCamera());
  const fw::Vec3 touch{w.x, w.y, 0};
  if (fw::HitShape* hit = platform_.world.hitTest(w)) {
    debug("hit2d.collider.name = " + hit->object->tag);
    if (pointer.wentDown) {
      // A new stroke: whatever the last one ran onto is over.
      clickBeganOrMovedOutOfLetterArea = false;
      TouchLetterHandle(hit->object, true, touch);
      // Set only when the press hits some shape. A drag that began on empty space is therefore not
      // passed on, even when it later crosses a checkpoint.
      clickStarted = true;
      debug("started touch began true");
    } else if (clickStarted) {
      // This call may itself end the stroke on "Background" and clear clickStarted, in which case
      // the release test below does not judge it a second time.
      TouchLetterHandle(hit->object, false, touch);
      debug("started touch began false");
    }
  }
  // Stands outside the hit test, so a stroke released over empty space is still judged.
  if (pointer.wentUp && clickStarted) {
    EndTouchLetterHandle();
    clickStarted = false;
    clickBeganOrMovedOutOfLetterArea = false;
  }
  followPointer(w);
  if (showingTheWay()) wayStep();
}

// The hand follows the pointer once it moves or presses; until then it stays where it was put.
void WritingHandler::followPointer(fw::Vec2 w) {
  const fw::Pointer& pointer = platform_.input.pointer;
  const bool moved = pointer.position.x != lastPointer_.x || pointer.position.y != lastPointer_.y;
  lastPointer_ = pointer.position;
  if (!moved && !pointer.held && !pointer.wentDown) return;
  if (pointer.wentDown && showingTheWay()) {  // the child tries again: the way has been seen
    // With the hint ended here, the test below already lets the hand jump to the pointer in this
    // same frame.
    hintStart_ = -1;
    if (arrow_) arrow_->localScale = {1, 1, 1};
  }
  if (hand && !showingTheWay()) hand->localPosition = {w.x, w.y, kHandZ};
}

// RefreshProcess and showStrokeStart work on currentLetterIndex, not on `i`, so the two must agree
// when this is called. An index out of range or a missing letter leaves the present letter as it
// is, apart from the guide count.
void WritingHandler::LoadLetter(int i) {
  dottedLineCount = 0;
  debug(std::to_string(letters.size()));
  if (i < 0 || i >= static_cast<int>(letters.size()) || !letters[static_cast<std::size_t>(i)]) return;
  fw::SceneObject& L = *letters[static_cast<std::size_t>(i)];
  letterDone = false;
  RefreshProcess();
  HideLetters();
  L.shown = true;
  // The first character of the object's name picks the letter's picture, its guides and its
  // arrows.
  const char c = L.name.empty() ? ' ' : L.name[0];
  const bool big = bigLetters_ ? bigLetters_() : true;
  const std::string P = respath::tracingLetterPicture(c, big);
  TracingDifficulty = platform_.resources.picture(P);
  L.picture = P;
  platform_.world.setPictureShape(L, TracingDifficulty);
  // Children are known by position: 0 and 3 are shown by turns with the big-letter setting, 1 is
  // the guide, 2 the outline and 4 the arrow. Since checkpoint() skips what is hidden, checkpoints
  // under the hidden one of the pair are not found.
  Difficulty = child(L, 3);
  nonDifficulty = child(L, 0);
  if (Difficulty) Difficulty->shown = !big;
  if (nonDifficulty) nonDifficulty->shown = big;
  if (fw::SceneObject* outline = child(L, 2)) {
    outline->picture = respath::tracingLetterPicture(c, true);
    outline->localScale = {1, 1, 1};
  }
  debug(L.name);
  const int q = guideStart(L);
  fw::SceneObject* guide = child(L, 1);
  debug("dottedLineindex = " + std::to_string(dottedLineCount + q) + "-" + (guide ? guide->name : std::string()));
  showGuide(L, q);
  // The first line begun after a load calls SetRandomColor and clears this; later lines of the
  // letter do not call it.
  setRandomColor = true;
  arrow_ = child(L, 4);
  // The arrows' sheet is loaded here, as the guides' is, so that its pictures are found in it.
  if (arrow_ && arrowSheet_.empty()) {
    const std::string sheet = fw::ObjectData(arrow_->data).text("sheet");
    if (!sheet.empty()) arrowSheet_ = platform_.resources.sheet(sheet);
  }
  hintStart_ = -1;
  // Taking the present pointer place as the last one keeps the hand at the stroke's start until
  // the pointer moves or presses.
  lastPointer_ = platform_.input.pointer.position;
  showStrokeStart();
}

fw::SceneObject* WritingHandler::letterInPlay() {
  const bool valid = currentLetterIndex >= 0 && currentLetterIndex < static_cast<int>(letters.size());
  return valid ? letters[static_cast<std::size_t>(currentLetterIndex)] : nullptr;
}

// Goes by the order of the list, not by priority: with the first of three strokes accepted it
// gives 1. The -1 stands both for no letter and for no stroke left.
int WritingHandler::strokeInPlay() {
  fw::SceneObject* letter = letterInPlay();
  if (!letter) return -1;
  const std::vector<TracingPart>& parts = parts_[letter];
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (!parts[i].succeded) return static_cast<int>(i);
  return -1;
}

// The shown checkpoint numbered `index` under `letter`, if any.
fw::SceneObject* WritingHandler::checkpoint(fw::SceneObject& letter, int index) {
  // A depth-first search by hand that looks at the last child first.
  std::vector<fw::SceneObject*> stack(letter.children.begin(), letter.children.end());
  while (!stack.empty()) {
    fw::SceneObject* o = stack.back();
    stack.pop_back();
    // Leaves before the children are pushed, so a hidden object takes its whole subtree out of the
    // search.
    if (!fw::shownInWorld(o)) continue;
    if (const TracingPoint* p = pointOf(o); p && p->index == index) return o;
    stack.insert(stack.end(), o->children.begin(), o->children.end());
  }
  return nullptr;
}

// Its world place.
bool WritingHandler::checkpointPlace(fw::SceneObject& letter, int index, fw::Vec2& out) {
  const fw::SceneObject* o = checkpoint(letter, index);
  // `out` is left untouched on failure, so callers must test the result before using it.
  if (!o) return false;
  const fw::Vec3 w = fw::worldPlacement(o).position;
  out = {w.x, w.y};
  return true;
}

void WritingHandler::showStrokeStart() {
  fw::SceneObject* letter = letterInPlay();
  const int stroke = strokeInPlay();
  // Hidden first, so that no old arrow stays behind when the next stroke has no arrow place or the
  // letter has no stroke left.
  if (arrow_) arrow_->shown = false;
  if (!letter || stroke < 0) return;
  const std::size_t s = static_cast<std::size_t>(stroke);
  const std::vector<StrokeMarks>& marks = marks_[letter];
  const StrokeMarks mark = s < marks.size() ? marks[s] : StrokeMarks{};
  if (arrow_ && mark.arrow) {
    const std::string sheet = fw::ObjectData(arrow_->data).text("sheet");
    // Stroke index 0 of a letter whose name starts with "a" gives the sheet's name followed by
    // "/a1".
    arrow_->picture = sheet + "/" + letter->name.substr(0, 1) + std::to_string(stroke + 1);
    arrow_->localPosition = {mark.arrow->x, mark.arrow->y, kArrowZ};
    arrow_->localScale = {1, 1, 1};
    arrow_->shown = !arrowSheet_.empty();
  }
  if (!hand) return;
  const fw::Vec3 origin = fw::worldPlacement(letter).position;
  fw::Vec2 rest;
  // The hand is placed in world units, so the letter's position is added to the mark; the arrow
  // above takes its mark as it is, being a child of the letter. With neither a mark nor a shown
  // first checkpoint the hand stays where it is.
  if (mark.hand) rest = fw::Vec2{origin.x, origin.y} + *mark.hand;
  else if (parts_[letter][s].order.empty() || !checkpointPlace(*letter, parts_[letter][s].order.front(), rest)) return;
  hand->localPosition = {rest.x, rest.y, kHandZ};
}

bool WritingHandler::TracedBackwards(const std::vector<int>& traced, const std::vector<int>& order) {
  if (traced.size() < 2 || traced.size() > order.size()) return false;
  // Looks for the traced numbers as one unbroken run. For the order 1 2 3 4, a traced 3 2 is found
  // in the reversed order only, so it counts as backwards; 3 1 is found in neither. For 1 2 1, a
  // traced 2 1 runs along both ways and does not count.
  auto runsAlong = [&](auto first, auto last) { return std::search(first, last, traced.begin(), traced.end()) != last; };
  return runsAlong(order.rbegin(), order.rend()) && !runsAlong(order.begin(), order.end());
}

std::optional<fw::Vec2> WritingHandler::strokeStart() {
  // The path cannot be empty here, since assistStroke sets the start time only after testing for
  // that.
  if (assisting()) return assistPath_.front();
  fw::SceneObject* letter = letterInPlay();
  const int stroke = strokeInPlay();
  if (letterDone || !letter || stroke < 0) return std::nullopt;
  const std::vector<int>& order = parts_[letter][static_cast<std::size_t>(stroke)].order;
  fw::Vec2 at;
  if (order.empty() || !checkpointPlace(*letter, order.front(), at)) return std::nullopt;
  return at;
}

// Only prepares the run: it notes the checkpoints and their places and sets the start time, and
// the following calls of frameStep move along them.
void WritingHandler::assistStroke() {
  fw::SceneObject* letter = letterInPlay();
  const int stroke = strokeInPlay();
  if (letterDone || assisting() || !letter || stroke < 0) return;
  assistPoints_.clear();
  assistPath_.clear();
  for (int index : parts_[letter][static_cast<std::size_t>(stroke)].order) {
    fw::SceneObject* o = checkpoint(*letter, index);
    if (!o) return;  // a checkpoint not shown: nothing can be traced
    const fw::Vec3 w = fw::worldPlacement(o).position;
    assistPoints_.push_back(o);
    assistPath_.push_back({w.x, w.y});
  }
  if (assistPath_.empty()) return;
  // A stroke the pointer had begun is over; the way shown for a backwards stroke gives way.
  if (clickStarted) EndTouchLetterHandle();
  clickStarted = false;
  clickBeganOrMovedOutOfLetterArea = false;
  hintStart_ = -1;
  if (arrow_) arrow_->localScale = {1, 1, 1};
  assistStart_ = platform_.clock.now();
  assistVisited_ = 0;
  debug("traced for the child: " + letter->name + " stroke " + std::to_string(stroke + 1));
}

// The assisted pointer: down on the first checkpoint, then evenly along the path (each checkpoint
// touched in turn, in the stroke's order, the line drawn between them), up on the last.
void WritingHandler::assistStep() {
  const double seconds = assistPath_.size() == 1 ? kAssistDotSeconds : kAssistSeconds;
  const double t = std::min(1.0, (platform_.clock.now() - assistStart_) / seconds);
  // Path length from the start to each checkpoint. For places (0,0), (3,0) and (3,1) it holds 0,
  // 3, 4; at half time the goal is 2 and the hand is at (2,0), and at three quarters the second
  // checkpoint is touched.
  std::vector<float> at{0};
  for (std::size_t i = 1; i < assistPath_.size(); ++i)
    at.push_back(at.back() + std::hypot(assistPath_[i].x - assistPath_[i - 1].x, assistPath_[i].y - assistPath_[i - 1].y));
  const float goal = at.back() * static_cast<float>(t);
  auto handAt = [this](fw::Vec2 p) {
    if (hand) hand->localPosition = {p.x, p.y, kHandZ};
  };
  // A loop rather than a single test, because a slow frame may pass several checkpoints and each
  // must be recorded in turn. At full time the goal equals the last length, so the last one is
  // touched before the stroke is judged.
  while (assistVisited_ < assistPath_.size() && at[assistVisited_] <= goal) {
    const fw::Vec2 p = assistPath_[assistVisited_];
    TouchLetterHandle(assistPoints_[assistVisited_], assistVisited_ == 0, {p.x, p.y, 0});
    handAt(p);
    ++assistVisited_;
  }
  if (assistVisited_ > 0 && assistVisited_ < assistPath_.size()) {  // between checkpoints: the line only
    const std::size_t i = assistVisited_;
    const float span = at[i] - at[i - 1], f = span > 0 ? (goal - at[i - 1]) / span : 1;
    const fw::Vec2 p = assistPath_[i - 1] + (assistPath_[i] - assistPath_[i - 1]) * std::clamp(f, 0.0f, 1.0f);
    // vertexStep uses the current line without testing it, so the test belongs here.
    if (currentLineRender) vertexStep({p.x, p.y, 0});
    handAt(p);
  }
  if (t < 1) return;
  assistStart_ = -1;
  EndTouchLetterHandle();
  // Movement of the real pointer during the run must not pull the hand away from the next stroke's
  // start.
  lastPointer_ = platform_.input.pointer.position;
}

// The hand runs along the stroke from its first checkpoint to its last while the arrow pulses.
void WritingHandler::showTheWay(int stroke) {
  fw::SceneObject* letter = letterInPlay();
  if (!letter || stroke < 0) return;
  wayPath_.clear();
  for (int index : parts_[letter][static_cast<std::size_t>(stroke)].order) {
    fw::Vec2 at;
    // A checkpoint that is not shown is left out and the hand passes straight on to the next,
    // whereas assistStroke gives up in that case.
    if (checkpointPlace(*letter, index, at)) wayPath_.push_back(at);
  }
  hintStart_ = platform_.clock.now();
  debug("the way round: " + letter->name + " stroke " + std::to_string(stroke + 1));
}

void WritingHandler::wayStep() {
  const double t = platform_.clock.now() - hintStart_;
  if (t >= kWaySeconds) {
    hintStart_ = -1;
    if (arrow_) arrow_->localScale = {1, 1, 1};
    // Puts the hand back at the stroke's start after its run.
    showStrokeStart();
    return;
  }
  if (arrow_ && !stillArrow_) {
    // The sine is negative in every second pulse; squaring it makes each one a swell. The scale
    // peaks at 1.45 after 0.3, 0.9 and 1.5 seconds and is back at 1 after 0.6 and 1.2.
    const float swell = static_cast<float>(std::sin(std::numbers::pi * t / kPulseSeconds));
    const float scale = 1 + kPulseGrowth * swell * swell;
    arrow_->localScale = {scale, scale, 1};
  }
  if (!hand || wayPath_.empty()) return;
  // Evenly along the path's length over the time shown.
  std::vector<float> at{0};
  for (std::size_t i = 1; i < wayPath_.size(); ++i)
    at.push_back(at.back() + std::hypot(wayPath_[i].x - wayPath_[i - 1].x, wayPath_[i].y - wayPath_[i - 1].y));
  const float goal = at.back() * static_cast<float>(t / kWaySeconds);
  // Finds the segment that holds the goal and stops at the last one. With a single place there is
  // no segment, and the size test below keeps `at[1]` from being read.
  std::size_t i = 1;
  while (i + 1 < at.size() && at[i] < goal) ++i;
  fw::Vec2 p = wayPath_.front();
  if (wayPath_.size() > 1) {
    const float span = at[i] - at[i - 1], f = span > 0 ? (goal - at[i - 1]) / span : 1;
    p = wayPath_[i - 1] + (wayPath_[i] - wayPath_[i - 1]) * std::clamp(f, 0.0f, 1.0f);
  }
  hand->localPosition = {p.x, p.y, kHandZ};
}

// The sheet must hold a letter's guides next to each other in stroke order, because showGuide adds
// the count of accepted strokes to this index. With a1, a2, b1, b2 the letter b gives 2, and after
// one accepted stroke b2 is shown. The comparison minds case, and a letter without a match gets 0.
int WritingHandler::guideStart(const fw::SceneObject& letter) {
  const char c = letter.name.empty() ? ' ' : letter.name[0];
  int q = 0;
  for (std::size_t k = 0; k < loadLine.size(); ++k) {
    const std::string n = pictureName(loadLine[k]);
    if (!n.empty() && n[0] == c) {
      q = static_cast<int>(k);
      break;
    }
  }
  debug(std::string(1, c));
  return q;
}

// A letter with more strokes than guides keeps the guide it shows.
void WritingHandler::showGuide(fw::SceneObject& letter, int q) {
  fw::SceneObject* guide = child(letter, 1);
  const std::size_t at = static_cast<std::size_t>(dottedLineCount + q);
  if (!guide || at >= loadLine.size() || !loadLine[at]) return;
  guide->picture = loadLine[at]->path;
  guide->localScale = {1, 1, 1};
  guide->localPosition = {0, 0, kGuideZ};
}

void WritingHandler::RefreshLines() {
  // Stopped before any line is erased, because the routine works through a pointer to one of them.
  if (smoothTask_) platform_.tasks.stop(smoothTask_);
  smoothTask_ = 0;
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (it->renderer && it->renderer->shown && it->renderer->tag == "LineRenderer") {
      // Cleared before the erase, so that the next touch does not draw into a line that is gone.
      if (currentLineRender == &*it) currentLineRender = nullptr;
      platform_.world.removeLine(it->renderer);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

void WritingHandler::RefreshProcess() {
  RefreshLines();
  if (currentLetterIndex >= 0 && currentLetterIndex < static_cast<int>(letters.size()))
    for (TracingPart& p : parts_[letters[static_cast<std::size_t>(currentLetterIndex)]]) p.succeded = false;
}

void WritingHandler::HideLetters() {
  for (fw::SceneObject* l : letters)
    if (l) l->shown = false;
}

TracingLine& WritingHandler::newLine() {
  // The list keeps its elements in place as it grows and shrinks, so the reference returned and
  // currentLineRender stay valid until that very line is erased.
  TracingLine& line = lines_.emplace_back();
  // A template without a material gives each line a red one of its own.
  std::shared_ptr<fw::Material> material =
      lineTemplate.material ? lineTemplate.material : std::make_shared<fw::Material>(fw::Material{{1, 0, 0, 1}});
  line.renderer = &platform_.world.addLine(material, lineTemplate.width);
  line.attributes.material = material;
  line.attributes.colors = lineTemplate.colors;
  return line;
}

void WritingHandler::removeLine(TracingLine* line) {
  if (!line) return;
  platform_.world.removeLine(line->renderer);
  // Found by address, not by content. The pointer passed in dangles afterwards, so the caller must
  // drop it.
  lines_.remove_if([&](const TracingLine& l) { return &l == line; });
}

void WritingHandler::InstaitaeCirclePoint(fw::Vec3 position, TracingLine& parent) {
  if (!parent.renderer) return;
  parent.renderer->dots.push_back({position, circlePointTemplate.picture, circlePointTemplate.size, parent.attributes.material});
}

// Needs a current line. The touch is moved to the strokes' depth first, so that the distance to
// the last vertex is measured within one plane.
void WritingHandler::vertexStep(fw::Vec3 touchPos) {
  currentPosition = {touchPos.x, touchPos.y, kStrokeZ};
  if (distance(currentPosition, previousPosition) <= kMinVertexSpacing) return;
  previousPosition = currentPosition;
  InstaitaeCirclePoint(currentPosition, *currentLineRender);
  currentLineRender->append(currentPosition);
}

// A drag does nothing without a current line, and a line is begun only by a press on a checkpoint;
// a stroke therefore cannot start elsewhere and slide onto the letter.
void WritingHandler::TouchLetterHandle(fw::SceneObject* ob, bool isTouchBegain, fw::Vec3 touchPos) {
  const std::string t = ob ? ob->tag : std::string();
  bool flag1 = false, flag2 = false;
  if (t == "Letter" || t == "TracingPoint" || t == "Background" || t == "dummy") {
    flag1 = currentLineRender != nullptr;
    flag2 = t == "TracingPoint";
  }
  debug(std::string("flag1 - ") + yesNo(flag1) + " flag2 - " + yesNo(flag2) + " currentLineRender - " +
      (currentLineRender ? "line" : "null"));
  debug("obTag =" + t + "-" + text(touchPos));
  const TracingPoint* point = flag2 ? pointOf(ob) : nullptr;
  if (flag1 && !isTouchBegain) {
    if (t == "TracingPoint") {
      // A drag across a dot adds neither its number nor a vertex.
      if (!point || point->single_touch) return;
      // The pointer stays on a checkpoint for many frames, so repeats in a row count once: 1 1 2 2
      // 1 becomes 1 2 1. A later return is recorded, which lets a stroke close on its own start.
      if (point->index != previousTracingPointIndex) {
        currentTracingPoints.push_back(point->index);
        previousTracingPointIndex = point->index;
      }
    } else if (t == "Background") {
      debug("hit Background");
      // Must be set before the stroke is ended, since the judgement reads it to reject the stroke
      // whatever it touched.
      clickBeganOrMovedOutOfLetterArea = true;
      EndTouchLetterHandle();
      clickStarted = false;
      return;
    } else if (t == "dummy") {
      debug("out of boundary");
      debug("obTag =" + t + "-" + text(touchPos));
    }
    // "Letter" and "dummy" also come here: the line goes on, but no checkpoint is recorded.
    vertexStep(touchPos);
    return;
  }
  if (flag2 && isTouchBegain && point) {
    // Since 0 stands for no checkpoint, numbers have to start above it; a checkpoint numbered 0
    // could not begin a stroke.
    if (point->index == previousTracingPointIndex) return;
    currentTracingPoints.push_back(point->index);
    previousTracingPointIndex = point->index;
    if (!currentLineRender) {
      currentLineRender = &newLine();
      if (setRandomColor) {
        currentLineRender->attributes.SetRandomColor(platform_.random);
        setRandomColor = false;
      }
    }
    previousPosition = {touchPos.x, touchPos.y, kStrokeZ};
    InstaitaeCirclePoint(previousPosition, *currentLineRender);
    // A dot leaves just its round mark and gives the line no vertex.
    if (point->single_touch) return;
    currentLineRender->append(previousPosition);
  }
}

// A stroke of priority 3 waits for those of 1 and 2, except that a dot still open holds nothing
// back. Strokes of equal priority do not wait for each other.
bool WritingHandler::PreviousLettersPartsSucceeded(const TracingPart& currentpart, const std::vector<TracingPart>& lparts) {
  if (currentpart.priority == 1) return true;
  for (const TracingPart& p : lparts)
    if (p.priority < currentpart.priority && !p.succeded && p.order.size() != 1) return false;
  return true;
}

void WritingHandler::EndTouchLetterHandle() {
  // Without a line or a touched checkpoint there is nothing to judge, so no sound is played and
  // nothing is counted as wiped.
  if (!currentLineRender || currentTracingPoints.empty()) return;
  const bool validLetter = currentLetterIndex >= 0 && currentLetterIndex < static_cast<int>(letters.size());
  fw::SceneObject* letter = validLetter ? letters[static_cast<std::size_t>(currentLetterIndex)] : nullptr;
  std::vector<TracingPart>& parts = parts_[letter];
  TracingPart* accepted = nullptr;
  const int stroke = strokeInPlay();
  // The numbers must match the whole order exactly: for 1 2 3, both 1 2 and 1 3 2 are rejected.
  // The first open stroke that matches and whose predecessors are done is taken, which need not be
  // the one the arrow shows.
  if (!clickBeganOrMovedOutOfLetterArea)
    for (TracingPart& p : parts)
      if (p.order.size() == currentTracingPoints.size() && !p.succeded && PreviousLettersPartsSucceeded(p, parts) &&
          p.order == currentTracingPoints) {
        accepted = &p;
        break;
      }
  if (accepted) {
    accepted->succeded = true;
    // A dot has no curve to smooth, so its line is just let go and stays drawn. For a longer
    // stroke SmoothCurrentLine reads currentLineRender and clears it itself.
    if (currentTracingPoints.size() == 1) currentLineRender = nullptr;
    else smoothTask_ = platform_.tasks.start(SmoothCurrentLine());
    dottedLineCount += 1;
    PlayPositiveSound();
  } else {
    ++wipedStrokes;
    PlayWrongSound();
    removeLine(currentLineRender);
    currentLineRender = nullptr;
    // Has to come before the traced numbers are cleared below.
    if (stroke >= 0 && TracedBackwards(currentTracingPoints, parts[static_cast<std::size_t>(stroke)].order))
      showTheWay(stroke);
  }
  previousPosition = {0, 0, 0};
  currentTracingPoints.clear();
  // Allows the next stroke to begin on the checkpoint where this one ended.
  previousTracingPointIndex = 0;
  CheckLetterDone();
  if (letterDone && cheeringSound) platform_.sound.playOneShot(cheeringSound, {0, 0, 0}, kCheeringVolume);
  if (!letter) return;
  const int q = guideStart(*letter);
  if (letterDone) {
    if (arrow_) arrow_->shown = false;
    return;
  }
  showGuide(*letter, q);
  // After a rejected stroke the hand is left alone, as it may be about to show the way.
  if (accepted) showStrokeStart();
}

void WritingHandler::CheckLetterDone() {
  const bool validLetter = currentLetterIndex >= 0 && currentLetterIndex < static_cast<int>(letters.size());
  fw::SceneObject* letter = validLetter ? letters[static_cast<std::size_t>(currentLetterIndex)] : nullptr;
  // A letter without strokes passes this loop and counts as done.
  for (const TracingPart& p : parts_[letter])
    if (!p.succeded) return;
  letterDone = true;
  debug("You done the " + (letter ? letter->name : std::string()));
}

// The component's own sounds: one-shots at the world origin, whatever the sound setting.
void WritingHandler::PlayPositiveSound() {
  if (positiveSound) platform_.sound.playOneShot(positiveSound, {0, 0, 0}, kPositiveVolume);
}

void WritingHandler::PlayWrongSound() {
  if (wrongSound) platform_.sound.playOneShot(wrongSound, {0, 0, 0}, kWrongVolume);
}

fw::Routine WritingHandler::SmoothCurrentLine() {
  TracingLine* line = currentLineRender;
  if (line) {
    LineRendererAttributes& a = line->attributes;
    // The curve is made from the old vertices, so it must be complete before they are cleared.
    const std::vector<fw::Vec3> s = SmoothCurve::MakeSmoothCurve(a.points, 10);
    if (line->renderer) line->renderer->dots.clear();
    a.points.clear();
    a.numberOfPoints = 0;
    if (line->renderer) line->renderer->points.clear();
    for (std::size_t j = 0; j < s.size(); ++j) {
      // The dots laid along the drag are gone; only the two ends of the smoothed line get one.
      if (j == 0 || j + 1 == s.size()) InstaitaeCirclePoint(s[j], *line);
      line->append(s[j]);
    }
    // Lets the next press begin a line of its own instead of adding to this one.
    currentLineRender = nullptr;
  }
  // The line may be erased during this wait, so its pointer must not be used after it.
  co_await platform_.tasks.nextFrame();
}
