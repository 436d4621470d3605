// Fields of story scene play: level and scene choice, the scene session, sentence reading and
// picture activities.
#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/geometry.h"
#include "platform/tasks.h"

struct SceneChoiceState {
  int level_selection = 1;  // level L, 1..4
  int level_check = 0;
  std::map<std::string, std::array<int, 12>> levelManager;  // "Level1_scene_complete"..
  bool scene_menu_slidedown = false, scene_menu_slideup = false;
  float scene_menu_slidedown_y = -395;
  float sceneMenyYpos = 395;
  float sceneMenu_startTime = 0;
};

struct ScenePlayState {
  int currentGameNo = 0;  // scene S, 0..9
  int subSceneNo = 1;     // subscene N, 1..3
  int MoviesubNo = 1;
  int AllThreeFound = 0;
  bool sceneCompleted = false, subsceneCompleted = false, fullscenelevelCompleted = false;
  bool PlayButtonclicked = false, gamescene_activity = false;
  int gamescene_activity_no = 0;
  float elapsedTimer = 0, startTimer = 0, startTime = 0, idle_elapsedTimer = 0, idle_startTimer = 0;
  int wiggleObject = 3;
  float wiggle_shakeAmount = 10;
  int wiggleArrayNum = 0;
  float wiggle_elapsedTimer = 0, wiggle_startTimer = 0, wiggleRotation = 0;
  std::string ObjectHolderText = "";
  float phraseYpos = 1300;  // the sentence row, its enlarged word and their descenders inside the canvas
  int sentenceFontsize = 130;
  float centerAllign = 1313.784f;
  float alphaValue = 0;
  bool startwordReading = false, startPhraseReading = false, jumpIn = false, jumpInMid = false;
  bool jumpBack = false, jumpBackMid = false, fadeIn = false, fadeOut = false, dropDownArrow = false;
  float dropDownArrowY = 0;
  fw::Vec4 startMarker, middleMarker, endMarker, LetterstartMarker, LetterendMarker, letterReadingtmp;
  float journeyLength = 0, LetterDistance = 0, LetterstartTime = 0;
  float tweenSpeed = 600;
  std::array<std::array<float, 4>, 8> wordRectarray{};  // laid-out word rectangles of the sentence
  std::map<std::string, int> dictionary;                // "Answer_found_blue_0".."_6": letters placed
  bool pauseFORfewseconds = false;
  bool storeCoord = false;     // the sentence may be laid out in this pass (set by each repaint)
  bool scaleUp = false;
  bool firsttimeUser = false;
  fw::TaskHandle pauseTask = 0;  // the running 2-second pause after a subscene's reading
  fw::TaskHandle activityTask = 0;  // the game's set-up, due 0.7 s after the activity tap
  int highlightedWord = -1;      // the word last logged as starting to be spoken
  int tappedWord = -1;           // the word of the sentence last tapped, lit while its clip plays
  double highlightPassBefore = 0;  // the sentence channel's position in the pass before
  bool menuPressDragged = false; // the press on the scene strip turned into a sideways drag
};
