// Which word of a sentence is being spoken, from the scene's timing row and the sentence channel's
// play position.
#pragma once

#include <vector>

namespace reading {

// Row layout: column j is when word j starts, column n the sentence's end, repeated up to the last
// column. Word j is spoken while start j < p < the next column; a 0 start switches the word off.
// -1 when no word is spoken (before the first start, exactly on a boundary, past the end, p = 0).
inline int spokenWord(const std::vector<float>& row, double p) {
  for (std::size_t j = 0; j + 1 < row.size(); ++j)
    if (row[j] != 0 && row[j] < p && p < row[j + 1]) return static_cast<int>(j);
  return -1;
}

// The sentence is over once the position passes the row's last column.
inline bool sentenceOver(const std::vector<float>& row, double p) { return !row.empty() && p > row.back(); }

}  // namespace reading
