// An app started on the fake backend with the clips the sound tests play, and helpers to read the
// sound log ("channel 3: play Sounds/effects/tileMatch", "channel 3: stop", "click").
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "support/app_fixture.h"

namespace fwtest {

struct SoundFixture : AppFixture {
  SoundFixture() {
    for (const char* path : {"Sounds/background_music", "Sounds/Effects/advanceGame", "Sounds/effects/tileMatch",
                             "Sounds/effects/tileDropped", "Sounds/effects/success_playful_22", "Sounds/words/cat",
                             "Sounds/Letters/c-other", "Sounds/Letters/c-final", "Sounds/phrases/scene1_1"})
      fake.loader.addClip(path, 30.0);
    start();
  }

  // Runs the frame loop for `seconds` and returns what the sound log gained meanwhile.
  std::vector<std::string> soundsDuring(double seconds) {
    const std::size_t before = fake.sound.log.size();
    fake.runFor(ui, seconds);
    return {fake.sound.log.begin() + static_cast<std::ptrdiff_t>(before), fake.sound.log.end()};
  }

  bool heard(const std::string& line) const {
    const auto& log = fake.sound.log;
    return std::find(log.begin(), log.end(), line) != log.end();
  }
};

}  // namespace fwtest
