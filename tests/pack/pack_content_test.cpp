// The shipped stories: every content rule, and reading timings that match the recorded voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/content/content_check.h"
#include "app/content/resource_paths.h"
#include "pack/pack_files.h"

namespace fwpack {
namespace {

fw::StoryContent shippedContent() { return fw::loadContent((packDir() / "content.json").string()); }

TEST(PackContent, ShippedStoriesObeyEveryContentRule) {
  EXPECT_EQ(checkContent(shippedContent(), "content.json"), std::nullopt);
}

// The first moment the clip is heard, measured on the decoded audio: the start of the first 10 ms
// frame whose energy reaches a thousandth of the loudest frame's (30 dB below it).
double heardOnset(const Decoded& d) {
  const std::size_t frame = static_cast<std::size_t>(d.rate / 100);
  std::vector<double> energy;
  for (std::size_t i = 0; i + frame <= d.samples.size(); i += frame) {
    double e = 0;
    for (std::size_t j = i; j < i + frame; ++j) e += static_cast<double>(d.samples[j]) * d.samples[j];
    energy.push_back(e);
  }
  const double loudest = *std::max_element(energy.begin(), energy.end());
  for (std::size_t k = 0; k < energy.size(); ++k)
    if (energy[k] >= loudest / 1000) return static_cast<double>(k * frame) / d.rate;
  return -1;
}

TEST(PackContent, TimingsMatchTheRecordedSentences) {
  const fw::StoryContent content = shippedContent();
  for (const auto& scene : content.scenes)
    for (std::size_t n = 0; n < 3; ++n) {
      const auto& sub = scene.subscenes[n];
      const std::string clip = respath::phraseSound(respath::phraseName(scene.title, static_cast<int>(n) + 1));
      SCOPED_TRACE(clip);
      const Decoded d = decodeOgg(resource(clip, ".ogg"));
      ASSERT_GT(d.seconds(), 0);
      // The first word lights up when it is heard.
      EXPECT_NEAR(sub.timing.front(), heardOnset(d), 0.05);
      // The sentence ends inside its clip, and the scene's threshold is reached by every sentence.
      EXPECT_LE(sub.timing.back(), d.seconds());
      EXPECT_LE(scene.threshold, sub.timing.back());
    }
}

}  // namespace
}  // namespace fwpack
