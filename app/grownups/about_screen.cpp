// The About page: one long scrolling picture with the page's text and the maker's links over it,
// the sign-up form, the privacy seal, a screen-fixed back button and, while open, the keyboard.
//
// The back button stays at the top left whatever the scroll; everything above the page's lower
// rows starts right of it (x >= kColumnLeft), so nothing scrolls under it. The view is as tall as
// the screen, so the end of the scroll shows the page's foot whole.
//
// "Guard" below: no parent gate open, the cross-promotion page closed and the sign-up popup hidden.
// While the keyboard is open the page holds still and the buttons under it are gone or inactive.
#include <algorithm>

#include "app/grownups/address_keys.h"
#include "app/shell/ui.h"

void UI::openAddress(const std::string& settingKey) { openUrl(platform.settings.get(settingKey), settingKey); }

// A missing address opens nothing; the log names its setting, never the address.
void UI::openUrl(const std::string& url, const std::string& settingKey) {
  if (url.empty()) {
    log("address setting \"" + settingKey + "\" is missing; nothing opened");
    return;
  }
  platform.links.open(url);
}

namespace {

constexpr float kPageHeight = 2638;
constexpr float kColumnLeft = 260;  // right of the back button's tap area (224 wide) and a margin

// The page's text, in page units: a style of the skin and the line's box.
struct AboutLine {
  const char* style;
  fw::Rect rect;
  const char* text;
};
constexpr float kTextW = 1938 - kColumnLeft;
const AboutLine kAboutLines[] = {
    {"about_title", {450, 100, 1100, 150}, "About Fernwhistle"},
    {"about_heading", {kColumnLeft, 360, kTextW, 70}, "Fernwhistle helps young children take their first steps in reading."},
    {"about_body", {kColumnLeft, 440, kTextW, 66}, "Ten little stories, three pictures each. Your child finds the word,"},
    {"about_body", {kColumnLeft, 506, kTextW, 66}, "plays a short word game, and then watches the picture come to life"},
    {"about_body", {kColumnLeft, 572, kTextW, 66}, "while the sentence is read aloud, one word at a time."},
    {"about_heading", {kColumnLeft, 680, kTextW, 70}, "Four levels, the same stories:"},
    {"about_body", {kColumnLeft + 70, 760, kTextW - 70, 66}, "Level 1: drag the letters onto their matching letters."},
    {"about_body", {kColumnLeft + 70, 836, kTextW - 70, 66}, "Level 2: trace each letter with a finger, stroke by stroke."},
    {"about_body", {kColumnLeft + 70, 912, kTextW - 70, 66}, "Level 3: spell the word with scrolling letter columns."},
    {"about_body", {kColumnLeft + 70, 988, kTextW - 70, 66}, "Level 4: pick the right word for the gap in the sentence."},
    {"about_body", {kColumnLeft, 1110, kTextW, 66}, "Most words are short and follow simple letter sounds; a few common"},
    {"about_body", {kColumnLeft, 1176, kTextW, 66}, "words such as \"the\" and \"said\" are learnt by sight. No ads in the app."},
    {"about_heading", {kColumnLeft, 1490, kTextW, 70}, "News and free stories by e-mail"},
    {"about_heading", {kColumnLeft, 1995, 520, 70}, "More from us"},
    {"about_heading", {kColumnLeft, 2220, 520, 70}, "Say hello"},
    {"about_footer", {0, 2545, 2048, 70}, "Thank you for reading with us!"},
};

}  // namespace

void UI::aboutScreen() {
  fw::Gui& gui = platform.gui;
  const float B = BGStretchRatio;
  const float W = static_cast<float>(AppWidth), H = static_cast<float>(AppHeight);
  const bool guard = parentgate_no == 0 && !playmore && !popupEnable;
  const bool noGateNoPage = parentgate_no == 0 && !playmore;

  const fw::Rect view{-B, 0, 2 * B + W, H}, page{-B, 0, 2 * B + W, kPageHeight};
  const fw::Vec2 scrolled = gui.beginScrollView(view, AboutscrollPosition, page);
  // While the keyboard is open the finger does not move the page; the position is only clamped.
  if (keyboard_enable)
    AboutscrollPosition = {scrolled.x, std::clamp(AboutscrollPosition.y, 0.0f, page.h - view.h)};
  else
    AboutscrollPosition = scrolled;
  gui.drawPicture({-B, 0, 2 * B + W, kPageHeight}, "UI/about/about_bg");
  gui.drawPicture({0, 0, W, kPageHeight}, "UI/about/about_text");
  for (const AboutLine& line : kAboutLines) gui.label(line.rect, line.text, skin->style(line.style));

  struct Social {
    const char* style;
    float x;
    const char* setting;
    const char* event;
  };
  const Social socials[] = {{"facebook", 857, address::kFacebook, "Facebook_Icon_Clicked"},
                            {"instagram", 1057, address::kInstagram, "Instagram_Icon_Clicked"},
                            {"pinter", 1257, address::kPinterest, "Pinterest_Icon_Clicked"},
                            {"twitter", 1457, address::kTwitter, "Twitter_Icon_Clicked"},
                            {"mail", 1657, address::kMail, "Contact_Icon_Clicked"}};
  for (const Social& s : socials) {
    if (gui.button({s.x, 2187, 136, 136}, "", skin->style(s.style)) && guard && !keyboard_enable) {
      openAddress(s.setting);
      pushAnalytics(s.event);
    }
  }
  if (!keyboard_enable) {
    if (gui.button({808, 2423, 459, 102}, "", skin->style("websitelink")) && guard) {
      openAddress(address::kWebsite);
      pushAnalytics("Website_Link_Clicked");
    }
    if (gui.button({1375, 2423, 459, 102}, "", skin->style("sendfeedback")) && guard) {
      openAddress(address::kMail);
      pushAnalytics("Send_Email_Link_Clicked");
    }
    if (gui.button({236, 2423, 459, 102}, "", skin->style("writeareview"))) {  // acts even under the popup
      pushAnalytics("Write_a_Review_link_Clicked");
      openAddress(address::kReview);
    }
    if (gui.button({1376, 1980, 460, 103}, "", skin->style("findbooks")) && noGateNoPage) openAddress(address::kCatalogue);
    if (gui.button({802, 1980, 460, 103}, "", skin->style("moreapps")) && noGateNoPage) openAddress(address::kDeveloperPage);
  }
  subscribeButton();
  emailForm();
  const fw::Rect seal{B + W - 430, 49, 358, 183};
  gui.drawPicture(seal, "UI/about/PRIVO SEAL");
  if (gui.button(seal)) {  // acts always, even under the popup
    playClickSound();
    openAddress(address::kPrivacySeal);
    pushAnalytics("PRIVO_clicked");
  }
  gui.endScrollView();

  gui.drawPicture({-B, 42, 224, 131}, "UI/options/back");
  if (gui.button({-B, 42, 224, 231}) && !playmore && !keyboard_enable && !popupEnable) {
    platform.tasks.start(grabTheScreen(0));
    hitHome();
    pushAnalytics("Home_Screen");
    parentgate_no = 0;
    keyboard_enable = false;
    nextPage_sound();
  }
  if (keyboard_enable) keyboard();
}
