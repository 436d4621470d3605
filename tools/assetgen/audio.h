// Mono sound buffers: WAV reading, level and edge shaping, Ogg Vorbis encoding by ffmpeg, and the
// decoded WAV copy of an Ogg file.
#pragma once

#include <filesystem>
#include <vector>

namespace ag {

struct Sound {
  int rate = 44100;
  std::vector<float> samples;  // -1..1
  double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

Sound readWav(const std::filesystem::path& file);  // 16-bit PCM, mono or first channel

// Cuts [from, to) seconds out of the sound (clamped), with short fades so no click is heard.
Sound cut(const Sound& s, double from, double to, double fade = 0.01);
// Scales so the loudest sample reaches `peak` (0..1); silence stays silence.
void normalizePeak(Sound& s, double peak);
// Scales to a target RMS over the voiced part, never letting the peak pass `maxPeak`.
void normalizeLoudness(Sound& s, double rms, double maxPeak);
// RMS level of each whole window of `window` samples, in order.
std::vector<double> windowLevels(const Sound& s, std::size_t window);

// The part of a sound that is heard: from the start of the first to the end of the last 5 ms
// window whose level is within `rangeDb` of the loudest window. Empty (0, 0) for silence.
struct Span {
  double from = 0, to = 0;
};
Span audibleSpan(const Sound& s, double rangeDb);

// Stereo pairs for music: interleaved left/right.
struct StereoSound {
  int rate = 44100;
  std::vector<float> samples;  // L R L R ...
};

// Encodes to Ogg Vorbis with the ffmpeg program, deterministically (bit-exact flags).
void encodeOgg(const Sound& s, const std::filesystem::path& file, int quality = 4);
void encodeOgg(const StereoSound& s, const std::filesystem::path& file, int quality = 4);

// Writes the samples an Ogg Vorbis file decodes to (libvorbisfile, 16-bit, as the mixer decodes it)
// as a 16-bit PCM WAV file: the app streams that copy without decoding it as it plays.
void writeDecodedWav(const std::filesystem::path& ogg, const std::filesystem::path& wav);

}  // namespace ag
