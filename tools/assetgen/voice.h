// Speech from festival with the CMU SLT HTS voice, with the word timings the synthesiser reports for
// the very audio it writes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ag {

struct Utterance {
  std::string text;                 // read as text, or ...
  std::vector<std::string> phones;  // ... one syllable of these phones (letter sounds)
  double rate = 1.0;                // speaking rate: below 1 is slower
  std::filesystem::path wav;        // where the raw synthesis goes
};

struct WordTime {
  std::string name;
  double start = 0, end = 0;  // seconds in the written WAV
};

// Synthesises every utterance, `jobs` festival processes at a time; returns each one's word times.
std::vector<std::vector<WordTime>> synthesize(const std::vector<Utterance>& items, const std::filesystem::path& work,
                                              unsigned jobs);

}  // namespace ag
