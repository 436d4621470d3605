// The controller: one object that holds all state of the app and draws every screen itself.
//
// Each subsystem declares the fields it owns in a state struct in its own folder; UI inherits them
// all, so every field keeps its flat name, and each subsystem defines its operations in its own
// .cpp files. UI reaches the platform only through the services handed to it at construction.
//
// [SECTION] Shell: construction, start-up, screen flow, scaling and widgets, touch
#pragma once

#include <stdexcept>
#include <string>

#include "app/content/content_state.h"
#include "app/games/games_state.h"
#include "app/grownups/grownups_state.h"
#include "app/media/media_state.h"
#include "app/progress/progress_state.h"
#include "app/scene/scene_state.h"
#include "app/shell/general.h"
#include "app/shell/shell_state.h"
#include "platform/frame_loop.h"
#include "platform/platform.h"

// A required scene object or service is missing: start-up cannot go on.
struct StartUpError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class UI : public fw::App,
           public ShellState,
           public ProgressState,
           public SettingsState,
           public ContentState,
           public SceneChoiceState,
           public ScenePlayState,
           public GamesState,
           public MediaState,
           public GrownupsState {
 public:
  static constexpr int totalScenes = 10;

  UI(const fw::Platform& platform, fw::Skin& skin, const fw::StoryContent& content);

  // --- Platform entry points ------------------------------------------------------------------
  void awake() override;       // creation hook
  void startUp() override;     // once before the first frame; throws StartUpError on a missing object
  void frameStep() override;   // once per frame
  void guiPass() override;     // once per GUI event
  void pointerDown() override; // pointer-down hook

  // [SECTION] Shell
  void hideCanvas(bool status);
  void hitHome();
  void onClick();
  void releaseLoadedAssets();
  void AutoResize(int fixedWidth, int fixedHeight);
  bool goodButton(const fw::Rect& bounds, const std::string& caption, fw::Style& btnStyle);
  void AlphaButton(const fw::Picture& ico, const fw::Rect& objRect);
  void log(const std::string& line);

  static bool deviceTypeFor(const std::string& model);

  // [SECTION] Progress (app/progress)
  void createDatabase();  // writes a new progress file; the progress in memory stays as it is
  void LoadDB();          // reads the progress file into the progress arrays
  void updateDatabase();  // writes the progress arrays to the progress file
  void Save();            // replaces the progress file with DBTextArray
  void check4AllLevelComplete();
  void ResetAll();        // all progress and settings back to the start, and saved

  // [SECTION] Content (app/content)
  void checkForWordCount();

  // [SECTION] Scene (app/scene)
  void resetWordArray();  // clears the laid-out sentence of the subscene on screen
  void init_Wiggle();     // restarts the idle-hint and activity timers

  // [SECTION] Media: sound (app/media)
  void bg_music_loop(bool res);
  void nextPage_sound();
  void Sound_Effects(const std::string& snd);
  fw::Routine Sound_EffectsDelay(std::string snd);  // a deferred task for the caller to start
  void playClickSound();
  void words(const std::string& snd);
  void Phonemes(const std::string& snd);
  void Phrases(const std::string& snd);

  // [SECTION] Grown-ups: usage events (app/grownups)
  void pushAnalytics(const std::string& st);

  // [SECTION] Shell: home screen (app/shell)
  void homeScreen();  // the home page over the home clip

  // [SECTION] Progress: options screen (app/progress)
  void optionsScreen();  // the settings page with its reset popup

  // [SECTION] Media: video and transitions (app/media)
  void playHomeAnimation(const std::string& mName);  // "Anim_02.mp4" or "Anim_01.mp4"
  void setScenePoster(int N);                        // first frame of subscene N of the current scene
  void playSceneVideoNow(int N);
  void startDelayedSceneVideo();                     // subscene subSceneNo's clip, 1.7 s from now
  fw::Routine delayPlayAnimation();
  void EndReached(fw::VideoPlayer& source);
  void prepareCompletedDone(fw::VideoPlayer& source);
  void frameReadyDone(fw::VideoPlayer& source);
  void showVideoSurface();
  fw::Routine grabTheScreen(int direction);  // the white flash; `direction` is not used
  void whiteFadeStep();
  void whiteFade();
  void init_SlideLeft();
  fw::Routine waitAndSlide();
  void slideIn();

  // [SECTION] Media: confetti (app/media)
  void confettiFrame();  // picks the sheet cell from the clock
  void drawConfetti();   // draws the current cell; the celebration screen calls it

  // [SECTION] Platform handles

  fw::Platform platform;
  fw::StoryContent content;  // the story content the tables are built from
  General generalComponent;
  General* generalInstance = nullptr;  // General's one registered instance for this app

 private:
  // Frame step blocks owned by the shell.
  void trackTouch();
  void kineticScrollSpeed();
  void pointerToDesign();
  void touchEnded();
  void applyScroll();
  void backKey();
  bool scrollingScreen() const;
  fw::Vec2 touchToDesign(fw::Vec2 t) const;

  fw::Color passColor_;  // the GUI colour at the start of the pass; fading blocks draw with it
};
