// The cross-promotion page: the scene's widget layer (banner strip, books and apps) over the home
// screen, shown, scrolled and closed by the controller. Every link waits behind the parent gate.
//
// The banner strip has five banners, the fifth repeating the first; every 10 s it moves a quarter
// of the way in 2 s (0, 0.25, 0.5, 0.75, 1), and from the end it jumps unseen back to 0 first.
//
// Under the strip, the maker's products from the settings' catalogue, five tiles a page with arrows
// to the other pages; all of it between the strip and the canvas's bottom edge, which every window
// shape shows.
#include <algorithm>

#include "app/content/resource_paths.h"
#include "app/grownups/address_keys.h"
#include "app/shell/ui.h"

fw::Widget* UI::scrollWidget(fw::SceneObject* view) { return view ? platform.widgets.find(view->name) : nullptr; }

void UI::playMorePage() {
  platform.scene.mainCamera().orthographic = false;  // perspective camera
  MoviePath = respath::homeClip(respath::kHomeClipIntro);  // set, not started
  platform.video.setUrl(MoviePath);
  pushAnalytics("Play_More_Screen");  // analytics, assets released
  releaseLoadedAssets();
  resetBannerPos();  // page shown
  playmore = true;
  productPage = 0;
  hideCanvas(true);
  if (GUIclickMask) GUIclickMask->shown = false;
  for (fw::SceneObject* view : {bannerScroll, booksScroll})  // scrolls at start
    if (fw::Widget* w = scrollWidget(view)) w->value = 0;
  platform.tasks.startRepeating(kBannerTimer, 10, 10, [this] { changeBanner(); });  // banner timer
}

void UI::resetBannerPos() { platform.tasks.stopRepeating(kBannerTimer); }

void UI::changeBanner() {
  fw::Widget* strip = scrollWidget(bannerScroll);
  if (!strip) return;
  bannerSlide = true;
  bannerstartTime = static_cast<float>(platform.clock.now());
  if (strip->value > 0.999f) strip->value = 0;  // the last banner is the first: the jump is not seen
  bannerstartMarker.x = strip->value;
  bannerendMarker.x = strip->value + 0.25f;
  bannerjourneyLength = bannerendMarker.x - bannerstartMarker.x;
}

void UI::bannerMove() {
  fw::Widget* strip = scrollWidget(bannerScroll);
  if (!strip) return;
  const float t = lessMotion() ? 1 : fw::clamp01((static_cast<float>(platform.clock.now()) - bannerstartTime) * 0.5f);  // less motion: a step
  bannerSlidePos.x = bannerstartMarker.x + (bannerendMarker.x - bannerstartMarker.x) * t;
  if (strip->value > 0.999f) bannerSlide = false;
  strip->value = bannerSlidePos.x;
}

// The parent gate holds the strip while it is open and lets it go on when it closes.
void UI::resumeBannerSlide() {
  if (playmore) bannerSlide = true;
}

namespace {

constexpr int kPerPage = 5;
constexpr float kTileW = 280, kTileH = 360, kTileGap = 70, kTileTop = 1128;
// The arrows' tap areas, at the canvas's sides, level with the tiles.
const fw::Rect kPreviousPage{24, kTileTop + (kTileH - 150) / 2, 130, 150};
const fw::Rect kNextPage{2048 - 24 - 130, kTileTop + (kTileH - 150) / 2, 130, 150};

// Slot `slot` of a page of `count` tiles, the row centred on the canvas.
fw::Rect tileRect(int slot, int count) {
  const float left = (2048 - (static_cast<float>(count) * kTileW + static_cast<float>(count - 1) * kTileGap)) / 2;
  return {left + static_cast<float>(slot) * (kTileW + kTileGap), kTileTop, kTileW, kTileH};
}

// A product's title on two lines at most: a long one at a smaller size, and one too long even then
// cut at a word with "..." (the style is shared, so its size is put back).
void titleLabel(fw::Gui& gui, const fw::Rect& box, const std::string& text, fw::Style& style) {
  const int size = style.fontSize;
  const auto fits = [&](const std::string& t) { return gui.calcSize(style, t).x <= 1.5f * box.w; };
  while (style.fontSize > 28 && !fits(text)) style.fontSize -= 2;
  std::string shown = text;
  // Each cut drops the last word (with the "..." of the cut before).
  while (!fits(shown) && shown.find(' ') != std::string::npos) shown = shown.substr(0, shown.rfind(' ')) + "...";
  gui.label(box, shown, style);
  style.fontSize = size;
}

// The arrow picture centred in its tap area.
fw::Rect arrowPicture(const fw::Rect& area) { return {area.x + (area.w - 92) / 2, area.y + (area.h - 100) / 2, 92, 100}; }

}  // namespace

void UI::crossPromotionPage() {
  crossPromotionProducts();
  crossPromotionClose();
}

void UI::crossPromotionProducts() {
  fw::Gui& gui = platform.gui;
  fw::Style& title = skin->style("product_title");
  if (catalogue.empty()) {
    gui.label({224, kTileTop + 100, 1600, 160}, "No other books or apps to show yet.", title);
    return;
  }
  const int pages = (static_cast<int>(catalogue.size()) + kPerPage - 1) / kPerPage;
  productPage = std::clamp(productPage, 0, pages - 1);
  const int first = productPage * kPerPage, count = std::min(kPerPage, static_cast<int>(catalogue.size()) - first);
  for (int slot = 0; slot < count; ++slot) {
    const int i = first + slot;
    const grownups::Product& p = catalogue[static_cast<std::size_t>(i)];
    const fw::Rect tile = tileRect(slot, count);
    gui.drawPicture(tile, grownups::kProductTile);
    if (!p.picture.empty()) gui.drawPicture({tile.x + 20, tile.y + 20, tile.w - 40, 220}, p.picture);
    titleLabel(gui, {tile.x + 14, tile.y + 248, tile.w - 28, tile.h - 260}, p.title, title);
    if (parentgate_no == 0 && gui.button(tile)) openBookslink(i);
  }
  const struct {
    fw::Rect area;
    const char* picture;
    int step;
  } arrows[] = {{kPreviousPage, "UI/common/arrow_left", -1}, {kNextPage, "UI/common/arrow_right", 1}};
  for (const auto& a : arrows) {
    const int to = productPage + a.step;
    if (to < 0 || to >= pages) continue;
    gui.drawPicture(arrowPicture(a.area), a.picture);
    if (parentgate_no == 0 && gui.button(a.area)) {
      playClickSound();
      productPage = to;
    }
  }
}

void UI::crossPromotionClose() {
  const float B = BGStretchRatio;
  const fw::Rect close{B + 1900, 45, 118, 111};
  platform.gui.drawPicture(close, "UI/CrossSell/close_button");
  if (parentgate_no == 0 && platform.gui.button(close)) {
    playClickSound();
    resetBannerPos();
    playmore = false;
    bannerSlide = false;
    parentgate_no = 0;
    hitHome();
  }
}

// Each link button: the click sound, then the gate for its action with a new question.
void UI::openGateFor(int gate) {
  playClickSound();
  parentgate_no = gate;
  parentgate_quest();
}

void UI::openBannerlink(int i) {
  findbookNo = i;
  openGateFor(4);
}

void UI::openBookslink(int i) {
  findbookNo = i;
  openGateFor(1);
}

void UI::openApplink(int i) {
  bookNo = i;
  openGateFor(3);
}
