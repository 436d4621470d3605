// The home screen over the home clip: logo and title, help, settings, play, more and privacy.
//
// The title, play, help and settings wait for the home clip to end; a tap anywhere else on the
// screen during the clip ends it at once, so a child need not wait for play. Help and settings have hit
// areas of 248 x 248 from the top edge, larger than their pictures; help's starts 100 units left of
// its picture. Help, settings and more keep to the right edge of the display, logo and privacy to
// the left edge (B = BGStretchRatio).
#include "app/progress/progress_keys.h"
#include "app/shell/ui.h"

void UI::homeScreen() {
  fw::Gui& gui = platform.gui;
  const float B = BGStretchRatio;
  const bool videoIdle = !platform.video.isPlaying() && ends;
  const bool helpActive = videoIdle && parentgate_no != 1 && parentgate_no != 2 && parentgate_no != 3 && !roadBlockscreen;
  const bool settingsActive = videoIdle && !roadBlockscreen;

  gui.drawPicture({75 - B, 1150, 310, 243}, "UI/home/logo");
  if (videoIdle) gui.drawPicture({198, 80, 1042, 364}, "UI/home/Fernwhistle");

  const fw::Rect helpPicture{B + 1688, 53, 148, 148}, helpArea{B + 1588, 0, 248, 248};
  gui.drawPicture(helpPicture, "UI/home/help");
  if (helpActive && helpArea.contains(gui.mouse())) gui.drawPicture(helpPicture, "UI/home/help-selected");
  if (helpActive && parentgate_no != 5 && gui.button(helpArea)) {
    if (parentgate_no == 0 && !playmore) {
      parentgate_no = 2;
      parentgate_quest();
    }
  }

  const fw::Rect settingsPicture{B + 1874, 53, 148, 148}, settingsArea{B + 1874, 0, 248, 248};
  gui.drawPicture(settingsPicture, "UI/home/settings");
  if (settingsActive && settingsArea.contains(gui.mouse())) gui.drawPicture(settingsPicture, "UI/home/settings-selected");
  if (settingsActive && parentgate_no == 0 && !playmore && gui.button(settingsArea)) {
    playmore = false;
    platform.tasks.start(grabTheScreen(0));
    currentScreenName = screen::kOptions;
    pushAnalytics("Options_Screen");
    releaseLoadedAssets();
    nextPage_sound();
  }

  const fw::Rect more{B + 1754, 1250, 258, 287};
  gui.drawPicture(more, "UI/home/more-dot");
  if (parentgate_no == 0 && videoIdle && gui.button({1305, 492, 355, 356}, "", skin->style("playBTN"))) {
    platform.tasks.start(grabTheScreen(0));
    const auto all4 = levelCompletion.find(progress::kAll4Completed);
    if ((all4 != levelCompletion.end() && all4->second) || roadBlockscreen) ResetAll();
    hitPlay();
  }
  if (parentgate_no == 0 && gui.button(more, "", skin->style("playmore"))) playMorePage();

  gui.drawPicture({75 - B, 1450, 403, 55}, "UI/about/privacy_policy_text");
  if (gui.button({75 - B, 1450, 365, 105}, "", skin->style("testBTN"))) {
    playClickSound();
    parentgate_no = 5;
    parentgate_quest();
  }

  // Last, so that it only gets a press no button above took.
  if (!videoIdle && parentgate_no == 0 && !playmore && gui.button({-B, 0, 2 * B + 2048, 1536})) endHomeClip();
}

// The clip ends as if it had played to its end: the poster of its last frame, and play.
void UI::endHomeClip() {
  debug("home clip skipped");
  platform.video.stop();
  EndReached(platform.video);
}
