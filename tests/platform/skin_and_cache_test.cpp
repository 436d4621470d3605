// The skin file and the resource cache.
#include <gtest/gtest.h>

#include "platform/fake/fake_resources.h"
#include "platform/skin.h"

namespace {

// Parses skins from inline JSON and checks styles, error messages and fallbacks, then checks how
// the resource store shares and releases pictures. Both hand out shared things: a style is edited
// in place for later lookups, and a picture stays cached while someone holds it. The fake loader
// counts loads, which shows whether a lookup was answered from the cache.
TEST(Skin, ReadsStylesAndTheyStayShared) {
  fw::Skin skin = fw::Skin::parse(R"({"default": {}, "styles": {"ok": {"font": "Andika.ttf", "fontSize": 80,
      "alignment": "upperLeft", "normal": {"background": "UI/options/ok", "textColor": [255, 0, 0, 255]},
      "padding": [1, 2, 3, 4]}}})", "skin.json");
  // Must be a reference: with a copy, the new font size below would never reach the skin.
  fw::Style& ok = skin.style("ok");
  EXPECT_EQ(ok.fontSize, 80);
  EXPECT_EQ(ok.alignment, fw::TextAnchor::UpperLeft);
  EXPECT_EQ(ok.normal.background, "UI/options/ok");
  EXPECT_EQ(ok.padding.bottom, 4);
  ok.fontSize = 130;
  EXPECT_EQ(skin.style("ok").fontSize, 130);
}

TEST(Skin, BadFilesNameTheFileAndTheFault) {
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[]", "expected an object"},
      {R"({"default": {}})", "missing \"styles\""},
      {R"({"styles": {"ok": {"fontSize": "big"}}})", "style \"ok\".fontSize"},
      {R"({"styles": {"ok": {"normal": {"textColor": [1, 2, 3]}}}})", "textColor"},
      {R"({"styles": {"ok": {"colour": 1}}})", "unknown key \"colour\""},
  };
  for (const auto& c : cases) {
    try {
      fw::Skin::parse(c.text, "assets/skin.json");
      // Reached only when parse did not throw. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const fw::SkinError& e) {
      const std::string what = e.what();
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix.
      EXPECT_EQ(what.rfind("assets/skin.json: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.fault), std::string::npos) << what;
    }
  }
  EXPECT_THROW(fw::Skin::load("/nonexistent/skin.json"), fw::SkinError);
}

TEST(Skin, MissingStyleGivesTheDefaultAndIsReportedOncePerName) {
  fw::Skin skin = fw::Skin::parse(R"({"default": {"fontSize": 7}, "styles": {}})", "skin.json");
  std::vector<std::string> reported;
  skin.onMissingStyle([&](const std::string& n) { reported.push_back(n); });
  EXPECT_EQ(skin.style("nope").fontSize, 7);
  // A repeated name gives the default again but adds no second report.
  skin.style("nope");
  skin.style("other");
  EXPECT_EQ(reported, (std::vector<std::string>{"nope", "other"}));
}

TEST(ResourceStore, OneCopyPerPathAndReleaseDropsOnlyUnreferenced) {
  fw::fake::FakeLoader loader;
  loader.addPicture("UI/home/logo", 10, 10);
  loader.addPicture("UI/home/play", 10, 10);
  fw::ResourceStore store(loader);
  // This handle keeps the logo in use through releaseUnused.
  const fw::Picture kept = store.picture("UI/home/logo");
  EXPECT_EQ(store.picture("UI/home/logo").get(), kept.get());
  // The result is dropped at once, so nothing outside the store holds this picture and the release
  // may discard it.
  store.picture("UI/home/play");
  EXPECT_EQ(store.picture("UI/missing"), nullptr);
  // A miss is remembered too: the second lookup must not ask the loader again.
  store.picture("UI/missing");
  EXPECT_EQ(loader.loads["UI/home/logo"], 1);
  EXPECT_EQ(loader.loads["UI/missing"], 1);
  store.releaseUnused();
  EXPECT_EQ(store.cachedCount(), 1u);  // only the held picture remains
  EXPECT_EQ(store.picture("UI/home/logo").get(), kept.get());
  store.picture("UI/home/play");
  EXPECT_EQ(loader.loads["UI/home/play"], 2);
}

}  // namespace
