#include "pacing.h"

#include <algorithm>
#include <cmath>

#include "common.h"

namespace ag {

namespace {

constexpr double kWindow = 0.005;     // level windows
constexpr double kLoudFrame = 0.01;   // a word's loudness: its loudest 10 ms frame
constexpr double kQuietDb = -38;      // under this (from the loudest window) a word has not begun yet
constexpr double kFadedDb = -46;      // the last word's sound is over under this
constexpr double kEdgeRangeDb = 45;   // the heard part of a single word
constexpr double kMaxRaise = 8.0;     // a quiet word is raised by at most this factor (18 dB)
constexpr double kGainRamp = 0.02;    // gain changes between words are spread over this long

std::vector<float> slice(const Sound& s, double from, double to, double fade) {
  const auto n = static_cast<long>(s.samples.size());
  const long a = std::clamp(static_cast<long>(std::lround(from * s.rate)), 0L, n);
  const long b = std::clamp(static_cast<long>(std::lround(to * s.rate)), a, n);
  std::vector<float> out(s.samples.begin() + a, s.samples.begin() + b);
  const auto f = std::min<std::size_t>(static_cast<std::size_t>(fade * s.rate), out.size() / 2);
  for (std::size_t i = 0; i < f; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(f);
    out[i] *= g;
    out[out.size() - 1 - i] *= g;
  }
  return out;
}

std::size_t sampleAt(const Sound& s, double t) {
  return std::min(s.samples.size(), static_cast<std::size_t>(std::max(0.0, t) * s.rate));
}

// The loudest frame's RMS in [from, to).
double loudestFrame(const Sound& s, double from, double to) {
  const auto frame = static_cast<std::size_t>(kLoudFrame * s.rate);
  const std::size_t a = sampleAt(s, from), b = sampleAt(s, to);
  double best = 0;
  for (std::size_t i = a; i + frame <= b; i += frame / 2) {
    double e = 0;
    for (std::size_t j = i; j < i + frame; ++j) e += static_cast<double>(s.samples[j]) * s.samples[j];
    best = std::max(best, std::sqrt(e / static_cast<double>(frame)));
  }
  return best;
}

// Where the word that the synthesiser starts at `from` is first heard: a word that opens with a
// closure (the silence before b, p, t, k) begins with its sound, at most `limit` later. The
// previous word's sound may still die away into the closure for a moment. The `first` word
// begins with its first sound out of the opening silence.
double heardFrom(const std::vector<double>& level, double loudest, double from, double limit, bool first) {
  constexpr double kDying = 0.06;
  const double quiet = loudest * std::pow(10.0, kQuietDb / 20);
  auto k = static_cast<std::size_t>(from / kWindow);
  if (first) {  // silence before it: the first window heard, however soon
    for (k = static_cast<std::size_t>(std::max(0.0, from - kDying) / kWindow); k < level.size(); ++k)
      if (level[k] >= quiet) return static_cast<double>(k) * kWindow;
    return from;
  }
  const auto last = std::min(level.size(), static_cast<std::size_t>((from + limit) / kWindow));
  const auto dying = std::min(last, static_cast<std::size_t>((from + kDying) / kWindow));
  while (k < dying && level[k] >= quiet) ++k;
  if (k >= dying) return from;  // no closure: the word joins the one before
  // The word's sound goes on for a few windows; a click in the closure (the release of the word
  // before) is not its start.
  constexpr std::size_t kSustained = 3;
  auto sustained = [&](std::size_t at) {
    for (std::size_t j = at; j < std::min(level.size(), at + kSustained); ++j)
      if (level[j] < quiet) return false;
    return true;
  };
  while (k < last && !sustained(k)) ++k;
  return k < last ? static_cast<double>(k) * kWindow : from;
}

// Where the sound that goes on at `from` is last heard, at most `limit` later: the last word's
// release or breath, past the synthesiser's end of the word.
double heardUntil(const std::vector<double>& level, double loudest, double from, double limit) {
  const double quiet = loudest * std::pow(10.0, kFadedDb / 20);
  auto k = static_cast<std::size_t>(from / kWindow);
  const auto last = std::min(level.size(), static_cast<std::size_t>((from + limit) / kWindow));
  double until = from;
  for (; k < last; ++k)
    if (level[k] >= quiet) until = static_cast<double>(k + 1) * kWindow;
  return until;
}

}  // namespace

double sentenceRate(std::size_t words, double spoken, double rate, const Pace& pace) {
  if (words == 0 || spoken <= 0) throw BuildError("the voice read no words");
  const double wanted = static_cast<double>(words) * 60 / pace.wordsPerMinute;
  return std::clamp(rate * spoken / wanted, pace.slowestRate, pace.fastestRate);
}

PacedSentence paceSentence(const Sound& raw, const std::vector<WordTime>& words, const Pace& pace) {
  if (words.empty() || raw.samples.empty()) throw BuildError("the voice gave a silent sentence");
  const std::size_t n = words.size();
  const auto win = static_cast<std::size_t>(raw.rate * kWindow);
  const std::vector<double> level = windowLevels(raw, win);
  const double loudest = level.empty() ? 0 : *std::max_element(level.begin(), level.end());
  if (loudest <= 0) throw BuildError("the voice gave a silent sentence");

  // Word starts where they are heard; each word's window runs to the next word's start.
  std::vector<double> start(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double limit = (i + 1 < n ? words[i + 1].start : words[i].end) - words[i].start;
    start[i] = heardFrom(level, loudest, words[i].start, limit, i == 0);
  }
  const double end = heardUntil(level, loudest, words.back().end, pace.tail / 2);

  // Each word raised until its loudest frame is close to the loudest word's ("the", "a" come out
  // much quieter than the words around them).
  std::vector<double> peak(n);
  for (std::size_t i = 0; i < n; ++i) {
    peak[i] = loudestFrame(raw, start[i], i + 1 < n ? start[i + 1] : end);
    if (peak[i] <= 0) throw BuildError("the voice gave no sound for \"" + words[i].name + "\"");
  }
  const double loudestWord = *std::max_element(peak.begin(), peak.end());
  const double wanted = loudestWord * std::pow(10.0, pace.quietestWordDb / 20);
  Sound shaped = raw;
  std::vector<float> gain(raw.samples.size(), 1.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const auto g = static_cast<float>(std::clamp(wanted / peak[i], 1.0, kMaxRaise));
    const std::size_t a = sampleAt(raw, start[i]);
    const std::size_t b = i + 1 < n ? sampleAt(raw, start[i + 1]) : gain.size();
    std::fill(gain.begin() + static_cast<long>(a), gain.begin() + static_cast<long>(b), g);
  }
  // A centred running mean turns each step of the gain into a short ramp.
  const auto half = static_cast<long>(kGainRamp * raw.rate / 2);
  std::vector<double> sums(gain.size() + 1, 0);
  for (std::size_t i = 0; i < gain.size(); ++i) sums[i + 1] = sums[i] + gain[i];
  const auto count = static_cast<long>(gain.size());
  for (long i = 0; i < count; ++i) {
    const long a = std::max(0L, i - half), b = std::min(count, i + half + 1);
    const double mean = (sums[static_cast<std::size_t>(b)] - sums[static_cast<std::size_t>(a)]) / static_cast<double>(b - a);
    shaped.samples[static_cast<std::size_t>(i)] *= static_cast<float>(mean);
  }

  // A short lead before the first word and a tail after the last, the rest of the silence trimmed.
  PacedSentence out;
  out.clip.rate = raw.rate;
  const double from = std::max(0.0, start[0] - pace.lead);
  const double pad = std::max(0.0, pace.lead - start[0]);
  out.clip.samples.assign(static_cast<std::size_t>(pad * raw.rate), 0.0f);
  const std::vector<float> body = slice(shaped, from, std::min(raw.seconds(), end + pace.tail), 0.01);
  out.clip.samples.insert(out.clip.samples.end(), body.begin(), body.end());
  const double shift = pad - from;
  for (double s : start) out.starts.push_back(s + shift);
  out.end = end + shift;
  out.clip.samples.resize(std::max(out.clip.samples.size(), static_cast<std::size_t>((out.end + pace.tail) * raw.rate)), 0.0f);
  return out;
}

Sound trimToSound(const Sound& raw, double lead, double tail) {
  const Span heard = audibleSpan(raw, kEdgeRangeDb);
  if (heard.to <= heard.from) throw BuildError("the voice gave a silent clip");
  Sound out;
  out.rate = raw.rate;
  out.samples = slice(raw, heard.from - lead, heard.to + 0.03, 0.004);
  // Pad with silence rather than cutting into the synthesiser's own ending.
  out.samples.insert(out.samples.begin(), static_cast<std::size_t>(std::max(0.0, lead - heard.from) * raw.rate), 0.0f);
  out.samples.resize(out.samples.size() + static_cast<std::size_t>(tail * raw.rate), 0.0f);
  return out;
}

}  // namespace ag
