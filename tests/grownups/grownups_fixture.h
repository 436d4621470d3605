// An app on the fake backend with the grown-ups area's pictures, a skin whose buttons show a picture
// each, example addresses in the settings (before construction, so the product tables see them),
// and helpers that open the gate, read its question and type on its keypad.
#pragma once

#include <string>
#include <vector>

#include "app/grownups/grownups_tables.h"
#include "shell/screen_fixture.h"

namespace fwtest {

// The screen fixture's styles and those of the grown-ups area, each button showing a picture.
inline TestSkin grownupsTestSkin() {
  return screenSkin()
          .plain({"parentgate_question", "parentgate_answer", "parentgate_wrong", "parentgate_keys", "findbooks-title", "findbooks-title2",
                  "about_title", "about_heading", "about_body", "about_footer", "product_title"})
          .buttons({"signup", "facebook", "instagram", "pinter", "twitter", "mail", "websitelink", "sendfeedback",
                    "writeareview", "findbooks", "moreapps", "cancel"});
}
inline fw::Skin grownupsSkin() { return fw::Skin::parse(grownupsTestSkin().json(), "grownups-skin.json"); }

// A catalogue of n products: "Book i" with the picture "test/book<i>" and the address ".../book<i>".
inline std::vector<fw::Settings::Record> testCatalogue(int n) {
  std::vector<fw::Settings::Record> list;
  for (int i = 0; i < n; ++i) {
    const std::string k = std::to_string(i);
    list.push_back({{"title", "Book " + k}, {"picture", "test/book" + k}, {"address", "https://example.org/book" + k}});
  }
  return list;
}

// Settings every grown-ups test starts with: each address names its own setting; twelve products.
inline void exampleAddresses(fw::Settings& s) {
  for (const char* k : {"websiteUrl", "facebookUrl", "instagramUrl", "pinterestUrl", "twitterUrl", "mailAddress",
                        "reviewUrl", "catalogueUrl", "privacyUrl", "developerPageUrl", "privacySealUrl"})
    s.set(k, std::string("https://example.org/") + k);
  s.setList(grownups::kCatalogueSetting, testCatalogue(grownups::kMaxProducts));
  for (int i = 0; i < 3; ++i) s.set("appUrl" + std::to_string(i), "https://example.org/app" + std::to_string(i + 1));
  for (int i = 0; i < 5; ++i) s.set("bannerUrl" + std::to_string(i), "https://example.org/banner" + std::to_string(i));
  s.set("mailingListBaseUrl", "https://lists.example.com");
  s.set("mailingListId", "0a1b2c3d4e");
  s.set("mailingListApiKey", "0123456789abcdef0123456789abcdef-us1");
}

// Pictures of the parent gate, the About page, the keyboard and the cross-promotion page.
inline void grownupsPictures(fw::fake::FakeLoader& loader) {
  for (const auto& k : grownups::kGateKeys) loader.addPicture("UI/parentgate/" + std::string(k.name), 8, 8);
  for (const auto layout : grownups::kLayouts)
    for (int r = 0; r < grownups::kKeyCount; ++r)
      loader.addPicture("UI/keyboard/key_" + std::string(grownups::keyCaps(layout, r)) +
                            std::string(grownups::kKeyboardKeys[static_cast<std::size_t>(r)][static_cast<std::size_t>(grownups::keyColumn(layout))]),
                        8, 8);
  for (const char* p : {"UI/keyboard/key_space_roll", "UI/keyboard/key_lwr_space_roll", "UI/parentgate/box", "UI/parentgate/hover", "UI/keyboard/key_bgd", "UI/keyboard/key_close_btn",
                        "UI/about/about_bg", "UI/about/about_text", "UI/about/PRIVO SEAL", "UI/CrossSell/close_button",
                        grownups::kProductTile, "UI/common/arrow_left", "UI/common/arrow_right",
                        "UI/gameselect/popup-bg", "test/signup", "test/facebook", "test/instagram", "test/pinter",
                        "test/twitter", "test/mail", "test/websitelink", "test/sendfeedback", "test/writeareview",
                        "test/findbooks", "test/moreapps", "test/cancel"})
    loader.addPicture(p, 8, 8);
}

// The scene's cross-promotion objects: a canvas, the two scroll views and a banner of each row.
inline void crossPromotionScene(fw::fake::FakePlatform& fake) {
  fw::SceneObject& canvas = fake.scene.add("CrossSellCanvas");
  canvas.shown = false;
  fake.scene.canvasHolder = {&canvas};
  fake.scene.clickMask = &fake.scene.add("GUIclickMask");
  fake.scene.clickMask->shown = false;
  fake.scene.bannerScroll = &fake.scene.add("bannerScrollView", &canvas);
  fake.scene.booksScroll = &fake.scene.add("booksScrollView", &canvas);
  for (fw::SceneObject* view : {fake.scene.bannerScroll, fake.scene.booksScroll}) {
    fw::Widget w;
    w.kind = fw::Widget::ScrollView;
    w.object = view;
    fake.widgets.add(w);
  }
  for (int i = 0; i < 5; ++i) fake.scene.add("bannerContent" + std::to_string(i), fake.scene.bannerScroll).picture = "CrossSell/banner" + std::to_string(i % 4);
}

// The screen fixture with the grown-ups skin, pictures, addresses and cross-promotion objects; the
// tables the controller builds at construction are built again from them. The home clip has ended.
struct GrownupsFixture : ScreenFixture {
  explicit GrownupsFixture(fw::Vec2 display = {2048, 1536},
                           const std::function<void(fw::fake::FakePlatform&)>& beforeStart = {})
      : ScreenFixture(display, beforeStart) {
    skin = grownupsSkin();
    exampleAddresses(fake.settings);
    grownupsPictures(fake.loader);
    crossPromotionScene(fake);
    ui.CanvasHolder = fake.scene.canvasHolder;
    ui.GUIclickMask = fake.scene.clickMask;
    ui.bannerScroll = fake.scene.bannerScroll;
    ui.booksScroll = fake.scene.booksScroll;
    ui.buildGrownupsTables();
    homeClipEnds();
  }

  // The key names of the question's answer, in order.
  std::string answer() const {
    std::string a;
    for (int b : {ui.random_badge1, ui.random_badge2, ui.random_badge3, ui.random_badge4})
      a += ui.parentgate_key_array[static_cast<std::size_t>(b)][0];
    return a;
  }
  // Taps the gate's keys for `digits` ("1234"; 'x' is the delete key).
  void type(const std::string& digits) {
    for (char d : digits) tapOn(d == 'x' ? "UI/parentgate/delete" : "UI/parentgate/" + std::string(1, d));
  }
  // Any four digits that are not the answer.
  std::string wrongAnswer() const {
    std::string a = answer();
    a[3] = a[3] == '0' ? '1' : '0';
    return a;
  }
  // Opens the gate for `gate` as its opener does, with the pages it needs.
  void openGate(int gate) {
    ui.parentgate_no = gate;
    ui.parentgate_quest();
    step();
  }
  fw::Widget& bannerStrip() { return *fake.widgets.find("bannerScrollView"); }
};

}  // namespace fwtest
