// Every platform service the app calls, handed to the controller by reference at construction.
// No globals: a test can build two apps side by side, each on its own platform.
#pragma once

#include "platform/analytics.h"
#include "platform/content_file.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/gui.h"
#include "platform/history.h"
#include "platform/input.h"
#include "platform/links.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/tasks.h"
#include "platform/video.h"
#include "platform/web.h"
#include "platform/widgets.h"
#include "platform/world2d.h"

namespace fw {

struct Platform {
  Gui& gui;
  ResourceStore& resources;
  Sound& sound;
  VideoPlayer& video;
  SceneGraph& scene;
  World2D& world;
  WidgetLayer& widgets;
  InputState& input;
  Clock& clock;
  Tasks& tasks;
  Random& random;
  Files& files;
  WebClient& web;
  LinkOpener& links;
  Analytics& analytics;
  Device& device;
  Settings& settings;
  History& history;
};

}  // namespace fw
