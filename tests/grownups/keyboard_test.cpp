// The on-screen keyboard's key rules, and the sign-up request with its popup on the fake web client.
#include <gtest/gtest.h>

#include "app/content/resource_paths.h"
#include "grownups/grownups_fixture.h"

namespace {

using fwtest::GrownupsFixture;

// Starts on the About page with the keyboard already drawn, since press() can only tap keys that
// are in the current frame.
struct KeyboardFixture : GrownupsFixture {
  KeyboardFixture() {
    ui.currentScreenName = screen::kAbout;
    ui.AboutscrollPosition.y = 2600;
    ui.keyboard_enable = true;
    step();
  }
  // Taps the key named `name` in the current layout, found by its picture.
  void press(const std::string& name) {
    // The column is looked up afresh for each press, because a key such as "123" or "shift" may
    // have changed the layout just before. In the lower-case layout "q" leads to the picture
    // "UI/keyboard/key_lwr_q".
    const int column = grownups::keyColumn(ui.keybdtype);
    for (int r = 0; r < grownups::kKeyCount; ++r)
      if (grownups::kKeyboardKeys[static_cast<std::size_t>(r)][static_cast<std::size_t>(column)] == name) {
        tapOn(respath::keyboardKeyPicture(grownups::keyCaps(ui.keybdtype, r), name));
        return;
      }
    // A name that the current layout lacks fails the test instead of being passed over, so a wrong
    // key list can't look like a key that did nothing.
    ADD_FAILURE() << "no key \"" << name << "\" in layout " << ui.keybdtype;
  }
};

// Each case types a list of keys into a field with a given start text, then checks text and
// layout. The placeholder is ordinary text in the field: a letter replaces it, but backspace only
// trims it to "email addres".
TEST(Keyboard, KeyRules) {
  // These two lengths stand on either side of the limit. The length is tested before a key is
  // applied, not after: 41 characters still accept the whole ".com" and end at 45, while 42 accept
  // nothing.
  const std::string s41(41, 'a'), s42(42, 'a');
  const struct {
    const char* name;
    std::string layout, start;
    std::vector<std::string> keys;
    std::string text, layoutAfter;
  } cases[] = {
      {"placeholder cleared by the first key", "lwr", "email address", {"q"}, "q", "lwr"},
      {"backspace shortens the placeholder", "lwr", "email address", {"bkspace"}, "email addres", "lwr"},
      {"backspace on an empty field", "lwr", "", {"bkspace"}, "", "lwr"},
      {"41 characters take one more", "lwr", s41, {"w"}, s41 + "w", "lwr"},
      {"42 characters take no more", "lwr", s42, {"w", "dotcom"}, s42, "lwr"},
      {"41 characters take a whole .com", "lwr", s41, {"dotcom"}, s41 + ".com", "lwr"},
      {"upper case types capitals and .COM", "upper", "a", {"q", "dotcom"}, "aQ.COM", "upper"},
      {"shift stays on until pressed again", "lwr", "", {"shift", "q", "w", "shift", "e"}, "QWe", "lwr"},
      {"123 and abc switch layouts", "lwr", "", {"123", "plus", "at", "ampersand", "abc", "a"}, "+@&a", "lwr"},
      {"quote, space and symbols", "num", "", {"quote", "space", "underscore", "forwd_slash"}, "\" _/", "num"},
      {"at and period in the letter layout", "lwr", "x", {"at", "period", "comma"}, "x@.,", "lwr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyboardFixture f;
    f.ui.keybdtype = c.layout;
    // caps must match the layout: "lwr_" for "lwr" and empty for the others. Setting keybdtype
    // directly skips the key press that would keep the two together, so both are set here, and
    // both are checked at the end.
    f.ui.caps = c.layout == "lwr" ? "lwr_" : "";
    f.ui.go_email = c.start;
    f.step();
    for (const std::string& k : c.keys) f.press(k);
    EXPECT_EQ(f.ui.go_email, c.text);
    EXPECT_EQ(f.ui.keybdtype, c.layoutAfter);
    EXPECT_EQ(f.ui.caps, c.layoutAfter == "lwr" ? "lwr_" : "");
  }
}

TEST(Keyboard, TheSpaceKeyHasItsOwnHoverPicture) {
  KeyboardFixture f;
  f.pointAt("UI/keyboard/key_space");
  EXPECT_TRUE(f.fake.findPicture("UI/keyboard/key_space_roll"));
  // Moving to a letter must bring the shared hover picture and also take the space key's own one
  // away.
  f.pointAt("UI/keyboard/key_lwr_q");
  EXPECT_TRUE(f.fake.findPicture("UI/parentgate/hover"));
  EXPECT_FALSE(f.fake.findPicture("UI/keyboard/key_space_roll"));
}

TEST(Keyboard, TheFieldOpensItAndTheCloseButtonHidesIt) {
  GrownupsFixture f;
  f.ui.currentScreenName = screen::kAbout;
  f.ui.AboutscrollPosition.y = 600;
  f.step();
  ASSERT_TRUE(f.fake.findText("email address"));
  // The field has no picture to aim at, so the point is worked out: 1599 on the page, less the
  // scroll of 600, plus 35 to land inside the label, gives 1034 in design units.
  f.fake.tap(f.ui, f.fake.designToDisplay({900, 1599 - 600 + 35}));  // on the field's label
  EXPECT_TRUE(f.ui.keyboard_enable);
  EXPECT_GT(f.ui.AboutscrollPosition.y, 600) << "scrolled to the bottom";
  f.tapOn("UI/keyboard/key_close_btn");
  EXPECT_FALSE(f.ui.keyboard_enable);
}

// Adds the sign-up tap and a log search. subscribe() hides the keyboard and draws a frame first,
// so the button is tapped on the page as it looks without the keys.
struct Subscribe : KeyboardFixture {
  void subscribe() {
    ui.keyboard_enable = false;
    step();
    tapOn("test/signup");
  }
  // Matches any part of a logged line. The tests use it both to demand a reason and to prove that
  // private text was kept out.
  bool logHas(const std::string& part) const {
    for (const std::string& l : fake.device.lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// Follows emailsubState through one sign-up: 0 while waiting, 1 after a good reply or 2 after an
// error, then 0 again when the popup closes itself.
TEST(Subscription, SendsOneRequestAndShowsTheOutcome) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "reply" : "error");
    Subscribe f;
    f.ui.go_email = "kim+news@example.org";
    f.ui.keyboard_enable = true;
    f.subscribe();
    EXPECT_TRUE(f.ui.popupEnable);
    EXPECT_FALSE(f.ui.keyboard_enable);
    EXPECT_EQ(f.ui.emailsubState, 0);
    EXPECT_TRUE(f.fake.findText("Contacting server....please wait....."));
    EXPECT_EQ(f.fake.analytics.events.back().name, "Email_Submission");
    ASSERT_EQ(f.fake.web.requests.size(), 1u);
    // The address must be percent-encoded: "+" becomes %2B and "@" becomes %40. A bare "+" in a
    // query is commonly read as a space, which would subscribe a different address.
    EXPECT_EQ(f.fake.web.requests[0].url,
              "https://lists.example.com/2.0/lists/subscribe.format?apikey=0123456789abcdef0123456789abcdef-us1"
              "&id=0a1b2c3d4e&email[email]=kim%2Bnews%40example.org");
    f.tapOn("test/signup");  // under the popup: no second request
    EXPECT_EQ(f.fake.web.requests.size(), 1u);
    f.fake.web.reply(0, ok ? fw::WebReply{"", 200, "{\"email\":\"kim+news@example.org\"}"} : fw::WebReply{"HTTP 500", 500, ""});
    f.step();
    EXPECT_EQ(f.ui.emailsubState, ok ? 1 : 2);
    EXPECT_TRUE(f.fake.findText(ok ? "Thank you for subscribing"
                                   : "There was an error while subscribing, please try again later."));
    // 1.9 s and then 0.2 s more put the closing of the popup between 1.9 and 2.1 s after the
    // reply.
    f.fake.runFor(f.ui, 1.9);
    EXPECT_TRUE(f.ui.popupEnable);
    f.fake.runFor(f.ui, 0.2);
    EXPECT_FALSE(f.ui.popupEnable);
    EXPECT_EQ(f.ui.emailsubState, 0);
    EXPECT_EQ(f.ui.go_email, "kim+news@example.org") << "kept for another try";
    // The first half of the example key is enough to catch it in a log line, and "kim" matches the
    // address both plain and encoded.
    EXPECT_FALSE(f.logHas("0123456789abcdef"));
    EXPECT_FALSE(f.logHas("kim"));
  }
}

TEST(Subscription, WithoutASecureBaseOrWithASettingMissingNothingIsSentAndThePopupSaysSo) {
  const struct {
    const char* name;
    std::function<void(fw::Settings&)> change;
    const char* logged;
  } cases[] = {
      {"no key", [](fw::Settings& s) { s.set("mailingListApiKey", ""); }, "\"mailingListApiKey\" is missing"},
      {"no list", [](fw::Settings& s) { s.set("mailingListId", ""); }, "\"mailingListId\" is missing"},
      {"plain http", [](fw::Settings& s) { s.set("mailingListBaseUrl", "http://lists.example.com"); }, "not an https address"},
      {"a look-alike of loopback", [](fw::Settings& s) { s.set("mailingListBaseUrl", "http://127.0.0.1.example.com"); },
       "not an https address"},
      {"user part before the host", [](fw::Settings& s) { s.set("mailingListBaseUrl", "http://127.0.0.1@example.com"); },
       "not an https address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Subscribe f;
    // The settings change after the app was built, so sign-up has to read them when the button is
    // tapped.
    c.change(f.fake.settings);
    f.subscribe();
    EXPECT_TRUE(f.fake.web.requests.empty());
    EXPECT_EQ(f.ui.emailsubState, 3);
    EXPECT_TRUE(f.logHas(c.logged));
    // Long enough for the popup of a sent request to have closed; this one must wait for the close
    // button.
    f.fake.runFor(f.ui, 2.1);
    EXPECT_TRUE(f.ui.popupEnable) << "stays until closed";
    EXPECT_TRUE(f.fake.findText("Sign-up is not available in this copy of the app. Nothing was sent."));
    EXPECT_FALSE(f.fake.findText("Contacting server....please wait....."));
    f.tapOn("test/close");
    EXPECT_FALSE(f.ui.popupEnable);
    f.subscribe();  // a second try says the same again
    EXPECT_TRUE(f.ui.popupEnable);
    EXPECT_EQ(f.ui.emailsubState, 3);
  }
}

// The request is still pending when the popup is closed. Its reply must not bring the popup back,
// and the state must still return to 0 so that the next sign-up starts afresh.
TEST(Subscription, ThePopupsCloseButtonHidesItAndTheLateReplyOnlyResetsTheState) {
  Subscribe f;
  f.subscribe();
  f.tapOn("test/close");
  EXPECT_FALSE(f.ui.popupEnable);
  f.fake.web.reply(0, {"", 200, "ok"});
  f.step();
  EXPECT_FALSE(f.ui.popupEnable);
  f.fake.runFor(f.ui, 2.1);
  EXPECT_EQ(f.ui.emailsubState, 0);
}

}  // namespace
