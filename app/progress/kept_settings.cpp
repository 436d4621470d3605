// The settings kept between runs ("scan", "lessMotion"): read from the user's settings file at the
// start, written back into it when a switch flips. A value other than "on" or "off" is logged once
// and the setting starts off; a damaged file is logged where the settings are loaded.
#include <string>

#include "app/progress/progress_keys.h"
#include "app/shell/ui.h"

void UI::readKeptSettings() {
  for (const char* key : setting::kKept) {
    const std::string value = platform.settings.get(key);
    field[key] = value == setting::kOn;
    if (!value.empty() && value != setting::kOn && value != setting::kOff)
      log(std::string(fw::Settings::kFileName) + ": setting \"" + key + "\" is \"" + value + "\", not \"on\" or \"off\"; it starts off");
  }
}

void UI::keepSetting(const char* key) {
  const bool on = field[key];
  platform.settings.set(key, on ? setting::kOn : setting::kOff);
  const std::string why = fw::writeUserStrings(platform.files, fw::Settings::kFileName, {{key, on ? setting::kOn : setting::kOff}});
  if (!why.empty()) log(why + "; \"" + key + "\" is not kept");
}

bool UI::lessMotion() const {
  auto it = field.find(setting::kLessMotion);
  return it != field.end() && it->second;
}
