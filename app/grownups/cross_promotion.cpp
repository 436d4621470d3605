// The cross-promotion page: the scene's widget layer (banner strip, books and apps) over the home
// screen, shown, scrolled and closed by the controller. Every link waits behind the parent gate.
//
// The banner strip has five banners, the fifth repeating the first; every 10 s it moves a quarter
// of the way in 2 s (0, 0.25, 0.5, 0.75, 1), and from the end it jumps unseen back to 0 first.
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
  const float t = fw::clamp01((static_cast<float>(platform.clock.now()) - bannerstartTime) * 0.5f);
  bannerSlidePos.x = bannerstartMarker.x + (bannerendMarker.x - bannerstartMarker.x) * t;
  if (strip->value > 0.999f) bannerSlide = false;
  strip->value = bannerSlidePos.x;
}

// The parent gate holds the strip while it is open and lets it go on when it closes.
void UI::resumeBannerSlide() {
  if (playmore) bannerSlide = true;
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
