// Where the grown-ups' pages put things: the About page's text and links clear of its fixed back
// button at every scroll position, its foot whole at the end, its link rows level; the products of
// the cross-promotion page inside the canvas at every window shape, page by page; and the catalogue
// as the settings give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "grownups/grownups_fixture.h"

namespace {

using fwtest::GrownupsFixture;

// The views the app is given at the window shapes 2048x1536, 1920x1080, 2960x1440, 1536x2048 and
// 800x600: a window narrower than 4:3 shows the app in its largest 4:3 view (1536x1152 here).
const fw::Vec2 kWindows[] = {{2048, 1536}, {1920, 1080}, {2960, 1440}, {1536, 1152}, {800, 600}};

// The comparisons are strict, so rectangles that merely touch don't overlap: one ending at x = 224
// is clear of one starting there.
bool overlaps(const fw::Rect& a, const fw::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// Edges count as inside, so a rectangle that ends exactly at 1536 passes a limit of 1536.
bool within(const fw::Rect& r, float x0, float y0, float x1, float y1) {
  return r.x >= x0 && r.y >= y0 && r.x + r.w <= x1 && r.y + r.h <= y1;
}
// Names the drawn item and its rectangle in failure messages, since the loops check many items
// with the same expectation.
std::string show(const fw::DrawCmd& c) {
  return (c.kind == fw::DrawKind::Text ? "text \"" + c.text + "\"" : "picture " + c.path) + " at " + std::to_string(c.rect.x) +
         "," + std::to_string(c.rect.y) + " " + std::to_string(c.rect.w) + "x" + std::to_string(c.rect.h);
}
// Throws when the picture is absent, so the test fails with the path in its message instead of
// following a null pointer.
const fw::DrawCmd& picture(const GrownupsFixture& f, const std::string& path) {
  const fw::DrawCmd* c = f.fake.findPicture(path);
  if (!c) throw std::runtime_error(path + " is not drawn");
  return *c;
}

// Runs three window shapes at seven scroll offsets, the last one far enough to stand for the
// page's end.
TEST(AboutLayout, NothingOfThePageIsUnderTheBackButtonAtAnyScroll) {
  for (const fw::Vec2 window : {kWindows[0], kWindows[2], kWindows[3]}) {
    for (const float scroll : {0.0f, 40.0f, 150.0f, 400.0f, 700.0f, 1000.0f, 5000.0f}) {
      SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y) + " scrolled " + std::to_string(scroll));
      GrownupsFixture f(window);
      f.ui.currentScreenName = screen::kAbout;
      f.ui.AboutscrollPosition.y = scroll;
      f.step();
      // Read after the step, because the back button's left edge depends on the ratio in use for
      // this window.
      const float B = f.ui.BGStretchRatio;
      const fw::Rect back{-B, 42, 224, 231};  // the button's tap area, taller than its picture
      // Ties the hand-written area to the button as drawn. If the button moved sideways, this
      // would fail, rather than the overlap checks quietly testing the wrong place.
      EXPECT_EQ(picture(f, "UI/options/back").rect.x, back.x);
      int texts = 0;
      for (const fw::DrawCmd& c : f.fake.drawn()) {
        // For text the command's path holds the style name, for images the picture's path. rfind
        // with position 0 tests for a prefix, so every "about_" style counts as page text.
        const bool pageText = c.kind == fw::DrawKind::Text && c.path.rfind("about_", 0) == 0;
        const bool pageButton = c.kind == fw::DrawKind::Image && (c.path.rfind("test/", 0) == 0 || c.path == "UI/about/PRIVO SEAL");
        texts += pageText;
        if (pageText || pageButton) {
          EXPECT_FALSE(overlaps(c.rect, back)) << show(c);
        }
      }
      // Without this the overlap checks would also pass on an empty page, where the loop finds
      // nothing to compare.
      EXPECT_GT(texts, 10) << "the page's text is drawn";
    }
  }
}

// The scroll offset is set far past the end and the page clamps it, so the test needs no page
// height of its own.
TEST(AboutLayout, TheEndOfTheScrollShowsTheFootWholeAndTheLinkRowsAreLevel) {
  for (const fw::Vec2 window : kWindows) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    GrownupsFixture f(window);
    f.ui.currentScreenName = screen::kAbout;
    f.ui.AboutscrollPosition.y = 1e6f;  // clamped to the end
    f.step();
    const fw::DrawCmd* foot = nullptr;
    for (const fw::DrawCmd& c : f.fake.drawn())
      if (c.kind == fw::DrawKind::Text && c.path == "about_footer") foot = &c;
    ASSERT_TRUE(foot);
    // The horizontal limits of a million leave the sides open; only the height is tested, against
    // the 1536 design units that every window shares.
    EXPECT_TRUE(within(foot->rect, -1e6f, 0, 1e6f, 1536)) << show(*foot);
    // The bottom of the text picture is the end of the page; half a unit allows for rounding.
    EXPECT_NEAR(picture(f, "UI/about/about_text").rect.y + picture(f, "UI/about/about_text").rect.h, 1536, 0.5)
        << "the page's end meets the screen's bottom edge";
    for (const char* p : {"test/websitelink", "test/sendfeedback"})
      EXPECT_EQ(picture(f, p).rect.y, picture(f, "test/writeareview").rect.y) << p;
    EXPECT_EQ(picture(f, "test/findbooks").rect.y, picture(f, "test/moreapps").rect.y);
  }
}

// The order matters: the base class has already built the tables from its twelve products, so the
// new list and its pictures go in first, the tables are built again, and only then is the page
// opened.
struct ProductsFixture : GrownupsFixture {
  explicit ProductsFixture(fw::Vec2 window = {2048, 1536}, int products = grownups::kMaxProducts) : GrownupsFixture(window) {
    fake.settings.setList(grownups::kCatalogueSetting, fwtest::testCatalogue(products));
    for (int i = 0; i < products; ++i) fake.loader.addPicture("test/book" + std::to_string(i), 8, 8);
    ui.buildGrownupsTables();
    tapOn("test/playmore");
  }
  // Keeps the drawing order, so callers can compare the result with the catalogue's order and not
  // just its contents.
  std::vector<std::string> titlesShown() const {
    std::vector<std::string> t;
    for (const fw::DrawCmd& c : fake.drawn())
      if (c.kind == fw::DrawKind::Text && c.path == "product_title") t.push_back(c.text);
    return t;
  }
};

// Twelve products at five a page make pages of 5, 5 and 2. The limits are in design units and so
// are the same for every window: the full width of 2048, and from 1102, below the banners, down to
// 1536.
TEST(CrossPromotionLayout, EveryProductIsInsideTheCanvasOnEveryPageAtEveryWindowShape) {
  for (const fw::Vec2 window : kWindows) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    ProductsFixture f(window);
    std::vector<std::string> seen;
    for (int page = 0; page < 3; ++page) {
      SCOPED_TRACE("page " + std::to_string(page + 1));
      const std::vector<std::string> titles = f.titlesShown();
      EXPECT_EQ(titles.size(), page < 2 ? 5u : 2u);
      seen.insert(seen.end(), titles.begin(), titles.end());
      for (const fw::DrawCmd& c : f.fake.drawn()) {
        const bool product = c.path == grownups::kProductTile || c.path.rfind("test/book", 0) == 0 || c.path == "product_title" ||
                             c.path.rfind("UI/common/arrow_", 0) == 0;
        if (product) {
          EXPECT_TRUE(within(c.rect, 0, 1102, 2048, 1536)) << show(c) << ": outside the canvas or over the banners";
        }
      }
      // The arrows appear only where there is a page to go to: no left one on the first page, no
      // right one on the last.
      EXPECT_EQ(f.count("UI/common/arrow_left"), page > 0 ? 1 : 0);
      EXPECT_EQ(f.count("UI/common/arrow_right"), page < 2 ? 1 : 0);
      // Tapped twice in three rounds, so the loop ends on the last page and the left arrow after
      // it leads to the second.
      if (page < 2) f.tapOn("UI/common/arrow_right");
    }
    std::vector<std::string> all;
    for (int i = 0; i < grownups::kMaxProducts; ++i) all.push_back("Book " + std::to_string(i));
    // Comparing the whole sequence catches a product that is repeated, dropped or moved across a
    // page break.
    EXPECT_EQ(seen, all) << "every product once, in the catalogue's order";
    f.tapOn("UI/common/arrow_left");
    // The second page holds products 5 to 9.
    EXPECT_EQ(f.titlesShown().front(), "Book 5");
  }
}

// Book 6 is the second tile of the second page. A position counted within the page would give 1,
// so 6 shows that the gate gets the index in the whole catalogue.
TEST(CrossPromotionLayout, AProductTileOpensTheGateForItsOwnAddress) {
  ProductsFixture f;
  f.tapOn("UI/common/arrow_right");
  f.tapOn("test/book6");
  EXPECT_EQ(f.ui.parentgate_no, 1);
  EXPECT_EQ(f.ui.findbookNo, 6);
  f.type(f.answer());
  f.fake.runFor(f.ui, 1.1);
  EXPECT_EQ(f.fake.links.opened, std::vector<std::string>{"https://example.org/book6"});
}

// An empty catalogue is a valid setting: the page still opens and shows a message in place of
// tiles and arrows.
TEST(CrossPromotionLayout, WithoutACatalogueThePageSaysSoAndShowsNoTiles) {
  ProductsFixture f({2048, 1536}, 0);
  EXPECT_EQ(f.count(grownups::kProductTile), 0);
  EXPECT_EQ(f.count("UI/common/arrow_right"), 0);
  EXPECT_TRUE(f.fake.findText("No other books or apps to show yet."));
}

// Log lines count entries from 1. With fourteen entries and room for twelve, the line reports 2
// left out from entry 13 on. A skipped entry doesn't stop the reading: the good one after it is
// still listed.
TEST(Catalogue, EntriesAreReadInOrderAndTheIncompleteOrTooManyAreLeftOutWithALine) {
  using Records = std::vector<fw::Settings::Record>;
  const fw::Settings::Record good{{"title", "A"}, {"picture", "p/a"}, {"address", "https://a"}};
  Records fourteen = fwtest::testCatalogue(14);
  const struct {
    const char* name;
    Records entries;
    std::vector<std::string> titles, log;
  } cases[] = {
      {"good, the picture may be left out", {good, {{"title", "B"}, {"address", "https://b"}}}, {"A", "B"}, {}},
      {"no title", {{{"address", "https://x"}}, good}, {"A"}, {"catalogue entry 1 has no title; skipped"}},
      {"no address", {good, {{"title", "Lost"}, {"address", ""}}}, {"A"}, {"catalogue entry 2 (\"Lost\") has no address; skipped"}},
      {"not an object", {Records::value_type{}}, {}, {"catalogue entry 1 has no title; skipped"}},
      {"too many",
       fourteen,
       {"Book 0", "Book 1", "Book 2", "Book 3", "Book 4", "Book 5", "Book 6", "Book 7", "Book 8", "Book 9", "Book 10", "Book 11"},
       {"catalogue: 2 entries from entry 13 on left out; the page lists 12 products"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    const auto products = grownups::readCatalogue(c.entries, [&](const std::string& l) { log.push_back(l); });
    std::vector<std::string> titles;
    for (const auto& p : products) titles.push_back(p.title);
    EXPECT_EQ(titles, c.titles);
    // The whole log is compared, so an unexpected extra line fails too; a missing picture, for
    // one, must stay silent.
    EXPECT_EQ(log, c.log);
  }
}

TEST(Catalogue, TheSettingsFilesGiveItAndTheUsersOwnReplacesItWhole) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("fw-catalogue-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const auto write = [&](const char* name, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is returned and loaded.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  const std::string shipped = write("shipped.json", R"({"websiteUrl": "https://w", "catalogue": [
      {"title": "One", "picture": "p/1", "address": "https://1"}, 7, {"title": 5, "address": "https://x"}]})");
  const std::string user = write("user.json", R"({"catalogue": [{"title": "Mine", "address": "https://mine"}]})");
  std::vector<std::string> log;
  const auto logTo = [&](const std::string& l) { log.push_back(l); };

  const fw::Settings own = fw::Settings::load(shipped, "", logTo);
  const auto products = grownups::readCatalogue(own.list(grownups::kCatalogueSetting), logTo);
  EXPECT_EQ(products, (std::vector<grownups::Product>{{"One", "p/1", "https://1"}}));
  // Both the bare 7 and the numeric title 5 count as having no title. They keep their places in
  // the numbering, as entries 2 and 3.
  EXPECT_EQ(log, (std::vector<std::string>{"catalogue entry 2 has no title; skipped", "catalogue entry 3 has no title; skipped"}));
  EXPECT_EQ(own.get("websiteUrl"), "https://w");

  // The user's list has one entry and the result has one product, so "One" from the shipped file
  // is gone: lists are replaced, not joined. The left-out picture comes back as an empty string.
  const fw::Settings withUser = fw::Settings::load(shipped, user, logTo);
  EXPECT_EQ(grownups::readCatalogue(withUser.list(grownups::kCatalogueSetting), logTo),
            (std::vector<grownups::Product>{{"Mine", "", "https://mine"}}));
  // A catalogue of the wrong kind is refused when the settings are parsed, whereas a bad entry
  // inside a list only costs that entry and a log line.
  EXPECT_THROW(fw::Settings::parse(R"({"catalogue": {"title": "x"}})", "s.json"), fw::SettingsError) << "an object is not a list";
  fs::remove_all(dir);
}

}  // namespace
