#include "speech.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "app/content/resource_paths.h"
#include "audio.h"
#include "pacing.h"
#include "voice.h"

namespace ag {

namespace {

// The voice's own pace is brisk: each sentence is read once at the voice's own rate to measure it,
// then read whole at the slower rate that gives a beginner's pace (pacing.h).
constexpr int kRatePasses = 5;      // the voice's own rate, then four measured corrections
constexpr double kWordRate = 0.75;
constexpr double kWordLead = 0.04;   // silence before a word or letter sound
constexpr double kWordTail = 0.22;   // silence after it, so its last consonant dies away
constexpr double kLoudness = 0.11;   // RMS of the voiced part
constexpr double kPeak = 0.89;       // about -1 dBFS

struct Job {
  enum Kind { Sentence, Word, Letter } kind;
  std::size_t scene = 0, subscene = 0;
  std::vector<std::string> outputs;  // resource paths of the Ogg clips written from this synthesis
};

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
  const fs::path res = paths.out / "Resources";
  const fs::path raw = paths.work / "voice";
  std::vector<Utterance> utts;
  std::vector<Job> meta;

  // The sentences first: each read at the voice's own rate, then again at the rate that the
  // measured length asks, a few times over, since the voice does not slow down in proportion.
  const Pace pace;
  for (std::size_t s = 0; s < 10; ++s)
    for (std::size_t n = 0; n < 3; ++n) {
      const std::string name = respath::phraseName(story.scenes[s].title, static_cast<int>(n) + 1);
      utts.push_back({story.scenes[s].subscenes[n].sentence, {}, 1.0, raw / ("s" + std::to_string(utts.size()) + ".wav")});
      meta.push_back({Job::Sentence, s, n, {respath::phraseSound(name)}});
    }
  // Each pass measures the pace where the grid will have it: from the first word heard to the
  // last word's sound faded. That span does not follow the rate smoothly (a last consonant's fade
  // is heard longer or shorter), so the rate that came closest is the one read in the end.
  std::vector<std::vector<WordTime>> sentenceTimes;
  std::vector<double> bestRate(utts.size(), 1.0), bestMiss(utts.size(), 1e9);
  for (int pass = 0; pass <= kRatePasses; ++pass) {
    if (pass > 0)
      for (std::size_t i = 0; i < utts.size(); ++i) {
        const PacedSentence p = paceSentence(readWav(utts[i].wav), sentenceTimes[i], pace);
        const double spoken = p.end - p.starts.front();
        const double miss = std::fabs(static_cast<double>(p.starts.size()) * 60 / spoken - pace.wordsPerMinute);
        if (miss < bestMiss[i]) {
          bestMiss[i] = miss;
          bestRate[i] = utts[i].rate;
        }
        utts[i].rate = pass < kRatePasses ? sentenceRate(p.starts.size(), spoken, utts[i].rate, pace) : bestRate[i];
      }
    sentenceTimes = synthesize(utts);
  }
  const std::size_t sentences = utts.size();
  for (const auto& w : spokenWords(story)) {
    utts.push_back({w, {}, kWordRate, raw / ("w" + std::to_string(utts.size()) + ".wav")});
    meta.push_back({Job::Word, 0, 0, {respath::wordSound(w)}});
  }
  // The popups' buttons' names, in the voice of the words.
  for (const respath::ButtonName name : respath::kButtonNames) {
    utts.push_back({respath::buttonNameText(name), {}, kWordRate, raw / ("w" + std::to_string(utts.size()) + ".wav")});
    meta.push_back({Job::Word, 0, 0, {respath::buttonNameSound(name)}});
  }
  for (const auto& ls : letterSounds()) {
    const std::string lower(1, ls.letter);
    const std::string upper(1, static_cast<char>(std::toupper(ls.letter)));
    // "-final": said on its own, unhurried; "-other": brisker, for the letter-by-letter read-back.
    for (const auto& [pulse, rate] : {std::pair{false, 0.8}, std::pair{true, 1.0}}) {
      utts.push_back({{}, ls.phones, rate, raw / ("l" + std::to_string(utts.size()) + ".wav")});
      meta.push_back({Job::Letter, 0, 0, {respath::letterSound(lower, pulse), respath::letterSound(upper, pulse)}});
    }
  }

  const std::vector<Utterance> rest(utts.begin() + static_cast<long>(sentences), utts.end());
  auto times = sentenceTimes;
  for (auto& t : synthesize(rest)) times.push_back(std::move(t));

  // Sentences are shaped whole; words and letters keep their sound whole with a natural tail.
  std::vector<Sound> clips(utts.size());
  std::vector<PacedSentence> paced(utts.size());
  std::vector<std::function<void()>> shape;
  for (std::size_t i = 0; i < utts.size(); ++i)
    shape.push_back([&, i] {
      const Sound synthesis = readWav(utts[i].wav);
      if (meta[i].kind == Job::Sentence) {
        paced[i] = paceSentence(synthesis, times[i], pace);
        clips[i] = paced[i].clip;
      } else {
        clips[i] = trimToSound(synthesis, kWordLead, kWordTail);
      }
      normalizeLoudness(clips[i], kLoudness, kPeak);
    });
  runParallel(shape, jobs);

  auto r2 = [](double v) { return std::round(v * 100) / 100; };
  for (std::size_t i = 0; i < utts.size(); ++i) {
    if (meta[i].kind != Job::Sentence) continue;
    Subscene& sub = story.scenes[meta[i].scene].subscenes[meta[i].subscene];
    if (times[i].size() != sub.words.size())
      throw BuildError("content.json: scene " + std::to_string(meta[i].scene + 1) + " subscene " +
                       std::to_string(meta[i].subscene + 1) + ": the voice read " + std::to_string(times[i].size()) +
                       " words in \"" + sub.sentence + "\", the sentence has " + std::to_string(sub.words.size()));
    sub.timing.clear();
    for (double start : paced[i].starts) sub.timing.push_back(std::max(0.01, r2(start)));
    sub.timing.push_back(r2(paced[i].end));
    sub.seconds = clips[i].seconds();
  }

  std::vector<std::function<void()>> encodes;
  for (std::size_t i = 0; i < utts.size(); ++i)
    encodes.push_back([&, i] {
      for (const auto& out : meta[i].outputs) encodeOgg(clips[i], res / (out + ".ogg"), 4);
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
