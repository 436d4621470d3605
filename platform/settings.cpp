/*
 * Builds the settings in layers, each laid over the one before: the shipped JSON without its
 * secrets, then the user file, then the environment for the secret keys alone. A second path,
 * readUserStrings and writeUserStrings, works on the user file by itself, so what it writes back
 * holds none of the merged values. Bad JSON throws on the first path, where load turns a fault of
 * the user file into a log line; the second answers with an empty optional or a message.
 */
#include "platform/settings.h"

#include "platform/data_file.h"
#include "platform/files.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fw {

namespace {

std::optional<nlohmann::ordered_json> readObject(const Files& files, const std::string& name) {
  const FileLines read = files.readLines(name, Settings::kMaxFileBytes);
  // A cut file counts as unreadable, since writeUserStrings would otherwise save back only the
  // part that was read.
  if (read.outcome != FileLines::Outcome::Read || read.cut) return std::nullopt;
  std::string text;
  for (const std::string& line : read.lines) text += line + "\n";
  // The last argument turns exceptions off, so bad text gives a discarded value. The ordered type
  // keeps the user's keys in their order when the file is written again.
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}

std::string envName(const std::string& key) {
  std::string out = "FERNWHISTLE_";
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char c = key[i];
    if (std::isupper(static_cast<unsigned char>(c)) && i > 0) out += '_';
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;  // mailingListApiKey -> FERNWHISTLE_MAILING_LIST_API_KEY
}

}  // namespace

bool Settings::isSecret(const std::string& key) {
  for (const char* k : kSecretKeys)
    if (key == k) return true;
  return false;
}

Settings Settings::parse(const std::string& text, const std::string& file) {
  const nlohmann::json doc = parseJson<SettingsError>(text, file);
  if (!doc.is_object()) throw SettingsError(file + ": expected an object of settings");
  Settings s;
  for (const auto& [key, v] : doc.items()) {
    if (v.is_array()) {
      // Looking the list up creates it even for an empty array, so "catalogue": [] in the user
      // file replaces the shipped list with an empty one.
      std::vector<Record>& list = s.lists_[key];
      for (const auto& entry : v) {
        Record& r = list.emplace_back();
        if (!entry.is_object()) continue;
        for (const auto& [field, value] : entry.items())
          if (value.is_string()) r[field] = value.get<std::string>();
      }
      continue;
    }
    if (!v.is_string()) throw SettingsError(file + ": setting \"" + key + "\" must be a string or a list");
    s.values_[key] = v.get<std::string>();
  }
  return s;
}

Settings Settings::load(const std::string& shippedFile, const std::string& userFile,
                        const std::function<void(const std::string&)>& log) {
  Settings s = parse(readRequiredFile<SettingsError>(shippedFile, kMaxFileBytes), shippedFile);
  for (const char* k : kSecretKeys) {
    if (s.values_.erase(k)) log(shippedFile + ": secret setting \"" + std::string(k) + "\" ignored in the shipped file");
  }
  const DataText user = userFile.empty() ? DataText{std::nullopt, true, ""} : readDataFile(userFile, kMaxFileBytes);
  if (user.text) {
    try {
      // The whole user file is parsed before a value is taken over, so a fault near its end leaves
      // the shipped settings untouched.
      Settings own = parse(*user.text, userFile);
      for (auto& [k, v] : own.values_) s.values_[k] = v;
      for (auto& [k, v] : own.lists_) s.lists_[k] = std::move(v);
    } catch (const SettingsError& e) {
      log(std::string(e.what()) + "; user settings ignored");
    }
  } else if (!user.missing) {
    log(user.error + "; user settings ignored");
  }
  for (const char* k : kSecretKeys) {
    // Runs last, so the environment wins over the user file; a variable set to an empty text
    // counts as unset.
    if (const char* env = std::getenv(envName(k).c_str()); env && *env) s.values_[k] = env;
  }
  return s;
}

const std::vector<Settings::Record>& Settings::list(const std::string& key) const {
  static const std::vector<Record> none;
  auto it = lists_.find(key);
  return it == lists_.end() ? none : it->second;
}

std::string Settings::get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

std::optional<std::map<std::string, std::string>> readUserStrings(const Files& files, const std::string& name) {
  const std::optional<nlohmann::ordered_json> doc = readObject(files, name);
  if (!doc) return std::nullopt;
  std::map<std::string, std::string> out;
  for (const auto& [key, v] : doc->items())
    if (v.is_string()) out[key] = v.get<std::string>();
  return out;
}

std::string writeUserStrings(Files& files, const std::string& name, const std::map<std::string, std::string>& values) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  if (files.exists(name)) {
    std::optional<nlohmann::ordered_json> existing = readObject(files, name);
    if (!existing) return files.privateDir() + "/" + name + ": not a JSON object that can be read";
    doc = std::move(*existing);
  }
  bool changed = false;
  for (const auto& [key, value] : values) {
    auto it = doc.find(key);
    // A value of another type, such as a number, is replaced by the string even if it would print
    // the same.
    if (it != doc.end() && it->is_string() && it->get<std::string>() == value) continue;
    doc[key] = value;
    changed = true;
  }
  if (!changed) return "";
  std::vector<std::string> lines;
  // dump writes a line break within a string as an escape, so splitting at real line breaks does
  // not cut a value.
  std::istringstream text(doc.dump(2));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  std::string why;
  return files.writeAllLines(name, lines, &why) ? "" : files.privateDir() + "/" + name + ": cannot be written (" + why + ")";
}

}  // namespace fw
