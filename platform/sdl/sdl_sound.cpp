#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_clips.h"

namespace fw::sdl {

namespace {

constexpr int kOneShotChannels = 4;
// Sample frames per mix, the device buffer: 46 ms at 44.1 kHz, the most a sound asked for waits for
// the next mix. The mixer thread wakes once per mix, and on a still screen a wake-up costs more than
// the mixing itself: twice the frames, half the cost.
constexpr int kMixFrames = 2048;

// The channel whose streamed clip is the mixer's music (main thread only).
const void* musicOwner = nullptr;

// An event for the frame loop when a channel or the music ends, so that a loop waiting on a still
// screen hears of it at once (the mixer calls these on its own thread, or in a halt).
Uint32 soundEndedEvent = static_cast<Uint32>(-1);
void wakeFrameLoop() {
  SDL_Event e{};
  e.type = soundEndedEvent;
  SDL_PushEvent(&e);
}
void channelEnded(int) { wakeFrameLoop(); }

// The clip's samples, waiting for their decoder if need be.
Mix_Chunk* chunkOf(const Clip& clip) {
  const ClipSamples* s = samplesOf(clip);
  return s ? s->chunk() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Output

AudioOutput::AudioOutput(Log log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (log) log(std::string("audio: no audio device (") + SDL_GetError() + "); sound is off");
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kMixFrames) != 0) {
    if (log) log(std::string("audio: the mixer cannot be opened (") + Mix_GetError() + "); sound is off");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  open_ = true;
}

AudioOutput::~AudioOutput() {
  if (!open_) return;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioOutput::bytesPerFrame() const { return channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8); }

// ---------------------------------------------------------------------------------------------
// Stream

void AudioStream::push(const std::uint8_t* data, std::size_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::size_t room = capacity_ > data_.size() ? capacity_ - data_.size() : 0;
  data_.insert(data_.end(), data, data + std::min(room, bytes));
}

void AudioStream::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  data_.clear();
}

std::size_t AudioStream::buffered() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return data_.size();
}

void AudioStream::pull(std::uint8_t* out, std::size_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::size_t n = std::min(bytes, data_.size());
  std::copy_n(data_.begin(), n, out);
  data_.erase(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(n));
  std::fill(out + n, out + bytes, std::uint8_t{0});  // signed 16-bit and float silence are zero bytes
}

// ---------------------------------------------------------------------------------------------
// Frames mixed

void MixedFrames::restart() {
  std::lock_guard<std::mutex> lock(mutex_);
  mixed_ = before_ = 0;
  tick_ = SDL_GetPerformanceCounter();
  block_ = 0;
}

void MixedFrames::add(std::uint64_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  before_ = mixed_;
  mixed_ += frames;
  tick_ = SDL_GetPerformanceCounter();
  block_ = static_cast<double>(frames) / frequency_;
}

double MixedFrames::seconds() const {
  std::lock_guard<std::mutex> lock(mutex_);
  const double since = static_cast<double>(SDL_GetPerformanceCounter() - tick_) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(before_) / frequency_ + std::clamp(since, 0.0, block_);
}

// ---------------------------------------------------------------------------------------------
// Channels

SdlChannel::SdlChannel(const AudioOutput& output, int mixChannel, MixedFrames& music, Log log)
    : output_(output), mix_(mixChannel), log_(std::move(log)), mixed_(std::max(1, output.frequency())),
      musicMixed_(music) {}

SdlChannel::~SdlChannel() {
  if (output_.open()) Mix_HaltChannel(mix_);
  endMusic();
}

void SdlChannel::MusicDeleter::operator()(void* m) const { Mix_FreeMusic(static_cast<Mix_Music*>(m)); }

bool SdlChannel::streaming() const { return music_ && musicOwner == this; }

void SdlChannel::endMusic() {
  if (streaming()) {
    Mix_HaltMusic();
    musicOwner = nullptr;
  }
  music_.reset();
}

void SdlChannel::setVolume(float volume) {
  volume_ = clamp01(volume);
  if (!output_.open()) return;
  Mix_Volume(mix_, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
  if (streaming()) Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

void SdlChannel::play() {
  const ClipSamples* samples = samplesOf(clip_);
  if (!samples || !output_.open()) return;
  Mix_HaltChannel(mix_);  // ends the previous play and unregisters its counter
  endMusic();
  waiting_ = false;
  if (!samples->streamedFile().empty()) {
    playing_ = clip_;
    Mix_Music* m = Mix_LoadMUS(samples->streamedFile().c_str());
    if (!m) {
      if (log_) log_("clip \"" + clip_->path + "\": cannot be streamed (" + Mix_GetError() + ")");
      return;
    }
    music_.reset(m);
    Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    // No music plays now (endMusic() halted it), so the count starts with the play's first block.
    musicMixed_.restart();
    if (Mix_PlayMusic(m, 0) == 0) musicOwner = this;
    return;
  }
  mixed_.restart();
  playing_ = clip_;
  waiting_ = true;
  startIfReady();
}

void SdlChannel::startIfReady() {
  if (!waiting_) return;
  const ClipSamples* samples = samplesOf(playing_);
  if (!samples || !samples->ready()) return;
  waiting_ = false;
  Mix_Chunk* chunk = samples->chunk();
  if (!chunk) {
    if (log_) log_("clip \"" + playing_->path + "\": cannot be decoded (" + samples->error() + ")");
    return;
  }
  mixed_.restart();
  Mix_RegisterEffect(mix_, effect, nullptr, this);
  Mix_Volume(mix_, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(mix_, chunk, 0) < 0) Mix_UnregisterAllEffects(mix_);
}

void SdlChannel::stop() {
  waiting_ = false;
  if (output_.open()) Mix_HaltChannel(mix_);
  endMusic();
}

bool SdlChannel::isPlaying() const {
  if (!output_.open()) return false;
  if (music_) return streaming() && Mix_PlayingMusic() != 0;
  return waiting_ || Mix_Playing(mix_) != 0;
}

double SdlChannel::time() const {
  if (!isPlaying() || waiting_) return 0;
  return music_ ? musicMixed_.seconds() : mixed_.seconds();
}

void SdlChannel::effect(int, void*, int len, void* self) {
  auto* c = static_cast<SdlChannel*>(self);
  c->mixed_.add(static_cast<std::uint64_t>(len / c->output_.bytesPerFrame()));
}

// ---------------------------------------------------------------------------------------------
// Sound

SdlSound::SdlSound(AudioOutput& output, std::size_t channelCount, Clip click, SdlChannel::Log log)
    : output_(output), musicMixed_(std::max(1, output.frequency())), click_(std::move(click)),
      clickChannel_(static_cast<int>(channelCount)),
      videoAudio_(static_cast<std::size_t>(std::max(1, output.frequency())) *
                  static_cast<std::size_t>(std::max(1, output.bytesPerFrame())) / 2) {  // half a second
  if (output_.open()) {
    const int reserved = clickChannel_ + 1;
    Mix_AllocateChannels(reserved + kOneShotChannels);
    Mix_ReserveChannels(reserved);
    Mix_SetPostMix(postMix, this);
    if (soundEndedEvent == static_cast<Uint32>(-1)) soundEndedEvent = SDL_RegisterEvents(1);
    if (soundEndedEvent != static_cast<Uint32>(-1)) {
      Mix_ChannelFinished(channelEnded);
      Mix_HookMusicFinished(wakeFrameLoop);
    }
  }
  for (std::size_t i = 0; i < channelCount; ++i)
    channels_.push_back(std::make_unique<SdlChannel>(output_, static_cast<int>(i), musicMixed_, log));
}

SdlSound::~SdlSound() {
  if (!output_.open()) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_ChannelFinished(nullptr);
  Mix_HookMusicFinished(nullptr);
  Mix_HaltChannel(-1);
}

void SdlSound::update() {
  for (auto& c : channels_) c->startIfReady();
}

void SdlSound::playClick() {
  Mix_Chunk* chunk = chunkOf(click_);
  if (!chunk || !output_.open()) return;
  Mix_PlayChannel(clickChannel_, chunk, 0);
}

void SdlSound::playOneShot(const Clip& clip, Vec3, float volume) {
  Mix_Chunk* chunk = chunkOf(clip);
  if (!chunk || !output_.open()) return;
  // Keep the last few clips alive: the mixer reads them while they play.
  oneShots_.push_back(clip);
  if (oneShots_.size() > 2 * kOneShotChannels) oneShots_.erase(oneShots_.begin());
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// The music's block is counted when the music still plays after the mix (one that ended in it is
// over). The soundtrack is added to what the mixer has mixed, the way the mixer adds a channel.
void SdlSound::postMix(void* self, std::uint8_t* stream, int len) {
  auto* sound = static_cast<SdlSound*>(self);
  if (len > 0 && Mix_PlayingMusic())  // the mixer's lock, which this thread holds already
    sound->musicMixed_.add(static_cast<std::uint64_t>(len / sound->output_.bytesPerFrame()));
  if (len <= 0 || sound->videoAudio_.buffered() == 0) return;
  std::vector<std::uint8_t>& block = sound->videoBlock_;
  block.resize(static_cast<std::size_t>(len));
  sound->videoAudio_.pull(block.data(), block.size());
  SDL_MixAudioFormat(stream, block.data(), sound->output_.format(), static_cast<Uint32>(len), SDL_MIX_MAXVOLUME);
}

}  // namespace fw::sdl
