// Fields of the story content tables and the fixed game grids built with them.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/content/activity_outline.h"

// Reading timings of one scene: row N - 1 for subscene N, K columns per row (word starts, then the
// end moment repeated up to column K - 1).
using TimingGrid = std::array<std::vector<float>, 3>;

struct ContentState {
  // --- Story tables, built from the story content -----------------------------------------------
  std::array<std::string, 10> thumbnail_array;  // scene title = asset folder and file-name stem
  // [S][N - 1]: activity word, then its rectangle x, y, width, height as decimal text
  std::array<std::array<std::array<std::string, 5>, 3>, 10> gamescene_points;
  std::array<float, 10> gamescene_text_audio{};  // reading end threshold of each scene, seconds
  std::array<std::string, 30> levelFourWords;    // entry 3 * S + (N - 1) = activity word of [S][N - 1]
  std::map<std::string, std::array<std::string, 3>> subSceneName;  // "subscene1_text".."subscene10_text"
  std::map<std::string, TimingGrid> subscene_phrase_audios;        // "scene1_audio0".."scene10_audio9"
  ActivityOutlines activityOutlines;  // where a tap on each subscene's picture finds its object

  // --- Fixed tables ------------------------------------------------------------------------------
  std::array<int, 10> wordinscene_count{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // activities per subscene
  std::array<std::array<std::string, 3>, 4> levelFourWordsPick;          // word, x, y of each choice
  // Touch bands of the word columns; row len - 1 serves a word of len letters.
  std::array<std::array<int, 3>, 4> DiceXMargin{{{714, 1310, 120}, {415, 1012, 120}, {260, 748, 70}, {233, 612, 20}}};
  std::array<std::array<float, 50>, 50> TILES{};           // free cells of the tile grid, (x, y) per row
  std::array<std::array<float, 2>, 7> bluebox_array{};     // home position of each tile
  std::array<std::array<float, 2>, 7> dummybox_array{};    // drawn position of each tile
  std::array<std::array<float, 3>, 4> answerbox_array{};   // x, y, state (0 empty, 1 filled)
  std::array<std::string, 4> answerbox_letter{"a", "a", "a", "a"};  // the letter each box expects

  // --- The sentence on screen --------------------------------------------------------------------
  std::vector<std::string> subscene_text;  // its words, split at single spaces, punctuation kept
};
