// The tables of the grown-ups area, built at construction: the keypad, the keyboard and its
// conversions from the fixed tables; the book and banner links from the settings; the banner
// pictures from the scene's strip ("bannerContent" + i). The widget layer's buttons are connected
// here to the three link operations.
#include "app/grownups/address_keys.h"
#include "app/grownups/grownups_tables.h"
#include "app/shell/ui.h"

void UI::buildGrownupsTables() {
  for (std::size_t r = 0; r < parentgate_key_array.size(); ++r)
    parentgate_key_array[r] = {std::string(grownups::kGateKeys[r].name), std::string(grownups::kGateKeys[r].word)};
  for (std::size_t r = 0; r < keybd_row1.size(); ++r)
    keybd_row1[r] = {std::string(grownups::kKeyboardKeys[r][0]), std::string(grownups::kKeyboardKeys[r][1])};
  for (const auto& k : grownups::kKeyTexts) keybd_conv[std::string(k.name)] = std::string(k.text);
  for (int i = 0; i < address::kBooks; ++i) buybooks[static_cast<std::size_t>(i)] = platform.settings.get(address::book(i));
  for (int i = 0; i < address::kBanners; ++i) {
    const fw::SceneObject* banner = platform.scene.find("bannerContent" + std::to_string(i));
    crossSellBanner[static_cast<std::size_t>(i)] = {banner ? banner->picture : "", platform.settings.get(address::banner(i))};
  }
  platform.widgets.onAction = [this](const std::string& action, int argument) { onWidgetAction(action, argument); };
}

void UI::onWidgetAction(const std::string& action, int argument) {
  if (action == "openBannerlink") openBannerlink(argument);
  else if (action == "openBookslink") openBookslink(argument);
  else if (action == "openApplink") openApplink(argument);
  else log("widget action \"" + action + "\" is not known");
}

