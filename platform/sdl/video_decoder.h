// Decoding one clip with FFmpeg (libavformat, libavcodec, libswscale, libswresample): video frames
// as planar YUV 4:2:0 with their presentation time, and the clip's own audio track, if any,
// resampled to the mixer's format. Used by the video player's worker thread and by the benchmarks.
// Not implemented: seeking, subtitles, more than one track of a kind.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFrame;

namespace fw::sdl {

// The mixer format the audio track is converted to.
struct AudioTarget {
  int frequency = 44100;
  int channels = 2;
  bool floatSamples = false;  // false: signed 16-bit native order
};

struct FrameDeleter {
  void operator()(AVFrame* f) const;
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

struct VideoFrame {
  FramePtr frame;  // YUV 4:2:0 planes: data[0..2], linesize[0..2]
  double time = 0; // seconds from the clip's first frame
};

// The length in seconds of a sound or video file from its container, or -1 when FFmpeg cannot read
// the file as media.
double mediaDuration(const std::string& file);

class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Opens the file; audio null: the audio track is not decoded. `cancel` (may be null) aborts a
  // blocking read. On failure returns false with a reason in `error`.
  bool open(const std::string& file, const AudioTarget* audio, const std::atomic<bool>* cancel, std::string& error);

  enum class Item { Video, Audio, End, Error };
  // Decodes on until the next video frame or block of audio (bytes in the target format, appended to
  // `audio` with the time of its first sample in `audioTime`).
  Item next(VideoFrame& video, std::vector<std::uint8_t>& audio, double& audioTime);

  int width() const;
  int height() const;
  double frameDuration() const { return frameDuration_; }
  bool hasAudio() const;
  const std::string& error() const { return error_; }

 private:
  // The phases of next(): what it does after one.
  enum class Flow { Return, Restart, Proceed };
  Flow receiveVideo(VideoFrame& video, Item& item);                                  // a decoded frame
  Flow receiveAudio(std::vector<std::uint8_t>& audio, double& audioTime, Item& item);  // decoded audio
  Flow readPacket(Item& item);  // the next packet to its decoder, or both decoders flushed at the end

  struct State;
  std::unique_ptr<State> s_;
  double frameDuration_ = 1.0 / 30;
  std::string error_;
};

}  // namespace fw::sdl
