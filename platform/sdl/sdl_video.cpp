#include "platform/sdl/sdl_video.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include "platform/sdl/sdl_pictures.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_sound.h"

namespace fw::sdl {

namespace {

// Decoded pictures waiting to be shown: the next and the one after, so that a late frame of the loop
// still finds its picture ready; each is a full picture (2.9 MB for the home clip).
constexpr std::size_t kQueuedFrames = 2;
constexpr double kAudioLead = 0.1;  // seconds of soundtrack handed to the mixer ahead of the picture
constexpr auto kMaxWait = std::chrono::seconds(1);

// The FFmpeg layout of a four-byte SDL format without alpha, or AV_PIX_FMT_NONE. The unused byte
// is taken as alpha (written opaque): swscale has faster paths for those layouts.
AVPixelFormat packedFormat(Uint32 format) {
  const bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
  switch (format) {
    case SDL_PIXELFORMAT_XRGB8888: return little ? AV_PIX_FMT_BGRA : AV_PIX_FMT_ARGB;
    case SDL_PIXELFORMAT_XBGR8888: return little ? AV_PIX_FMT_RGBA : AV_PIX_FMT_ABGR;
    case SDL_PIXELFORMAT_RGBX8888: return little ? AV_PIX_FMT_ABGR : AV_PIX_FMT_RGBA;
    case SDL_PIXELFORMAT_BGRX8888: return little ? AV_PIX_FMT_ARGB : AV_PIX_FMT_BGRA;
    default: return AV_PIX_FMT_NONE;
  }
}

// The YUV matrix and range SDL gives a YUV texture of this size, so that a clip has the same
// colours whichever renderer draws it.
void useSdlColours(SwsContext* c, int w, int h) {
  int *inverse = nullptr, *table = nullptr;
  int srcRange = 0, dstRange = 0, brightness = 0, contrast = 0, saturation = 0;
  sws_getColorspaceDetails(c, &inverse, &srcRange, &table, &dstRange, &brightness, &contrast, &saturation);
  const SDL_YUV_CONVERSION_MODE mode = SDL_GetYUVConversionModeForResolution(w, h);
  const int* matrix = sws_getCoefficients(mode == SDL_YUV_CONVERSION_BT709 ? SWS_CS_ITU709 : SWS_CS_ITU601);
  sws_setColorspaceDetails(c, matrix, mode == SDL_YUV_CONVERSION_JPEG ? 1 : 0, table, 1, brightness, contrast, saturation);
}

// Of a picture `srcW` wide scaled to `dstW`, only the columns [a, b) are shown: the columns to scale
// instead, a few wider, and the picture's columns to scale them from. Each end is the nearest where a
// source column (even, for the half-width chroma) falls within 0.05 px of where the whole picture's
// scaling puts it (else the closest found), so the columns shown come out as from the whole.
template <typename Columns>
Columns shownColumns(int a, int b, int srcW, int dstW) {
  constexpr int kMargin = 8;   // clear of the scaler's taps at the cut
  constexpr int kSearch = 128;  // columns tried beyond the margin for a close fit
  constexpr double kClose = 0.05;  // of a source pixel: the nearest end this close is taken
  const double r = static_cast<double>(srcW) / dstW;
  a = std::max(0, a - kMargin);
  b = std::min(dstW, b + kMargin);
  auto even = [](double x) { return 2 * static_cast<int>(std::lround(x / 2)); };
  Columns c;
  double best = 1e9;
  for (int d0 = a / 4 * 4; d0 >= 0 && d0 >= a - kSearch && best > kClose; d0 -= 4)  // whole 16-byte steps of the rows
    if (const double e = std::fabs(even(d0 * r) - d0 * r); e < best) best = e, c.d0 = d0, c.s0 = even(d0 * r);
  best = 1e9;
  for (int d1 = (b + 1) / 2 * 2; d1 <= dstW && d1 <= b + kSearch && best > kClose; d1 += 2) {
    const int s1 = d1 == dstW ? srcW : std::min(srcW, even(d1 * r));
    if (const double e = std::fabs(s1 - d1 * r); e < best) best = e, c.d1 = d1, c.s1 = s1;
    if (d1 == dstW) break;
  }
  if (best > 1e8 || c.d1 <= c.d0 || c.s1 <= c.s0) return {0, dstW, 0, srcW};
  return c;
}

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

SdlVideo::~SdlVideo() {
  endSession();
  sws_freeContext(scaler_);
}

void SdlVideo::decode(Session& s, std::string file, AudioTarget audioFormat, bool withAudio) {
  pthread_setname_np(pthread_self(), "video decoder");  // its own line in per-thread figures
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
  sws_freeContext(scaler_);  // the conversion's buffers go with the clip; the texture keeps its last picture
  scaler_ = nullptr;
}

// The format the pictures are uploaded in: planar YUV, which a GPU turns into colour as it draws;
// with the software renderer, the window's own format (four bytes, no alpha), converted and scaled
// to the size it is drawn at in one pass, so that the renderer only copies it into the window.
Uint32 SdlVideo::textureFormat() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(options_.renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return SDL_PIXELFORMAT_IYUV;
  SDL_Window* window = SDL_RenderGetWindow(options_.renderer);
  const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
  return packedFormat(format) == AV_PIX_FMT_NONE ? static_cast<Uint32>(SDL_PIXELFORMAT_IYUV) : format;
}

void SdlVideo::upload(const VideoFrame& f) {
  ++serial_;
  if (!options_.renderer || !f.frame) return;
  const AVFrame* av = f.frame.get();
  const Uint32 format = textureFormat();
  const bool scale = format != SDL_PIXELFORMAT_IYUV && drawnW_ > 0 && drawnH_ > 0;
  const int tw = scale ? drawnW_ : av->width, th = scale ? drawnH_ : av->height;
  bool fresh = false;
  if (!texture_ || textureW_ != tw || textureH_ != th || !picture_ || picture_->width != av->width ||
      picture_->height != av->height) {
    textureFormat_ = format;
    SDL_Texture* t = SDL_CreateTexture(options_.renderer, textureFormat_, SDL_TEXTUREACCESS_STREAMING, tw, th);
    if (!t) {
      if (log_) log_(std::string("video: texture cannot be created: ") + SDL_GetError());
      return;
    }
    texture_ = t;
    fresh = true;
    textureW_ = tw;
    textureH_ = th;
    if (format != SDL_PIXELFORMAT_IYUV) markScaled(t);  // the renderer reports the size it is drawn at
    auto p = std::make_shared<PictureData>();
    p->path = "VideoManager";
    p->width = av->width;
    p->height = av->height;
    p->region = {0, 0, static_cast<float>(av->width), static_cast<float>(av->height)};
    p->texture = std::shared_ptr<void>(t, [](void* x) { SDL_DestroyTexture(static_cast<SDL_Texture*>(x)); });
    picture_ = p;
    sws_freeContext(scaler_);  // made again for the new size
    scaler_ = nullptr;
  }
  if (textureFormat_ == SDL_PIXELFORMAT_IYUV) {
    SDL_UpdateYUVTexture(texture_, nullptr, av->data[0], av->linesize[0], av->data[1], av->linesize[1], av->data[2],
                         av->linesize[2]);
    return;
  }
  // A picture drawn wider than the window: only the columns the last frame showed are filled (all of
  // them into a new texture). Columns that come into view show from the next picture on.
  Columns want{0, textureW_, 0, av->width};
  const bool planar420 = av->format == AV_PIX_FMT_YUV420P || av->format == AV_PIX_FMT_YUVJ420P;
  if (const auto part = fresh || !planar420 ? std::nullopt : shownPart(texture_); part && part->w > 0 && part->w < textureW_)
    want = shownColumns<Columns>(part->x, part->x + part->w, av->width, textureW_);
  if (!scaler_ || want != columns_) {
    sws_freeContext(scaler_);
    scaler_ = sws_getContext(want.s1 - want.s0, av->height, static_cast<AVPixelFormat>(av->format), want.d1 - want.d0,
                             textureH_, packedFormat(textureFormat_), SWS_BILINEAR, nullptr, nullptr, nullptr);
    columns_ = want;
    if (!scaler_) return;
    useSdlColours(scaler_, av->width, av->height);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  std::uint8_t* out[4] = {static_cast<std::uint8_t*>(pixels) + 4 * want.d0, nullptr, nullptr, nullptr};
  const int outPitch[4] = {pitch, 0, 0, 0};
  const std::uint8_t* in[4] = {av->data[0] + want.s0, av->data[1] + want.s0 / 2, av->data[2] + want.s0 / 2, nullptr};
  sws_scale(scaler_, in, av->linesize, 0, av->height, out, outPitch);
  SDL_UnlockTexture(texture_);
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
