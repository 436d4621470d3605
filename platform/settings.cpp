#include "platform/settings.h"

#include "platform/data_file.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace fw {

namespace {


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

}  // namespace fw
