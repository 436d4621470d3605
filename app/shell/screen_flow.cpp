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
  stopLeftScene();  // after every way out of the frame: nothing of a left scene goes on
}

// Back key: the first matching case acts. An open gate closes before the page under it, whichever
// page opened it, so a gate never stays over the screen the page returns to.
void UI::backKey() {
  if (parentgate_no >= 1 && parentgate_no <= 5) {  // 1; the mask goes too, or the page under it stays dead
    closeParentGate();
    debug("parent gate close");
    return;
  }
  if (playmore) {  // 2; its canvases and the banner's timer go too, or they stay under the home screen
    playmore = false;
    bannerSlide = false;
    resetBannerPos();
    hideCanvas(false);
    debug("play more close");
    return;
  }
  if (currentScreenName == screen::kHome && !playmore && parentgate_no == 0) {  // 3
    platform.device.quit();
    log("application quit");
    return;
  }
  if (currentScreenName == screen::kGameScene && gamescene_activity) {  // 4: out of the game, into its scene
    int& placed = dictionary[scenekey::answerFoundKey(gamescene_activity_no)];
    resetGame();
    elapsedTimer = 0;
    startTimer = static_cast<float>(platform.clock.now());
    if (placed <= 2) placed = 0;
    nextPage_sound();
    return;
  }
  if (currentScreenName == screen::kGameScene) {  // 5
    toSceneChooser();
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

// A scene session still running on another screen is stopped: whatever way the scene was left,
// none of its tasks, games or views goes on under the new screen.
void UI::stopLeftScene() {
  if (currentScreenName == screen::kGameScene) return;
  const bool live = sceneTasks.anyRunning() || gameTasks.anyRunning() || gamescene_activity || grow ||
                    startwordReading || jumpBack || jumpBackMid || (hand && hand->shown);
  if (live) stopSceneSession();
}

void UI::hitHome() {
  hideCanvas(false);  // 1
  ends = false;       // 2
  stopSceneSession();  // the delayed clip, the game and its tracing view, the read-back
  scrMedia->localPosition = {0, -1000, 10};  // 3
  roadBlockscreen = false;                   // 4
  platform.scene.mainCamera().orthographic = false;
  platform.scene.mainCamera().localPosition = {0, 0, 0};
  playHomeAnimation(respath::kHomeClipReturn);                                 // 5
  platform.tasks.start(grabTheScreen(0));                           // 7
  level_selection_popup = scene_menu_slideup = scene_menu = false;  // 8
  pushAnalytics("Home_Screen");                                     // 9
  releaseLoadedAssets();                                            // 10
  AllThreeFound = 0;                                                // 11
  nextPage_sound();                                                 // 12
  init_Wiggle();                                                    // 13
  dragging = false;                                                 // 14
  currentScreenName = screen::kHome;  // 15
}

void UI::pointerDown() { dragging = true; }

void UI::onClick() { debug("click"); }

void UI::releaseLoadedAssets() { platform.resources.releaseUnused(); }
