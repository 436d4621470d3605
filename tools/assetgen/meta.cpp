// The settings shipped with the build (placeholder addresses on example domains) and the licence
// texts and credits of everything third-party in the pack.
#include <nlohmann/json.hpp>
#include <set>

#include "pack.h"
#include "platform/settings.h"

namespace ag {

using nlohmann::json;

void buildSettings(const Pack& pack) {
  const fs::path source = pack.paths.assets / "settings.example.json";
  json settings;
  try {
    settings = json::parse(readFile(source));
  } catch (const json::parse_error& e) {
    throw BuildError(source.string() + ": not valid JSON: " + e.what());
  }
  std::set<std::string> required = {"websiteUrl", "facebookUrl", "instagramUrl", "pinterestUrl", "twitterUrl",
                                    "mailAddress", "reviewUrl", "catalogueUrl", "privacyUrl", "mailingListBaseUrl",
                                    "mailingListId"};
  for (int i = 0; i < 3; ++i) required.insert("appUrl" + std::to_string(i));
  for (int i = 0; i < 5; ++i) required.insert("bannerUrl" + std::to_string(i));
  for (const auto& key : required)
    if (!settings.contains(key) || !settings[key].is_string() || settings[key].get<std::string>().empty())
      throw BuildError(source.string() + ": missing the address \"" + key + "\"");
  // The mailing-list key is a secret: it comes from the environment or the user's settings only.
  if (settings.contains("mailingListApiKey"))
    throw BuildError(source.string() + ": \"mailingListApiKey\" is a secret and must not be shipped");
  // The catalogue's products: each with a title and an address (the app skips others, but the shipped
  // example must be whole).
  const auto catalogue = settings.value("catalogue", json::array());
  if (!catalogue.is_array() || catalogue.empty()) throw BuildError(source.string() + ": \"catalogue\" must list the products");
  for (std::size_t i = 0; i < catalogue.size(); ++i)
    for (const char* field : {"title", "address", "picture"})
      if (!catalogue[i].is_object() || !catalogue[i].contains(field) || !catalogue[i][field].is_string())
        throw BuildError(source.string() + ": catalogue entry " + std::to_string(i + 1) + " has no \"" + field + "\"");
  if (settings["bannerUrl4"] != settings["bannerUrl0"])
    throw BuildError(source.string() + ": \"bannerUrl4\" must repeat \"bannerUrl0\" (the fifth banner is the first)");
  writeFile(pack.paths.out / fw::Settings::kFileName, settings.dump(2) + "\n");
}

void buildLicences(const Pack& pack) {
  const fs::path licences = pack.paths.out / "LICENSES";
  copyFile(pack.paths.assets / "licenses" / "FluentEmoji-MIT.txt", licences / "FluentEmoji-MIT.txt");
  copyFile("/usr/share/doc/fonts-sil-andika/copyright", licences / "Andika-OFL.txt");
  copyFile("/usr/share/doc/libflite1/copyright", licences / "flite.txt");
  copyFile(pack.paths.assets / "CREDITS.md", pack.paths.out / "CREDITS.md");
}

}  // namespace ag
