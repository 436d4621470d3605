// The children who play on this device: up to six profiles, each with its own progress folder.
#pragma once

#include <string>
#include <vector>

struct Profile {
  std::string id;      // names its folder (profilepath::folder); never reused on this device
  std::string name;    // optional, typed by a grown-up
  std::string avatar;  // an animal of the pack's art
};

struct ProfilesState {
  static constexpr int kMaxProfiles = 6;
  std::vector<Profile> profiles;  // in the order they were added
  std::string currentProfile;     // id of the child playing now
};
