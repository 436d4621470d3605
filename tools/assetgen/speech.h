// The spoken clips of the pack: every sentence, every word and every letter sound, and the
// sentence timings and scene thresholds they give the content.
#pragma once

#include "common.h"
#include "story.h"

namespace ag {

// Writes Sounds/phrases, Sounds/words and Sounds/Letters under the pack's Resources, and fills
// `timing` and `threshold` of every scene from the synthesised audio.
void buildSpeech(Story& story, const Paths& paths, unsigned jobs);

// The synthesiser's phones of each letter's sound, and whether it is the phonics sound (else its name).
struct LetterSound {
  char letter;
  std::vector<std::string> phones;
  bool phonics;
};
const std::vector<LetterSound>& letterSounds();

}  // namespace ag
