/*
 * Turns WAV recordings into mono float samples, trims and levels them, and encodes them to Ogg
 * Vorbis by piping raw 16-bit PCM into ffmpeg. The way back, from Ogg to WAV, goes through
 * libvorbisfile instead. The trimming and loudness steps share one measure, the RMS level of
 * consecutive short windows. Nothing is kept between calls: the levelling functions change the
 * sound in place, while cutting returns a new one. Unusable input files end in a BuildError that
 * names the file.
 */
#include "audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include <vorbis/vorbisfile.h>

#include "common.h"

namespace ag {

namespace {

// Builds the value lowest byte first, whatever the host's byte order; bytes 44 AC 00 00 give
// 44100. The step through unsigned char stops bytes above 0x7f from being sign-extended into the
// higher bits. The index at + 3 must lie inside `d`.
std::uint32_t u32(const std::string& d, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(d[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 3])) << 24;
}
std::uint16_t u16(const std::string& d, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1]) << 8);
}

// Clamping comes before scaling, so an overdriven sample flattens at full scale instead of
// wrapping round. A sample of 0.5 becomes 16384 (0x4000), stored as bytes 00 40.
std::string pcm16(const std::vector<float>& samples) {
  std::string out(samples.size() * 2, '\0');
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float v = std::clamp(samples[i], -1.0f, 1.0f);
    const auto q = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    const auto u = static_cast<std::uint16_t>(q);
    out[2 * i] = static_cast<char>(u & 0xff);
    out[2 * i + 1] = static_cast<char>(u >> 8);
  }
  return out;
}

// Raw PCM has no header, so the sample format, rate and channel count must be told to ffmpeg and
// must match the bytes in `pcm`. Dropping metadata and asking for bitexact output keep version
// strings out of the file, so they cannot make builds differ.
void encode(const std::string& pcm, int rate, int channels, const fs::path& file, int quality) {
  fs::create_directories(file.parent_path());
  run({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "s16le", "-ar", std::to_string(rate), "-ac",
       std::to_string(channels), "-i", "-", "-c:a", "libvorbis", "-q:a", std::to_string(quality), "-map_metadata",
       "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact", file.string()},
      pcm);
}

}  // namespace

// Walks the RIFF chunks, skipping unknown ones, and returns at the first "data" chunk. The "fmt "
// chunk has to come before it, since the rate, channel count and sample width are needed to read
// the samples.
Sound readWav(const fs::path& file) {
  const std::string d = readFile(file);
  if (d.size() < 44 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0)
    throw BuildError(file.string() + ": not a WAV file");
  Sound s;
  int channels = 1, bits = 16;
  std::size_t at = 12;
  while (at + 8 <= d.size()) {
    const std::string id = d.substr(at, 4);
    const std::uint32_t len = u32(d, at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      channels = u16(d, body + 2);
      s.rate = static_cast<int>(u32(d, body + 4));
      bits = u16(d, body + 14);
    } else if (id == "data") {
      if (bits != 16) throw BuildError(file.string() + ": expected 16-bit samples");
      // The chunk's stated length is capped at the bytes really present, and the division drops an
      // incomplete last frame.
      const std::size_t frames = std::min<std::size_t>(len, d.size() - body) / (2 * static_cast<std::size_t>(channels));
      s.samples.resize(frames);
      // Steps by whole frames and reads the first sample of each, so only the first channel of a
      // multi-channel file is kept.
      for (std::size_t i = 0; i < frames; ++i)
        s.samples[i] = static_cast<std::int16_t>(u16(d, body + i * 2 * static_cast<std::size_t>(channels))) / 32768.0f;
      return s;
    }
    // RIFF pads chunks to an even length without counting the pad byte: a 5-byte body occupies 6.
    at = body + len + (len & 1);
  }
  throw BuildError(file.string() + ": no sound data");
}

// Times are in seconds and are clamped to the sound; a `to` before `from` yields an empty result.
Sound cut(const Sound& s, double from, double to, double fade) {
  Sound out;
  out.rate = s.rate;
  const auto n = static_cast<long>(s.samples.size());
  const long a = std::clamp(static_cast<long>(std::lround(from * s.rate)), 0L, n);
  const long b = std::clamp(static_cast<long>(std::lround(to * s.rate)), a, n);
  out.samples.assign(s.samples.begin() + a, s.samples.begin() + b);
  // Each fade gets at most half the samples, so the two never overlap. With f = 4 the gains from
  // either edge inwards are 0, 0.25, 0.5 and 0.75.
  const auto f = std::min<std::size_t>(static_cast<std::size_t>(fade * s.rate), out.samples.size() / 2);
  for (std::size_t i = 0; i < f; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(f);
    out.samples[i] *= g;
    out.samples[out.samples.size() - 1 - i] *= g;
  }
  return out;
}

void normalizePeak(Sound& s, double peak) {
  float m = 0;
  for (float v : s.samples) m = std::max(m, std::fabs(v));
  // Silent or empty sound stays as it is; dividing by a peak near zero would blow up noise.
  if (m < 1e-6f) return;
  const float g = static_cast<float>(peak) / m;
  for (float& v : s.samples) v *= g;
}

// Windows do not overlap and an incomplete last one is dropped: 1000 samples in windows of 300
// give three levels. A zero window returns early because the loop would never advance.
std::vector<double> windowLevels(const Sound& s, std::size_t window) {
  std::vector<double> levels;
  if (window == 0) return levels;
  for (std::size_t i = 0; i + window <= s.samples.size(); i += window) {
    double e = 0;
    for (std::size_t j = i; j < i + window; ++j) e += static_cast<double>(s.samples[j]) * s.samples[j];
    levels.push_back(std::sqrt(e / static_cast<double>(window)));
  }
  return levels;
}

// Finds the stretch from the first to the last 5 ms window within `rangeDb` of the loudest one.
// Quieter gaps in between stay inside the span, and silence gives a default Span.
Span audibleSpan(const Sound& s, double rangeDb) {
  const std::size_t win = static_cast<std::size_t>(s.rate / 200);
  const std::vector<double> level = windowLevels(s, win);
  if (level.empty()) return {};
  const double loudest = *std::max_element(level.begin(), level.end());
  if (loudest < 1e-6) return {};
  // The range is turned into an amplitude ratio: 40 dB puts the floor at a hundredth of the
  // loudest level.
  const double floor = loudest * std::pow(10.0, -rangeDb / 20);
  std::size_t first = level.size(), last = 0;
  for (std::size_t k = 0; k < level.size(); ++k)
    if (level[k] >= floor) {
      first = std::min(first, k);
      last = k;
    }
  // Uses the real window length, as the integer division may have shortened it: at 44100 Hz a
  // window is 220 samples, slightly under 5 ms.
  const double w = static_cast<double>(win) / s.rate;
  return {static_cast<double>(first) * w, static_cast<double>(last + 1) * w};
}

void normalizeLoudness(Sound& s, double rms, double maxPeak) {
  // RMS over 20 ms windows louder than a fifth of the loudest window: the voiced part.
  const std::size_t win = static_cast<std::size_t>(s.rate / 50);
  const std::vector<double> windows = windowLevels(s, win);
  if (windows.empty()) return;
  const double loudest = *std::max_element(windows.begin(), windows.end());
  if (loudest < 1e-6) return;
  double sum = 0;
  int count = 0;
  for (double w : windows)
    if (w > loudest / 5) {
      sum += w * w;
      ++count;
    }
  // The count is at least one, since the loudest window passes its own threshold.
  const double current = std::sqrt(sum / count);
  float peak = 0;
  for (float v : s.samples) peak = std::max(peak, std::fabs(v));
  // The peak limit wins over the loudness target. At a level of 0.1 and peak of 0.8, asking for
  // 0.2 with a maximum peak of 0.9 gives a gain of 1.125 rather than 2.
  const double g = std::min(rms / current, maxPeak / peak);
  for (float& v : s.samples) v = static_cast<float>(v * g);
}

void encodeOgg(const Sound& s, const fs::path& file, int quality) { encode(pcm16(s.samples), s.rate, 1, file, quality); }

// The samples must already be interleaved left and right, because pcm16 writes them in the order
// given.
void encodeOgg(const StereoSound& s, const fs::path& file, int quality) {
  encode(pcm16(s.samples), s.rate, 2, file, quality);
}

void writeDecodedWav(const fs::path& ogg, const fs::path& wav) {
  OggVorbis_File vf;
  if (ov_fopen(ogg.c_str(), &vf) != 0) throw BuildError(ogg.string() + ": not an Ogg Vorbis file");
  const vorbis_info* info = ov_info(&vf, -1);
  // Copied out now because `info` belongs to `vf` and is gone after ov_clear.
  const auto channels = static_cast<std::uint32_t>(info->channels), rate = static_cast<std::uint32_t>(info->rate);
  std::string pcm;
  char buffer[16384];
  for (;;) {
    int section = 0;
    const long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);  // little-endian, 16-bit, signed
    if (n == 0) break;
    if (n < 0) {
      // `vf` has no destructor to release it, so it is cleared by hand before the throw as well as
      // after the loop.
      ov_clear(&vf);
      throw BuildError(ogg.string() + ": cannot be decoded (error " + std::to_string(n) + ")");
    }
    pcm.append(buffer, static_cast<std::size_t>(n));
  }
  ov_clear(&vf);
  auto le = [](std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  std::string out = "RIFF";
  // The sizes precede the samples, so the header is built after decoding. The 36 counts "WAVE"
  // (4), the format chunk (24) and the data chunk's header (8).
  le(out, static_cast<std::uint32_t>(36 + pcm.size()), 4);
  out += "WAVEfmt ";
  le(out, 16, 4);
  le(out, 1, 2);  // PCM
  le(out, channels, 2);
  le(out, rate, 4);
  le(out, rate * channels * 2, 4);
  le(out, channels * 2, 2);
  le(out, 16, 2);
  out += "data";
  le(out, static_cast<std::uint32_t>(pcm.size()), 4);
  writeFile(wav, out + pcm);
}

}  // namespace ag
