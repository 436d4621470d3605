// The pack's sounds: word and letter clips end in a natural tail, the music sits well under the
// voice and loops without a gap or a fade, its WAV copy holds what its Ogg file decodes to, and the
// effects stay a few dB under the voice.
#include <gtest/gtest.h>

#include <cmath>

#include "app/content/resource_paths.h"
#include "pack/pack_files.h"

namespace fwpack {
namespace {

// Mean energy of the 10 ms frames within 20 dB of the loudest frame, in dB (full scale = 0):
// the level of the part that is heard, with the pauses left out.
double activeLevelDb(const Decoded& d) {
  const std::size_t frame = static_cast<std::size_t>(d.rate / 100);
  std::vector<double> energy;
  for (std::size_t i = 0; frame > 0 && i + frame <= d.samples.size(); i += frame) {
    double e = 0;
    for (std::size_t j = i; j < i + frame; ++j) e += static_cast<double>(d.samples[j]) * d.samples[j];
    energy.push_back(e / static_cast<double>(frame));
  }
  double loudest = 0, sum = 0;
  for (double e : energy) loudest = std::max(loudest, e);
  int count = 0;
  for (double e : energy)
    if (e >= loudest / 100) {
      sum += e;
      ++count;
    }
  return count ? 10 * std::log10(sum / count) : -200;
}

std::vector<std::string> soundsUnder(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& p : appResourcePaths(fw::loadContent((packDir() / "content.json").string())))
    if (p.kind == Kind::Sound && p.path.rfind(prefix, 0) == 0) out.push_back(p.path);
  return out;
}

double voiceLevelDb() {
  double sum = 0;
  const auto phrases = soundsUnder("Sounds/phrases/");
  for (const auto& p : phrases) sum += activeLevelDb(decodeOgg(resource(p, ".ogg")));
  return sum / static_cast<double>(phrases.size());
}

TEST(PackSounds, WordLetterAndButtonNameClipsEndInANaturalTail) {
  std::vector<std::string> clips = soundsUnder("Sounds/words/");
  for (const char* folder : {"Sounds/Letters/", "Sounds/buttons/"}) {
    const auto more = soundsUnder(folder);
    clips.insert(clips.end(), more.begin(), more.end());
  }
  ASSERT_GT(clips.size(), 50u);
  for (const auto& clip : clips) {
    SCOPED_TRACE(clip);
    const Decoded d = decodeOgg(resource(clip, ".ogg"));
    const auto heard = heardStretches(d, 40, 0);
    ASSERT_FALSE(heard.empty());
    // Silence after the last sound (a cut consonant is still heard in the last frames), and the
    // first sound is not cut either.
    EXPECT_GE(d.seconds() - heard.back().to, 0.12);
    EXPECT_GE(heard.front().from, 0.01);
  }
}

TEST(PackSounds, MusicSitsWellUnderTheVoiceAndLoopsWithoutAGapOrFade) {
  const Decoded music = decodeOgg(resource(respath::kMusic, ".ogg"));
  ASSERT_GT(music.seconds(), 20);
  const double voice = voiceLevelDb(), level = activeLevelDb(music);
  EXPECT_GE(voice - level, 12) << "voice " << voice << " dB, music " << level << " dB";
  // Every half second of the loop, its first and last included, plays near the music's level: no
  // silent stretch and no fade where the loop wraps.
  const auto half = static_cast<std::size_t>(music.rate / 2);
  for (std::size_t at = 0; at + half <= music.samples.size(); at += half) {
    Decoded part{music.rate, {music.samples.begin() + static_cast<long>(at), music.samples.begin() + static_cast<long>(at + half)}};
    EXPECT_GT(activeLevelDb(part), level - 10) << "at " << static_cast<double>(at) / music.rate << " s";
  }
}

// The app streams the music's WAV copy: it must be what the Ogg file decodes to, each sample within
// the rounding to 16 bits.
TEST(PackSounds, TheMusicsWavCopyHoldsWhatItsOggFileDecodesTo) {
  const Decoded ogg = decodeOgg(resource(respath::kMusic, ".ogg")), wav = readWav(resource(respath::kMusic, ".wav"));
  ASSERT_GT(ogg.seconds(), 20);
  ASSERT_EQ(wav.rate, ogg.rate);
  ASSERT_EQ(wav.samples.size(), ogg.samples.size());
  float worst = 0;
  for (std::size_t i = 0; i < ogg.samples.size(); ++i) worst = std::max(worst, std::fabs(wav.samples[i] - ogg.samples[i]));
  EXPECT_LE(worst, 1.0f / 32768) << "of full scale";
}

TEST(PackSounds, EffectsStayUnderTheVoiceAndEndSoftly) {
  const double voice = voiceLevelDb();
  std::vector<std::string> effects = soundsUnder("Sounds/effects/");
  effects.push_back(respath::kPageAdvance);
  for (const auto& effect : effects) {
    SCOPED_TRACE(effect);
    const Decoded d = decodeOgg(resource(effect, ".ogg"));
    EXPECT_LE(activeLevelDb(d), voice - 3) << "voice " << voice << " dB";
    float tailPeak = 0;
    for (std::size_t i = d.samples.size() - static_cast<std::size_t>(d.rate / 100); i < d.samples.size(); ++i)
      tailPeak = std::max(tailPeak, std::fabs(d.samples[i]));
    EXPECT_LT(tailPeak, 0.02) << "the effect stops on a sound";
  }
}

}  // namespace
}  // namespace fwpack
