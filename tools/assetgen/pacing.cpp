#include "pacing.h"

#include <algorithm>
#include <cmath>

#include "common.h"

namespace ag {

namespace {

constexpr double kWindow = 0.005;     // level windows
constexpr double kEdgeRangeDb = 45;   // the heard part of the whole synthesis
constexpr double kOnsetRangeDb = 40;  // a word is heard from its first window this close to the loudest
constexpr double kSearch = 0.04;      // how far from the synthesiser's boundary a cut may move
constexpr double kWordPeak = 0.6;     // a quiet word is raised until its loudest window is this share of the sentence's
constexpr double kMaxRaise = 3.0;     // but never by more than this factor (about 10 dB)

struct Levels {
  std::vector<double> level;  // per 5 ms window
  std::size_t win = 1;
  double loudest = 0;
  Levels(const Sound& s) : win(static_cast<std::size_t>(s.rate * kWindow)) {
    level = windowLevels(s, win);
    for (double v : level) loudest = std::max(loudest, v);
  }
  double seconds(std::size_t k) const { return static_cast<double>(k) * kWindow; }
  std::size_t window(double t) const {
    return std::min(level.size() - 1, static_cast<std::size_t>(std::max(0.0, t) / kWindow));
  }
};

// The middle of the quietest window in [from, to].
double quietestMoment(const Levels& lv, double from, double to) {
  std::size_t best = lv.window(from);
  for (std::size_t k = best; k <= lv.window(to); ++k)
    if (lv.level[k] < lv.level[best]) best = k;
  return lv.seconds(best) + kWindow / 2;
}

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

}  // namespace

PacedSentence paceSentence(const Sound& raw, const std::vector<WordTime>& words, const Pace& pace) {
  const Levels lv(raw);
  if (lv.level.empty() || lv.loudest <= 0 || words.empty()) throw BuildError("the voice gave a silent sentence");
  const Span heard = audibleSpan(raw, kEdgeRangeDb);
  const std::size_t n = words.size();

  // Cut points: before the first word, between every two words, after the last.
  std::vector<double> cuts{std::max(0.0, heard.from - 0.03)};
  for (std::size_t i = 1; i < n; ++i) {
    const double a = words[i - 1].end, b = words[i].start;
    cuts.push_back(a + 0.01 < b ? quietestMoment(lv, a, b) : quietestMoment(lv, b - kSearch, b + kSearch));
  }
  cuts.push_back(std::min(raw.seconds(), heard.to + 0.02));

  // Each piece's gain (unstressed words like "the" come out much quieter than the rest), and where
  // it is first and last heard, relative to its cut.
  std::vector<double> gain(n, 1), onset(n), length(n), lastHeard(n);
  for (std::size_t i = 0; i < n; ++i) {
    double peak = 0;
    for (std::size_t k = lv.window(cuts[i]); k < lv.level.size() && lv.seconds(k) < cuts[i + 1]; ++k)
      peak = std::max(peak, lv.level[k]);
    if (peak > 0) gain[i] = std::clamp(kWordPeak * lv.loudest / peak, 1.0, kMaxRaise);
    const double onsetFloor = lv.loudest * std::pow(10.0, -kOnsetRangeDb / 20) / gain[i];
    length[i] = cuts[i + 1] - cuts[i];
    onset[i] = 0;
    lastHeard[i] = length[i];
    bool found = false;
    for (std::size_t k = lv.window(cuts[i]); k < lv.level.size() && lv.seconds(k) < cuts[i + 1]; ++k)
      if (lv.level[k] >= onsetFloor) {
        if (!found) onset[i] = std::max(0.0, lv.seconds(k) - cuts[i]);
        found = true;
        lastHeard[i] = std::min(length[i], lv.seconds(k) + kWindow - cuts[i]);
      }
  }

  // Pauses: as long as the pace asks, never shorter than the minimum, longer where a word is short.
  double natural = 0;
  for (std::size_t i = 0; i < n; ++i) natural += length[i];
  natural -= onset[0] + (length[n - 1] - lastHeard[n - 1]);
  const double target = static_cast<double>(n) * 60 / pace.wordsPerMinute;
  const double even = n > 1 ? std::max(pace.minPause, (target - natural) / static_cast<double>(n - 1)) : 0;
  std::vector<double> pause(n, 0);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double slot = (length[i] - onset[i]) + even + onset[i + 1];
    pause[i] = even + std::max(0.0, pace.minSlot - slot);
  }

  PacedSentence out;
  out.clip.rate = raw.rate;
  auto& pcm = out.clip.samples;
  auto silence = [&](double seconds) { pcm.resize(pcm.size() + static_cast<std::size_t>(seconds * raw.rate), 0.0f); };
  silence(std::max(0.0, pace.lead - onset[0]));
  for (std::size_t i = 0; i < n; ++i) {
    const double at = out.clip.seconds();
    out.starts.push_back(at + onset[i]);
    const std::vector<float> piece = slice(raw, cuts[i], cuts[i + 1], 0.006);
    for (float v : piece) pcm.push_back(static_cast<float>(v * gain[i]));
    if (i + 1 == n) out.end = std::max(at + lastHeard[i], out.starts.back() + pace.minSlot);
    silence(pause[i]);
  }
  silence(std::max(0.0, out.end + pace.tail - out.clip.seconds()));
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
