// A synthesised sentence spread out to a beginner's reading pace: each word is cut from the
// synthesis at the quietest moment near its boundary, and the words are joined by silent pauses
// long enough that every word can be followed by its highlight.
#pragma once

#include <vector>

#include "audio.h"
#include "voice.h"

namespace ag {

struct Pace {
  double wordsPerMinute = 120;  // from the first word heard to the last word's end
  double minPause = 0.2;        // silence between two words, at least
  double minSlot = 0.34;        // from one word's start to the next word's start, at least
  double lead = 0.12;           // silence before the first word
  double tail = 0.4;            // silence after the last word
};

struct PacedSentence {
  Sound clip;
  std::vector<double> starts;  // when each word is first heard, seconds into the clip
  double end = 0;              // when the last word's highlight ends
};

// `raw` is the synthesis and `words` the synthesiser's word times in it.
PacedSentence paceSentence(const Sound& raw, const std::vector<WordTime>& words, const Pace& pace);

// The heard part of a single word or letter sound: a short lead, the sound, and a tail of silence
// long enough for its last consonant to die away naturally.
Sound trimToSound(const Sound& raw, double lead, double tail);

}  // namespace ag
