// The mailing-list sign-up: the subscribe button, the one GET request and the result popup.
//
// The request address carries the API key, and the typed address is personal: neither is ever
// logged. The key is sent only over HTTPS; plain HTTP is allowed only to this machine's loopback
// address, where the request never leaves the device (local test servers).
#include <cctype>

#include "app/grownups/address_keys.h"
#include "app/shell/ui.h"

namespace {

bool allDigitsAndDots(const std::string& s) {
  int dots = 0;
  for (char c : s) {
    if (c == '.') ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return dots == 3;
}

// "https://..." anywhere, or "http://" to 127.x.x.x, localhost or [::1] (with or without a port).
bool secureBase(const std::string& base) {
  if (base.rfind("https://", 0) == 0) return base.size() > 8;
  if (base.rfind("http://", 0) != 0) return false;
  std::string host = base.substr(7);
  host = host.substr(0, host.find_first_of("/?#"));
  if (host.rfind("[::1]", 0) == 0) return host.size() == 5 || host[5] == ':';
  host = host.substr(0, host.find(':'));
  return host == "localhost" || (host.rfind("127.", 0) == 0 && allDigitsAndDots(host));
}

// `text` with every occurrence of each secret replaced by "***".
std::string redact(std::string text, const std::vector<std::string>& secrets) {
  for (const std::string& s : secrets) {
    if (s.empty()) continue;
    for (std::size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 3)) text.replace(at, s.size(), "***");
  }
  return text;
}

}  // namespace

std::string UI::subscriptionUrl() {
  std::string base = platform.settings.get(address::kMailingListBase);
  for (const char* key : {address::kMailingListBase, address::kMailingListKey, address::kMailingListId}) {
    if (!platform.settings.has(key)) {
      log("mailing list: setting \"" + std::string(key) + "\" is missing; nothing sent");
      return "";
    }
  }
  if (!secureBase(base)) {
    log("mailing list: setting \"" + std::string(address::kMailingListBase) + "\" is not an https address; nothing sent");
    return "";
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/2.0/lists/subscribe.format" + "?apikey=" + platform.settings.get(address::kMailingListKey) +
         "&id=" + platform.settings.get(address::kMailingListId) + "&email[email]=" + platform.web.escape(go_email);
}

// Without a usable mailing-list setting nothing is sent and the popup says so plainly, until it is
// closed: trying again later would not help.
fw::Routine UI::HTTPClient(std::string) {
  const std::string url = subscriptionUrl();
  if (url.empty()) {
    emailsubState = 3;
    co_return;
  }
  const fw::WebReply reply = co_await platform.tasks.webGet(url);
  if (!reply.error.empty()) {
    const std::vector<std::string> secrets = {url, platform.settings.get(address::kMailingListKey), go_email,
                                              platform.web.escape(go_email)};
    log("mailing list: " + redact(reply.error, secrets));
    emailsubState = 2;
  } else {
    // The reply may repeat the address: only its status and size are logged.
    log("mailing list: reply HTTP " + std::to_string(reply.status) + ", " + std::to_string(reply.body.size()) + " bytes");
    emailsubState = 1;
  }
  co_await platform.tasks.seconds(2);
  popupEnable = false;
  emailsubState = 0;
}

// The subscribe button, inside the About scroll view.
void UI::subscribeButton() {
  if (!platform.gui.button({1488, 1589, 360, 90}, "", skin->style("signup")) || playmore || popupEnable) return;
  keyboard_enable = false;
  emailsubState = 0;
  popupEnable = true;
  skin->style("findbooks-title2").normal.textColor = fw::Color::rgba8(255, 255, 255, 255);
  skin->style("findbooks-title").normal.textColor = fw::Color::rgba8(255, 255, 255, 255);
  platform.tasks.start(HTTPClient(go_email));
  pushAnalytics("Email_Submission");
}

void UI::subscriptionPopup() {
  fw::Gui& gui = platform.gui;
  const float B = BGStretchRatio;
  static const char* const messages[] = {"Contacting server....please wait.....", "Thank you for subscribing",
                                         "There was an error while subscribing, please try again later.",
                                         "Sign-up is not available in this copy of the app. Nothing was sent."};
  gui.drawPicture({-B, 0, 2 * B + static_cast<float>(AppWidth), static_cast<float>(AppHeight)}, "UI/common/mask");
  gui.drawPicture({392, 0, 1313, 1022}, "UI/gameselect/popup-bg");
  gui.label({596, 161, 891, 122}, "Email Subscription", skin->style("findbooks-title2"));
  const int state = emailsubState >= 0 && emailsubState <= 3 ? emailsubState : 0;
  // Centred in the card below the title (the card ends at y 1022).
  gui.label({570, 330, 918, 560}, messages[state], skin->style("findbooks-title"));
  if (gui.button({1589, 0, 116, 111}, "", skin->style("close"))) popupEnable = false;
}
