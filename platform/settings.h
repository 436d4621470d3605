// Settings: addresses and identifiers shipped with the build in a JSON object of strings, which a
// user settings file in private storage may override key by key. Secrets (keys listed in
// kSecretKeys) never come from the shipped file: they come from the environment
// (FERNWHISTLE_<KEY IN UPPER CASE>) or the user settings file, and are never logged.
//
// Known keys: "websiteUrl", "facebookUrl", "instagramUrl", "pinterestUrl", "twitterUrl",
// "mailAddress", "reviewUrl", "catalogueUrl", "privacyUrl", "mailingListBaseUrl", "mailingListId",
// "mailingListApiKey" (secret), "analyticsEndpoint", "analyticsSiteId", "storeSchemes"
// (comma-separated extra URL schemes the link opener hands on), and the product addresses
// "bookUrl0".."bookUrl11", "appUrl0".."appUrl2", "bannerUrl0".."bannerUrl4", "developerPageUrl"
// (the maker's page in the app store), "privacySealUrl" (the privacy seal's certificate page).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace fw {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  static inline const char* const kSecretKeys[] = {"mailingListApiKey"};
  static constexpr std::size_t kMaxFileBytes = 64 << 10;  // addresses and identifiers: a few KiB
  // The name of the shipped file in the pack and of the user's own in private storage.
  static constexpr const char* kFileName = "settings.json";

  // The shipped file is required (missing or malformed: SettingsError naming the file and fault);
  // the user file is optional (missing: nothing; malformed: logged and ignored).
  static Settings load(const std::string& shippedFile, const std::string& userFile,
                       const std::function<void(const std::string&)>& log);
  static Settings parse(const std::string& text, const std::string& file);  // throws SettingsError

  // "" when the setting is missing.
  std::string get(const std::string& key) const;
  bool has(const std::string& key) const { return !get(key).empty(); }
  void set(const std::string& key, const std::string& value) { values_[key] = value; }
  static bool isSecret(const std::string& key);

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace fw
