// Speech from flite with the CMU SLT voice, with the word timings the synthesiser reports for the
// very audio it writes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ag {

struct Utterance {
  std::string text;                 // read as text, or ...
  std::vector<std::string> phones;  // ... these phones (a letter sound), read as one word
  double rate = 1.0;                // speaking rate: below 1 is slower, every sound lengthened alike
  std::filesystem::path wav;        // where the raw synthesis goes
};

struct WordTime {
  std::string name;
  double start = 0, end = 0;  // seconds in the written WAV
};

// Synthesises every utterance and returns each one's word times. The synthesiser keeps its state
// in its voice, so the utterances are read one after another.
std::vector<std::vector<WordTime>> synthesize(const std::vector<Utterance>& items);

}  // namespace ag
