// The video surface "VideoManager" and its poster "homeTemp": home and story clips, the three
// player events, and when the surface shows.
//
// The surface is hidden by moving it out of view, so the poster behind it shows; it moves in front
// of the poster only once the new clip has delivered a frame, so no empty frame is ever seen.
#include <string>

#include "app/content/resource_paths.h"
#include "app/progress/progress_keys.h"
#include "app/shell/ui.h"

namespace {

const fw::Vec3 kSurfaceHidden{0, -1000, 10};
const fw::Vec3 kSurfaceShown{0, 0, 9.99f};

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

void setPoster(fw::SceneGraph& scene, const std::string& picture) {
  if (fw::SceneObject* poster = scene.find("homeTemp")) poster->picture = picture;
}

}  // namespace

// Clips are addressed relative to the streaming-assets folder; the player resolves the folder.
void UI::playHomeAnimation(const std::string& mName) {
  setPoster(platform.scene, mName == respath::kHomeClipReturn ? respath::kHomePosterReverse : respath::kHomePosterPlay);
  MoviePath = respath::homeClip(mName);
  platform.video.setUrl(MoviePath);
  platform.video.play();
}

void UI::setScenePoster(int N) {
  setPoster(platform.scene, respath::firstFramePicture(thumbnail_array[currentGameNo], N));
}

void UI::playSceneVideoNow(int N) {
  setScenePoster(N);
  scrMedia->localPosition = kSurfaceHidden;
  MoviePath = respath::subsceneClip(thumbnail_array[currentGameNo], N);
  platform.video.setUrl(MoviePath);
  platform.video.play();
}

// A start still pending is dropped first, so the handle in delayAnim is always the one that
// returning home must cancel.
void UI::startDelayedSceneVideo() {
  setScenePoster(subSceneNo);
  scrMedia->localPosition = kSurfaceHidden;
  ends = false;
  platform.tasks.stop(delayAnim);
  delayAnim = sceneTasks.start(delayPlayAnimation());
}

// The scene and subscene are read when the wait is over, not when the task was started.
fw::Routine UI::delayPlayAnimation() {
  debug("delayPlayAnimation");
  co_await platform.tasks.seconds(1.7);
  MoviePath = respath::subsceneClip(thumbnail_array[currentGameNo], subSceneNo);
  platform.video.setUrl(MoviePath);
  platform.video.play();
}

void UI::EndReached(fw::VideoPlayer& source) {
  const std::string& url = source.url();
  if (contains(url, "Anim")) setPoster(platform.scene, contains(url, "Anim_01") ? respath::kHomePosterReverse : respath::kHomePosterPlay);
  ends = true;
  frameReady1 = false;
}

// A story clip is ready: its sentence is read from now on (unless the screen is home or the whole
// scene is being replayed), and the scene counts as played at this level.
void UI::prepareCompletedDone(fw::VideoPlayer& source) {
  ends = false;
  const std::string& url = source.url();
  if (url.empty() || contains(url, "Anim")) return;
  debug(url);
  if (currentScreenName != screen::kHome && !PlayButtonclicked) {
    Phrases(respath::phraseName(thumbnail_array[currentGameNo], subSceneNo));
    startPhraseReading = true;
  }
  const std::string level = std::to_string(level_selection);
  levelManager[progress::playedKey(level_selection)][currentGameNo] = 1;
  debug("levelManager " + level);
  updateDatabase();
  pushAnalytics("Level_" + level + "_Played");
}

void UI::frameReadyDone(fw::VideoPlayer&) {
  ends = false;
  frameReady1 = true;
  scrMedia->localPosition = kSurfaceShown;
}

// In the story scene the surface's renderer is switched on once a clip is under way; nothing
// switches it off again.
void UI::showVideoSurface() { scrMedia->shown = true; }
