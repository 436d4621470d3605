// The games' pictures and letter sounds for the fake backend (the scene's own are in scene_assets.h).
#pragma once

#include <string>

#include "app/content/resource_paths.h"
#include "platform/fake/fake_platform.h"

namespace fwtest {

inline void addGameAssets(fw::fake::FakePlatform& fake) {
  for (const std::string& p :
       {respath::kBlankBox, respath::kWhiteBoxAlpha, respath::kLetterTile, respath::kLetterTileGreen,
        respath::kColumnsShade, respath::kColumnsPlayFrame, respath::kUpArrow, respath::kDownArrow})
    fake.loader.addPicture(p, 64, 64);
  for (int n = 1; n <= 4; ++n) fake.loader.addPicture(respath::columnsFrame(n), 64, 64);
  for (char c = 'a'; c <= 'z'; ++c)
    for (char l : {c, static_cast<char>(c - 'a' + 'A')})
      for (bool pulse : {false, true}) fake.loader.addClip(respath::letterSound(std::string(1, l), pulse), 0.3);
}

}  // namespace fwtest
