// Text on SDL2_ttf. Implements: the skin's fonts (a font named in a style is a file under the asset
// pack, e.g. "Fonts/Andika-Regular.ttf"; a bare file name is looked for under "Fonts/"; a style
// without a font uses the pack's fallback font), opened once per pixel size; the GUI core's text
// measurer in design units (a style's font size is in design units, 20 when the style says 0),
// measuring at the pixel size the text is drawn at (design units times the view's pixels per unit),
// so laid-out boxes fit the drawn glyphs on any display;
// rendered glyph runs cached per (font, pixel size, colour, wrap width, alignment, text), dropped
// after some seconds unused; new lines in the text and word wrap to a width. Not implemented: rich
// text, right-to-left scripts, font styles beyond the font file.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gui.h"

namespace fw::sdl {

class SdlText : public TextMeasurer {
 public:
  static constexpr int kDefaultSize = 20;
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
  };
  // The rendered run, or null when the font cannot be opened or the text renders empty.
  // wrapWidth > 0: word wrap at that many pixels, lines aligned by `anchor`.
  const Run* run(const std::string& font, int pixelSize, Color color, const std::string& text, int wrapWidth,
                 TextAnchor anchor);
  // Drops runs unused for the last 600 rendered frames (looked for every 60); call once per rendered
  // frame.
  void endFrame();

  // The file a style's font name stands for ("" for the fallback font).
  std::string fontFile(const std::string& font) const;
  // Whether the font file can be opened; used to check the skin's fonts at start-up.
  bool canOpen(const std::string& font);
  std::size_t cachedRuns() const { return runs_.size(); }

 private:
  TTF_Font* open(const std::string& font, int pixelSize);

  SDL_Renderer* renderer_;
  std::string pack_;
  std::string fallback_;
  Log log_;
  std::unordered_map<std::string, TTF_Font*> fonts_;  // file + "@" + size
  std::unordered_map<std::string, bool> reported_;    // fonts already logged as missing
  std::unordered_map<std::string, Run> runs_;
  std::unordered_map<std::string, Vec2> measures_;
  std::int64_t frame_ = 0;
  float pixelsPerUnit_ = 1;
};

}  // namespace fw::sdl
