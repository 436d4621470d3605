// The controller: one object that holds all state of the app and draws every screen itself.
//
// Each subsystem declares the fields it owns in a state struct in its own folder; UI inherits them
// all, so every field keeps its flat name, and each subsystem defines its operations in its own
// .cpp files. UI reaches the platform only through the services handed to it at construction.
//
// Sections, in folder order: Shell, Progress and settings, Story content, Story scene, Spelling
// games, Media, Grown-ups area; the public ones hold what other subsystems call, the private ones the
// blocks of the two dispatch functions.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/content/content_state.h"
#include "app/games/games_state.h"
#include "app/grownups/grownups_state.h"
#include "app/history/history_state.h"
#include "app/media/media_state.h"
#include "app/parents/parents_state.h"
#include "app/profiles/profiles_state.h"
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
           public GrownupsState,
           public ProfilesState,
           public ParentsState,
           public HistoryState {
 public:
  static constexpr int totalScenes = 10;

  UI(const fw::Platform& platform, fw::Skin& skin, const fw::StoryContent& content);
  ~UI() override;  // ends the session of play under way

  // --- Platform entry points ------------------------------------------------------------------
  void awake() override;       // creation hook
  void startUp() override;     // once before the first frame; throws StartUpError on a missing object
  void frameStep() override;   // once per frame
  void guiPass() override;     // once per GUI event
  void pointerDown() override; // pointer-down hook

  // Operations other subsystems call, by subsystem in folder order. The blocks that only the GUI
  // pass and the frame step dispatch to are private, further down.

  // [SECTION] Shell (app/shell)
  void hideCanvas(bool status);
  void hitHome();
  void onClick();
  void releaseLoadedAssets();
  void AutoResize(int fixedWidth, int fixedHeight);
  bool goodButton(const fw::Rect& bounds, const std::string& caption, fw::Style& btnStyle);
  void AlphaButton(const fw::Picture& ico, const fw::Rect& objRect);
  void log(const std::string& line);    // start-up, warnings, errors: always shown
  void debug(const std::string& line);  // per-frame and per-event diagnostics: shown when verbose
  static bool deviceTypeFor(const std::string& model);

  void readScanSeconds();  // the seconds between the scan's moves, from the settings
  void scanStep();         // one switch: the focus moves by itself while "Scan" is on

  // [SECTION] Progress and settings (app/progress)
  void createDatabase();  // writes a new progress file; the progress in memory stays as it is
  void LoadDB();          // reads the progress file into the progress arrays
  void updateDatabase();  // writes the progress arrays to the progress file
  void Save();            // replaces the progress file with DBTextArray
  void check4AllLevelComplete();
  void ResetAll();        // all progress and settings back to the start, and saved
  void loadProgress();    // the current profile's progress file read, or made when there is none
  std::string progressFileName() const;  // the current profile's progress file

  // [SECTION] Story content (app/content)
  void checkForWordCount();

  // [SECTION] Story scene (app/scene)
  void resetWordArray();  // clears the laid-out sentence of the subscene on screen
  void init_Wiggle();     // restarts the idle-hint and activity timers
  void hitPlay();         // resumes play where the progress left off
  void hitlevel();        // after a level tile of the level screen
  void selectScene(int i);  // scene i at subscene 1 in the current level
  void dropdownReset();     // starts closing a fully open scene menu
  void init_AnswerFound();
  void endOfGame();         // a game's read-back has ended: the word returns to the picture
  fw::Routine delayObjectSelect(int j);  // a deferred task that starts the game on activity j
  void scheduleActivity(int j);          // starts delayObjectSelect(j) unless a set-up is already due
  void selectActivityObject(int j);
  void openTracingView();   // the tracing objects shown, orthographic camera
  void closeTracingView();  // the tracing objects hidden, perspective camera
  // Ends everything the scene session started: the game (resetGame), the return of the word, the
  // fades, the delayed clip and the pause. Every way out of a scene or into a new subscene calls it.
  void stopSceneSession();
  void toSceneChooser();  // the back arrow and the back key outside a game: the chooser of the level

  // [SECTION] Spelling games (app/games)
  // Ends the game that runs or is about to start, at whatever phase: its pending set-up, the tracing
  // view, the tile flight and the held tile, the read-back with its pulse, the letter columns.
  void resetGame();
  void bluebox(int wordLength);          // tile homes and empty answer boxes for a new game
  void RandomizerArray(std::span<int> arr);
  void DICErandomText();                 // fills the letter columns for DICEword
  void RandomizeStringArray(std::span<std::string> arr);
  void pick4words(const std::string& W);  // the four word tiles of a level-4 game
  void ReleaseBlueBox();                  // drop test of a released letter tile (level 1)
  void ReleaseBlueBoxLevel4();            // drop test of a released word tile (level 4)
  void diceLockAnimation(int k, int i, float pos);  // column k locks on row i; its tile flies
  // Accepts tile d into box k: the flight from the tile's drawn position (or flightFrom) to `end` starts, the box
  // is filled and the activity's count goes up.
  void acceptTile(int d, int k, fw::Vec2 end);

  // [SECTION] Spelling games: tracing (app/games/tracing)
  // Loads the letter shape for letter k of the activity word; nothing when no letter object
  // begins with it. The game start calls it with 0.
  void compareAndLoadLetter(int tracingLetterCount);
  void tracingOverlay();        // GUI pass block: indicator, click guard, a done letter's tile
  void strokeStartStop();       // the focus stop on the start of the stroke in play
  void tracingLockAnimation(int k);  // sends tile k on its flight into box k
  void tracingLetterLanded();   // the end of a tile flight in level 2: the next letter, if any
  void refreshTracingLines();   // removes the drawn lines; the tracing view's closing calls it
  void tracingComponentFrame();  // the component's own frame step while "Letters" is shown
  WritingHandler& tracingComponent();  // made with the scene's "Letters" on first use; the view's closing drops it

  // [SECTION] Media: video, transitions, sound, confetti (app/media)
  void playHomeAnimation(const std::string& mName);  // respath::kHomeClipReturn or kHomeClipIntro
  void setScenePoster(int N);                        // first frame of subscene N of the current scene
  void playSceneVideoNow(int N);
  void startDelayedSceneVideo();                     // subscene subSceneNo's clip, 1.7 s from now
  fw::Routine delayPlayAnimation();
  void EndReached(fw::VideoPlayer& source);
  void prepareCompletedDone(fw::VideoPlayer& source);
  void frameReadyDone(fw::VideoPlayer& source);
  fw::Routine grabTheScreen(int direction);  // the white flash; `direction` is not used
  void init_SlideLeft();
  fw::Routine waitAndSlide();
  void bg_music_loop(bool res);
  void nextPage_sound();
  void Sound_Effects(const std::string& snd);
  fw::Routine Sound_EffectsDelay(std::string snd);  // a deferred task for the caller to start
  void playClickSound();
  void words(const std::string& snd);
  void Phonemes(const std::string& snd);
  void Phrases(const std::string& snd);
  void sayButtonName(const std::string& clip);  // a popup button's name (respath::buttonNameSound), on the words channel
  bool wordsChannelPlaying() const;
  void drawConfetti();  // draws the current cell; the celebration screen calls it

  // [SECTION] Grown-ups area (app/grownups)
  void pushAnalytics(const std::string& st);
  void parentgate_quest();                 // a new question; clears the typed answer
  void openParentGate(int gate);           // the gate before grown-up action `gate`, with a new question
  fw::Routine parentgate_checkAnswer();    // a deferred task: checks the complete answer after 1 s
  fw::Routine HTTPClient(std::string email);  // a deferred task: the subscription request for go_email
  std::string subscriptionUrl();           // the request address; "" (and a log line) when it cannot be made
  void playMorePage();                     // opens the cross-promotion page
  void changeBanner();                     // starts the next banner move
  void resetBannerPos();                   // cancels the repeating banner timer
  void openBannerlink(int i);              // the gate for banner row i
  void openBookslink(int i);               // the gate for book i
  void openApplink(int i);                 // the gate for app i (1..3)
  static std::string numberInWords(const std::string& w1, const std::string& w2, const std::string& w3,
                                   const std::string& w4);  // the question for four number words
  static constexpr const char* kBannerTimer = "changeBanner";
  // The keypad, keyboard and product tables from the fixed tables, the settings and the scene, and
  // the widget buttons connected; construction does it, and again after the settings change.
  void buildGrownupsTables();

  // [SECTION] Profiles (app/profiles)
  // Reads the list of profiles (or makes it; the first start moves an older progress file into the
  // first profile's folder) and makes the first profile the current one; start-up, before progress.
  void loadProfiles();
  bool saveProfiles();                        // writes the list to the data folder
  const Profile* findProfile(const std::string& id) const;
  void useProfile(const std::string& id);     // that child's progress in place of the current one's
  bool addProfile();                          // a new profile, while there are fewer than kMaxProfiles
  void removeProfile(const std::string& id);  // its folder and history gone; one profile always stays
  void toProfilePicker();                     // the picker, or home with one profile
  void openRemoveConfirm();                   // the removal's confirm, once the gate before it is passed

  // [SECTION] Parents' corner (app/parents)
  void openChildPage(const std::string& id);  // the page of profile `id`; its figures are worked out now
  void closeChildPage();                      // back to the list of children
  void childPageBack();                       // the back key there: the confirm closes, else the page
  void clearChildProgress();                  // that child's progress begun anew and saved (after the confirm)
  void saveChildReport();                     // the report into the documents folder; the page says where
  std::string childName(const std::string& id) const;  // the profile's name, else "Child N" by its place

  // [SECTION] Play history (app/history)
  void beginSession();  // a session of currentProfile begins (one under way ends first)
  void endSession();    // the session under way, and its activity, end
  void activityBegins();  // the game just set up begins an activity; its tries count from 0
  void activityEnds(bool finished);  // the activity under way ends: its game done, or left
  int wrongTries() const;

  // [SECTION] Platform handles
  fw::Platform platform;
  fw::TaskGroup sceneTasks{platform.tasks};  // the scene session's tasks: the delayed clip, the pause
  fw::TaskGroup gameTasks{platform.tasks};   // the game's tasks: its set-up after the activity tap
  fw::StoryContent content;  // the story content the tables are built from
  General generalComponent;
  General* generalInstance = nullptr;  // General's one registered instance for this app

 private:
  // Blocks of the GUI pass and the frame step, by subsystem.

  // [SECTION] Shell: home screen, touch tracking and scrolling, back key (app/shell)
  void homeScreen();   // the home page over the home clip
  void endHomeClip();  // a tap during the home clip: it ends now, as at its last frame
  void trackTouch();
  void kineticScrollSpeed();
  void pointerToDesign();
  void touchEnded();
  void applyScroll();
  void backKey();
  void stopLeftScene();  // frame step: a scene session still running after its screen was left
  bool scrollingScreen() const;
  fw::Vec2 touchToDesign(fw::Vec2 t) const;

  // [SECTION] Progress: settings page (app/progress)
  void optionsScreen();     // the settings page with its reset popup
  void openResetConfirm();  // the reset popup, once the parent gate before it is passed
  void readKeptSettings();        // "scan" and "lessMotion" from the user's settings file
  void keepSetting(const char* key);  // writes one of them back into it
  bool lessMotion() const;        // nothing wiggles, zooms, shakes or slides; confetti is left out

  // [SECTION] Story scene: level screen, scene screen, menu, popups, reading, activities (app/scene)
  void levelScreen();            // the level choice page
  void sceneChooserScreen();     // the ten scenes of the chosen level
  void sceneScreen();            // picture, reading test, activity, sentence, back arrow, header
  void sceneHeader();            // tab, home and level buttons
  void sceneMenu();              // the drop-down strip of the ten scenes
  void levelPopup();
  void sceneEndPopup();          // after subscene 3
  void levelCompletePopup();     // after the last open scene of a level
  void congratulationScreen();   // after all four levels, with confetti
  void sceneReplay();            // the whole scene's clips again, with captions
  void sceneMenuSlide();         // frame step: menu opening or closing
  void closeMenuOnTouchBelow();  // frame step: a touch below a fully open menu closes it
  float journeyAt(float unitsPerSecond) const;  // 0..1 along startMarker..endMarker; 1 at once with less motion
  void popupDrop();              // frame step: the popups fall in from above
  void zoomTween();              // frame step: the word into and out of its game
  void pictureFades();           // frame step: fade-out and fade-in of the picture
  void endOfReadingTest();
  fw::Routine animationWait();
  void afterReturn();            // the word is back in the picture
  void sentence();               // lays out, highlights and draws the sentence row
  void layOutSentence(const std::string& W);
  void drawSentence(const std::string& W);
  void activityButton();
  void startActivityFromTap(int i, const std::string& caption);
  bool activityDone(int j);
  void startSubscene();          // the common restart of a subscene, with flash and slide-in
  void resetSceneSession();      // the reset of selectScene, without its flash and slide-in
  void startReplay();
  void goToLevel(int L);         // the popups' arrows: level L at its first open scene
  const std::string& activityWord() const;
  const std::vector<float>& timingRow(int N);
  bool textObject() const;       // the activity's rectangle lies on the sentence row

  // [SECTION] Spelling games: answer row, tiles, flight, read-back, columns, word tiles (app/games)
  void gameScreen();     // everything a running game draws inside the scene screen
  void wordColumns();    // the letter columns of level 3
  void letterPulse();    // frame step: the read-back pulse
  void readBackTimer();  // frame step: seconds since the word was completed
  void tileFlight();     // frame step: the accepted tile flies into its box
  void releaseHeldTile();  // the press holding a tile has ended: a tap lifts it, a drag drops it
  void dropTest();         // the level's drop test for draggable_obj where it lies
  // Tap to place (tile_tap.cpp): the press of a GUI pass in levels 1 and 4, the tile it began on,
  // and its end off every tile (a lifted tile goes to the box tapped, or back).
  void followPress();
  void tilePressed(int i);
  void tapOffTilesTakenUp();
  void raisedTile(const fw::Rect& r, const std::string& caption, fw::Style& style);
  // The focus in the tile games, for the control just drawn as a tile (`loose`: one the child can
  // take), and the stops of the boxes a lifted tile can go to.
  void tileFocus(bool loose);
  void boxStops(std::span<const fw::Rect> boxes);
  // The corner a lifted tile is laid at for a tap at `at` on a box, none off every box.
  std::optional<fw::Vec2> answerBoxUnder(fw::Vec2 at) const;
  std::optional<fw::Vec2> blankUnder(fw::Vec2 at) const;
  const std::string& gameWord() const;  // the activity word of the running game
  fw::Vec2 pointerOnCanvas() const;     // the platform's pointer in design units
  void answerRow(const std::string& W);
  void letterTiles(const std::string& W);
  void readBack(const std::string& W);
  void sentenceWithBlank(const std::string& W);
  void wordTiles();
  void readBackOneWord(const std::string& W);
  void activeColumn(int length);

  // [SECTION] Media (app/media)
  void showVideoSurface();
  void whiteFadeStep();
  void whiteFade();
  void slideIn();
  void confettiFrame();  // picks the sheet cell from the clock

  // How long a press was held: a way home held kHoldSeconds opens the picker of who plays.
  double pressStartedAt_ = -1;  // clock time of the latest press
  double pressHeldFor_ = 0;     // in a pointer-up GUI pass: how long that press was held; else 0
  std::string* typedField_ = nullptr;  // what the keyboard types into; null: the e-mail address
  std::size_t typedLongest_ = 0;
  fw::Color passColor_;  // the GUI colour at the start of the pass; fading blocks draw with it

  // [SECTION] Grown-ups area: About page, keyboard, popup, cross-promotion, parent gate (app/grownups)
  void aboutScreen();           // the About page with its links, sign-up form and keyboard
  void subscriptionPopup();     // the sign-up result popup
  void crossPromotionPage();    // the products and the close button of the cross-promotion page
  void crossPromotionProducts();
  void crossPromotionClose();
  void parentGate();            // the gate over whatever is open
  void bannerMove();            // one frame of the banner strip's move
  void emailForm();
  void subscribeButton();
  // The on-screen keyboard typing into `into` (the e-mail address when none), at most `longest`
  // bytes.
  void keyboard(std::string* into = nullptr, std::size_t longest = 0);
  void keyPressed(const std::string& k);
  void gateKeyPressed(int row);
  void gateAction(int gate);
  void shakeStep();
  void openAddress(const std::string& settingKey);  // hands a setting's address to the system
  void openUrl(const std::string& url, const std::string& settingKey);
  void resumeBannerSlide();
  void closeParentGate();
  void openGateFor(int gate);
  void onWidgetAction(const std::string& action, int argument);
  fw::Widget* scrollWidget(fw::SceneObject* view);

  // [SECTION] Profiles: the picker and the parents' corner's list of children (app/profiles)
  void profilePicker();
  void parentsCornerList();
  void cornerRenamePanel();
  void cornerAvatarPanel();
  void cornerRemoveConfirm();
  bool cornerPopupOpen() const;
  void closeCornerPopup();  // the back key: the open popup of the list closes

  // [SECTION] Parents' corner: a child's page (app/parents)
  void childPage();            // scenes grid, words, minutes chart, last played, clear, report, sharing
  void childPageButtons();     // the bottom row: clear, report, the sharing switch and what it sends
  void childClearConfirm();    // the confirm over the page
  void workOutChildPage();     // the figures and everything the page draws of them
};
