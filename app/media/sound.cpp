// Every sound the app plays: the six channels of the host object and the click-sound object.
//
// Channels: 0 music, 1 page sound, 2 words, letters and the popups' button names, 3 effects, 4 sentences,
// 5 delayed effect.
// Channels 1, 2, 3 and 5 are stopped before each new clip, so a new sound cuts the one before it on
// the same channel. A clip missing from the resource store leaves its channel without a clip, and
// playing it is silent.
#include <cstddef>
#include <map>
#include <string>

#include "app/content/resource_paths.h"
#include "app/progress/progress_keys.h"
#include "app/shell/ui.h"

namespace {

constexpr std::size_t kMusic = 0, kPage = 1, kSpeech = 2, kEffects = 3, kSentences = 4, kDelayedEffect = 5;
constexpr float kVolume = 0.5f;

bool settingOn(const std::map<std::string, bool>& settings, const std::string& key) {
  auto it = settings.find(key);
  return it != settings.end() && it->second;
}

// Loads the clip onto the channel (none when missing) and plays it from the start.
void load(fw::SoundChannel& channel, fw::ResourceStore& store, const std::string& path) {
  channel.setClip(store.clip(path));
  channel.setVolume(kVolume);
  channel.play();
}

// Stops the channel, then plays the clip if `allowed`; the stop happens either way.
void cutAndPlay(fw::SoundChannel& channel, fw::ResourceStore& store, const std::string& path, bool allowed) {
  channel.stop();
  if (allowed) load(channel, store, path);
}

}  // namespace

void UI::bg_music_loop(bool res) {
  fw::SoundChannel& channel = *audioSources[kMusic];
  if (!res) {
    channel.stop();
    return;
  }
  if (!channel.isPlaying()) load(channel, platform.resources, respath::kMusic);
}

void UI::nextPage_sound() {
  cutAndPlay(*audioSources[kPage], platform.resources, respath::kPageAdvance, settingOn(field, setting::kSound));
}

void UI::Sound_Effects(const std::string& snd) {
  cutAndPlay(*audioSources[kEffects], platform.resources, respath::effectSound(snd), settingOn(field, setting::kSound));
}

// `snd` is taken by value: the task outlives the caller's argument.
fw::Routine UI::Sound_EffectsDelay(std::string snd) {
  co_await platform.tasks.seconds(1);
  debug("delay sound called");
  // The setting is read now, when the second has passed.
  cutAndPlay(*audioSources[kDelayedEffect], platform.resources, respath::effectSound(snd), settingOn(field, setting::kSound));
}

void UI::playClickSound() {
  if (!platform.scene.find("buttonClick")) {
    log("scene object \"buttonClick\" is missing; no click sound");
    return;
  }
  platform.sound.playClick();
}

void UI::words(const std::string& snd) {
  cutAndPlay(*audioSources[kSpeech], platform.resources, respath::wordSound(snd), true);
}

void UI::Phonemes(const std::string& snd) {
  cutAndPlay(*audioSources[kSpeech], platform.resources, respath::letterSound(snd, grow), true);
}

// Said whatever the sound setting, as the words are: the name tells a child what the button does.
void UI::sayButtonName(const std::string& clip) { cutAndPlay(*audioSources[kSpeech], platform.resources, clip, true); }

bool UI::wordsChannelPlaying() const { return audioSources[kSpeech]->isPlaying(); }

// No stop first: playing a new clip restarts the sentence channel from the start.
void UI::Phrases(const std::string& snd) {
  load(*audioSources[kSentences], platform.resources, respath::phraseSound(snd));
}
