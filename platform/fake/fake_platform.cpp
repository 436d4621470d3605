/*
 * Runs an app frame by frame on scripted input and a manual clock. Pointer, key and back calls
 * merely queue input; step() hands it over and runs one frame, and steps(), runFor() and tap() all
 * go through step(). Separately, FakeFiles records the steps of each save and decides which of
 * them fail.
 */
#include "platform/fake/fake_platform.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace fw::fake {

FakeFiles::FakeFiles() : DiskFiles([] {
  // Process id and counter together keep objects, and test processes running side by side, out of
  // each other's folders.
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("fernwhistle-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir);
  return dir.string();
}()) {}

FakeFiles::~FakeFiles() {
  std::error_code ec;
  // Given an error code, a failed removal is not thrown out of the destructor.
  std::filesystem::remove_all(privateDir(), ec);
}

int FakeFiles::beforeStep(SaveStep step, const std::string& file) {
  switch (step) {
    case SaveStep::Create:
      saveSteps.push_back("create " + file);
      linesWritten_ = 0;
      return failWrites ? EACCES : 0;
    case SaveStep::Write:
      saveSteps.push_back("write " + file);
      // With a limit of 2, two lines pass and the third gets ENOSPC; Create restarts the count for
      // each save.
      return linesBeforeWriteFails >= 0 && linesWritten_++ >= linesBeforeWriteFails ? ENOSPC : 0;
    case SaveStep::Sync: saveSteps.push_back("sync " + file); return 0;
    case SaveStep::Rename:
      saveSteps.push_back("rename " + file);
      return failRenames ? EIO : 0;
    case SaveStep::SyncFolder: saveSteps.push_back("sync folder"); return 0;
  }
  return 0;
}

FakePlatform::FakePlatform(std::uint32_t seed) : random(seed) { addRequiredSceneObjects(); }

Platform FakePlatform::services() {
  return Platform{gui,   resources, sound,  video, scene, world, widgets, input, clock,
                  tasks, random,    files,  web,   links, analytics, device, settings, history};
}

void FakePlatform::addRequiredSceneObjects() {
  for (const char* name : {"VideoManager", "homeTemp", "Hand", "Letters", "Background", "General", "buttonClick"})
    if (!scene.find(name)) scene.add(name);
}

void FakePlatform::step(App& app, double seconds) {
  clock.advance(seconds);
  input.touches.clear();
  mouse_.endFrame(device.size.y, input);
  input.backReleased = pendingBack_;
  pendingBack_ = false;
  // Taken out before the frame runs, so events queued during it wait for the next step.
  std::vector<GuiEvent> events = std::move(pending_);
  pending_.clear();
  runFrame(app, gui, tasks, events, pointer_, device.size);
}

void FakePlatform::steps(App& app, int frames, double seconds) {
  for (int i = 0; i < frames; ++i) step(app, seconds);
}

void FakePlatform::runFor(App& app, double seconds, double frame) {
  // The slack keeps rounding in the summed clock from adding a frame. Part frames round up: 0.1 s
  // in frames of 0.04 s takes three.
  const double end = clock.now() + seconds - 1e-9;
  while (clock.now() < end) step(app, frame);
}

void FakePlatform::pointerDownAt(Vec2 p) {
  pointer_ = p;
  held_ = true;
  mouse_.down(p);
  pending_.push_back({EventType::MouseDown, p, {}});
}

void FakePlatform::pointerMoveTo(Vec2 p) {
  // Must precede the update of pointer_: moving from (10, 10) to (15, 10) gives (5, 0).
  const Vec2 d = p - pointer_;
  pointer_ = p;
  mouse_.move(p);
  if (held_) pending_.push_back({EventType::MouseDrag, p, d});
}

void FakePlatform::pointerUpAt(Vec2 p) {
  // held_ is still true here, so releasing at a new point queues a drag before the MouseUp.
  if (!(p == pointer_)) pointerMoveTo(p);
  held_ = false;
  mouse_.up(p);
  pending_.push_back({EventType::MouseUp, p, {}});
}

Vec2 FakePlatform::designToDisplay(Vec2 d) const { return canvasFit(device.size).apply(d); }

void FakePlatform::tap(App& app, Vec2 design) {
  const Vec2 p = designToDisplay(design);
  pointerDownAt(p);
  step(app);
  pointerUpAt(p);
  step(app);
}

const DrawCmd* FakePlatform::findPicture(const std::string& path) const {
  // The first match in the list wins; the pointer leads into gui's own list, so use it before the
  // next step.
  for (const DrawCmd& c : gui.drawList())
    if (c.kind == DrawKind::Image && c.path == path) return &c;
  return nullptr;
}

const DrawCmd* FakePlatform::findText(const std::string& wanted) const {
  for (const DrawCmd& c : gui.drawList())
    if (c.kind == DrawKind::Text && c.text == wanted) return &c;
  return nullptr;
}

Vec2 FakePlatform::centreOnDisplay(const DrawCmd& cmd) {
  return cmd.transform.apply({cmd.rect.x + cmd.rect.w * 0.5f, cmd.rect.y + cmd.rect.h * 0.5f});
}

}  // namespace fw::fake
