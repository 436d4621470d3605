#include "platform/sdl/sdl_video.h"

#include <chrono>
#include <utility>

extern "C" {
#include <libavutil/frame.h>
}

#include "platform/sdl/sdl_sound.h"

namespace fw::sdl {

namespace {

constexpr std::size_t kQueuedFrames = 3;  // the picture shown, the next, one in hand: enough for any display rate
constexpr double kAudioLead = 0.1;  // seconds of soundtrack handed to the mixer ahead of the picture
constexpr auto kMaxWait = std::chrono::seconds(1);

}  // namespace

struct SdlVideo::Session {
  enum class State { Opening, Ready, Failed };
  struct AudioBlock {
    double time;
    std::vector<std::uint8_t> bytes;
  };

  // Shared with the worker, under `mutex`.
  std::mutex mutex;
  std::condition_variable changed;
  State state = State::Opening;
  std::string error;
  std::deque<VideoFrame> frames;
  std::deque<AudioBlock> audio;
  bool eof = false;
  double frameDuration = 1.0 / 30;
  std::atomic<bool> stop{false};
  std::thread worker;

  // Main thread only.
  bool prepared = false;
  double start = 0;
  double lastTime = 0;
};

SdlVideo::SdlVideo(Options options, Log log) : options_(std::move(options)), log_(std::move(log)) {}

SdlVideo::~SdlVideo() { endSession(); }

void SdlVideo::decode(Session& s, std::string file, AudioTarget audioFormat, bool withAudio) {
  VideoDecoder d;
  std::string error;
  if (!d.open(file, withAudio ? &audioFormat : nullptr, &s.stop, error)) {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.state = Session::State::Failed;
    s.error = error;
    s.changed.notify_all();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.frameDuration = d.frameDuration();
  }
  while (!s.stop) {
    VideoFrame frame;
    std::vector<std::uint8_t> audio;
    double audioTime = 0;
    const VideoDecoder::Item item = d.next(frame, audio, audioTime);
    std::unique_lock<std::mutex> lock(s.mutex);
    switch (item) {
      case VideoDecoder::Item::Video:
        s.changed.wait(lock, [&] { return s.stop || s.frames.size() < kQueuedFrames; });
        if (s.stop) return;
        s.frames.push_back(std::move(frame));
        s.state = Session::State::Ready;
        break;
      case VideoDecoder::Item::Audio:
        s.audio.push_back({audioTime, std::move(audio)});
        break;
      case VideoDecoder::Item::End:
      case VideoDecoder::Item::Error:
        if (s.state == Session::State::Opening) {
          s.state = Session::State::Failed;
          s.error = item == VideoDecoder::Item::End ? "no picture in the clip" : d.error();
        }
        s.eof = true;
        s.changed.notify_all();
        return;
    }
    s.changed.notify_all();
  }
}

void SdlVideo::play() {
  endSession();
  playing_ = false;
  if (url_.empty()) return;
  const std::string file = !url_.empty() && url_.front() == '/' ? url_ : options_.streamingDir + "/" + url_;
  session_ = std::make_unique<Session>();
  ++sessionId_;
  dropped_ = 0;
  const bool withAudio = options_.audio != nullptr;
  session_->worker = std::thread(decode, std::ref(*session_), file, options_.audioFormat, withAudio);
}

void SdlVideo::stop() {
  playing_ = false;
  endSession();
}

void SdlVideo::endSession() {
  if (!session_) return;
  {
    std::lock_guard<std::mutex> lock(session_->mutex);
    session_->stop = true;
  }
  session_->changed.notify_all();
  if (session_->worker.joinable()) session_->worker.join();
  session_.reset();
  ++sessionId_;
  if (options_.audio) options_.audio->clear();
}

void SdlVideo::upload(const VideoFrame& f) {
  ++serial_;
  if (!options_.renderer || !f.frame) return;
  const AVFrame* av = f.frame.get();
  if (!texture_ || textureW_ != av->width || textureH_ != av->height) {
    SDL_Texture* t = SDL_CreateTexture(options_.renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING,
                                       av->width, av->height);
    if (!t) {
      if (log_) log_(std::string("video: texture cannot be created: ") + SDL_GetError());
      return;
    }
    texture_ = t;
    textureW_ = av->width;
    textureH_ = av->height;
    auto p = std::make_shared<PictureData>();
    p->path = "VideoManager";
    p->width = av->width;
    p->height = av->height;
    p->region = {0, 0, static_cast<float>(av->width), static_cast<float>(av->height)};
    p->texture = std::shared_ptr<void>(t, [](void* x) { SDL_DestroyTexture(static_cast<SDL_Texture*>(x)); });
    picture_ = p;
  }
  SDL_UpdateYUVTexture(texture_, nullptr, av->data[0], av->linesize[0], av->data[1], av->linesize[1], av->data[2],
                       av->linesize[2]);
}

void SdlVideo::update(double now) {
  if (!session_) return;
  Session& s = *session_;
  const std::uint64_t id = sessionId_;
  std::unique_lock<std::mutex> lock(s.mutex);
  if (!s.prepared) {
    if (options_.waitForDecoder)
      s.changed.wait_for(lock, kMaxWait, [&] { return s.state != Session::State::Opening; });
    if (s.state == Session::State::Opening) return;
    if (s.state == Session::State::Failed) {
      const std::string error = s.error;
      lock.unlock();
      if (log_) log_("video \"" + url_ + "\": cannot be played (" + error + ")");
      endSession();
      // A clip that cannot be played counts as ended (never as prepared), so whatever waits for
      // its end, such as the home screen's buttons, is not left waiting for ever.
      if (onEndReached) onEndReached();
      return;
    }
    s.prepared = true;
    s.start = now;
    playing_ = true;
    lock.unlock();
    if (onPrepared) onPrepared();
    if (sessionId_ != id) return;  // the handler stopped or restarted the player
    lock.lock();
  }
  const double t = now - s.start;
  if (options_.waitForDecoder)
    s.changed.wait_for(lock, kMaxWait, [&] {
      return s.eof || s.frames.size() >= kQueuedFrames || (!s.frames.empty() && s.frames.back().time > t);
    });
  VideoFrame shown;
  bool fresh = false;
  while (!s.frames.empty() && s.frames.front().time <= t + 1e-6) {
    if (fresh) ++dropped_;
    shown = std::move(s.frames.front());
    s.frames.pop_front();
    fresh = true;
  }
  std::deque<Session::AudioBlock> sound;
  while (!s.audio.empty() && s.audio.front().time <= t + kAudioLead) {
    sound.push_back(std::move(s.audio.front()));
    s.audio.pop_front();
  }
  const bool drained = s.eof && s.frames.empty();
  const double frameDuration = s.frameDuration;
  lock.unlock();
  s.changed.notify_all();

  if (options_.audio)
    for (const auto& block : sound) options_.audio->push(block.bytes.data(), block.bytes.size());
  if (fresh) {
    s.lastTime = shown.time;
    upload(shown);
    if (frameEvents_ && onFrameReady) {
      onFrameReady();
      if (sessionId_ != id) return;
    }
  }
  if (drained && t + 1e-9 >= s.lastTime + frameDuration) {
    playing_ = false;
    endSession();
    if (onEndReached) onEndReached();
  }
}

}  // namespace fw::sdl
