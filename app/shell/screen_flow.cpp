// The two dispatch tables of the shell (GUI pass and frame step), the back key and the way home.
#include "app/content/resource_paths.h"
#include "app/progress/progress_keys.h"
#include "app/scene/scene_keys.h"
#include "app/shell/ui.h"

// GUI pass: one block a line, in the fixed order. A later block draws over an earlier one; each
// block tests the flags that must block it.
void UI::guiPass() {
  fw::Gui& gui = platform.gui;
  gui.setSkin(skin);  // 1
  passColor_ = gui.color();
  AutoResize(AppWidth, AppHeight);
  if (currentScreenName == screen::kHome && !playmore) homeScreen();  // 2
  if (currentScreenName == screen::kLevelSelect) levelScreen();       // 3
  if (currentScreenName == screen::kLevelScrollChooser) sceneChooserScreen();  // 3, the chooser of a level's scenes
  if (currentScreenName == screen::kGameScene) sceneScreen();         // 4
  if (currentScreenName == screen::kOptions) optionsScreen();         // 5
  if (currentScreenName == screen::kAbout) aboutScreen();             // 6
  if (popupEnable) subscriptionPopup();                               // 7
  if (level_selection == 2 && gamescene_activity) tracingOverlay();   // 8
  if (DICE && gamescene_activity && level_selection == 3) wordColumns();  // 9
  if (roadBlockscreen) congratulationScreen();                                               // 10
  if (fullscenelevelCompleted && !PlayButtonclicked && !roadBlockscreen) levelCompletePopup();  // 11
  if (subsceneCompleted && !PlayButtonclicked) sceneEndPopup();                               // 12
  if (subSceneNo == 3 && PlayButtonclicked) sceneReplay();                                    // 13
  if (scene_menu && !PlayButtonclicked) sceneMenu();                                          // 14
  if (level_selection_popup) levelPopup();                                                    // 15
  if (playmore) crossPromotionClose();                                // 16
  if (parentgate_no >= 1 && parentgate_no <= 5) parentGate();         // 17
  if (screengrabBoolean) whiteFade();                          // 18
}

// Frame step: one block a line, in the fixed order.
void UI::frameStep() {
  if (currentScreenName == screen::kGameScene && (frameReady1 || platform.video.isPlaying() || ends)) showVideoSurface();  // 1
  if (platform.clock.frameCount() % 30 == 0) platform.device.collectMemory();  // 2
  bg_music_loop(currentScreenName != screen::kGameScene && field[setting::kMusic]);              // 3
  if (roadBlockscreen) confettiFrame();                                           // 4
  if (slideLeft && !level_selection_popup) slideIn();                             // 5
  if (screengrabBoolean) whiteFadeStep();                                         // 6
  if (grow) letterPulse();                                                        // 7
  if (bannerSlide) bannerMove();                                                  // 8
  if (scene_menu_slidedown || scene_menu_slideup) sceneMenuSlide();               // 9
  if (startwordReading && !tween) readBackTimer();                                // 10
  if (dropDownArrow) popupDrop();                                                 // 11
  if (jumpInMid || jumpIn || jumpBackMid || jumpBack) zoomTween();                // 12
  if (fadeOut || fadeIn) pictureFades();                                          // 13
  if (tween && gamescene_activity) tileFlight();                                  // 14
  tracingComponentFrame();  // the tracing component's own frame step, after the tile flight (14)
  trackTouch();                                                                   // 15
  if (scrollingScreen()) kineticScrollSpeed();                                    // 16
  if (platform.input.touches.size() == 1) pointerToDesign();                      // 17
  if (platform.input.touches.size() == 1) closeMenuOnTouchBelow();                // 17: the scene menu's test
  if (theTouch.phase == fw::TouchPhase::Ended) touchEnded();                      // 18
  if (scrollingScreen()) applyScroll();                                           // 19
  if (platform.input.backReleased) backKey();                                     // 20
}

// Back key: the first matching case acts.
void UI::backKey() {
  if (playmore) {  // 1; its canvases go too, or they stay drawn under the home screen
    playmore = false;
    hideCanvas(false);
    debug("play more close");
    return;
  }
  if (parentgate_no == 1 || parentgate_no == 2) {  // 2; the mask goes too, or the page under it stays dead
    closeParentGate();
    debug("parent gate close");
    return;
  }
  if (currentScreenName == screen::kHome && !playmore && parentgate_no == 0) {  // 3
    platform.device.quit();
    log("application quit");
    return;
  }
  if (currentScreenName == screen::kGameScene && gamescene_activity) {  // 4
    gamescene_activity = startwordReading = tween = grow = false;
    elapsedTimer = 0;
    shareOffset = 0;
    Letter_elapsedTimer = 0;
    letterReadingtmp = {};
    startTimer = static_cast<float>(platform.clock.now());
    int& placed = dictionary[scenekey::answerFoundKey(gamescene_activity_no)];
    if (placed <= 2) placed = 0;
    nextPage_sound();
    return;
  }
  if (currentScreenName == screen::kGameScene) {  // 5
    elapsedTimer = 0;
    AllThreeFound = 0;
    releaseLoadedAssets();
    currentScreenName = screen::kLevelScrollChooser;
    nextPage_sound();
    alphaValue = 1;
    dragging = false;
    return;
  }
  if (currentScreenName == screen::kLevelScrollChooser) {  // 6
    elapsedTimer = 0;
    AllThreeFound = 0;
    nextPage_sound();
    currentScreenName = screen::kLevelSelect;
    return;
  }
  if ((currentScreenName == screen::kLevelSelect || currentScreenName == screen::kOptions || currentScreenName == screen::kAbout) &&
      parentgate_no == 0) {  // 7
    hitHome();
    pushAnalytics("Home_Screen");
    nextPage_sound();
    resetPopup = popupEnable = playmore = false;
  }
}

void UI::hitHome() {
  hideCanvas(false);  // 1
  ends = false;       // 2
  platform.tasks.stop(delayAnim);
  scrMedia->localPosition = {0, -1000, 10};  // 3
  roadBlockscreen = false;                   // 4
  platform.scene.mainCamera().orthographic = false;
  platform.scene.mainCamera().localPosition = {0, 0, 0};
  playHomeAnimation(respath::kHomeClipReturn);                                 // 5
  if (hand->shown) closeTracingView();                              // 6
  platform.tasks.start(grabTheScreen(0));                           // 7
  level_selection_popup = scene_menu_slideup = scene_menu = false;  // 8
  pushAnalytics("Home_Screen");                                     // 9
  releaseLoadedAssets();                                            // 10
  gamescene_activity = false;                                       // 11
  AllThreeFound = 0;
  nextPage_sound();                  // 12
  startwordReading = tween = false;  // 13
  init_Wiggle();
  letterReadingtmp = {};             // 14
  shareOffset = 0;
  Letter_elapsedTimer = 0;
  grow = false;
  dragging = false;
  currentScreenName = screen::kHome;  // 15
}

void UI::pointerDown() { dragging = true; }

void UI::onClick() { debug("click"); }

void UI::releaseLoadedAssets() { platform.resources.releaseUnused(); }
