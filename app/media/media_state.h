// Fields of video, sound and the confetti animation.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/tasks.h"

struct MediaState {
  fw::SceneObject* scrMedia = nullptr;  // the "VideoManager" surface
  std::string MoviePath;
  bool ends = false, frameReady1 = false, prepareCompletedDone1 = false;
  fw::TaskHandle delayAnim = 0;  // the pending delayed start of a story clip
  bool slideLeft = false;
  float slideLeft_X = 2725;
  float slideLeft_startTime = 0, startTimeX = 0;
  float AlphaFadeIN = 1;
  fw::Vec4 screengrabX;
  std::vector<fw::SoundChannel*> audioSources;  // 0 music, 1 page, 2 words and letters, 3 effects, 4 sentences, 5 delayed effect
  fw::SoundChannel* Phrase_source = nullptr;
  fw::Picture confettiAtlas;
  fw::Rect Atlas_UV{0, 5, 1250, 790};
  fw::Vec2 Atlas_UV_XY;
};
