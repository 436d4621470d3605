// Fields of the spelling games (tiles and boxes, word columns, pick-the-word, tracing).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/games/tracing/writing_handler.h"

#include "platform/geometry.h"
#include "platform/scene.h"

struct GamesState {
  bool DICE = false;  // the letter columns are on screen
  int DICEColumnActive = 0;
  std::string DICEword = "";  // the activity word
  int DICERowCount = 5;
  std::map<std::string, fw::Vec2> DiceColumn;               // "scrollPositionDICE0".."4"
  std::map<std::string, std::array<std::string, 5>> DiceRow;  // "DICErow1".."4"
  std::map<std::string, bool> lockDice;                      // "row0".."row3"
  bool box_draggable = false;
  int draggable_obj = -1;
  float offsetx = 0, offsety = 0;
  // Tap to place: the tile a tap lifted (-1: none) and the press now down in a tile game.
  int liftedTile = -1;
  bool pressOpen = false;     // a press began in the game and has not ended
  bool pressMoved = false;    // it went beyond the tap slop: a drag
  fw::Vec2 pressAt;           // where it began, design units
  int pressTile = -1;         // the tile it began on (-1: off every tile)
  fw::Vec2 pressFrom;         // that tile's corner when pressed
  bool pressOnLifted = false; // that tile was the lifted one
  std::optional<fw::Vec2> flightFrom;   // where an accepted tile's flight starts, when not where it lies
  std::optional<fw::Vec2> tapOffTiles;  // a tap that began and ended off every tile, not yet taken up
  // Where the focus ring goes next in a tile game: to the first empty box once a tile is lifted,
  // to the first loose tile once a lifted one has been placed or put back.
  bool ringToBox = false, ringToTile = false;
  // Level 2: the focus stop on the stroke's start, and whether the ring was on it when last drawn.
  int strokeStopId = 0;
  bool strokeStopFocused = false;
  std::array<fw::Rect, 2> blankBoxes{};  // level 4's grey boxes as drawn (the second only for a word there twice)
  float greyBoxYaxis = 1343;
  int greyBoxnum = 0;
  float greyBoxstartPosX = 0;
  std::string blueboxText, blueboxString;
  bool tween = false;
  int tweenVal = 0, tweenStart = 0;
  int tries = 0;  // wrong drops and wrong words since the game's reset (the tracing view counts its wiped strokes)
  int tracingLetterCount = 0;
  bool LetterDoneLocal = false;
  bool grow = false;  // letter pulse of the read-back
  bool readBackBegun = false;  // the read-back's first pulse and letter sound have started
  int letter_timer = 0;
  float shareOffset = 0;
  double Letter_elapsedTimer = 0;
  int spellingTextcoord = 0;
  bool drawLayout = false;  // the answer row may be laid out (set on each repaint of a game)
  int tileCells = 0;        // rows of TILES in use
  fw::SceneObject* hand = nullptr;  // the four letter-tracing objects, found at start-up
  fw::SceneObject* letters = nullptr;
  fw::SceneObject* background = nullptr;
  fw::SceneObject* general = nullptr;
  std::unique_ptr<WritingHandler> writingHandler;  // the tracing component on "Letters", while the view is open
};
