// Construction, the creation hook and the start-up sequence.
#include "app/shell/ui.h"

#include "app/content/resource_paths.h"
#include "app/content/story_tables.h"
#include "app/games/game_keys.h"
#include "app/progress/progress_keys.h"
#include "app/scene/scene_keys.h"

// The skin is kept by address, and its missing-style handler captures this, so the skin must
// outlive the UI and must not call the handler once the UI is gone.
UI::UI(const fw::Platform& p, fw::Skin& s, const fw::StoryContent& c) : platform(p), content(c) {
  skin = &s;
  skin->onMissingStyle([this](const std::string& name) {
    log("skin style \"" + name + "\" not found; drawing with the default style");
  });
  CanvasHolder = platform.scene.canvasHolder;
  GUIclickMask = platform.scene.clickMask;
  bannerScroll = platform.scene.bannerScroll;
  booksScroll = platform.scene.booksScroll;
  buildStoryTables(*this, content);
  buildGrownupsTables();
}

void UI::awake() {
  for (int l = 1; l <= progress::kLevels; ++l) levelCompletion[progress::completedKey(l)] = false;
  levelCompletion[progress::kAll4Completed] = false;
}

namespace {

// Stops start-up with the missing object's name in the error, so a pointer taken from the result
// is not null.
fw::SceneObject& required(fw::SceneGraph& scene, const std::string& name) {
  fw::SceneObject* o = scene.find(name);
  if (!o) throw StartUpError("scene description: required scene object \"" + name + "\" is missing");
  return *o;
}

}  // namespace

// Compares the first four characters with three spellings: "iPad13,4" gives false, "iPhone14,2" is
// cut to "iPho" and gives true. A shorter or empty model also gives true, since substr returns
// what there is.
bool UI::deviceTypeFor(const std::string& model) {
  const std::string head = model.substr(0, 4);
  return !(head == "iPad" || head == "iPAD" || head == "IPAD");
}

void UI::startUp() {
  fw::SceneGraph& scene = platform.scene;

  hideCanvas(false);  // widget canvases hidden

  scrMedia = &required(scene, "VideoManager");  // video surface and events
  platform.video.setFrameReadyEvents(true);
  platform.video.onEndReached = [this] { EndReached(platform.video); };
  platform.video.onFrameReady = [this] { frameReadyDone(platform.video); };
  platform.video.onPrepared = [this] { prepareCompletedDone(platform.video); };
  scrMedia->localPosition = {0, -1000, 9.99f};

  const std::string model = platform.device.model();  // device model
  log(model);
  deviceType = deviceTypeFor(model);
  deviceName = "iphoneX";

  scrMedia->localScale = {25.7f, 11.60803f, 0.96f};  // video surfaces' scale
  required(scene, "homeTemp").localScale = {25.7f, 11.60803f, 0.96f};

  skin->style("objectHolder_scene").normal.textColor = fw::Color::rgba8(246, 67, 2, 255);  // activity word colour

  playHomeAnimation(respath::kHomeClipReturn);  // home clip

  hand = &required(scene, "Hand");  // scene objects, hidden
  letters = &required(scene, "Letters");
  background = &required(scene, "Background");
  general = &required(scene, "General");
  generalComponent.object = general;
  generalComponent.start(generalInstance);  // the object is active when the scene loads
  for (fw::SceneObject* o : {hand, letters, background, general}) o->shown = false;

  scene.mainCamera().orthographic = false;  // perspective camera
  scene.mainCamera().localPosition = {0, 0, 0};

  for (int r = 1; r <= 4; ++r) DiceRow[gamekey::rowKey(r)] = {};  // empty column rows
  for (int l = 1; l <= progress::kLevels; ++l) scene_completion[progress::statusKey(l)].fill(0);              // no scene finished
  for (int l = 1; l <= progress::kLevels; ++l) LevelsubsceneCompletedStatus[progress::resumeKey(l)].fill(1);  // resume at subscene 1
  for (int r = 0; r <= 3; ++r) lockDice[gamekey::lockKey(r)] = false;                                         // columns unlocked
  subscene_phrase_audios = phraseAudioTable(content);  // phrase timings

  scene.host().localPosition = {0, 0, 0};  // the host is a root object: world = local
  scene.host().localScale = {0, 0, 0};
  for (int l = 1; l <= progress::kLevels; ++l) levelManager[progress::playedKey(l)].fill(0);  // no scene played
  for (int c = 0; c <= 4; ++c) DiceColumn[gamekey::columnKey(c)] = {0, 0};  // columns at rest
  log("levelManager initialized");
  loadProfiles();  // the children of this device; two or more choose who plays first
  loadProgress();  // progress loaded or made
  if (profiles.size() >= 2) currentScreenName = screen::kProfilePicker;

  log("start");  // screen kept awake
  platform.device.keepAwake(true);

  dragging = true;  // drag on, timer started
  startTimer = static_cast<float>(platform.clock.now());

  const std::size_t channels = platform.sound.channelCount();  // sound channels
  if (channels < 6)
    throw StartUpError("scene description: the host object has " + std::to_string(channels) +
                       " sound channels; 6 are required");
  audioSources.clear();
  for (std::size_t i = 0; i < channels; ++i) audioSources.push_back(&platform.sound.channel(i));

  for (int j = 0; j <= 6; ++j) dictionary[scenekey::answerFoundKey(j)] = 0;  // no answers found
  for (const char* key : setting::kAll) field[key] = true;  // settings all on
  readKeptSettings();                                        // and the kept ones as they were left
  readScanSeconds();                                         // the scan's pace
  subSceneName = subsceneNameTable(content);  // subscene names

  Phrase_source = audioSources[4];  // sentence channel
  if (profiles.size() < 2) beginSession();  // play begins; with the picker, once a child is chosen
}

// The flag is the wanted visibility, whatever the name suggests: false hides the canvases, true
// shows them. Null entries are skipped.
void UI::hideCanvas(bool status) {
  for (fw::SceneObject* canvas : CanvasHolder)
    if (canvas) canvas->shown = status;
}

void UI::log(const std::string& line) { platform.device.log(line); }
void UI::debug(const std::string& line) { platform.device.debug(line); }
