// Builds an app on the fake backend from inline fixtures: a skin from JSON text, the platform, the
// controller on the valid story content fixture, through creation and start-up.
#pragma once

#include <memory>
#include <string>

#include "app/profiles/profile_paths.h"
#include "app/shell/ui.h"
#include "platform/fake/fake_platform.h"
#include "support/content_fixture.h"
#include "support/test_skin.h"

namespace fwtest {

// The progress file of the one child a first start makes (a progress file already in the data
// folder moves there).
inline const std::string kProgressFile = profilepath::progressFile("1");

inline const std::string kMinimalSkin =
    TestSkin().text(60, {"objectHolder_scene"}).text(130, {"objectHolder_text", "grey_box"}).json();

struct AppFixture {
  explicit AppFixture(const std::string& skinJson = kMinimalSkin)
      : skin(fw::Skin::parse(skinJson, "test-skin.json")), content(validContent()), ui(fake.services(), skin, content) {}

  void start() {
    ui.awake();
    ui.startUp();
  }
  void step(int frames = 1) { fake.steps(ui, frames); }

  fw::fake::FakePlatform fake;
  fw::Skin skin;
  fw::StoryContent content;
  UI ui;
};

}  // namespace fwtest
