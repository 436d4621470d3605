/*
 * Turns a clip path into a Clip whose length is known at once and whose samples arrive later
 * through a shared future. load() measures the file on the caller's thread, then either queues a
 * job for decodeClips() on the worker or, for a long file, keeps just the file name for streaming.
 * The job queue and the stop flag are shared under mutex_, and wake_ tells the worker that one of
 * them changed. A queued job's promise is fulfilled once, by the worker or by the loader's
 * destructor, so whoever waits on the samples is released.
 */
#include "platform/sdl/sdl_clips.h"

#include "platform/sdl/resource_file.h"

namespace fw::sdl {

ClipSamples::ClipSamples(std::string streamedFile) : streamedFile_(std::move(streamedFile)) {
  // Fulfilled on the spot with an empty result: ready() is true and chunk() gives null without
  // waiting for a decode that never comes.
  std::promise<Result> none;
  none.set_value({});
  result_ = none.get_future().share();
}

ClipSamples::~ClipSamples() {
  if (Mix_Chunk* c = chunk()) Mix_FreeChunk(c);  // waits for a decode still running
}

bool ClipSamples::ready() const { return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

const ClipSamples* samplesOf(const Clip& clip) {
  return clip ? static_cast<const ClipSamples*>(clip->samples.get()) : nullptr;
}

ClipLoader::ClipLoader(const std::string& packDir, Log log) : resources_(resourcesFolder(packDir)), log_(std::move(log)) {}

ClipLoader::~ClipLoader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  // After the join clips_ is no longer shared, so no lock is needed. A promise destroyed without a
  // value would make get() throw, in ~ClipSamples too.
  for (ClipJob& job : clips_) job.result.set_value({nullptr, "the loader stopped"});
}

void ClipLoader::decodeClips() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !clips_.empty(); });
    if (stop_) return;
    ClipJob job = std::move(clips_.front());
    clips_.pop_front();
    // Decoding runs unlocked so that load() can queue more clips meanwhile; the job was moved out
    // of the deque and belongs to this thread alone.
    lock.unlock();
    ClipSamples::Result r;
    r.chunk = Mix_LoadWAV(job.file.c_str());
    // SDL keeps its error text per thread, so it has to be read here and carried along in the
    // result.
    if (!r.chunk) r.error = Mix_GetError();
    job.result.set_value(std::move(r));
    lock.lock();
  }
}

namespace {

// A sound file's length in seconds, from its headers as the mixer reads them; -1 when it is none.
double soundLength(const std::string& file) {
  Mix_Music* music = Mix_LoadMUS(file.c_str());
  if (!music) return -1;
  const double seconds = Mix_MusicDuration(music);
  Mix_FreeMusic(music);
  return seconds;
}

}  // namespace

Clip ClipLoader::load(const std::string& path) {
  // A WAV copy beside the Ogg file (the pack has one of the music) is read without decoding.
  const std::string file = resourceFile(resources_, path, {".wav", ".ogg"});
  if (file.empty()) return nullptr;
  if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) return nullptr;  // no audio device: nothing to play
  const double length = soundLength(file);
  if (length < 0) {
    if (log_) log_("clip \"" + path + "\": cannot be decoded (not a sound file)");
    return nullptr;
  }
  auto c = std::make_shared<ClipData>();
  c->path = path;
  c->length = length;
  // A clip of exactly 20 s is still decoded whole; one of 20.5 s is streamed and never reaches the
  // worker.
  if (length > kStreamedClipSeconds) {
    c->samples = std::make_shared<ClipSamples>(file);
    return c;
  }
  std::promise<ClipSamples::Result> promise;
  auto samples = std::make_shared<ClipSamples>(promise.get_future().share());
  {
    std::lock_guard<std::mutex> lock(mutex_);
    clips_.push_back({file, std::move(promise)});
    if (!worker_.joinable()) worker_ = std::thread([this] { decodeClips(); });
  }
  wake_.notify_one();
  c->samples = std::move(samples);
  return c;
}

}  // namespace fw::sdl
