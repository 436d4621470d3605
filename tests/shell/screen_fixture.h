// An app started on the fake backend with the pictures of the home screen and the settings page, a
// skin whose button styles show a picture each, and helpers that find a control by the picture it
// shows in the latest repaint and press, point at or tap it there.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace fwtest {

inline TestSkin screenSkin() {
  return TestSkin()
      .text(60, {"objectHolder_scene"})
      .text(130, {"objectHolder_text"})
      .plain({"options_onoff"})
      .buttons({"playBTN", "playmore", "testBTN", "reset", "ok", "close"});
}
inline const std::string kScreenSkin = screenSkin().json();

// The pictures, sound and clip of the home screen, the about page and the settings page.
inline void addHomeAssets(fw::fake::FakePlatform& fake) {
  for (const char* path :
       {"UI/home/logo", "UI/home/Fernwhistle", "UI/home/help", "UI/home/help-selected", "UI/home/settings",
        "UI/home/settings-selected", "UI/home/more-dot", "UI/about/privacy_policy_text", "UI/whiteBox",
        "UI/options/bg", "UI/options/settings", "UI/options/dog", "UI/options/pig", "UI/options/flower01",
        "UI/options/flower02", "UI/options/back", "UI/options/bg_music", "UI/options/sound_effects",
        "UI/options/offer_hints", "UI/options/tracing", "UI/options/scan", "UI/options/less_motion", "UI/options/on", "UI/options/off", "UI/common/mask",
        "UI/options/reset_bg"})
    fake.loader.addPicture(path, 64, 64);
  for (const std::string& path : screenSkin().buttonPictures()) fake.loader.addPicture(path, 64, 64);
  fake.loader.addClip("Sounds/Effects/advanceGame", 0.5);
  fake.video.addClip("Home/Anim_02.mp4");
}

struct ScreenFixture : AppFixture {
  // `beforeStart` prepares the backend (its data folder, its pictures) before the app starts.
  explicit ScreenFixture(fw::Vec2 display = {2048, 1536},
                         const std::function<void(fw::fake::FakePlatform&)>& beforeStart = {})
      : AppFixture(kScreenSkin) {
    addHomeAssets(fake);
    fake.device.size = display;
    if (beforeStart) beforeStart(fake);
    start();
    step();
  }

  // The home clip plays to its end, so the home screen becomes fully active.
  void homeClipEnds() {
    fake.video.prepare();
    fake.video.end();
    step();
  }

  // Centre on the display of the n-th picture `path` of the latest repaint.
  std::optional<fw::Vec2> whereIs(const std::string& path, int n = 0) const {
    for (const fw::DrawCmd& c : fake.drawn())
      if (c.kind == fw::DrawKind::Image && c.path == path && n-- == 0) return fw::fake::FakePlatform::centreOnDisplay(c);
    return std::nullopt;
  }

  int count(const std::string& path) const {
    int n = 0;
    for (const fw::DrawCmd& c : fake.drawn()) n += c.kind == fw::DrawKind::Image && c.path == path;
    return n;
  }

  // Presses on the picture, in a frame of its own; false when the picture is not on screen.
  bool pressOn(const std::string& path, int n = 0) {
    const std::optional<fw::Vec2> p = whereIs(path, n);
    if (!p) {
      ADD_FAILURE() << "\"" << path << "\" is not on screen";
      return false;
    }
    pressedAt = *p;
    fake.pointerDownAt(*p);
    step();
    return true;
  }
  void release() {
    fake.pointerUpAt(pressedAt);
    step();
  }
  void tapOn(const std::string& path, int n = 0) {
    if (pressOn(path, n)) release();
  }
  void pointAt(const std::string& path) {
    if (const std::optional<fw::Vec2> p = whereIs(path)) {
      fake.pointerMoveTo(*p);
      step();
    } else {
      ADD_FAILURE() << "\"" << path << "\" is not on screen";
    }
  }

  fw::Vec2 pressedAt;
};

}  // namespace fwtest
