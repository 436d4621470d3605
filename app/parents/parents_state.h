// The parents' corner: the grown-ups' page of each child, behind the parent gate.
#pragma once

#include <string>

struct ParentsState {
  std::string cornerChild;  // id of the profile whose page is open; "" on the list of children
};
