// The list of profiles as it is kept in the data folder ("profiles.txt"): a first line naming the
// format, "next N" (the id the next profile gets; ids are never reused), then one line a profile in
// order: its id, avatar and name, separated by tabs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/profiles/profiles_state.h"

namespace profilelist {

inline constexpr const char* kFile = "profiles.txt";
inline constexpr std::size_t kMaxNameBytes = 24;

struct List {
  std::vector<Profile> profiles;
  int nextId = 1;
};

std::vector<std::string> format(const List& list);
// The list the lines hold, or nothing (and `why`) when they are not one the app writes.
std::optional<List> parse(const std::vector<std::string>& lines, std::string* why);
// Whether a name can be kept: short, with no control characters (tabs and line ends split lines).
bool validName(const std::string& name);
// Whether `id` is a profile id as the app makes them ("1", "2", ...).
bool validId(const std::string& id);

}  // namespace profilelist
