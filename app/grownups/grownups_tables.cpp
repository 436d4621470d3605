// The tables of the grown-ups area, built at construction: the keypad, the keyboard and its
// conversions from the fixed tables; the products and their links from the settings' catalogue,
// the banner links from the settings; the banner
// pictures from the scene's strip ("bannerContent" + i). The widget layer's buttons are connected
// here to the three link operations.
#include <tuple>

#include "app/grownups/address_keys.h"
#include "app/grownups/grownups_tables.h"
#include "app/shell/ui.h"

// Fills the controller's lookup fields from fixed tables, settings and scene, so later code can
// read them by index. The settings' products pass through readCatalogue first, whose cap keeps the
// copy into the fixed link array in range. Button presses come back through onAction, which hands
// the action name and its argument to onWidgetAction.
void UI::buildGrownupsTables() {
  for (std::size_t r = 0; r < parentgate_key_array.size(); ++r)
    parentgate_key_array[r] = {std::string(grownups::kGateKeys[r].name), std::string(grownups::kGateKeys[r].word)};
  for (std::size_t r = 0; r < keybd_row1.size(); ++r)
    keybd_row1[r] = {std::string(grownups::kKeyboardKeys[r][0]), std::string(grownups::kKeyboardKeys[r][1])};
  // Keys without a row here, such as letters and digits, are not in the map; keyPressed then types
  // the key's own name, or a double quote for "quote".
  for (const auto& k : grownups::kKeyTexts) keybd_conv[std::string(k.name)] = std::string(k.text);
  catalogue = grownups::readCatalogue(platform.settings.list(grownups::kCatalogueSetting), [this](const std::string& l) { log(l); });
  buybooks = {};
  for (std::size_t i = 0; i < catalogue.size(); ++i) buybooks[i] = catalogue[i].address;
  for (int i = 0; i < address::kBanners; ++i) {
    // Without this scene object the picture stays empty, but the banner's link is still read.
    const fw::SceneObject* banner = platform.scene.find("bannerContent" + std::to_string(i));
    crossSellBanner[static_cast<std::size_t>(i)] = {banner ? banner->picture : "", platform.settings.get(address::banner(i))};
  }
  platform.widgets.onAction = [this](const std::string& action, int argument) { onWidgetAction(action, argument); };
}

// Raising kMaxProducts alone stops the build here instead of letting the copy loop write past
// buybooks.
static_assert(grownups::kMaxProducts == std::tuple_size_v<decltype(GrownupsState::buybooks)>,
              "every product's address has a book link");

std::vector<grownups::Product> grownups::readCatalogue(const std::vector<std::map<std::string, std::string>>& entries,
                                                       const std::function<void(const std::string&)>& log) {
  std::vector<Product> products;
  std::size_t leftOut = 0, firstLeftOut = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A missing field reads as empty, so it is treated like a blank one.
    const auto field = [&](const char* name) {
      const auto it = entries[i].find(name);
      return it == entries[i].end() ? std::string() : it->second;
    };
    const Product p{field("title"), field("picture"), field("address")};
    // Tested before the cap, so a skipped entry takes no place: of 14 entries with only the third
    // untitled, 1, 2 and 4 to 13 fill the page and 14 is left out.
    if (p.title.empty() || p.address.empty()) {
      log("catalogue entry " + std::to_string(i + 1) +
          (p.title.empty() ? " has no title" : " (\"" + p.title + "\") has no address") + "; skipped");
    } else if (products.size() == static_cast<std::size_t>(kMaxProducts)) {
      // The count is still 0 only at the first entry left out, so its number is kept for the
      // summary line.
      if (leftOut++ == 0) firstLeftOut = i + 1;
    } else {
      products.push_back(p);
    }
  }
  if (leftOut > 0)
    log("catalogue: " + std::to_string(leftOut) + " entries from entry " + std::to_string(firstLeftOut) + " on left out; the page lists " +
        std::to_string(kMaxProducts) + " products");
  return products;
}

void UI::onWidgetAction(const std::string& action, int argument) {
  if (action == "openBannerlink") openBannerlink(argument);
  else if (action == "openBookslink") openBookslink(argument);
  else if (action == "openApplink") openApplink(argument);
  else log("widget action \"" + action + "\" is not known");
}

