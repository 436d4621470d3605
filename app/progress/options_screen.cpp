// The settings page: six on/off switches (the last two kept in the user's settings file), the "Parents' corner" button behind the parent gate,
// the "Start over" button with the parent gate and the confirmation popup behind it, and the back
// button (B = BGStretchRatio keeps the back button at the left edge of the display). While the gate
// or the confirmation is open nothing of the page under them reacts.
#include <array>
#include <string>

#include "app/progress/progress_keys.h"
#include "app/shell/ui.h"

namespace {

struct Row {
  const char* label;  // picture "UI/options/" + label
  const char* key;    // setting in `field`
};
constexpr std::array<Row, 6> kRows{{{"bg_music", setting::kMusic},
                                     {"sound_effects", setting::kSound},
                                     {"offer_hints", setting::kHint},
                                     {"tracing", setting::kTracing},
                                     {"scan", setting::kScan},
                                     {"less_motion", setting::kLessMotion}}};
constexpr std::size_t kHintRow = 2;
// Each row's press area is one step tall, so the rows meet without overlapping; the row's picture
// (135 tall, its card 112 of it) is drawn from the top of its step.
constexpr float kFirstRowTop = 330, kRowStep = 128;
// The two buttons under the rows.
constexpr fw::Rect kParentsCornerButton{765, 1125, 460, 103}, kResetButton{765, 1250, 460, 103};

bool kept(const char* key) {
  for (const char* k : setting::kKept)
    if (std::string(k) == key) return true;
  return false;
}

}  // namespace

void UI::optionsScreen() {
  fw::Gui& gui = platform.gui;
  const float B = BGStretchRatio;
  const fw::Rect fullScreen{-B, 0, 2 * B + 2048, 1536};

  gui.drawPicture(fullScreen, "UI/options/bg");
  gui.drawPicture({868, 225, 311, 85}, "UI/options/settings");
  gui.drawPicture({95, 1081, 518, 377}, "UI/options/dog");
  gui.drawPicture({1381, 1048, 537, 413}, "UI/options/pig");
  gui.drawPicture({125, 775, 169, 149}, "UI/options/flower01");
  gui.drawPicture({1715, 555, 163, 128}, "UI/options/flower02");

  // The page's own controls are not there while the gate or the confirmation is open, so they take
  // no press meant for the keys and buttons drawn over them.
  const bool gateClosed = parentgate_no == 0;
  const bool live = gateClosed && !resetPopup;

  // The hit area reaches 100 units below the picture.
  gui.drawPicture({-B, 42, 224, 131}, "UI/options/back");
  if (live && gui.button({-B, 42, 224, 231})) {
    platform.tasks.start(grabTheScreen(0));
    hitHome();
    pushAnalytics("Home_Screen");
    nextPage_sound();
    releaseLoadedAssets();
  }

  // One shared style serves all the switches: it gets each row's on/off picture just before that
  // row's switch is drawn. A press anywhere on the row flips it: the switch alone is small for a child.
  fw::Style& onoffStyle = skin->style("options_onoff");
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const float top = kFirstRowTop + kRowStep * static_cast<float>(i);
    gui.drawPicture({375, top, 1299, 135}, std::string("UI/options/") + kRows[i].label);
    bool& setting = field[kRows[i].key];
    onoffStyle.normal.background = setting ? "UI/options/on" : "UI/options/off";
    gui.label({1430, top + 29, 216, 80}, "", onoffStyle);
    if (live && gui.button({375, top, 1299, kRowStep})) {
      setting = !setting;
      if (i == kHintRow) wiggle = onoff = setting;
      if (kept(kRows[i].key)) keepSetting(kRows[i].key);
    }
  }

  // The parents' corner, behind the parent gate.
  if (live && gui.button(kParentsCornerButton, "", skin->style("parents_corner"))) openParentGate(gate::kParentsCorner);

  // A child could clear everything in three taps: opening the popup takes the parent gate first.
  // While the gate is open it is only drawn: its keys' second row lies over it. Pressed again over
  // the confirmation's mask, it closes the confirmation.
  const fw::Rect& reset = kResetButton;
  if (!gateClosed) {
    gui.label(reset, "", skin->style("reset"));
  } else if (gui.button(reset, "", skin->style("reset"))) {
    if (resetPopup)
      resetPopup = false;
    else
      openParentGate(gate::kStartOver);
  }
  if (resetPopup) gui.drawPicture(fullScreen, "UI/common/mask");
  if (resetPopup) gui.drawPicture({381, 328, 1313, 702}, "UI/options/reset_bg");
  if (resetPopup && gui.button({443, 761, 555, 122}, "", skin->style("cancel"))) resetPopup = false;
  if (resetPopup && gui.button({1050, 761, 555, 122}, "", skin->style("ok"))) {
    resetPopup = false;
    ResetAll();
  }
  if (resetPopup && gui.button({1572, 331, 116, 111}, "", skin->style("close"))) resetPopup = false;
}

void UI::openResetConfirm() { resetPopup = true; }
