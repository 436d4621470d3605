#include "speech.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "audio.h"
#include "voice.h"

namespace ag {

namespace {

constexpr double kSentenceRate = 0.6;  // slower than the voice's own brisk pace, for young listeners
constexpr double kWordRate = 0.75;
constexpr double kLead = 0.10;          // silence kept before the first word
constexpr double kLoudness = 0.11;      // RMS of the voiced part
constexpr double kPeak = 0.89;          // about -1 dBFS

struct Job {
  enum Kind { Sentence, Word, Letter } kind;
  std::size_t scene = 0, subscene = 0;
  std::vector<fs::path> outputs;  // Ogg files written from this synthesis
  double tail = 0.3;
};

// The first moment the clip is audible: the start of the first 5 ms window whose level passes a
// small fraction of the loudest window.
double onsetSeconds(const Sound& s) {
  const std::size_t win = static_cast<std::size_t>(s.rate / 200);
  const std::vector<double> level = windowLevels(s, win);
  if (level.empty()) return 0;
  const double loudest = *std::max_element(level.begin(), level.end());
  for (std::size_t k = 0; k < level.size(); ++k)
    if (level[k] > loudest * 0.04) return static_cast<double>(k * win) / s.rate;
  return 0;
}

}  // namespace

const std::vector<LetterSound>& letterSounds() {
  // Short vowel sounds, held continuants, and stops with the lightest schwa the voice can release.
  // q and x are said by name: their sounds (/kw/, /ks/) come out unclear on their own.
  static const std::vector<LetterSound> sounds = {
      {'a', {"ae"}, true},         {'b', {"b", "ax"}, true},       {'c', {"k", "ax"}, true},
      {'d', {"d", "ax"}, true},    {'e', {"eh"}, true},            {'f', {"f", "f", "f"}, true},
      {'g', {"g", "ax"}, true},    {'h', {"hh", "ax"}, true},      {'i', {"ih"}, true},
      {'j', {"jh", "ax"}, true},   {'k', {"k", "ax"}, true},       {'l', {"l", "l", "l"}, true},
      {'m', {"m", "m", "m"}, true}, {'n', {"n", "n", "n"}, true},  {'o', {"aa"}, true},
      {'p', {"p", "ax"}, true},    {'q', {"k", "y", "uw"}, false}, {'r', {"er"}, true},
      {'s', {"s", "s", "s"}, true}, {'t', {"t", "ax"}, true},      {'u', {"ah"}, true},
      {'v', {"v", "v", "v"}, true}, {'w', {"w", "ax"}, true},      {'x', {"eh", "k", "s"}, false},
      {'y', {"y", "ax"}, true},    {'z', {"z", "z", "z"}, true},
  };
  return sounds;
}

void buildSpeech(Story& story, const Paths& paths, unsigned jobs) {
  const fs::path res = paths.out / "Resources" / "Sounds";
  const fs::path raw = paths.work / "voice";
  std::vector<Utterance> utts;
  std::vector<Job> meta;

  for (std::size_t s = 0; s < 10; ++s)
    for (std::size_t n = 0; n < 3; ++n) {
      const std::string name = story.scenes[s].title + "_0" + std::to_string(n + 1);
      utts.push_back({story.scenes[s].subscenes[n].sentence, {}, kSentenceRate, raw / ("s" + std::to_string(utts.size()) + ".wav")});
      meta.push_back({Job::Sentence, s, n, {res / "phrases" / (name + ".ogg")}, 0.35});
    }
  for (const auto& w : spokenWords(story)) {
    utts.push_back({w, {}, kWordRate, raw / ("w" + std::to_string(utts.size()) + ".wav")});
    meta.push_back({Job::Word, 0, 0, {res / "words" / (w + ".ogg")}, 0.15});
  }
  for (const auto& ls : letterSounds()) {
    const std::string lower(1, ls.letter);
    const std::string upper(1, static_cast<char>(std::toupper(ls.letter)));
    // "-final": said on its own, unhurried; "-other": brisker, for the letter-by-letter read-back.
    for (const auto& [suffix, rate] : {std::pair{"-final", 0.8}, std::pair{"-other", 1.0}}) {
      utts.push_back({{}, ls.phones, rate, raw / ("l" + std::to_string(utts.size()) + ".wav")});
      meta.push_back({Job::Letter, 0, 0,
                      {res / "Letters" / (lower + suffix + ".ogg"), res / "Letters" / (upper + suffix + ".ogg")},
                      0.12});
    }
  }

  const auto times = synthesize(utts, paths.work / "voice-scripts", jobs);

  // Cut each clip to its words, even out the loudness, then encode.
  std::vector<Sound> clips(utts.size());
  std::vector<double> cutAt(utts.size());
  std::vector<std::function<void()>> shape;
  for (std::size_t i = 0; i < utts.size(); ++i)
    shape.push_back([&, i] {
      const auto& words = times[i];
      cutAt[i] = std::max(0.0, words.front().start - kLead);
      clips[i] = cut(readWav(utts[i].wav), cutAt[i], words.back().end + meta[i].tail, 0.008);
      normalizeLoudness(clips[i], kLoudness, kPeak);
    });
  runParallel(shape, jobs);

  auto r2 = [](double v) { return std::round(v * 100) / 100; };
  for (std::size_t i = 0; i < utts.size(); ++i) {
    if (meta[i].kind != Job::Sentence) continue;
    const auto& words = times[i];
    Subscene& sub = story.scenes[meta[i].scene].subscenes[meta[i].subscene];
    if (words.size() != sub.words.size())
      throw BuildError("content.json: scene " + std::to_string(meta[i].scene + 1) + " subscene " +
                       std::to_string(meta[i].subscene + 1) + ": the voice read " + std::to_string(words.size()) +
                       " words in \"" + sub.sentence + "\", the sentence has " + std::to_string(sub.words.size()));
    sub.timing.clear();
    for (const auto& w : words) sub.timing.push_back(std::max(0.01, r2(w.start - cutAt[i])));
    sub.timing.push_back(r2(words.back().end - cutAt[i]));
    // The synthesiser starts a word that opens with a stop (p, t, k...) at its silent closure; the
    // first highlight waits for the sound itself, so it never runs ahead of what is heard.
    const double heard = r2(onsetSeconds(clips[i]));
    if (heard > sub.timing[0]) sub.timing[0] = std::min(heard, sub.timing[1] - 0.05);
  }

  std::vector<std::function<void()>> encodes;
  for (std::size_t i = 0; i < utts.size(); ++i)
    encodes.push_back([&, i] {
      for (const auto& out : meta[i].outputs) encodeOgg(clips[i], out, 4);
    });
  runParallel(encodes, jobs);

  for (auto& scene : story.scenes) {
    const auto k = static_cast<std::size_t>(scene.columns());
    double shortest = 1e9;
    for (auto& sub : scene.subscenes) {
      const double endMoment = sub.timing.back();
      shortest = std::min(shortest, endMoment);
      while (sub.timing.size() < k) sub.timing.push_back(endMoment);
    }
    // Every sentence of the scene has played past its last word by then.
    scene.threshold = std::floor(shortest * 100) / 100;
  }
}

}  // namespace ag
