/*
 * Turns text into sizes for layout and into cached textures for drawing, both through one small
 * set of open fonts. A request resolves the font name to a file, finds or opens that file at a
 * pixel size, then measures or renders with it. Fonts and runs are tied by the same "file@size"
 * key, so closing a font also drops the textures made with it. endFrame() ages the runs and must
 * follow the frame's run() calls, whose sizes it compares with the cache.
 */
#include "platform/sdl/sdl_text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/regular_file.h"

namespace fw::sdl {

namespace {

constexpr std::int64_t kRunLifetimeFrames = 600;  // 10 s at 60 fps
constexpr std::int64_t kSweepFrames = 60;         // how often unused runs are looked for

// Rounds to nearest: 0.5 gives 127.5, which becomes 128.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

// Keeps empty lines, so "a\n\nb" gives three parts and an empty text gives one; measure() counts
// them for the height.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) return out;
    start = nl + 1;
  }
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, std::string packDir, std::string fallbackFont, Log log)
    : renderer_(renderer), pack_(std::move(packDir)), fallback_(std::move(fallbackFont)), log_(std::move(log)) {
  if (!TTF_WasInit()) TTF_Init();
}

SdlText::~SdlText() {
  // The textures belong to the renderer, so this object has to be destroyed before it.
  for (auto& [key, run] : runs_) SDL_DestroyTexture(run.texture);
  for (OpenFont& f : fonts_)
    if (f.font) TTF_CloseFont(f.font);
}

std::string SdlText::fontFile(const std::string& font) const {
  if (font.empty()) return fallback_;
  if (!font.empty() && font.front() == '/') return font;
  std::error_code ec;
  const std::string direct = pack_ + "/" + font;
  // A name containing a slash is taken as relative to the pack without a check; only a bare name
  // is looked up on disk before falling back to Fonts.
  if (font.find('/') != std::string::npos || std::filesystem::is_regular_file(direct, ec)) return direct;
  return pack_ + "/Fonts/" + font;
}

TTF_Font* SdlText::open(const std::string& font, int pixelSize) {
  const std::string file = fontFile(font);
  const std::string key = file + "@" + std::to_string(pixelSize);
  if (auto it = fontsByKey_.find(key); it != fontsByKey_.end()) {
    // Splicing moves the node without invalidating its iterator, so the index entry stays correct.
    fonts_.splice(fonts_.begin(), fonts_, it->second);
    return it->second->font;
  }
  if (fonts_.size() >= kOpenFonts) {
    // This refers into the list node, so its key has to be used for the runs and the index before
    // pop_back() destroys it.
    const OpenFont& last = fonts_.back();
    if (last.font) TTF_CloseFont(last.font);
    dropRuns([&](const Run& r) { return r.font == last.key; });
    fontsByKey_.erase(last.key);
    fonts_.pop_back();
  }
  std::string error;
  TTF_Font* f = nullptr;
  if (const std::string* bytes = fontBytes(file, error)) {
    // SDL_ttf reads glyphs from these bytes for as long as the font is open; the 1 frees only the
    // SDL_RWops, and the memory stays owned by fontFiles_.
    f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize);
    if (!f) error = TTF_GetError();
  }
  if (!f && !reported_[file] && log_) {
    reported_[file] = true;
    log_("font \"" + (font.empty() ? file : font) + "\": cannot be opened (" + error + ")");
  }
  fonts_.push_front({key, f});  // a miss is remembered too
  fontsByKey_[key] = fonts_.begin();
  return f;
}

const std::string* SdlText::fontBytes(const std::string& file, std::string& error) {
  if (auto it = fontFiles_.find(file); it != fontFiles_.end()) return &it->second;
  if (file.empty()) {
    error = "no font file";
    return nullptr;
  }
  FileText read = readRegularFile(file, kMaxFontBytes);
  if (read.outcome == FileText::Outcome::Missing) error = "no such file";
  if (read.outcome == FileText::Outcome::Failed) error = read.error;
  if (read.cut) error = "larger than " + std::to_string(kMaxFontBytes) + " bytes";
  if (!error.empty()) return nullptr;
  return &(fontFiles_[file] = std::move(read.text));
}

void SdlText::dropRuns(const std::function<bool(const Run&)>& which) {
  for (auto it = runs_.begin(); it != runs_.end();) {
    if (which(it->second)) {
      SDL_DestroyTexture(it->second.texture);
      it = runs_.erase(it);
    } else {
      ++it;
    }
  }
}

bool SdlText::canOpen(const std::string& font) { return open(font, kDefaultSize) != nullptr; }

Vec2 SdlText::measure(const std::string& font, int size, const std::string& text) {
  const float k = pixelsPerUnit_;
  // The pixel size is rounded and at least 1: size 0 at 1.5 pixels per unit gives 20 * 1.5 = 30.
  const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(size > 0 ? size : kDefaultSize) * k)));
  const std::string key = font + "@" + std::to_string(size > 0 ? size : kDefaultSize) + "@" + std::to_string(px) + "@" + text;
  auto it = measures_.find(key);
  if (it != measures_.end()) return it->second;
  Vec2 out;
  if (TTF_Font* f = open(font, px)) {
    const std::vector<std::string> parts = lines(text);
    int widest = 0;
    for (const std::string& line : parts) {
      int w = 0, h = 0;
      if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    // A single line takes the font's height, several take the line skip each: "a\nb" is two skips
    // high.
    const int height = parts.size() == 1 ? TTF_FontHeight(f)
                                         : TTF_FontLineSkip(f) * static_cast<int>(parts.size());
    out = {static_cast<float>(widest) / k, static_cast<float>(height) / k};
  }
  if (measures_.size() > 4096) measures_.clear();
  return measures_[key] = out;
}

const SdlText::Run* SdlText::run(const std::string& font, int pixelSize, Color color, const std::string& text,
                                 int wrapWidth, TextAnchor anchor) {
  if (!renderer_ || text.empty() || pixelSize <= 0) return nullptr;
  // Runs are rendered opaque and the colour's alpha is left out of the key, so texts differing
  // only in alpha share a run.
  const SDL_Color c{byte(color.r), byte(color.g), byte(color.b), 255};
  const bool wrapped = wrapWidth > 0 || text.find('\n') != std::string::npos;
  int align = TTF_WRAPPED_ALIGN_LEFT;
  if (anchor == TextAnchor::UpperCenter || anchor == TextAnchor::MiddleCenter || anchor == TextAnchor::LowerCenter)
    align = TTF_WRAPPED_ALIGN_CENTER;
  else if (anchor == TextAnchor::UpperRight || anchor == TextAnchor::MiddleRight || anchor == TextAnchor::LowerRight)
    align = TTF_WRAPPED_ALIGN_RIGHT;
  const std::string size = fontFile(font) + "@" + std::to_string(pixelSize);
  // Recorded before the cache lookup, so that a reused run also protects its size in endFrame().
  sizesDrawn_.insert(size);
  std::string key = size + "@" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  if (wrapped) key += "@w" + std::to_string(wrapWidth) + "a" + std::to_string(align);
  key += "@" + text;
  auto it = runs_.find(key);
  if (it != runs_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = open(font, pixelSize);
  if (!f) return nullptr;
  SDL_Surface* s = nullptr;
  if (wrapped) {
    // Alignment is state of the font, which other runs share, so it is set before each wrapped
    // render.
    TTF_SetFontWrappedAlign(f, align);
    // A wrap width of 0 breaks only at new lines.
    s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, static_cast<Uint32>(std::max(0, wrapWidth)));
  } else {
    s = TTF_RenderUTF8_Blended(f, text.c_str(), c);
  }
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  Run r{t, s->w, s->h, frame_, size};
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return &(runs_[key] = r);
}

void SdlText::endFrame() {
  ++frame_;
  // Once a frame draws its texts at other sizes (the window was resized), the runs of the sizes it
  // no longer draws go at once; a frame without text (a clip playing) keeps them.
  if (!sizesDrawn_.empty()) dropRuns([this](const Run& r) { return !sizesDrawn_.count(r.font); });
  sizesDrawn_.clear();
  // A run last used in frame 10 survives the sweep at 600 (590 frames old) and goes at 660 (650
  // frames old).
  if (frame_ % kSweepFrames == 0) dropRuns([this](const Run& r) { return frame_ - r.lastUsed > kRunLifetimeFrames; });
}

}  // namespace fw::sdl
