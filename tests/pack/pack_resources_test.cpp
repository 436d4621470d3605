// The built pack holds every resource the app asks for, of the right kind, and its skin, scene
// description, settings and licences load.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "pack/pack_files.h"
#include "platform/scene_description.h"
#include "platform/settings.h"
#include "app/grownups/grownups_tables.h"
#include "platform/skin.h"

namespace fwpack {
namespace {

// Checks one path by its kind and returns an empty string when the file is usable, or the fault in
// words. The caller collects these texts, so a bad file does not stop the rest from being checked.
std::string problem(const AppPath& p) {
  switch (p.kind) {
    case Kind::Picture: {
      const PngSize s = pngSize(resource(p.path, ".png"));
      return s.width > 0 && s.height > 0 ? "" : "not a PNG picture";
    }
    case Kind::Sheet: {
      const PngSize s = pngSize(resource(p.path, ".png"));
      // A width of 0 is how an unreadable PNG shows here. It is tested before the list, because
      // the bounds below mean nothing without the sheet's size.
      if (s.width == 0) return "sheet without its PNG";
      // With exceptions turned off, malformed JSON gives a discarded value. That is not an array,
      // so it becomes a fault on the next line instead of ending the test.
      const auto index = nlohmann::json::parse(readBytes(resource(p.path, ".json")), nullptr, false);
      if (!index.is_array() || index.empty()) return "sheet without its list of pictures";
      // A missing x or y defaults to -1 and so counts as a fault. Touching the edge is allowed: on
      // a sheet 256 wide, x 200 with w 56 ends at 256 and passes, while w 57 fails.
      for (const auto& e : index)
        if (e.value("x", -1) < 0 || e.value("y", -1) < 0 || e.value("x", 0) + e.value("w", 0) > s.width ||
            e.value("y", 0) + e.value("h", 0) > s.height || e.value("name", "").empty())
          return "sheet picture outside the sheet or unnamed";
      return "";
    }
    case Kind::Sound: return decodeOgg(resource(p.path, ".ogg")).seconds() > 0.02 ? "" : "not an Ogg Vorbis sound";
    // A video's path is used as it stands, under its own folder, so it must already carry its
    // extension. The other kinds have theirs added by resource().
    case Kind::Video: return isH264Mp4(packDir() / "StreamingAssets" / p.path) ? "" : "not an H.264 MP4 video";
  }
  // Reached only by a kind that has no case above. The text is not empty, so such a path is
  // reported and not passed over.
  return "unknown kind";
}

TEST(PackResources, EveryPathTheAppBuildsIsAFileOfTheRightKind) {
  const auto content = fw::loadContent((packDir() / "content.json").string());
  const auto paths = appResourcePaths(content);
  // Guards the loop below: a short or empty list would otherwise pass with little or nothing
  // checked.
  ASSERT_GT(paths.size(), 400u);
  std::vector<std::string> faults;
  for (const auto& p : paths)
    if (const std::string what = problem(p); !what.empty()) faults.push_back(p.path + ": " + what);
  // The message is built only when the expectation fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

TEST(PackResources, SkinHasEveryNamedStyleAndItsPictures) {
  fw::Skin skin = fw::Skin::load((packDir() / "skin.json").string());
  for (const char* name :
       {"playBTN", "playmore", "testBTN", "options_onoff", "reset", "ok", "close", "level_button", "level_counter_label",
        "homeBTN", "levelBTN", "leftArrowGrey", "leftarrowBTN", "rightarrowBTN", "videoplayBTN", "fullmovie_text",
        "ribbon_popup_text", "objectHolder_scene", "objectHolder_text", "objectHolder", "objectHolder_box_blue",
        "grey_box", "dot_holder", "textHolder_bigBlueBox", "DICE_blue", "parentgate_keys", "parentgate_question",
        "parentgate_answer", "facebook", "instagram", "pinter", "twitter", "mail", "websitelink", "sendfeedback",
        "writeareview", "findbooks", "moreapps", "signup", "findbooks-title", "findbooks-title2"}) {
    SCOPED_TRACE(name);
    // Stops the test here if the style is missing, before its pictures are looked up.
    ASSERT_TRUE(skin.has(name));
    const fw::Style& s = skin.style(name);
    for (const auto* state : {&s.normal, &s.hover, &s.active}) {
      // An empty background means that the state names no picture, which is allowed. Only a named
      // one must be a PNG in the pack.
      if (!state->background.empty()) {
        EXPECT_GT(pngSize(resource(state->background, ".png")).width, 0);
      }
    }
    // A font is optional too, but its name is a path from the pack's root with the extension
    // included.
    if (!s.font.empty()) {
      EXPECT_TRUE(fs::exists(packDir() / s.font)) << s.font;
    }
  }
  // Plain buttons lie over pictures that show them: the default style draws nothing.
  const fw::Style& d = skin.defaultStyle();
  EXPECT_TRUE(d.normal.background.empty() && d.hover.background.empty() && d.active.background.empty());
}

TEST(PackResources, SceneDescriptionHasTheObjectsAndCrossPromotionWidgets) {
  fw::SceneGraph scene;
  fw::WidgetLayer widgets;
  // The load fills scene and widgets as well as returning desc, so the checks below read all
  // three.
  const fw::SceneDescription desc =
      fw::loadSceneDescription((packDir() / "scene.json").string(), scene, widgets);
  for (const char* name : {"VideoManager", "homeTemp", "Hand", "Letters", "Background", "General", "buttonClick"})
    EXPECT_NE(scene.find(name), nullptr) << name;
  EXPECT_GE(desc.soundChannels, 6);
  // The clip must be there before at() reads it below, since at() throws on a missing key.
  ASSERT_TRUE(desc.clips.count("buttonClick"));
  EXPECT_GT(decodeOgg(resource(desc.clips.at("buttonClick"), ".ogg")).seconds(), 0);
  EXPECT_FALSE(scene.canvasHolder.empty());
  EXPECT_NE(scene.clickMask, nullptr);
  EXPECT_NE(scene.bannerScroll, nullptr);

  // Every picture an object shows is in the pack (a sheet's picture as an entry of its list).
  for (const auto& o : scene.objects()) {
    if (o.picture.empty()) continue;
    // Cuts the last part off the path: "UI/sheet/cell" gives the sheet "UI/sheet", and "cell" is
    // then sought in its list. A path without a slash stays whole.
    const std::string sheet = o.picture.substr(0, o.picture.rfind('/'));
    const bool single = pngSize(resource(o.picture, ".png")).width > 0;
    bool inSheet = false;
    // The list is read only when the picture has no PNG of its own. Names in it are relative to
    // the sheet, so the sheet's path is put in front before comparing.
    if (!single && fs::exists(resource(sheet, ".json")))
      for (const auto& e : nlohmann::json::parse(readBytes(resource(sheet, ".json"))))
        inSheet = inSheet || sheet + "/" + e.at("name").get<std::string>() == o.picture;
    EXPECT_TRUE(single || inSheet) << o.name << ": " << o.picture;
  }

  // Buttons: five banners (the fifth shows the first); the products are the app's, from the settings.
  std::map<std::string, std::vector<const fw::Widget*>> byAction;
  // Groups the buttons by action in the order the layer lists them. The pointers refer to the
  // layer's own widgets, so it must not change while they are used.
  for (const auto& w : widgets.widgets())
    if (w.kind == fw::Widget::Button) byAction[w.action].push_back(&w);
  // The count must hold before the indexing below. An action that no button has gives an empty
  // list here, so it fails as 0 against 5.
  ASSERT_EQ(byAction["openBannerlink"].size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(byAction["openBannerlink"][static_cast<std::size_t>(i)]->argument, i);
  EXPECT_EQ(byAction["openBannerlink"][4]->object->picture, byAction["openBannerlink"][0]->object->picture);
  for (const auto& [action, list] : byAction)
    for (const auto* w : list) EXPECT_EQ(w->scroll != nullptr, true) << action << " " << w->argument;
}

TEST(PackResources, SettingsCarryEveryAddressOnExampleDomainsAndNoSecret) {
  // The raw text is kept beside the parsed settings because the search for secret keys runs over
  // the whole file, not just over values that get() can reach.
  const std::string text = readBytes(packDir() / "settings.json");
  const fw::Settings settings = fw::Settings::parse(text, "settings.json");
  std::vector<std::string> keys = {"websiteUrl", "facebookUrl", "instagramUrl", "pinterestUrl", "twitterUrl",
                                   "mailAddress", "reviewUrl", "catalogueUrl", "privacyUrl", "mailingListBaseUrl"};
  for (int i = 0; i < 3; ++i) keys.push_back("appUrl" + std::to_string(i));
  for (int i = 0; i < 5; ++i) keys.push_back("bannerUrl" + std::to_string(i));
  for (const auto& key : keys) {
    const std::string v = settings.get(key);
    // The domain may stand anywhere in the value, so a mail address passes by the same test as a
    // web address.
    EXPECT_TRUE(v.find("example.org") != std::string::npos || v.find("example.com") != std::string::npos ||
                v.find("example.net") != std::string::npos)
        << key << " = " << v;
  }
  EXPECT_FALSE(settings.get("mailingListId").empty());
  // Matches the scene, where the fifth banner shows the first one's picture: both must lead to the
  // same place.
  EXPECT_EQ(settings.get("bannerUrl4"), settings.get("bannerUrl0"));
  for (const char* secret : fw::Settings::kSecretKeys) EXPECT_EQ(text.find(secret), std::string::npos) << secret;

  // The catalogue: placeholder products, each read whole by the app, its picture in the pack.
  std::vector<std::string> skipped;
  const auto& entries = settings.list(grownups::kCatalogueSetting);
  // readCatalogue reports through the callback, and one report is enough to fail the test.
  const auto products = grownups::readCatalogue(entries, [&](const std::string& l) { skipped.push_back(l); });
  EXPECT_TRUE(skipped.empty()) << skipped.front();
  ASSERT_FALSE(products.empty());
  EXPECT_GT(products.size(), 5u) << "the example shows a second page of products";
  for (const auto& p : products) {
    EXPECT_NE(p.title.find("Example"), std::string::npos) << p.title;
    // The dots on both sides matter: the host needs a label before "example" as well as one after
    // it.
    EXPECT_NE(p.address.find(".example."), std::string::npos) << p.address;
    EXPECT_GT(pngSize(resource(p.picture, ".png")).width, 0) << p.picture;
  }
  EXPECT_GT(pngSize(resource(grownups::kProductTile, ".png")).width, 0);
}

TEST(PackResources, LicencesAndFontsAreShippedAndThePackIsSmall) {
  // A missing file counts as 0 bytes, because file_size would throw on it. Missing, empty and tiny
  // files thus all fail the same check, with the file's name in the message.
  for (const char* f : {"LICENSES/FluentEmoji-MIT.txt", "LICENSES/Andika-OFL.txt", "LICENSES/flite.txt",
                        "CREDITS.md", "Fonts/Andika-Regular.ttf", "Fonts/Andika-Bold.ttf"})
    EXPECT_GT(fs::exists(packDir() / f) ? fs::file_size(packDir() / f) : 0u, 100u) << f;
  std::uintmax_t total = 0;
  // Adds up the files in all subfolders. Directories are left out, as they have no file size to
  // add.
  for (const auto& e : fs::recursive_directory_iterator(packDir()))
    if (e.is_regular_file()) total += e.file_size();
  // The limit is 62,914,560 bytes, and a pack of exactly that size already fails.
  EXPECT_LT(total, 60u * 1024 * 1024);
}

}  // namespace
}  // namespace fwpack
