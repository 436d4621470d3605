// The read-along's sentences as the pack ships them: read at a beginner's pace, the words of a
// phrase joined as speech joins them, every word heard, and the timing grid where the audio itself
// shows each word begin. Everything is measured on the decoded clip; the grid is only compared.
// Each test prints its figure over the 30 sentences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/content/resource_paths.h"
#include "app/scene/word_text.h"
#include "pack/pack_files.h"

namespace fwpack {
namespace {

constexpr double kFrame = 0.01;          // level frames
constexpr float kDigitalSilence = 1.0f / 16384;  // a sample this small is digital silence
constexpr double kQuietDb = -40;         // a frame this far under the loudest is not yet a word
constexpr double kOnsetError = 0.0401;   // 40 ms, with the grid's rounding to 10 ms

struct Reading {
  std::string sentence;
  std::vector<std::string> words;
  std::vector<float> grid;  // word starts, then the last word's end
  float threshold = 0;
  Decoded clip;
};

const std::vector<Reading>& readings() {
  static const std::vector<Reading> all = [] {
    std::vector<Reading> out;
    for (const auto& scene : fw::loadContent((packDir() / "content.json").string()).scenes)
      for (std::size_t n = 0; n < 3; ++n) {
        Reading r;
        r.sentence = scene.subscenes[n].sentence;
        r.words = scenetext::splitWords(r.sentence);
        r.grid.assign(scene.subscenes[n].timing.begin(),
                      scene.subscenes[n].timing.begin() + static_cast<long>(r.words.size() + 1));
        r.threshold = scene.threshold;
        r.clip = decodeOgg(resource(respath::phraseSound(respath::phraseName(scene.title, static_cast<int>(n) + 1)), ".ogg"));
        out.push_back(std::move(r));
      }
    return out;
  }();
  return all;
}

// Level of each 10 ms frame in dB of full scale.
std::vector<double> frameLevels(const Decoded& d) {
  const auto frame = static_cast<std::size_t>(d.rate * kFrame);
  std::vector<double> out;
  for (std::size_t i = 0; frame > 0 && i + frame <= d.samples.size(); i += frame) {
    double e = 0;
    for (std::size_t j = i; j < i + frame; ++j) e += static_cast<double>(d.samples[j]) * d.samples[j];
    out.push_back(10 * std::log10(std::max(e / static_cast<double>(frame), 1e-20)));
  }
  return out;
}

std::size_t frameAt(double t) { return static_cast<std::size_t>(std::max(0.0, t) / kFrame + 0.5); }

void printFigure(const std::string& what, std::vector<double> values, const char* unit) {
  std::sort(values.begin(), values.end());
  std::printf("[figure] %s over %zu sentences: min %.2f, median %.2f, max %.2f %s\n", what.c_str(), values.size(),
              values.front(), values[values.size() / 2], values.back(), unit);
}

bool endsAPhrase(const std::string& word) { return word.find_first_of(",.!?") != std::string::npos; }

TEST(PackReading, EverySentenceIsReadAtABeginnersPace) {
  std::vector<double> pace;
  for (const auto& r : readings()) {
    const double wpm = static_cast<double>(r.words.size()) * 60 / (r.grid.back() - r.grid.front());
    EXPECT_GE(wpm, 100) << r.sentence;
    EXPECT_LE(wpm, 130) << r.sentence;
    pace.push_back(wpm);
  }
  printFigure("words a minute", pace, "");
}

// Two words of one phrase follow each other as speech does: no stretch of digital silence longer
// than 120 ms from the first word's start to the end of the second.
TEST(PackReading, TheWordsOfAPhraseJoinWithoutSilence) {
  std::vector<double> longest;
  for (const auto& r : readings()) {
    ASSERT_GT(r.clip.seconds(), 0) << r.sentence;
    double worst = 0;
    for (std::size_t i = 0; i + 1 < r.words.size(); ++i) {
      if (endsAPhrase(r.words[i])) continue;
      const auto from = static_cast<std::size_t>(r.grid[i] * static_cast<float>(r.clip.rate));
      const auto to = std::min(r.clip.samples.size(), static_cast<std::size_t>(r.grid[i + 2] * static_cast<float>(r.clip.rate)));
      std::size_t run = 0, most = 0;
      for (std::size_t k = from; k < to; ++k) {
        run = std::fabs(r.clip.samples[k]) < kDigitalSilence ? run + 1 : 0;
        most = std::max(most, run);
      }
      const double seconds = static_cast<double>(most) / r.clip.rate;
      EXPECT_LE(seconds, 0.12) << r.sentence << ": between \"" << r.words[i] << "\" and \"" << r.words[i + 1] << "\"";
      worst = std::max(worst, seconds);
    }
    longest.push_back(worst);
  }
  printFigure("longest digital silence inside a phrase", longest, "s");
}

// Each word reaches within 10 dB of the sentence's loudest word somewhere in its own window of the
// grid ("The" and "a" are the ones a voice swallows).
TEST(PackReading, EveryWordIsHeardNearTheLevelOfTheLoudest) {
  std::vector<double> quietest;
  for (const auto& r : readings()) {
    const std::vector<double> level = frameLevels(r.clip);
    std::vector<double> peak;
    for (std::size_t i = 0; i < r.words.size(); ++i) {
      double best = -200;
      for (std::size_t k = frameAt(r.grid[i]); k < std::min(level.size(), frameAt(r.grid[i + 1])); ++k)
        best = std::max(best, level[k]);
      peak.push_back(best);
    }
    const double loudest = *std::max_element(peak.begin(), peak.end());
    for (std::size_t i = 0; i < peak.size(); ++i)
      EXPECT_GE(peak[i], loudest - 10) << r.sentence << ": \"" << r.words[i] << "\"";
    quietest.push_back(*std::min_element(peak.begin(), peak.end()) - loudest);
  }
  printFigure("quietest word against the loudest", quietest, "dB");
}

// The audio's own onsets: where the sound rises out of quiet (three frames or more under 40 dB
// below the loudest, then one above). A word whose grid start falls in quiet must be heard within
// 40 ms of it; the first sound of the clip is the first word's start, and the last word ends with
// the sound, inside the clip, by the scene's threshold.
TEST(PackReading, TheGridFollowsTheOnsetsOfTheAudio) {
  std::vector<double> errors;
  for (const auto& r : readings()) {
    const std::vector<double> level = frameLevels(r.clip);
    ASSERT_FALSE(level.empty()) << r.sentence;
    const double floor = *std::max_element(level.begin(), level.end()) + kQuietDb;
    std::vector<double> onsets;
    std::size_t quietRun = 3, lastHeard = 0;
    for (std::size_t k = 0; k < level.size(); ++k) {
      if (level[k] < floor) {
        ++quietRun;
        continue;
      }
      if (quietRun >= 3) onsets.push_back(static_cast<double>(k) * kFrame);
      quietRun = 0;
      lastHeard = k;
    }
    ASSERT_FALSE(onsets.empty()) << r.sentence;
    double worst = std::fabs(onsets.front() - r.grid.front());
    EXPECT_LE(worst, kOnsetError) << r.sentence << ": the first sound at " << onsets.front();
    for (std::size_t i = 1; i < r.words.size(); ++i) {
      const std::size_t k = frameAt(r.grid[i]);
      if (k >= level.size() || level[k] >= floor) continue;
      const auto next = std::lower_bound(onsets.begin(), onsets.end(), r.grid[i] - 0.04);
      const double error = next == onsets.end() ? 1 : std::fabs(*next - r.grid[i]);
      EXPECT_LE(error, kOnsetError) << r.sentence << ": \"" << r.words[i] << "\" at " << r.grid[i];
      worst = std::max(worst, error);
    }
    const double soundEnds = static_cast<double>(lastHeard + 1) * kFrame;
    EXPECT_GE(r.grid.back() + 0.1, soundEnds) << r.sentence << ": the last word's highlight ends before its sound";
    EXPECT_LE(r.grid.back(), r.clip.seconds()) << r.sentence;
    EXPECT_LE(r.threshold, r.grid.back()) << r.sentence;
    errors.push_back(worst);
  }
  printFigure("worst onset error", errors, "s");
}

}  // namespace
}  // namespace fwpack
