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
  int nextProfileId = 2;          // the id the next profile added gets
  bool profileListLeftAlone = false;  // the list could not be read or kept: it is never written over

  // A press of a way home held this long opens the picker (with two or more profiles).
  static constexpr double kHoldSeconds = 1.0;

  // The parents' corner's list of children and its popups.
  std::string renamingProfile;  // id whose name the keyboard types; "" when none
  std::string typedName;
  std::string avatarFor;        // id whose avatar is being chosen
  std::string removingProfile;  // id waiting for the gate, then the confirm
  bool removeConfirm = false;
};
