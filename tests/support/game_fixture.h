// An app on the fake backend with the story scene's skin and assets plus the games' pictures and
// letter sounds, on any story content (the shipped one or a fixture), and a child's hands: enter a
// game from the activity tap, find tiles, boxes and column cells by what the last repaint drew, and
// drag or tap them with pointer events.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/resource_paths.h"
#include "app/progress/progress_keys.h"
#include "app/shell/ui.h"
#include "platform/fake/fake_platform.h"
#include "support/content_fixture.h"
#include "support/draw_find.h"
#include "support/game_assets.h"
#include "support/scene_assets.h"

namespace fwtest {

// The shipped story as the asset pack carries it (with the reading timings the pack adds).
inline fw::StoryContent shippedContent() { return fw::loadContent(std::string(FW_PACK_DIR) + "/content.json"); }

// The fixture content with subscene N of scene S changed to `sentence` and its activity word W.
inline fw::StoryContent withWord(int S, int N, const std::string& sentence, const std::string& W) {
  fw::StoryContent c = validContent();
  setSentence(c, static_cast<std::size_t>(S), static_cast<std::size_t>(N), sentence, W);
  return c;
}

struct GameFixture {
  // `beforeStart` adds to the fake what start-up must already find (a scene description, say).
  explicit GameFixture(fw::StoryContent c = validContent(), fw::Vec2 display = {2048, 1536},
                       const std::function<void(fw::fake::FakePlatform&)>& beforeStart = {})
      : skin(fw::Skin::parse(kSceneSkin, "test-skin.json")), content(std::move(c)), ui(fake.services(), skin, content) {
    addSceneAssets(fake, content);
    addGameAssets(fake);
    fake.device.size = display;
    if (beforeStart) beforeStart(fake);
    ui.awake();
    ui.startUp();
    step();
  }

  void step(int frames = 1) { fake.steps(ui, frames); }
  void run(double seconds) { fake.runFor(ui, seconds); }

  // Level L, scene S, subscene N entered from the play button, then the activity word tapped: the
  // game is set up and its zoom is over.
  void enter(int L, int S, int N) {
    progressResumingAt(ui, L, S, N);
    ui.hitPlay();
    run(1.6);
    const std::string& W = content.scenes[S].subscenes[N - 1].activity;
    ASSERT_TRUE(tap(text(W, "objectHolder_scene"))) << W;
    run(0.7 + 0.8);
    ASSERT_TRUE(ui.gamescene_activity) << W;
  }

  // --- What the last repaint drew ----------------------------------------------------------------
  const fw::DrawCmd* text(const std::string& caption, const std::string& style, int n = 0) const {
    return drawnText(fake.drawn(), caption, style, n);
  }
  const fw::DrawCmd* picture(const std::string& path, int n = 0) const { return drawnImage(fake.drawn(), path, n); }
  // The captions of one style in drawing order.
  std::vector<const fw::DrawCmd*> texts(const std::string& style) const {
    std::vector<const fw::DrawCmd*> out;
    for (const fw::DrawCmd& c : fake.drawn())
      if (c.kind == fw::DrawKind::Text && c.path == style) out.push_back(&c);
    return out;
  }
  // Letter tile i and answer box k, found as the occurrence of their letter among the tiles or boxes.
  const fw::DrawCmd* tile(const std::string& W, int i) const { return nth(W, i, "objectHolder_box_blue"); }
  const fw::DrawCmd* box(const std::string& W, int k) const { return nth(W, k, "grey_box"); }
  const fw::DrawCmd* nth(const std::string& W, int i, const std::string& style) const {
    const std::string letter(1, W[static_cast<std::size_t>(i)]);
    const int before = static_cast<int>(std::count(W.begin(), W.begin() + i, W[static_cast<std::size_t>(i)]));
    return text(letter, style, before);
  }

  // --- Hands ------------------------------------------------------------------------------------------
  fw::Vec2 display(fw::Vec2 design) const { return fake.designToDisplay(design); }
  bool tap(const fw::DrawCmd* c) {
    if (!c) return false;
    tapAt(centreOf(*c));
    return true;
  }
  void tapAt(fw::Vec2 p) {
    fake.pointerDownAt(p);
    step();
    fake.pointerUpAt(p);
    step();
  }
  void tapDesign(fw::Vec2 d) { tapAt(display(d)); }
  // The keys: moves the ring with Tab onto the control whose press area holds `at` (display pixels);
  // false if it never gets there.
  bool ringOn(fw::Vec2 at) {
    for (std::size_t k = 0; k <= 2 * fake.gui.controlAreas().size() + 2; ++k) {
      if (ringHolds(at)) return true;
      key(fw::Key::Tab);
    }
    return ringHolds(at);
  }
  bool ringOn(const fw::DrawCmd* c) { return c && ringOn(centreOf(*c)); }
  bool ringHolds(fw::Vec2 at) const {
    const auto k = fake.gui.focused();
    if (!k) return false;
    const fw::ControlArea& a = fake.gui.controlAreas()[*k];
    return a.rect.contains(a.transform.inverse().apply(at));
  }
  void key(fw::Key k) {
    fake.key(k);
    step();
  }
  // Presses at `from`, drags in a few frames and releases at `to` (design units).
  void drag(fw::Vec2 from, fw::Vec2 to, int frames = 6) {
    fake.pointerDownAt(display(from));
    step();
    for (int f = 1; f <= frames; ++f) {
      const float t = static_cast<float>(f) / static_cast<float>(frames);
      fake.pointerMoveTo(display(from + (to - from) * t));
      step();
    }
    fake.pointerUpAt(display(to));
    step();
  }
  // Drags the drawn command so that its top-left corner lands on `corner`.
  bool dragOnto(const fw::DrawCmd* c, fw::Vec2 corner) {
    if (!c) return false;
    const fw::Rect r = c->rect;
    const fw::Vec2 grab{r.x + r.w / 2, r.y + r.h / 2};
    drag(grab, grab + (corner - fw::Vec2{r.x, r.y}));
    return true;
  }

  // --- Records ----------------------------------------------------------------------------------------
  bool logged(const std::string& line) const {
    return std::find(fake.device.lines.begin(), fake.device.lines.end(), line) != fake.device.lines.end();
  }
  // The clips played on one channel, each run of repeats counted once.
  std::vector<std::string> played(int channel) const {
    const std::string head = "channel " + std::to_string(channel) + ": play ";
    std::vector<std::string> out;
    for (const std::string& l : fake.sound.log)
      if (l.starts_with(head) && (out.empty() || out.back() != l.substr(head.size()))) out.push_back(l.substr(head.size()));
    return out;
  }
  int effectCount(const std::string& name) const {
    const std::string line = "channel 3: play " + respath::effectSound(name);
    return static_cast<int>(std::count(fake.sound.log.begin(), fake.sound.log.end(), line));
  }

  fw::fake::FakePlatform fake;
  fw::Skin skin;
  fw::StoryContent content;
  UI ui;
};

}  // namespace fwtest
