/*
 * Pulls a clip through FFmpeg one item at a time. A State made by open() owns the FFmpeg objects,
 * and without one next() answers Error. next() loops over three phases that share this State: it
 * asks the video decoder for a frame, then the audio decoder for samples, and reads a packet only
 * when neither has anything to give. Each phase answers with a Flow that makes the loop return,
 * start over or go on. At the end of the file the decoders are flushed, and the loop runs on until
 * each has reported its end.
 */
#include "platform/sdl/video_decoder.h"

#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace fw::sdl {

void FrameDeleter::operator()(AVFrame* f) const { av_frame_free(&f); }

namespace {

std::string averror(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, buf, sizeof buf);
  return buf;
}

// The static's initialiser runs on the first call only, and C++ makes concurrent first calls wait
// for it, so the process-wide log level is set once even with decoders on several threads.
void quietLog() {
  static const bool quiet = [] {
    av_log_set_level(AV_LOG_FATAL);  // failures are reported once, by the player or the loader
    return true;
  }();
  (void)quiet;
}

// FFmpeg polls this while it blocks on input; a 1 makes the pending call give up, which
// readPacket() sees as AVERROR_EXIT. A null flag never cancels. Only the pointer is kept, so the
// flag must outlive the opened clip.
int interrupt(void* cancel) {
  const auto* flag = static_cast<const std::atomic<bool>*>(cancel);
  return flag && flag->load() ? 1 : 0;
}

}  // namespace

// Everything that belongs to one opened clip. open() replaces it whole, so clocks, stream indices
// and end flags start afresh.
struct VideoDecoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  SwsContext* scale = nullptr;
  SwrContext* resample = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* decoded = nullptr;
  int videoStream = -1, audioStream = -1;
  AudioTarget target;
  double firstTime = -1;
  double lastTime = 0;
  double audioClock = 0;  // seconds of audio handed out
  // audioDone starts true so that a clip without a usable soundtrack ends with its video alone;
  // open() clears it once the audio decoder and the resampler are ready.
  bool draining = false, videoDone = false, audioDone = true;

  // These calls all accept null, so a State left by an open() that failed half way is released the
  // same way as a complete one.
  ~State() {
    av_frame_free(&decoded);
    av_packet_free(&packet);
    swr_free(&resample);
    sws_freeContext(scale);
    avcodec_free_context(&audio);
    avcodec_free_context(&video);
    avformat_close_input(&format);
  }
};

double mediaDuration(const std::string& file) {
  quietLog();
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return -1;
  double seconds = -1;
  // The duration counts in units of 1/AV_TIME_BASE second, so 2,500,000 gives 2.5; one still
  // unknown after probing leaves -1.
  if (avformat_find_stream_info(format, nullptr) >= 0 && format->duration != AV_NOPTS_VALUE)
    seconds = static_cast<double>(format->duration) / AV_TIME_BASE;
  avformat_close_input(&format);
  return seconds;
}

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::width() const { return s_ && s_->video ? s_->video->width : 0; }
int VideoDecoder::height() const { return s_ && s_->video ? s_->video->height : 0; }
bool VideoDecoder::hasAudio() const { return s_ && s_->audio; }

bool VideoDecoder::open(const std::string& file, const AudioTarget* audio, const std::atomic<bool>* cancel,
                        std::string& error) {
  quietLog();
  s_ = std::make_unique<State>();
  State& s = *s_;
  // Allocated by hand so that the interrupt callback is in place before avformat_open_input()
  // starts to read; otherwise the opening itself could not be cancelled.
  s.format = avformat_alloc_context();
  s.format->interrupt_callback.callback = interrupt;
  s.format->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(cancel);
  int rc = avformat_open_input(&s.format, file.c_str(), nullptr, nullptr);
  if (rc < 0) {
    error = averror(rc);
    // On failure avformat_open_input() has already freed the context and nulled the pointer, so
    // the State holds nothing more to close.
    s_.reset();
    return false;
  }
  if ((rc = avformat_find_stream_info(s.format, nullptr)) < 0) {
    error = averror(rc);
    return false;
  }
  const AVCodec* codec = nullptr;
  s.videoStream = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (s.videoStream < 0 || !codec) {
    error = "no video track that can be decoded";
    return false;
  }
  AVStream* vs = s.format->streams[s.videoStream];
  s.video = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(s.video, vs->codecpar);
  // One thread: it decodes the pack's clips several times faster than they play, and frame threads
  // would cost about half as much CPU again in all (and a frame buffer each).
  s.video->thread_count = 1;
  if ((rc = avcodec_open2(s.video, codec, nullptr)) < 0) {
    error = averror(rc);
    return false;
  }
  // The average rate is preferred, the stream's base rate is the fallback. A rate of 25/1 is
  // inverted to 0.04 seconds a frame; with neither rate known the previous value stays.
  const AVRational rate = vs->avg_frame_rate.num > 0 ? vs->avg_frame_rate : vs->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) frameDuration_ = av_q2d(av_inv_q(rate));

  if (audio) {
    const AVCodec* acodec = nullptr;
    // The video stream is passed as the related one, so a soundtrack of the same programme is
    // preferred.
    s.audioStream = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, s.videoStream, &acodec, 0);
    if (s.audioStream >= 0 && acodec) {
      s.target = *audio;
      s.audio = avcodec_alloc_context3(acodec);
      avcodec_parameters_to_context(s.audio, s.format->streams[s.audioStream]->codecpar);
      AVChannelLayout out;
      av_channel_layout_default(&out, audio->channels);
      // The order matters: the decoder is opened first because the resampler is set up from the
      // layout, format and rate in its context, and the first failure skips the rest.
      if (avcodec_open2(s.audio, acodec, nullptr) < 0 ||
          swr_alloc_set_opts2(&s.resample, &out, audio->floatSamples ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_S16,
                              audio->frequency, &s.audio->ch_layout, s.audio->sample_fmt, s.audio->sample_rate, 0,
                              nullptr) < 0 ||
          swr_init(s.resample) < 0) {
        avcodec_free_context(&s.audio);  // a soundtrack that cannot be decoded is left out
        swr_free(&s.resample);
        s.audioStream = -1;
      } else {
        s.audioDone = false;
      }
      av_channel_layout_uninit(&out);
    } else {
      s.audioStream = -1;
    }
  }
  // The demuxer drops the packets of discarded streams, so readPacket() is not handed data that no
  // decoder here wants.
  for (unsigned i = 0; i < s.format->nb_streams; ++i)
    if (static_cast<int>(i) != s.videoStream && static_cast<int>(i) != s.audioStream)
      s.format->streams[i]->discard = AVDISCARD_ALL;
  s.packet = av_packet_alloc();
  s.decoded = av_frame_alloc();
  return true;
}

// Frames already decoded come first, video then audio; only when both decoders want more is a
// packet read and sent to its decoder.
VideoDecoder::Item VideoDecoder::next(VideoFrame& video, std::vector<std::uint8_t>& audio, double& audioTime) {
  if (!s_ || !s_->video) return Item::Error;
  State& s = *s_;
  while (true) {
    Item item = Item::End;
    Flow flow = receiveVideo(video, item);
    if (flow == Flow::Proceed) flow = receiveAudio(audio, audioTime, item);
    if (flow == Flow::Return) return item;
    if (flow == Flow::Restart) continue;
    if (s.videoDone && s.audioDone) return Item::End;
    if (s.draining) continue;  // both decoders were flushed; what is left comes out on the next receive calls
    if (readPacket(item) == Flow::Return) return item;
  }
}

VideoDecoder::Flow VideoDecoder::receiveVideo(VideoFrame& video, Item& item) {
  State& s = *s_;
  if (s.videoDone) return Flow::Proceed;
  const int rc = avcodec_receive_frame(s.video, s.decoded);
  if (rc == AVERROR_EOF) {
    s.videoDone = true;
    return Flow::Proceed;
  }
  if (rc == AVERROR(EAGAIN)) return Flow::Proceed;
  // Error is the answer for the early returns below; it becomes Video only once the frame is
  // complete.
  item = Item::Error;
  if (rc != 0) {
    error_ = averror(rc);
    return Flow::Return;
  }
  const AVStream* vs = s.format->streams[s.videoStream];
  const std::int64_t pts = s.decoded->best_effort_timestamp;
  double t = pts == AV_NOPTS_VALUE ? s.lastTime + frameDuration_ : static_cast<double>(pts) * av_q2d(vs->time_base);
  if (s.firstTime < 0) s.firstTime = t;
  t -= s.firstTime;
  s.lastTime = t;
  FramePtr out(av_frame_alloc());
  const auto fmt = static_cast<AVPixelFormat>(s.decoded->format);
  if (fmt == AV_PIX_FMT_YUV420P || fmt == AV_PIX_FMT_YUVJ420P) {
    // Moves the buffer references without copying pixels and leaves s.decoded empty for the next
    // receive.
    av_frame_move_ref(out.get(), s.decoded);
  } else {
    // The scaler is kept between frames and rebuilt only when the size or pixel format changes;
    // the size itself is not altered, only the format.
    s.scale = sws_getCachedContext(s.scale, s.decoded->width, s.decoded->height, fmt, s.decoded->width,
                                   s.decoded->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    out->format = AV_PIX_FMT_YUV420P;
    out->width = s.decoded->width;
    out->height = s.decoded->height;
    if (!s.scale || av_frame_get_buffer(out.get(), 0) < 0) {
      error_ = "the picture format cannot be converted";
      return Flow::Return;
    }
    sws_scale(s.scale, s.decoded->data, s.decoded->linesize, 0, s.decoded->height, out->data, out->linesize);
    av_frame_unref(s.decoded);
  }
  video.frame = std::move(out);
  video.time = t;
  item = Item::Video;
  return Flow::Return;
}

VideoDecoder::Flow VideoDecoder::receiveAudio(std::vector<std::uint8_t>& audio, double& audioTime, Item& item) {
  State& s = *s_;
  if (s.audioDone) return Flow::Proceed;
  const int rc = avcodec_receive_frame(s.audio, s.decoded);
  if (rc == AVERROR(EAGAIN)) return Flow::Proceed;
  if (rc != 0) {  // the end, or the soundtrack broke: the picture goes on
    s.audioDone = true;
    return Flow::Proceed;
  }
  // An upper bound per channel, which also counts samples the resampler still holds. The buffer
  // grows by that much first and is cut to the real count after the conversion.
  const int outSamples = swr_get_out_samples(s.resample, s.decoded->nb_samples);
  const int bytesPerSample = s.target.floatSamples ? 4 : 2;
  const std::size_t start = audio.size();
  // Blocks are appended, so bytes already in the caller's vector stay. 1000 samples of 16-bit
  // stereo add 1000 * 2 * 2 = 4000 bytes.
  audio.resize(start + static_cast<std::size_t>(outSamples * s.target.channels * bytesPerSample));
  std::uint8_t* dst = audio.data() + start;
  const int got = swr_convert(s.resample, &dst, outSamples, const_cast<const std::uint8_t**>(s.decoded->extended_data),
                              s.decoded->nb_samples);
  av_frame_unref(s.decoded);
  // A block that cannot be converted is dropped: the vector returns to its old length and decoding
  // goes on.
  if (got < 0) {
    audio.resize(start);
    return Flow::Restart;
  }
  audio.resize(start + static_cast<std::size_t>(got * s.target.channels * bytesPerSample));
  // The time comes from the samples handed out so far, not from the stream's timestamps: at 44100
  // Hz, after a first block of 441 samples at 0, the next one starts at 0.01.
  audioTime = s.audioClock;
  s.audioClock += static_cast<double>(got) / s.target.frequency;
  // The resampler may keep all its input for later; an empty block is not passed on.
  if (got == 0) return Flow::Restart;
  item = Item::Audio;
  return Flow::Return;
}

VideoDecoder::Flow VideoDecoder::readPacket(Item& item) {
  State& s = *s_;
  const int rc = av_read_frame(s.format, s.packet);
  if (rc < 0) {
    // A read failure with the input at its end, as in a file cut short, counts as the normal end,
    // so the frames still in the decoders are played out.
    if (rc != AVERROR_EOF && rc != AVERROR_EXIT && !avio_feof(s.format->pb)) {
      error_ = averror(rc);
      item = Item::Error;
      return Flow::Return;
    }
    // Cancelling is no error: it ends the clip at once, without flushing the decoders.
    if (rc == AVERROR_EXIT) {
      item = Item::End;
      return Flow::Return;
    }
    // A null packet tells a decoder that no more input follows; it then gives up its delayed
    // frames and finally AVERROR_EOF, which sets the done flags.
    s.draining = true;
    avcodec_send_packet(s.video, nullptr);
    if (s.audio) avcodec_send_packet(s.audio, nullptr);
    return Flow::Restart;
  }
  if (s.packet->stream_index == s.videoStream && !s.videoDone) {
    const int sent = avcodec_send_packet(s.video, s.packet);
    // A damaged packet is skipped and the clip goes on; other failures of the video decoder end
    // it.
    if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
      av_packet_unref(s.packet);
      error_ = averror(sent);
      item = Item::Error;
      return Flow::Return;
    }
  } else if (s.packet->stream_index == s.audioStream && !s.audioDone) {
    avcodec_send_packet(s.audio, s.packet);
  }
  // The one packet is reused for each read, so its data must be released here, also when no
  // decoder took it.
  av_packet_unref(s.packet);
  return Flow::Restart;
}

}  // namespace fw::sdl
