// Fields of the app shell: screen flow and overlays, layout, touch and scrolling, device.
#pragma once

#include <cstdint>
#include <string>

#include "app/shell/screen_names.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/skin.h"

struct ShellState {
  // --- Screen flow and overlays ---
  std::string currentScreenName{screen::kHome};  // one of the names in screen_names.h
  bool playmore = false;                   // cross-promotion page over the home screen
  bool popupEnable = false;                // e-mail sign-up result popup
  bool resetPopup = false;                 // reset confirmation of the settings page
  bool keyboard_enable = false;            // on-screen keyboard on the About page
  bool roadBlockscreen = false;            // congratulation popup after all levels
  bool level_selection_popup = false;      // level popup of the game scene
  bool scene_menu = false;                 // scene menu of the game scene
  bool screengrabBoolean = false;          // the white fade covers the screen
  bool waitSate_enabled = false;
  int parentgate_no = 0;                   // 0 = gate closed; else the grown-up action waiting behind it

  // --- Layout ---
  int AppWidth = static_cast<int>(fw::kDesignSize.x);  // design canvas
  int AppHeight = static_cast<int>(fw::kDesignSize.y);
  float AppOffset = 0;       // display x of design x = 0, pixels
  float BGStretchRatio = 0;  // AppOffset in design units: extra width visible beyond each side
  float xRatio = 0;          // display width / AppWidth
  float yRatio = 0;          // display pixels per design unit
  fw::Skin* skin = nullptr;
  float alphaPixel = 0;      // alpha of the picture pixel found by the last AlphaButton

  // --- Touch and scrolling ---
  fw::Touch theTouch;               // first touch of the latest frame that had one
  fw::Vec2 mousePos;                // design units (per-axis stretch, no offset)
  fw::Vec2 touchstartPos;           // display pixels
  bool dragging = false;
  fw::Vec3 speed, avgSpeed;         // kinetic scrolling, x and y used
  float lerpSpeed = 1;
  float rotationSpeed = 3;
  fw::Vec2 AboutscrollPosition;     // y used by the About page
  fw::Vec2 MenuscrollPosition;      // x used by the scene menu

  // --- Device ---
  bool deviceType = false;  // false on an iPad, true otherwise
  std::string deviceName;   // always "iphoneX"
  // One switch (app/shell/scan.cpp): the seconds between the focus's own moves, and the last move.
  static constexpr double kScanSecondsDefault = 1.5;
  static constexpr const char* kScanSecondsSetting = "scanSeconds";
  double scanSeconds = kScanSecondsDefault;
  double scanMovedAt = 0;
  std::uint64_t scanPressesSeen = 0;  // the GUI's focus presses when the scan last looked
};
