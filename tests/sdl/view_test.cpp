// The app's view in the window: where it lies for each window shape and pixel density, how pointer
// and finger positions reach it (a press on a bar reaches nothing), and text drawn at the pixel size
// of a high-density drawable.
#include <gtest/gtest.h>

#include <optional>

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/sdl_scene_view.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/view_mapping.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

using fw::Rect;
using fw::Vec2;
using fw::sdl::ViewMapping;

TEST(ViewMappingTest, WindowPointsReachTheViewOrABar) {
  struct Case {
    const char* name;
    Vec2 window, drawable;
    Rect view;
    Vec2 point;                 // window coordinates
    std::optional<Vec2> inView; // nothing: on a bar
  };
  const Case cases[] = {
      {"portrait: top bar", {1536, 2048}, {1536, 2048}, {0, 448, 1536, 1152}, {768, 100}, std::nullopt},
      {"portrait: first row of the view", {1536, 2048}, {1536, 2048}, {0, 448, 1536, 1152}, {768, 448}, Vec2{768, 0}},
      {"portrait: last row of the view", {1536, 2048}, {1536, 2048}, {0, 448, 1536, 1152}, {768, 1599}, Vec2{768, 1151}},
      {"portrait: bottom bar", {1536, 2048}, {1536, 2048}, {0, 448, 1536, 1152}, {768, 1600}, std::nullopt},
      {"5:4", {1024, 1280}, {1024, 1280}, {0, 256, 1024, 768}, {10, 300}, Vec2{10, 44}},
      {"5:4: bottom bar", {1024, 1280}, {1024, 1280}, {0, 256, 1024, 768}, {10, 1100}, std::nullopt},
      {"odd sizes round the view to whole pixels", {801, 1000}, {801, 1000}, {0, 199, 801, 601}, {400, 199}, Vec2{400, 0}},
      {"4:3: no bars", {1024, 768}, {1024, 768}, {0, 0, 1024, 768}, {0, 0}, Vec2{0, 0}},
      {"wide: all view", {2960, 1440}, {2960, 1440}, {0, 0, 2960, 1440}, {2959, 1439}, Vec2{2959, 1439}},
      {"high density 4:3", {1024, 768}, {2048, 1536}, {0, 0, 2048, 1536}, {512, 384}, Vec2{1024, 768}},
      {"high density portrait", {768, 1024}, {1536, 2048}, {0, 448, 1536, 1152}, {384, 512}, Vec2{768, 576}},
      {"high density portrait: top bar", {768, 1024}, {1536, 2048}, {0, 448, 1536, 1152}, {384, 200}, std::nullopt},
  };
  for (const Case& c : cases) {
    const ViewMapping m(c.window, c.drawable);
    EXPECT_EQ(m.view(), c.view) << c.name;
    const Vec2 p = m.fromWindow(c.point);
    EXPECT_EQ(m.reaches(p), c.inView.has_value()) << c.name;
    if (c.inView) {
      EXPECT_EQ(p, *c.inView) << c.name;
    }
    EXPECT_EQ(m.toWindow(p), c.point) << c.name << ": back to the window";
  }
  // Fingers come as fractions of the window.
  EXPECT_EQ(ViewMapping({768, 1024}, {1536, 2048}).fromFinger({0.5f, 0.25f}), (Vec2{768, 64}));
}

struct Closed {
  fw::InputState state;
  std::vector<fw::GuiEvent> events;
};

Closed close(fw::sdl::InputCollector& in, float viewHeight) {
  Closed f;
  in.endFrame(viewHeight, f.state, f.events);
  return f;
}

SDL_Event mouse(Uint32 type, int x, int y) {
  return fw::sdl::mouseEvent(type, {static_cast<float>(x), static_cast<float>(y)});
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(ViewInputTest, PressesAndFingersOnABarReachNothing) {
  fw::sdl::InputCollector in;
  in.setMapping(ViewMapping({768, 1024}, {1536, 2048}));  // a high-density portrait window: view 1536 x 1152 at y 448
  in.handle(mouse(SDL_MOUSEBUTTONDOWN, 384, 100));
  in.handle(mouse(SDL_MOUSEMOTION, 384, 500));
  in.handle(mouse(SDL_MOUSEBUTTONUP, 384, 500));
  in.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.05f));
  in.handle(finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
  Closed f = close(in, 1152);
  EXPECT_TRUE(f.events.empty()) << "a press on the bar, dragged into the view and released there";
  EXPECT_TRUE(f.state.touches.empty());
  EXPECT_TRUE(close(in, 1152).state.touches.empty());

  // A press in the view is followed onto the bar, so the control that took it lets it go.
  in.handle(mouse(SDL_MOUSEBUTTONDOWN, 384, 512));
  in.handle(mouse(SDL_MOUSEBUTTONUP, 384, 100));
  f = close(in, 1152);
  ASSERT_EQ(f.events.size(), 3u);
  EXPECT_EQ(f.events[0].pointer, (Vec2{768, 576}));
  EXPECT_EQ(f.events[2].type, fw::EventType::MouseUp);
  EXPECT_EQ(f.events[2].pointer, (Vec2{768, -248}));

  in.handle(finger(SDL_FINGERDOWN, 4, 0.25f, 0.5f));
  f = close(in, 1152);
  ASSERT_EQ(f.state.touches.size(), 2u);  // the finger, and the mouse's touch ending
  EXPECT_EQ(f.state.touches[0].position, (Vec2{384, 1152 - 576})) << "view pixels, from the view's bottom";
}

TEST(ViewDrawingTest, TheFrameIsDrawnInItsViewAndTheBarsStayPlain) {
  TempDir dir;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 40, 60, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    writePng(dir / "Resources/red.png", 2, 2, [](int, int) { return 0xff0000ffu; });
    fw::sdl::SdlLoader loader(renderer, dir.path(), nullptr);
    fw::sdl::SdlText text(renderer, dir.path(), "", nullptr);
    fw::sdl::FrameRenderer draw(renderer, text);
    fw::sdl::Frame frame;
    frame.view = {0, 15, 40, 30};  // a 40 x 60 drawable: bars of 15 above and below
    fw::DrawCmd fill;
    fill.picture = loader.loadPicture("red");
    fill.rect = {-100, -100, 300, 300};  // far beyond the view
    fill.clip = {0, 0, 20, 100};         // the left half of the view, in view pixels
    frame.gui.push_back(fill);
    draw.draw(frame);
    SDL_RenderFlush(renderer);
    EXPECT_EQ(rgbaAt(target, 10, 15), 0xff0000ffu) << "the view's first row";
    EXPECT_EQ(rgbaAt(target, 10, 44), 0xff0000ffu) << "the view's last row";
    EXPECT_EQ(rgbaAt(target, 30, 30), 0x000000ffu) << "clipped: the clip is in view pixels";
    EXPECT_EQ(rgbaAt(target, 10, 14), 0x000000ffu) << "the top bar";
    EXPECT_EQ(rgbaAt(target, 10, 45), 0x000000ffu) << "the bottom bar";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// Ink rows of the text drawn in the drawable: the height of the glyphs in pixels.
int inkHeight(const std::string& file) {
  Image shot(file);
  int top = -1, bottom = -1;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if ((shot.at(x, y) >> 24) > 128) {
        if (top < 0) top = y;
        bottom = y;
      }
  return top < 0 ? 0 : bottom - top + 1;
}

struct Drawn {
  Vec2 drawable;
  int glyphHeight = 0;
  float measuredWidth = 0, runWidth = 0;  // design units; run width over the pixels per unit
};

// A 400 x 300 window of the given pixel density (SDL's offscreen driver with the density hint)
// draws "H" in the app's canvas at 300 design units.
Drawn drawH(const char* density) {
  TempDir dir;
  fw::sdl::SdlContext context(true);
  SDL_SetHint(fw::sdl::kPixelDensityHint, density);
  fw::sdl::WindowOptions o;
  o.width = 400;
  o.height = 300;
  o.exactSize = true;
  o.softwareOnly = true;
  fw::sdl::SdlWindow window(o);
  Drawn out;
  out.drawable = window.outputSize();
  const fw::sdl::FrameGeometry geometry(window.mapping());
  const float k = geometry.scale;
  {
    fw::sdl::SdlText text(window.renderer(), dir.path(), "/usr/share/fonts/truetype/andika/Andika-Regular.ttf", nullptr);
    text.setPixelsPerUnit(k);
    fw::sdl::FrameRenderer renderer(window.renderer(), text);
    fw::sdl::Frame frame;
    fw::DrawCmd h;
    h.kind = fw::DrawKind::Text;
    h.text = "H";
    h.fontSize = 300;
    h.textColor = {1, 1, 1, 1};
    h.rect = {0, 0, 2048, 1536};
    h.transform = geometry.fit;
    frame.gui.push_back(h);
    frame.view = geometry.mapping.view();
    renderer.draw(frame);
    std::string error;
    EXPECT_TRUE(window.savePng(dir / "h.png", error)) << error;
    out.glyphHeight = inkHeight(dir / "h.png");
    out.measuredWidth = text.measure("", 300, "H").x;
    const fw::sdl::SdlText::Run* run = text.run("", static_cast<int>(std::lround(300 * k)), {1, 1, 1, 1}, "H", 0,
                                                fw::TextAnchor::UpperLeft);
    out.runWidth = run ? static_cast<float>(run->width) / k : 0;
  }
  return out;
}

TEST(HighDensityTest, TextIsDrawnAndMeasuredAtTheDrawablesPixels) {
  const Drawn single = drawH("1"), twice = drawH("2");
  EXPECT_EQ(single.drawable, (Vec2{400, 300}));
  EXPECT_EQ(twice.drawable, (Vec2{800, 600})) << "the drawable has twice the window's pixels";
  ASSERT_GT(single.glyphHeight, 20);
  // 300 units of a 1536-unit canvas on 600 pixels: a 117-pixel font, whose capital H is ~0.65 em.
  EXPECT_NEAR(twice.glyphHeight, 2.0 * single.glyphHeight, 2) << single.glyphHeight << " vs " << twice.glyphHeight;
  EXPECT_NEAR(twice.glyphHeight, 0.65 * 117, 8);
  // The measurer answers for the glyphs as drawn at that size, not for a 300-pixel font scaled down.
  EXPECT_FLOAT_EQ(twice.measuredWidth, twice.runWidth);
  EXPECT_FLOAT_EQ(single.measuredWidth, single.runWidth);
}

TEST(HighDensityTest, ABadDensityIsRefusedByName) {
  fw::sdl::SdlContext context(true);
  SDL_SetHint(fw::sdl::kPixelDensityHint, "lots");
  fw::sdl::WindowOptions o;
  o.exactSize = true;
  o.softwareOnly = true;
  try {
    fw::sdl::SdlWindow window(o);
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("FERNWHISTLE_PIXEL_DENSITY: expected a number from 1 to 4, got \"lots\""),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace fwtest
