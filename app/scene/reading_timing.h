// Which word of a sentence is lit, from the scene's timing row and the sentence channel's play
// position.
#pragma once

#include <algorithm>
#include <vector>

namespace reading {

// Row layout: column j is when word j starts, column n the sentence's end, repeated up to the last
// column. Word j is spoken while start j < p < the next column; a 0 start switches the word off.
// -1 when no word is lit (before the first, exactly on a boundary, past the end, p = 0).
//
// The word drawn lit at position p: the spoken word, except that a word heard for less than
// `minLit` seconds is lit from up to that long before its end, so that a quick "the" or "a" stays
// lit long enough for a child to see it. The time is taken from the end of the word before, as far
// as that one stays lit `minLit` itself, or from the quiet before the first word: the eye runs a
// little ahead of the voice, never behind it. Only real words (a start before the next column) are
// lengthened; a 0 start still switches a word off.
inline int litWord(const std::vector<float>& row, double p, double minLit = 0.2) {
  const std::size_t n = row.size();
  auto real = [&](std::size_t j) { return j + 1 < n && row[j] != 0 && row[j] < row[j + 1]; };
  std::vector<double> from(n, 0);  // when word j is lit
  for (std::size_t j = 0; j + 1 < n; ++j) {
    from[j] = row[j];
    if (!real(j) || row[j + 1] - row[j] >= minLit) continue;
    const double spare = j == 0 ? row[0] : (real(j - 1) ? row[j] - from[j - 1] - minLit : 0);
    from[j] = row[j] - std::clamp(minLit - (row[j + 1] - row[j]), 0.0, std::max(0.0, spare));
  }
  for (std::size_t j = 0; j + 1 < n; ++j) {
    if (!real(j)) continue;
    const double until = real(j + 1) ? from[j + 1] : row[j + 1];
    if (from[j] < p && p < until) return static_cast<int>(j);
  }
  return -1;
}

// The sentence is over once the position passes the row's last column.
inline bool sentenceOver(const std::vector<float>& row, double p) { return !row.empty() && p > row.back(); }

}  // namespace reading
