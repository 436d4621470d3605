// A sentence synthesised whole, shaped for the read-along: the speaking rate that gives a
// beginner's pace, the opening silence trimmed to a short lead, every word raised until it is
// heard near the level of the loudest one, and the word times moved with the audio.
#pragma once

#include <vector>

#include "audio.h"
#include "voice.h"

namespace ag {

struct Pace {
  double wordsPerMinute = 125;  // from the first word's start to the last word's end
  double slowestRate = 0.15;    // the voice's speaking rate is kept within these
  double fastestRate = 0.9;
  double lead = 0.12;           // silence before the first word
  double tail = 0.4;            // silence after the last word
  double quietestWordDb = -6;   // each word's loudest moment, at least this far under the loudest word's
};

// The next speaking rate to try (1 = the voice's own) for a sentence of `words` words that the voice
// read at `rate` over `spoken` seconds (first word's start to last word's end, as paceSentence finds
// them): the voice lengthens every sound alike, so its length goes as 1/rate and a try or two meet
// the pace.
double sentenceRate(std::size_t words, double spoken, double rate, const Pace& pace);

struct PacedSentence {
  Sound clip;
  std::vector<double> starts;  // when each word begins, seconds into the clip
  double end = 0;              // when the last word ends
};

// `raw` is the synthesis and `words` the synthesiser's word times in it. Throws BuildError when a
// word's window holds no sound.
PacedSentence paceSentence(const Sound& raw, const std::vector<WordTime>& words, const Pace& pace);

// The heard part of a single word or letter sound: a short lead, the sound, and a tail of silence
// long enough for its last consonant to die away naturally.
Sound trimToSound(const Sound& raw, double lead, double tail);

}  // namespace ag
