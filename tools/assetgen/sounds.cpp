#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "app/content/resource_paths.h"
#include "audio.h"

namespace ag {

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;
// The voice's RMS is 0.11 (about -19 dBFS, speech.cpp); the music plays about 15 dB under it.
constexpr double kMusicRms = 0.0195;
// Effects stay a few dB under the voice, so a sentence is never drowned by a jingle.
constexpr double kEffectRms = 0.065;

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Deterministic noise.
struct Noise {
  std::uint32_t state = 0x12345678u;
  double next() {
    state = state * 1664525u + 1013904223u;
    return (static_cast<double>(state >> 8) / 8388608.0) - 1.0;
  }
};

void addAt(std::vector<float>& dst, const std::vector<float>& src, double at, double gain = 1) {
  const auto start = static_cast<std::size_t>(at * kRate);
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += static_cast<float>(src[i] * gain);
}

// Exponentially decaying partials: marimba- and bell-like plucked tones.
std::vector<float> mallet(double hz, double seconds, double decay, const std::vector<std::pair<double, double>>& partials,
                          double attack = 0.004) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
    double v = 0;
    for (const auto& [ratio, amp] : partials) v += amp * std::sin(kTau * hz * ratio * t) * std::exp(-t * ratio * 0.6);
    out[i] = static_cast<float>(v * env);
  }
  return out;
}

std::vector<float> marimba(double hz, double seconds) { return mallet(hz, seconds, 0.35, {{1, 1.0}, {4, 0.18}, {10, 0.04}}); }
std::vector<float> bell(double hz, double seconds) { return mallet(hz, seconds, 0.6, {{1, 1.0}, {2.76, 0.3}, {5.4, 0.12}}, 0.002); }
std::vector<float> pluck(double hz, double seconds) { return mallet(hz, seconds, 0.18, {{1, 1.0}, {2, 0.35}, {3, 0.12}}); }

// A gliding sine (whistles, sweeps, wobbles).
std::vector<float> glide(double hz0, double hz1, double seconds, double vibratoHz = 0, double vibratoDepth = 0,
                         double attack = 0.02, double release = 0.08) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / seconds;
    double hz = hz0 * std::pow(hz1 / hz0, u);
    if (vibratoHz > 0) hz *= 1 + vibratoDepth * std::sin(kTau * vibratoHz * t);
    phase += kTau * hz / kRate;
    const double env = std::min({1.0, t / attack, (seconds - t) / release});
    out[i] = static_cast<float>((std::sin(phase) + 0.15 * std::sin(2 * phase)) * std::max(0.0, env));
  }
  return out;
}

// Filtered noise burst (whoosh, soft thud).
std::vector<float> whoosh(double seconds, double cutoffFrom, double cutoffTo, double seed) {
  Noise n;
  n.state += static_cast<std::uint32_t>(seed * 1000);
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
  double lp = 0, lp2 = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / seconds;
    const double cutoff = cutoffFrom + (cutoffTo - cutoffFrom) * u;
    const double a = 1 - std::exp(-kTau * cutoff / kRate);
    lp += a * (n.next() - lp);
    lp2 += a * (lp - lp2);
    const double env = std::sin(M_PI * std::min(1.0, u));
    out[i] = static_cast<float>(lp2 * env * 2.5);
  }
  return out;
}

// A small room: a few feedback combs mixed in quietly, so tones sound soft rather than dry.
void roomReverb(std::vector<float>& s, double mix) {
  const int delays[] = {1557, 1617, 1491, 1422};
  std::vector<float> wet(s.size() + kRate / 2, 0.0f);
  for (int d : delays) {
    std::vector<float> buf(static_cast<std::size_t>(d), 0.0f);
    std::size_t k = 0;
    for (std::size_t i = 0; i < wet.size(); ++i) {
      const float in = i < s.size() ? s[i] : 0.0f;
      const float y = buf[k];
      buf[k] = in + y * 0.72f;
      k = (k + 1) % buf.size();
      wet[i] += y * 0.25f;
    }
  }
  s.resize(wet.size(), 0.0f);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(s[i] + wet[i] * mix);
  // Trim the silent end.
  std::size_t last = s.size();
  while (last > 0 && std::fabs(s[last - 1]) < 1e-4f) --last;
  s.resize(last);
}

Sound finish(std::vector<float> s, double peak, double reverb = 0.25) {
  if (reverb > 0) roomReverb(s, reverb);
  Sound out;
  out.rate = kRate;
  out.samples = std::move(s);
  // Short fade at the end so the clip never stops on a click.
  const std::size_t f = std::min<std::size_t>(out.samples.size(), kRate / 50);
  for (std::size_t i = 0; i < f; ++i) out.samples[out.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(f);
  normalizePeak(out, peak);
  normalizeLoudness(out, kEffectRms, peak);  // only ever turns a loud effect down
  return out;
}

std::vector<float> arpeggio(const std::vector<int>& notes, double step, double each,
                            std::vector<float> (*voice)(double, double)) {
  std::vector<float> out;
  for (std::size_t i = 0; i < notes.size(); ++i) addAt(out, voice(noteHz(notes[i]), each), step * static_cast<double>(i));
  return out;
}

struct Effect {
  std::string path;
  std::function<Sound()> make;
};

std::vector<Effect> effects() {
  return {
      {respath::kPageAdvance, [] {
         auto s = whoosh(0.32, 600, 2600, 1);
         addAt(s, bell(noteHz(84), 0.5), 0.12, 0.25);
         return finish(s, 0.45);
       }},
      {respath::effectSound("jumpToSpelling"), [] { return finish(arpeggio({72, 76, 79, 84}, 0.06, 0.5, marimba), 0.6); }},
      {respath::effectSound("jumpFromSpelling"), [] { return finish(arpeggio({84, 79, 76, 72}, 0.06, 0.5, marimba), 0.6); }},
      {respath::effectSound("tileMatch"), [] {
         auto s = bell(noteHz(79), 0.7);
         addAt(s, bell(noteHz(84), 0.8), 0.09);
         return finish(s, 0.6);
       }},
      {respath::effectSound("tileMismatch"), [] {
         auto s = glide(330, 220, 0.28, 12, 0.03);
         addAt(s, pluck(noteHz(50), 0.3), 0, 0.6);
         return finish(s, 0.5, 0.15);
       }},
      {respath::effectSound("tileDropped"), [] {
         auto s = pluck(noteHz(55), 0.25);
         addAt(s, whoosh(0.08, 400, 200, 2), 0, 0.8);
         return finish(s, 0.45, 0.1);
       }},
      {respath::effectSound("wiggle"), [] { return finish(glide(420, 520, 0.6, 11, 0.09, 0.02, 0.15), 0.45, 0.2); }},
      {respath::effectSound("colorScene"), [] {
         auto s = arpeggio({72, 76, 79, 83, 84, 88, 91, 96}, 0.07, 0.9, bell);
         addAt(s, whoosh(0.9, 1500, 5000, 3), 0, 0.25);
         return finish(s, 0.55);
       }},
      {respath::effectSound("enterNextScene"), [] {
         auto s = arpeggio({67, 72, 76}, 0.11, 0.5, marimba);
         addAt(s, marimba(noteHz(79), 0.9), 0.33);
         addAt(s, marimba(noteHz(84), 1.0), 0.33, 0.8);
         return finish(s, 0.6);
       }},
      {respath::effectSound("success_playful_22"), [] {
         auto s = arpeggio({72, 74, 76, 79, 76, 79, 84}, 0.09, 0.6, bell);
         addAt(s, marimba(noteHz(60), 1.0), 0.54, 0.6);
         addAt(s, marimba(noteHz(64), 1.0), 0.54, 0.5);
         return finish(s, 0.6);
       }},
      {respath::effectSound("playful_reveal_sweep_01"), [] {
         auto s = glide(300, 1400, 0.7, 6, 0.01);
         addAt(s, whoosh(0.8, 800, 6000, 4), 0, 0.4);
         addAt(s, arpeggio({84, 88, 91, 96}, 0.07, 0.8, bell), 0.6, 0.8);
         return finish(s, 0.55);
       }},
      {respath::effectSound("slide_whistle_up_02"), [] { return finish(glide(420, 1500, 0.55, 5.5, 0.012, 0.04, 0.1), 0.4, 0.2); }},
      {kClickClip, [] {
         auto s = pluck(noteHz(91), 0.09);
         return finish(s, 0.4, 0.05);
       }},
      {kPositiveClip, [] { return finish(arpeggio({84, 88}, 0.07, 0.45, bell), 0.55); }},
      {kWrongClip, [] { return finish(glide(260, 190, 0.3, 14, 0.04), 0.4, 0.1); }},
      {kCheeringClip, [] {
         auto s = arpeggio({72, 76, 79, 84, 79, 84, 88}, 0.08, 0.7, marimba);
         addAt(s, whoosh(0.5, 2000, 6000, 5), 0.45, 0.3);
         return finish(s, 0.6);
       }},
  };
}

// Background music: a calm, looping I-vi-IV-V tune on marimba and soft bells over a warm pad.
StereoSound music() {
  const double beat = 60.0 / 92.0;
  const std::vector<std::vector<int>> chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  // Melody in the major pentatonic scale: (bar, beat offset, midi, beats held).
  struct N { int bar; double at; int midi; double len; };
  const std::vector<N> melody = {
      {0, 0, 76, 1}, {0, 1, 79, 1}, {0, 2, 81, 2},  {1, 0, 79, 1}, {1, 1, 76, 1}, {1, 2, 72, 2},
      {2, 0, 74, 1}, {2, 1, 76, 1}, {2, 2, 77, 1},  {2, 3, 76, 1}, {3, 0, 74, 2}, {3, 2, 67, 2},
      {4, 0, 76, 1}, {4, 1, 79, 1}, {4, 2, 84, 2},  {5, 0, 81, 1}, {5, 1, 79, 1}, {5, 2, 76, 2},
      {6, 0, 77, 1}, {6, 1, 76, 1}, {6, 2, 74, 1},  {6, 3, 72, 1}, {7, 0, 74, 2}, {7, 2, 72, 2},
  };
  const int bars = 16;
  const double loop = bars * 4 * beat;
  const double total = loop + 3.0;  // room for the last notes' tails, folded back onto the start below
  std::vector<float> left(static_cast<std::size_t>(total * kRate), 0.0f), right = left;
  auto put = [&](const std::vector<float>& s, double at, double gain, double pan) {
    addAt(left, s, at, gain * (1 - pan));
    addAt(right, s, at, gain * (1 + pan));
  };
  for (int bar = 0; bar < bars; ++bar) {
    const auto& chord = chords[static_cast<std::size_t>(bar % 4)];
    const double t0 = bar * 4 * beat;
    // Pad: slow-attack triangle-ish chord.
    for (int note : chord) {
      std::vector<float> pad(static_cast<std::size_t>(4 * beat * kRate));
      const double hz = noteHz(note);
      for (std::size_t i = 0; i < pad.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min({1.0, t / 0.6, (4 * beat - t) / 0.6});
        pad[i] = static_cast<float>((std::sin(kTau * hz * t) + 0.2 * std::sin(kTau * 2 * hz * t)) * env * 0.10);
      }
      put(pad, t0, 1, 0);
    }
    // Bass on beats 1 and 3.
    put(pluck(noteHz(chord[0] - 12), 1.2), t0, 0.35, -0.1);
    put(pluck(noteHz(chord[0] - 12), 1.2), t0 + 2 * beat, 0.25, -0.1);
    // Marimba arpeggio in eighths.
    const std::vector<int> arp = {chord[0], chord[1], chord[2], chord[1] + 12, chord[2], chord[1], chord[0] + 12, chord[2]};
    for (std::size_t k = 0; k < arp.size(); ++k) put(marimba(noteHz(arp[k]), 0.5), t0 + static_cast<double>(k) * beat / 2, 0.16, -0.35);
  }
  // Melody on bells, in bars 4..11, then again an octave lower softly in bars 12..15.
  for (const auto& n : melody) {
    const double at = (n.bar + 4) * 4 * beat + n.at * beat;
    put(bell(noteHz(n.midi), n.len * beat + 0.6), at, 0.22, 0.3);
    if (n.bar < 4) put(bell(noteHz(n.midi - 12), n.len * beat + 0.6), (n.bar + 12) * 4 * beat + n.at * beat, 0.14, 0.2);
  }
  roomReverb(left, 0.3);
  roomReverb(right, 0.3);
  // Fold everything past the loop's end back onto its start: the last bar's notes ring on into the
  // first, so the loop plays on without a gap or a fade.
  const auto n = static_cast<std::size_t>(std::lround(loop * kRate));
  for (auto* ch : {&left, &right}) {
    for (std::size_t i = n; i < ch->size(); ++i) (*ch)[i % n] += (*ch)[i];
    ch->resize(n);
  }
  // Mastered to a level well under the voice's.
  double energy = 0;
  for (std::size_t i = 0; i < n; ++i) energy += (left[i] * left[i] + right[i] * right[i]) / 2.0;
  const double rms = std::sqrt(energy / static_cast<double>(n));
  const float g = rms > 0 ? static_cast<float>(kMusicRms / rms) : 1.0f;
  StereoSound out;
  for (std::size_t i = 0; i < n; ++i) {
    out.samples.push_back(left[i] * g);
    out.samples.push_back(right[i] * g);
  }
  return out;
}

}  // namespace

void buildSounds(const Paths& paths, unsigned jobs) {
  const fs::path res = paths.out / "Resources";
  std::vector<std::function<void()>> tasks;
  for (const auto& e : effects())
    tasks.push_back([e, res] { encodeOgg(e.make(), res / (e.path + ".ogg"), 4); });
  // The music also gets a WAV copy of what its Ogg file decodes to, which the app streams (decoding
  // Vorbis as it plays costs more CPU than the rest of a still screen).
  tasks.push_back([res] {
    const fs::path ogg = res / (respath::kMusic + ".ogg");
    encodeOgg(music(), ogg, 3);
    writeDecodedWav(ogg, res / (respath::kMusic + ".wav"));
  });
  runParallel(tasks, jobs);
}

}  // namespace ag
