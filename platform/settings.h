// Settings: addresses and identifiers shipped with the build in a JSON object of strings (and of
// lists: arrays of objects of strings), which a user settings file in private storage may override
// key by key (a list as a whole). Secrets (keys listed in
// kSecretKeys) never come from the shipped file: they come from the environment
// (FERNWHISTLE_<KEY IN UPPER CASE>) or the user settings file, and are never logged.
//
// Known keys: "websiteUrl", "facebookUrl", "instagramUrl", "pinterestUrl", "twitterUrl",
// "mailAddress", "reviewUrl", "catalogueUrl", "privacyUrl", "mailingListBaseUrl", "mailingListId",
// "mailingListApiKey" (secret), "analyticsEndpoint", "analyticsSiteId", "storeSchemes"
// (comma-separated extra URL schemes the link opener hands on), and the product addresses
// "appUrl0".."appUrl2", "bannerUrl0".."bannerUrl4", "developerPageUrl"
// (the maker's page in the app store), "privacySealUrl" (the privacy seal's certificate page).
// Lists: "catalogue", the maker's products shown on the cross-promotion page, each with "title",
// "address" and "picture" (a picture of the pack).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fw {

class Files;

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  // One entry of a list: its fields that are strings. An entry that is not an object, and fields that
  // are not strings, are kept as missing, so that the code reading the list can say which it skips.
  using Record = std::map<std::string, std::string>;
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
  // Empty when the list is missing.
  const std::vector<Record>& list(const std::string& key) const;
  void setList(const std::string& key, std::vector<Record> entries) { lists_[key] = std::move(entries); }
  static bool isSecret(const std::string& key);

 private:
  std::map<std::string, std::string> values_;
  std::map<std::string, std::vector<Record>> lists_;
};

// The user settings file `name` in the files' private storage, as written by the program: its string
// values (anything else in it is left out), or nothing when it is missing, longer than the settings
// limit or not a JSON object.
std::optional<std::map<std::string, std::string>> readUserStrings(const Files& files, const std::string& name);

// Merges `values` into that file (creating it if needed): every other key stays as the user wrote it
// and nothing from elsewhere (no shipped setting, no secret from the environment) is added. The file
// is replaced with the files' atomic, synced save, readable by the user alone, and only when a value
// changes. A file that is there but not a JSON object is never replaced. Returns "" or one message
// naming the file and why it was not written.
std::string writeUserStrings(Files& files, const std::string& name, const std::map<std::string, std::string>& values);

}  // namespace fw
