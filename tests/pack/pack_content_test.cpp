// The shipped stories: every content rule, a reading pace a beginner can follow, and reading
// timings that match what is heard in the recorded sentences.
//
// Word onsets are measured on the decoded sentence alone, without the builder's word boundaries:
// the sentence is read with a silent pause between words, so it falls apart into one heard
// stretch per word (heard = within 40 dB of the loudest 10 ms frame, pauses of 150 ms or more
// part two stretches), and stretch i must begin where column i of the timing grid says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/content/content_check.h"
#include "app/content/resource_paths.h"
#include "pack/pack_files.h"

namespace fwpack {
namespace {

constexpr double kHeardRangeDb = 40;
constexpr double kWordGap = 0.15;

fw::StoryContent shippedContent() { return fw::loadContent((packDir() / "content.json").string()); }

std::size_t wordCount(const std::string& sentence) {
  return static_cast<std::size_t>(std::count(sentence.begin(), sentence.end(), ' ')) + 1;
}

TEST(PackContent, ShippedStoriesObeyEveryContentRule) {
  EXPECT_EQ(checkContent(shippedContent(), "content.json"), std::nullopt);
}

TEST(PackContent, SentencesAreReadAtABeginnersPace) {
  double wordsTotal = 0, secondsTotal = 0;
  for (const auto& scene : shippedContent().scenes)
    for (const auto& sub : scene.subscenes) {
      SCOPED_TRACE(sub.sentence);
      const std::size_t n = wordCount(sub.sentence);
      const double spoken = sub.timing[n] - sub.timing[0];
      EXPECT_LE(static_cast<double>(n) / spoken * 60, 150) << "words a minute";
      for (std::size_t i = 0; i < n; ++i) EXPECT_GE(sub.timing[i + 1] - sub.timing[i], 0.25) << "word " << i;
      wordsTotal += static_cast<double>(n);
      secondsTotal += spoken;
    }
  EXPECT_NEAR(wordsTotal / secondsTotal * 60, 120, 15) << "words a minute over all sentences";
}

TEST(PackContent, EveryWordLightsUpWhenItIsHeard) {
  const fw::StoryContent content = shippedContent();
  for (const auto& scene : content.scenes)
    for (std::size_t n = 0; n < 3; ++n) {
      const auto& sub = scene.subscenes[n];
      const std::string clip = respath::phraseSound(respath::phraseName(scene.title, static_cast<int>(n) + 1));
      SCOPED_TRACE(clip);
      const Decoded d = decodeOgg(resource(clip, ".ogg"));
      ASSERT_GT(d.seconds(), 0);
      const std::size_t words = wordCount(sub.sentence);
      const std::vector<Stretch> heard = heardStretches(d, kHeardRangeDb, kWordGap);
      ASSERT_EQ(heard.size(), words) << "heard stretches";
      for (std::size_t i = 0; i < words; ++i) EXPECT_NEAR(sub.timing[i], heard[i].from, 0.04) << "word " << i;
      // The last word is over when its highlight ends, inside the clip; the scene's threshold is
      // reached by every sentence.
      EXPECT_GE(sub.timing[words] + 0.04, heard.back().to);
      EXPECT_LE(sub.timing[words], d.seconds());
      EXPECT_LE(scene.threshold, sub.timing[words]);
    }
}

}  // namespace
}  // namespace fwpack
