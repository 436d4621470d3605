// The parents' corner: the grown-ups' page of each child, behind the parent gate.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/parents/child_figures.h"
#include "platform/geometry.h"

struct ParentsState {
  std::string cornerChild;  // id of the profile whose page is open; "" on the list of children

  // The open page's figures and what it draws of them, worked out when it opens (and again after its
  // progress is cleared), so that a frame of the page only draws.
  parents::ChildFigures childFigures;
  std::string childTitle, lastPlayedLine, clearQuestion;
  std::array<fw::Rect, parents::kDays> dayBars{};         // design units
  std::array<std::string, parents::kDays> dayMinutes;     // over each bar; "" for a day not played
  std::array<std::vector<std::string>, parents::kLevels> wordLines;
  bool clearConfirm = false;   // "Clear this child's progress" asks first
  std::string pageNote;        // where the report was saved, or what became of a clear
};
