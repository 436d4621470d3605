// The About page: one long scrolling picture with the maker's links over it, the sign-up form, the
// privacy seal, a screen-fixed back button and, while open, the keyboard.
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

void UI::aboutScreen() {
  fw::Gui& gui = platform.gui;
  const float B = BGStretchRatio;
  const float W = static_cast<float>(AppWidth), H = static_cast<float>(AppHeight);
  const bool guard = parentgate_no == 0 && !playmore && !popupEnable;
  const bool noGateNoPage = parentgate_no == 0 && !playmore;

  const fw::Rect view{-B, 0, 2 * B + W + 15, H + 17}, page{-B, 0, 2 * B + W, 2638};
  const fw::Vec2 scrolled = gui.beginScrollView(view, AboutscrollPosition, page);
  // While the keyboard is open the finger does not move the page; the position is only clamped.
  if (keyboard_enable)
    AboutscrollPosition = {scrolled.x, std::clamp(AboutscrollPosition.y, 0.0f, page.h - view.h)};
  else
    AboutscrollPosition = scrolled;
  gui.drawPicture({-B, 0, 2 * B + W, 2638}, "UI/about/about_bg");
  gui.drawPicture({0, 0, W, 2638}, "UI/about/about_text");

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
    if (gui.button({147, 2448, 459, 102}, "", skin->style("writeareview"))) {  // acts even under the popup
      pushAnalytics("Write_a_Review_link_Clicked");
      openAddress(address::kReview);
    }
    if (gui.button({1376, 1981, 460, 103}, "", skin->style("findbooks")) && noGateNoPage) openAddress(address::kCatalogue);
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
