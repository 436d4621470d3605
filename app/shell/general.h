// The component on the "General" scene object: keeps a single instance of that object alive. The
// registry (`instance`) belongs to one app, so two apps side by side do not share it.
#pragma once

#include "platform/scene.h"

struct General {
  fw::SceneObject* object = nullptr;

  // Runs once before the first frame in which its object is active: a second copy destroys its own
  // object; the first registers itself and survives changes of scene.
  void start(General*& instance) {
    if (instance) {
      if (object) object->destroyed = true;
      return;
    }
    instance = this;
    if (object) object->persistent = true;
  }
};
