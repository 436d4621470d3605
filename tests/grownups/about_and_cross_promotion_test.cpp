// The About page's links and their guards, its back button; the cross-promotion page's banner
// strip, its close button, and each link button through the parent gate to its address.
#include <gtest/gtest.h>

#include "grownups/grownups_fixture.h"

namespace {

using fwtest::GrownupsFixture;

// Puts the About page on screen at a chosen scroll offset. The offset is set before the step, so
// the first frame drawn is already clamped and a later tapOn finds the pictures where they really
// are. The default of 2000 shows the lower links; pass 0 for what sits at the top.
struct AboutFixture : GrownupsFixture {
  explicit AboutFixture(float scroll = 2000) {
    ui.currentScreenName = screen::kAbout;
    ui.AboutscrollPosition.y = scroll;  // clamped to the bottom of the page
    step();
  }
};

// Each link is tapped twice, with the popup hidden and showing, on a fresh fixture each time, so
// links.opened can be compared as a whole list. Two cases share mailAddress and differ only in
// their event.
TEST(About, EachLinkOpensItsAddressWithItsEvent) {
  const struct {
    const char* picture;
    const char* address;
    const char* event;  // "" = none
    bool underPopup;    // still acts while the sign-up popup shows
  } cases[] = {
      {"test/facebook", "facebookUrl", "Facebook_Icon_Clicked", false},
      {"test/instagram", "instagramUrl", "Instagram_Icon_Clicked", false},
      {"test/pinter", "pinterestUrl", "Pinterest_Icon_Clicked", false},
      {"test/twitter", "twitterUrl", "Twitter_Icon_Clicked", false},
      {"test/mail", "mailAddress", "Contact_Icon_Clicked", false},
      {"test/websitelink", "websiteUrl", "Website_Link_Clicked", false},
      {"test/sendfeedback", "mailAddress", "Send_Email_Link_Clicked", false},
      {"test/writeareview", "reviewUrl", "Write_a_Review_link_Clicked", true},
      {"test/findbooks", "catalogueUrl", "", true},
      {"test/moreapps", "developerPageUrl", "", true},
      {"UI/about/PRIVO SEAL", "privacySealUrl", "PRIVO_clicked", true},
  };
  for (const auto& c : cases) {
    for (const bool popup : {false, true}) {
      SCOPED_TRACE(std::string(c.picture) + (popup ? " under the popup" : ""));
      // The seal is looked for at the top of the page, the other links at its end.
      AboutFixture f(std::string(c.picture) == "UI/about/PRIVO SEAL" ? 0 : 2000);
      f.ui.popupEnable = popup;
      f.step();
      // Counted after the page and popup have been drawn, so that only events sent by the tap
      // itself make a difference.
      const std::size_t events = f.fake.analytics.events.size();
      f.tapOn(c.picture);
      const bool acts = !popup || c.underPopup;
      EXPECT_EQ(f.fake.links.opened, acts ? std::vector<std::string>{std::string("https://example.org/") + c.address}
                                          : std::vector<std::string>{});
      // An empty event name still demands a check: "test/findbooks" must open its address and
      // leave the count unchanged. The fatal size check keeps back() from reading an older event.
      if (acts && *c.event) {
        ASSERT_EQ(f.fake.analytics.events.size(), events + 1);
        EXPECT_EQ(f.fake.analytics.events.back().name, c.event);
      } else {
        EXPECT_EQ(f.fake.analytics.events.size(), events);
      }
    }
  }
}

TEST(About, WithTheKeyboardOpenTheLowerLinksAreGoneAndTheIconsAndBackDoNothing) {
  AboutFixture f;
  f.ui.keyboard_enable = true;
  f.step();
  for (const char* gone : {"test/websitelink", "test/sendfeedback", "test/writeareview", "test/findbooks", "test/moreapps"})
    EXPECT_FALSE(f.fake.findPicture(gone)) << gone;
  // The icons and the back button are tapped at the top. The step redraws the page there before
  // tapOn looks for them.
  f.ui.AboutscrollPosition.y = 0;
  f.step();
  f.tapOn("test/facebook");
  f.tapOn("UI/options/back");
  EXPECT_TRUE(f.fake.links.opened.empty());
  EXPECT_EQ(f.ui.currentScreenName, screen::kAbout);
}

// The exact count pins the event to two sendings, and being fatal it also protects the two indexed
// reads after it.
TEST(About, TheBackButtonReturnsHomeAndSendsHomeScreenTwice) {
  AboutFixture f(0);
  const std::size_t events = f.fake.analytics.events.size();
  f.tapOn("UI/options/back");
  EXPECT_EQ(f.ui.currentScreenName, screen::kHome);
  ASSERT_EQ(f.fake.analytics.events.size(), events + 2);
  EXPECT_EQ(f.fake.analytics.events[events].name, "Home_Screen");
  EXPECT_EQ(f.fake.analytics.events[events + 1].name, "Home_Screen");
}

// Dragging up from 900 to 600 should carry the offset from 300 towards 600; the test asks only for
// more than 500. Press, move and release each get their own frame.
TEST(About, ThePageScrollsByDragAndHoldsStillUnderTheKeyboard) {
  for (const bool keyboard : {false, true}) {
    AboutFixture f(300);
    f.ui.keyboard_enable = keyboard;
    f.step();
    const fw::Vec2 from = f.fake.designToDisplay({300, 900}), to = f.fake.designToDisplay({300, 600});
    f.fake.pointerDownAt(from);
    f.step();
    f.fake.pointerMoveTo(to);
    f.step();
    f.fake.pointerUpAt(to);
    f.step();
    if (keyboard)
      EXPECT_EQ(f.ui.AboutscrollPosition.y, 300);
    else
      EXPECT_GT(f.ui.AboutscrollPosition.y, 500);
  }
}

// The clock is kept 0.1 s short of each move: 9.9, 10.9, 19.9, 20.9 and so on. Every round
// therefore sees the strip once in motion and once at rest.
TEST(CrossPromotion, TheBannerMovesEveryTenSecondsWrapsAndStopsOnlyByItsCloseButton) {
  GrownupsFixture f;
  f.tapOn("test/playmore");
  ASSERT_TRUE(f.ui.playmore);
  EXPECT_TRUE(f.fake.scene.canvasHolder[0]->shown);
  EXPECT_EQ(f.fake.analytics.events.back().name, "Play_More_Screen");
  fw::Widget& strip = f.bannerStrip();
  const float stops[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.25f, 0.5f};
  f.fake.runFor(f.ui, 9.9);
  EXPECT_EQ(strip.value, 0);
  for (float stop : stops) {
    f.fake.runFor(f.ui, 1.0);  // half-way through the move
    // For the stop 0.5 the value must lie between 0.30 and 0.45, which a jump would miss. On the
    // wrap from 1.0 to 0.25 it must lie between 0.05 and 0.20, so the strip restarts from 0
    // instead of sliding back.
    EXPECT_GT(strip.value, stop - 0.25f + 0.05f);
    EXPECT_LT(strip.value, stop - 0.05f);
    f.fake.runFor(f.ui, 9.0);
    EXPECT_NEAR(strip.value, stop, 1e-4) << "held until the next move";
  }
  f.fake.back();  // closes the page and its timer
  f.step();
  EXPECT_FALSE(f.ui.playmore);
  EXPECT_FALSE(f.fake.scene.canvasHolder[0]->shown) << "the page's canvases would stay over the home screen";
  EXPECT_FALSE(f.fake.tasks.repeating(UI::kBannerTimer)) << "the banner would move on under the home screen";
  EXPECT_FALSE(f.ui.bannerSlide);
  f.step();
  f.tapOn("test/playmore");  // the next opening starts the strip anew
  // The strip stood at 0.5 when the page was closed, so 0 here shows that opening resets it.
  EXPECT_EQ(strip.value, 0);
  f.tapOn("UI/CrossSell/close_button");
  EXPECT_FALSE(f.ui.playmore);
  EXPECT_FALSE(f.fake.tasks.repeating(UI::kBannerTimer));
  EXPECT_FALSE(f.fake.scene.canvasHolder[0]->shown);
}

// The action is raised directly, as a scene button would, without a tap. App indexes count from 1:
// openApplink with 3 leads to app3, which the fixture stores under "appUrl2".
TEST(CrossPromotion, EachLinkButtonOpensTheGateAndItsAddressAfterTheRightAnswer) {
  const struct {
    const char* action;
    int index, gate;
    const char* address;
  } cases[] = {
      {"openBannerlink", 2, 4, "https://example.org/banner2"},
      {"openBookslink", 7, 1, "https://example.org/book7"},
      {"openBookslink", 11, 1, "https://example.org/book11"},
      {"openApplink", 3, 3, "https://example.org/app3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.index));
    GrownupsFixture f;
    f.tapOn("test/playmore");
    f.fake.widgets.onAction(c.action, c.index);
    EXPECT_EQ(f.fake.sound.log.back(), "click");
    EXPECT_EQ(f.ui.parentgate_no, c.gate);
    // Gate 3 keeps its index in bookNo, while gates 1 and 4 share findbookNo.
    EXPECT_EQ(c.gate == 3 ? f.ui.bookNo : f.ui.findbookNo, c.index);
    // Draws the gate, whose keys type() finds by their pictures.
    f.step();
    f.type(f.answer());
    f.fake.runFor(f.ui, 1.1);
    EXPECT_EQ(f.fake.links.opened, std::vector<std::string>{c.address});
    EXPECT_TRUE(f.ui.playmore) << "the page stays open";
  }
}

// A banner row pairs a picture from the scene with an address from the settings. Row 4 shows
// "CrossSell/banner0" because the fixture numbers pictures by i % 4, yet it keeps its own address,
// banner4.
TEST(CrossPromotion, TheTablesComeFromTheSettingsAndTheScene) {
  GrownupsFixture f;
  EXPECT_EQ(f.ui.buybooks[0], "https://example.org/book0");
  EXPECT_EQ(f.ui.buybooks[11], "https://example.org/book11");
  EXPECT_EQ(f.ui.crossSellBanner[4][0], "CrossSell/banner0");
  EXPECT_EQ(f.ui.crossSellBanner[4][1], "https://example.org/banner4");
}

}  // namespace
