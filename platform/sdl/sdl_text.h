// Text on SDL2_ttf. Implements: the skin's fonts (a font named in a style is a file under the asset
// pack, e.g. "Fonts/Andika-Regular.ttf"; a bare file name is looked for under "Fonts/"; a style
// without a font uses the pack's fallback font), each file read once into memory and opened from
// there per pixel size (an open font then holds no file open), kept open for the kOpenFonts sizes
// used last (a window resized through many sizes would otherwise pile them up); the GUI core's text
// measurer in design units (a style's font size is in design units, 20 when the style says 0),
// measuring at the pixel size the text is drawn at (design units times the view's pixels per unit),
// so laid-out boxes fit the drawn glyphs on any display;
// rendered glyph runs cached per (font, pixel size, colour, wrap width, alignment, text), dropped
// after some seconds unused, with their font when it is closed, and as soon as a frame draws its
// texts at other sizes; new lines in the text and word wrap to a width. Not implemented: rich
// text, right-to-left scripts, font styles beyond the font file.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/gui.h"

namespace fw::sdl {

class SdlText : public TextMeasurer {
 public:
  static constexpr int kDefaultSize = 20;
  // Fonts (file and pixel size) kept open: the skin's every style at one display scale, and more.
  static constexpr std::size_t kOpenFonts = 16;
  static constexpr std::size_t kMaxFontBytes = 64 << 20;  // a font file is read whole
  using Log = std::function<void(const std::string&)>;

  // renderer null: measuring only. fallbackFont: a file path, used for styles without a font.
  SdlText(SDL_Renderer* renderer, std::string packDir, std::string fallbackFont, Log log);
  ~SdlText() override;
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  Vec2 measure(const std::string& font, int size, const std::string& text) override;
  // The view's pixels per design unit, which measure() uses; 1 until set.
  void setPixelsPerUnit(float k) { pixelsPerUnit_ = k > 0 ? k : 1; }

  struct Run {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
    std::int64_t lastUsed = 0;
    std::string font;  // the font file and pixel size it was rendered at ("file@size")
  };
  // The rendered run, or null when the font cannot be opened or the text renders empty.
  // wrapWidth > 0: word wrap at that many pixels, lines aligned by `anchor`.
  const Run* run(const std::string& font, int pixelSize, Color color, const std::string& text, int wrapWidth,
                 TextAnchor anchor);
  // Drops runs unused for the last 600 rendered frames (looked for every 60), and at once those at a
  // font size the frame did not draw when it drew any text; call once per rendered frame.
  void endFrame();

  // The file a style's font name stands for ("" for the fallback font).
  std::string fontFile(const std::string& font) const;
  // Whether the font file can be opened; used to check the skin's fonts at start-up.
  bool canOpen(const std::string& font);
  std::size_t cachedRuns() const { return runs_.size(); }

 private:
  // The font at that size, opened if need be (which closes the one used longest ago when kOpenFonts
  // are open); valid until the next call. Null when it cannot be opened (a miss is remembered too).
  TTF_Font* open(const std::string& font, int pixelSize);
  // The bytes of a font file, read on first use and kept; null (and why) when it cannot be read.
  const std::string* fontBytes(const std::string& file, std::string& error);
  void dropRuns(const std::function<bool(const Run&)>& which);

  SDL_Renderer* renderer_;
  std::string pack_;
  std::string fallback_;
  Log log_;
  std::unordered_map<std::string, std::string> fontFiles_;  // by file; outlive the fonts opened from them
  struct OpenFont {
    std::string key;  // file + "@" + size
    TTF_Font* font;
  };
  std::list<OpenFont> fonts_;  // the one used last first
  std::unordered_map<std::string, std::list<OpenFont>::iterator> fontsByKey_;
  std::unordered_map<std::string, bool> reported_;    // fonts already logged as missing
  std::unordered_map<std::string, Run> runs_;
  std::unordered_set<std::string> sizesDrawn_;  // the fonts and sizes of this frame's runs
  std::unordered_map<std::string, Vec2> measures_;
  std::int64_t frame_ = 0;
  float pixelsPerUnit_ = 1;
};

}  // namespace fw::sdl
