// A small, valid story content of ten decodable scenes that obeys every content rule: the longest
// sentence of each scene fits its K, scene 1 has a 2-, 3- and 4-word sentence, the activity word ends
// its sentence exactly at (S, N) = (0, 1), (8, 1), (1, 2), (9, 1), (9, 3), (7, 3), (8, 3), and occurs
// twice (as the fourth word and once after it) only at (4, 2).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/content_file.h"

namespace fwtest {

inline std::size_t wordCount(const std::string& sentence) {
  std::size_t n = 1;
  for (char c : sentence) n += c == ' ';
  return n;
}

// A timing row of k columns for a sentence: the words start every half second from 0.1 s, the end
// comes half a second after the last start and fills the remaining columns.
inline std::vector<float> timingRow(const std::string& sentence, std::size_t k) {
  const std::size_t words = wordCount(sentence);
  std::vector<float> row(k);
  for (std::size_t i = 0; i < k; ++i) row[i] = 0.1f + 0.5f * static_cast<float>(i < words ? i : words);
  return row;
}

inline void setSentence(fw::StoryContent& c, std::size_t scene, std::size_t n, const std::string& sentence,
                        const std::string& activity) {
  fw::SubsceneContent& sub = c.scenes[scene].subscenes[n - 1];
  const std::size_t k = sub.timing.empty() ? 5 : sub.timing.size();
  sub = {sentence, activity, timingRow(sentence, k)};
}

inline fw::StoryContent validContent() {
  struct Row {
    const char* title;
    std::size_t k;
    const char* sentence[3];
    const char* activity[3];
  };
  static const Row rows[10] = {
      {"Sun Hat", 5, {"Tam sat.", "Tam had jam.", "Dad got a cap."}, {"sat", "had", "a"}},
      {"Pig Pen", 7, {"The pig can dig in mud.", "Pam fed the hen.", "The hen is big and red."}, {"dig", "hen", "big"}},
      {"Red Van", 5, {"Ben has a van.", "The van is red.", "The van can go."}, {"has", "is", "van"}},
      {"Fox Den", 5, {"A fox ran.", "Fox dug a den.", "Fox can nap."}, {"fox", "dug", "can"}},
      {"Bug Hunt", 9, {"Bud the bug sat on a red rug.", "Bud can go up, up and away.", "Bud and Kim hug."}, {"bug", "up", "Kim"}},
      {"Wet Dog", 8, {"The dog got wet in the tub.", "Mum rubs the dog.", "Now the dog is not wet."}, {"wet", "rubs", "not"}},
      {"Hot Pot", 5, {"Gus has a pot.", "The pot is hot.", "We sip it."}, {"Gus", "pot", "sip"}},
      {"Big Web", 6, {"Meg spins a web.", "A fly hits the web.", "Meg gets a gnat."}, {"Meg", "fly", "gnat"}},
      {"Jam Jar", 6, {"Liz opens the jam.", "She has a big lid.", "Yum, the jam is good."}, {"jam", "She", "good"}},
      {"Top Hop", 5, {"Kit can hop.", "Hop to the top!", "Kit sat on top."}, {"hop", "to", "top"}},
  };
  fw::StoryContent c;
  for (std::size_t s = 0; s < 10; ++s) {
    c.scenes[s].title = rows[s].title;
    c.scenes[s].threshold = 1.5f + 0.1f * static_cast<float>(s);
    for (std::size_t n = 0; n < 3; ++n)
      c.scenes[s].subscenes[n] = {rows[s].sentence[n], rows[s].activity[n], timingRow(rows[s].sentence[n], rows[s].k)};
  }
  return c;
}

}  // namespace fwtest
