// The two dispatch tables of the shell (GUI pass and frame step), the back key and the way home.
#include "app/content/resource_paths.h"
#include "app/progress/progress_keys.h"
#include "app/scene/scene_keys.h"
#include "app/shell/ui.h"

// GUI pass: one block a line, in the fixed order. A later block draws over an earlier one; each
// block tests the flags that must block it.
void UI::guiPass() {
  fw::Gui& gui = platform.gui;
  gui.setSkin(skin);  // the app's skin
  passColor_ = gui.color();
  // How long the press this pass releases was held: a way home held long enough opens the picker.
  pressHeldFor_ = gui.event() == fw::EventType::MouseUp && pressStartedAt_ >= 0 ? platform.clock.now() - pressStartedAt_ : 0;
  AutoResize(AppWidth, AppHeight);
  if (currentScreenName == screen::kHome && !playmore) homeScreen();  // home screen
  if (currentScreenName == screen::kLevelSelect) levelScreen();       // level choice
  if (currentScreenName == screen::kLevelScrollChooser) sceneChooserScreen();  // the chooser of a level's scenes
  if (currentScreenName == screen::kGameScene) sceneScreen();         // scene screen
  if (currentScreenName == screen::kOptions) optionsScreen();         // options screen
  if (currentScreenName == screen::kAbout) aboutScreen();             // about screen
  if (currentScreenName == screen::kProfilePicker) profilePicker();   // who is playing
  if (currentScreenName == screen::kParentsCorner) parentsCornerList();  // the parents' corner's list of children
  if (currentScreenName == screen::kChildPage) childPage();           // a child's page in the parents' corner
  if (popupEnable) subscriptionPopup();                               // subscription popup
  if (level_selection == 2 && gamescene_activity) tracingOverlay();   // tracing overlay
  if (DICE && gamescene_activity && level_selection == 3) wordColumns();  // word columns
  if (roadBlockscreen) congratulationScreen();                                               // congratulations screen
  if (fullscenelevelCompleted && !PlayButtonclicked && !roadBlockscreen) levelCompletePopup();  // level complete popup
  if (subsceneCompleted && !PlayButtonclicked) sceneEndPopup();                               // scene end popup
  if (subSceneNo == 3 && PlayButtonclicked) sceneReplay();                                    // scene replay
  if (scene_menu && !PlayButtonclicked) sceneMenu();                                          // scene menu
  if (level_selection_popup) levelPopup();                                                    // level popup
  if (playmore) crossPromotionPage();                                 // play-more products and close button
  if (parentgate_no >= 1 && parentgate_no <= gate::kLast) parentGate();  // parent gate
  if (screengrabBoolean) whiteFade();                                 // white flash
}

// Frame step: one block a line, in the fixed order.
void UI::frameStep() {
  pressHeldFor_ = 0;  // a way home taken in the frame step is never a held press
  scanStep();         // one switch: the focus moves by itself
  if (currentScreenName == screen::kGameScene && (frameReady1 || platform.video.isPlaying() || ends)) showVideoSurface();  // video surface shown
  if (platform.clock.frameCount() % 30 == 0) platform.device.collectMemory();  // memory collection
  bg_music_loop(currentScreenName != screen::kGameScene && field[setting::kMusic]);              // background music
  if (roadBlockscreen) confettiFrame();                                           // confetti
  if (slideLeft && !level_selection_popup) slideIn();                             // slide-in
  if (screengrabBoolean) whiteFadeStep();                                         // white flash fade
  if (grow) letterPulse();                                                        // letter pulse
  if (bannerSlide) bannerMove();                                                  // banner move
  if (scene_menu_slidedown || scene_menu_slideup) sceneMenuSlide();               // scene menu slide
  if (startwordReading && !tween) readBackTimer();                                // read-back timer
  if (dropDownArrow) popupDrop();                                                 // popup drop
  if (jumpInMid || jumpIn || jumpBackMid || jumpBack) zoomTween();                // activity zoom
  if (fadeOut || fadeIn) pictureFades();                                          // picture fades
  if (tween && gamescene_activity) tileFlight();                                  // tile flight
  tracingComponentFrame();  // the tracing component's own frame step, after the tile flight
  trackTouch();                                                                   // touch tracking
  if (scrollingScreen()) kineticScrollSpeed();                                    // scroll speed
  if (platform.input.touches.size() == 1) pointerToDesign();                      // pointer in design units
  if (platform.input.touches.size() == 1) closeMenuOnTouchBelow();                // the scene menu's test
  if (theTouch.phase == fw::TouchPhase::Ended) touchEnded();                      // touch end
  if (scrollingScreen()) applyScroll();                                           // scroll applied
  if (platform.input.backReleased) backKey();                                     // back key
  stopLeftScene();  // after every way out of the frame: nothing of a left scene goes on
}

// Back key: the first matching case acts. An open gate closes before the page under it, whichever
// page opened it, so a gate never stays over the screen the page returns to.
void UI::backKey() {
  if (parentgate_no >= 1 && parentgate_no <= gate::kLast) {  // the mask goes too, or the page under it stays dead
    closeParentGate();
    debug("parent gate close");
    return;
  }
  if (currentScreenName == screen::kChildPage) {  // a child's page: its confirm, else the list of children
    childPageBack();
    return;
  }
  if (playmore) {  // its canvases and the banner's timer go too, or they stay under the home screen
    playmore = false;
    bannerSlide = false;
    resetBannerPos();
    hideCanvas(false);
    debug("play more close");
    return;
  }
  if (currentScreenName == screen::kHome && !playmore && parentgate_no == 0) {  // home: quit
    platform.device.quit();
    log("application quit");
    return;
  }
  if (currentScreenName == screen::kProfilePicker) {  // the picker stands before home: quit
    platform.device.quit();
    log("application quit");
    return;
  }
  if (currentScreenName == screen::kParentsCorner) {  // the open popup, else the settings page
    if (cornerPopupOpen()) {
      closeCornerPopup();
    } else {
      currentScreenName = screen::kOptions;
      releaseLoadedAssets();
    }
    nextPage_sound();
    return;
  }
  if (currentScreenName == screen::kGameScene && gamescene_activity) {  // out of the game, into its scene
    int& placed = dictionary[scenekey::answerFoundKey(gamescene_activity_no)];
    resetGame();
    elapsedTimer = 0;
    startTimer = static_cast<float>(platform.clock.now());
    if (placed <= 2) placed = 0;
    nextPage_sound();
    return;
  }
  if (currentScreenName == screen::kGameScene) {  // scene: its chooser
    toSceneChooser();
    return;
  }
  if (currentScreenName == screen::kLevelScrollChooser) {  // chooser: the levels
    elapsedTimer = 0;
    AllThreeFound = 0;
    nextPage_sound();
    currentScreenName = screen::kLevelSelect;
    return;
  }
  if ((currentScreenName == screen::kLevelSelect || currentScreenName == screen::kOptions || currentScreenName == screen::kAbout) &&
      parentgate_no == 0) {  // other pages: home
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
  hideCanvas(false);  // widget canvases hidden
  ends = false;       // no clip ended
  stopSceneSession();  // the delayed clip, the game and its tracing view, the read-back
  scrMedia->localPosition = {0, -1000, 10};  // video surface away
  roadBlockscreen = false;                   // congratulations closed
  platform.scene.mainCamera().orthographic = false;
  platform.scene.mainCamera().localPosition = {0, 0, 0};
  playHomeAnimation(respath::kHomeClipReturn);                                 // home clip
  platform.tasks.start(grabTheScreen(0));                           // white flash
  level_selection_popup = scene_menu_slideup = scene_menu = false;  // popups and menu closed
  pushAnalytics("Home_Screen");                                     // analytics event
  releaseLoadedAssets();                                            // unused assets released
  AllThreeFound = 0;                                                // found count reset
  nextPage_sound();                                                 // page sound
  init_Wiggle();                                                    // idle hint timers
  dragging = false;                                                 // no drag
  currentScreenName = screen::kHome;  // home screen
  if (pressHeldFor_ >= kHoldSeconds && profiles.size() >= 2) currentScreenName = screen::kProfilePicker;  // held: who plays
}

void UI::pointerDown() {
  dragging = true;
  pressStartedAt_ = platform.clock.now();
}

void UI::onClick() { debug("click"); }

void UI::releaseLoadedAssets() { platform.resources.releaseUnused(); }
