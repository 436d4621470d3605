// Fields of the grown-ups area: parent gate, keyboard and subscription, About and cross-promotion.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/scene.h"

struct GrownupsState {
  std::string parentgate_questionlabel = "", parentgate_answerlabel = "";
  int random_badge1 = 0, random_badge2 = 0, random_badge3 = 0, random_badge4 = 0;
  int pgate_ans_1 = 0, pgate_ans_2 = 0, pgate_ans_3 = 0, pgate_ans_4 = 0;
  bool bShake = false;
  int shakeAmount = 50;
  fw::SceneObject* GUIclickMask = nullptr;  // shown while the parent gate is open
  std::string keybdtype = "lwr";
  std::string caps = "lwr_";
  int key_index = 1;
  std::string go_email = "email address";
  int emailsubState = 0;
  std::vector<fw::SceneObject*> CanvasHolder;  // the cross-promotion canvases
  fw::SceneObject* bannerScroll = nullptr;
  fw::SceneObject* booksScroll = nullptr;
  bool bannerSlide = false;
  fw::Vec2 bannerSlidePos, bannerstartMarker, bannerendMarker;
  float bannerstartTime = 0, bannerjourneyLength = 0;
  float otherbooksStart = 1915;
  int findbookNo = 0, bookNo = 0;
};
