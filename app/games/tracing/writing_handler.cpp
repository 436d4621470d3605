#include "app/games/tracing/writing_handler.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "app/content/resource_paths.h"
#include "app/games/tracing/smooth_curve.h"

namespace {

constexpr float kStrokeZ = -5, kHandZ = -6, kGuideZ = -10;
constexpr float kMinVertexSpacing = 0.1f;
constexpr float kPositiveVolume = 0.3f, kWrongVolume = 1, kCheeringVolume = 0.5f;

const char* yesNo(bool b) { return b ? "True" : "False"; }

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

fw::SceneObject* child(fw::SceneObject& o, std::size_t i) { return i < o.children.size() ? o.children[i] : nullptr; }

}  // namespace

WritingHandler::WritingHandler(const fw::Platform& platform, fw::SceneObject* object, std::function<bool()> bigLetters)
    : platform_(platform), object_(object), bigLetters_(std::move(bigLetters)) {
  fw::SceneGraph& scene = platform_.scene;
  const fw::ObjectData data(object_ ? object_->data : std::string());
  for (const std::string& name : data.texts("letters")) letters.push_back(scene.find(name));
  for (fw::SceneObject* letter : letters) {
    if (!letter) continue;
    std::vector<TracingPart>& parts = parts_[letter];
    for (const fw::ObjectData& p : fw::ObjectData(letter->data).objects("parts"))
      parts.push_back({p.integers("order"), false, p.integer("priority")});
  }
  for (const fw::SceneObject& o : scene.objects())
    if (o.tag == "TracingPoint") {
      const fw::ObjectData d(o.data);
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
  const fw::Pointer& pointer = platform_.input.pointer;
  const fw::Vec2 w = fw::World2D::screenToWorld(pointer.position, platform_.device.displaySize(), platform_.scene.mainCamera());
  const fw::Vec3 touch{w.x, w.y, 0};
  if (fw::HitShape* hit = platform_.world.hitTest(w)) {
    debug("hit2d.collider.name = " + hit->object->tag);
    if (pointer.wentDown) {
      // A new stroke: whatever the last one ran onto is over.
      clickBeganOrMovedOutOfLetterArea = false;
      TouchLetterHandle(hit->object, true, touch);
      clickStarted = true;
      debug("started touch began true");
    } else if (clickStarted) {
      TouchLetterHandle(hit->object, false, touch);
      debug("started touch began false");
    }
  }
  if (pointer.wentUp && clickStarted) {
    EndTouchLetterHandle();
    clickStarted = false;
    clickBeganOrMovedOutOfLetterArea = false;
  }
  if (hand) hand->localPosition = {w.x, w.y, kHandZ};
}

void WritingHandler::LoadLetter(int i) {
  dottedLineCount = 0;
  debug(std::to_string(letters.size()));
  if (i < 0 || i >= static_cast<int>(letters.size()) || !letters[static_cast<std::size_t>(i)]) return;
  fw::SceneObject& L = *letters[static_cast<std::size_t>(i)];
  letterDone = false;
  RefreshProcess();
  HideLetters();
  L.shown = true;
  const char c = L.name.empty() ? ' ' : L.name[0];
  const bool big = bigLetters_ ? bigLetters_() : true;
  const std::string P = respath::tracingLetterPicture(c, big);
  TracingDifficulty = platform_.resources.picture(P);
  L.picture = P;
  platform_.world.setPictureShape(L, TracingDifficulty);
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
  setRandomColor = true;
}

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
  if (smoothTask_) platform_.tasks.stop(smoothTask_);
  smoothTask_ = 0;
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (it->renderer && it->renderer->shown && it->renderer->tag == "LineRenderer") {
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
  lines_.remove_if([&](const TracingLine& l) { return &l == line; });
}

void WritingHandler::InstaitaeCirclePoint(fw::Vec3 position, TracingLine& parent) {
  if (!parent.renderer) return;
  parent.renderer->dots.push_back({position, circlePointTemplate.picture, circlePointTemplate.size, parent.attributes.material});
}

void WritingHandler::vertexStep(fw::Vec3 touchPos) {
  currentPosition = {touchPos.x, touchPos.y, kStrokeZ};
  if (distance(currentPosition, previousPosition) <= kMinVertexSpacing) return;
  previousPosition = currentPosition;
  InstaitaeCirclePoint(currentPosition, *currentLineRender);
  currentLineRender->append(currentPosition);
}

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
      if (!point || point->single_touch) return;
      if (point->index != previousTracingPointIndex) {
        currentTracingPoints.push_back(point->index);
        previousTracingPointIndex = point->index;
      }
    } else if (t == "Background") {
      debug("hit Background");
      clickBeganOrMovedOutOfLetterArea = true;
      EndTouchLetterHandle();
      clickStarted = false;
      return;
    } else if (t == "dummy") {
      debug("out of boundary");
      debug("obTag =" + t + "-" + text(touchPos));
    }
    vertexStep(touchPos);
    return;
  }
  if (flag2 && isTouchBegain && point) {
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
    if (point->single_touch) return;
    currentLineRender->append(previousPosition);
  }
}

bool WritingHandler::PreviousLettersPartsSucceeded(const TracingPart& currentpart, const std::vector<TracingPart>& lparts) {
  if (currentpart.priority == 1) return true;
  for (const TracingPart& p : lparts)
    if (p.priority < currentpart.priority && !p.succeded && p.order.size() != 1) return false;
  return true;
}

void WritingHandler::EndTouchLetterHandle() {
  if (!currentLineRender || currentTracingPoints.empty()) return;
  const bool validLetter = currentLetterIndex >= 0 && currentLetterIndex < static_cast<int>(letters.size());
  fw::SceneObject* letter = validLetter ? letters[static_cast<std::size_t>(currentLetterIndex)] : nullptr;
  std::vector<TracingPart>& parts = parts_[letter];
  TracingPart* accepted = nullptr;
  if (!clickBeganOrMovedOutOfLetterArea)
    for (TracingPart& p : parts)
      if (p.order.size() == currentTracingPoints.size() && !p.succeded && PreviousLettersPartsSucceeded(p, parts) &&
          p.order == currentTracingPoints) {
        accepted = &p;
        break;
      }
  if (accepted) {
    accepted->succeded = true;
    if (currentTracingPoints.size() == 1) currentLineRender = nullptr;
    else smoothTask_ = platform_.tasks.start(SmoothCurrentLine());
    dottedLineCount += 1;
    PlayPositiveSound();
  } else {
    ++wipedStrokes;
    PlayWrongSound();
    removeLine(currentLineRender);
    currentLineRender = nullptr;
  }
  previousPosition = {0, 0, 0};
  currentTracingPoints.clear();
  previousTracingPointIndex = 0;
  CheckLetterDone();
  if (letterDone && cheeringSound) platform_.sound.playOneShot(cheeringSound, {0, 0, 0}, kCheeringVolume);
  if (!letter) return;
  const int q = guideStart(*letter);
  if (letterDone) return;
  showGuide(*letter, q);
}

void WritingHandler::CheckLetterDone() {
  const bool validLetter = currentLetterIndex >= 0 && currentLetterIndex < static_cast<int>(letters.size());
  fw::SceneObject* letter = validLetter ? letters[static_cast<std::size_t>(currentLetterIndex)] : nullptr;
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
    const std::vector<fw::Vec3> s = SmoothCurve::MakeSmoothCurve(a.points, 10);
    if (line->renderer) line->renderer->dots.clear();
    a.points.clear();
    a.numberOfPoints = 0;
    if (line->renderer) line->renderer->points.clear();
    for (std::size_t j = 0; j < s.size(); ++j) {
      if (j == 0 || j + 1 == s.size()) InstaitaeCirclePoint(s[j], *line);
      line->append(s[j]);
    }
    currentLineRender = nullptr;
  }
  co_await platform_.tasks.nextFrame();
}
