#include "platform/sdl/sdl_renderer.h"

#include "platform/sdl/sdl_pictures.h"

#include <algorithm>
#include <cmath>

namespace fw::sdl {

namespace {

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

bool hasBorder(const Edges& e) { return e.left > 0 || e.right > 0 || e.top > 0 || e.bottom > 0; }

// The columns of the scaled textures the last frame showed.
std::vector<std::pair<SDL_Texture*, SDL_Rect>>& shownParts() {
  static std::vector<std::pair<SDL_Texture*, SDL_Rect>> parts;
  return parts;
}

// Where the renderers place a picture: the rectangle's centre goes through the matrix, its size
// through the matrix's scale.
SDL_FRect placed(const Rect& rect, const Affine& m) {
  const Decomposed d = decompose(m);
  const Vec2 centre = m.apply({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f});
  const float w = std::fabs(rect.w) * d.sx, h = std::fabs(rect.h) * d.sy;
  return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

}  // namespace

std::optional<SDL_Rect> shownPart(SDL_Texture* texture) {
  for (const auto& [t, part] : shownParts())
    if (t == texture) return part;
  return std::nullopt;
}

Decomposed decompose(const Affine& m) {
  Decomposed d;
  d.sx = std::hypot(m.a, m.c);
  d.sy = std::hypot(m.b, m.d);
  d.degrees = std::atan2(m.c, m.a) * 180.0 / 3.14159265358979323846;
  if (std::fabs(d.degrees) < 1e-4) d.degrees = 0;
  return d;
}

SDL_Point drawnPixels(const DrawCmd& cmd) {
  const Decomposed d = decompose(cmd.transform);
  return {static_cast<int>(std::fabs(cmd.rect.w) * d.sx / std::max(1e-6f, cmd.uv.w)),
          static_cast<int>(std::fabs(cmd.rect.h) * d.sy / std::max(1e-6f, cmd.uv.h))};
}

void FrameRenderer::draw(const Frame& frame) {
  undersized_.clear();
  shownParts().clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const SDL_Rect view = frame.view.w > 0 ? SDL_Rect{static_cast<int>(frame.view.x), static_cast<int>(frame.view.y),
                                                    static_cast<int>(frame.view.w), static_cast<int>(frame.view.h)}
                                         : SDL_Rect{0, 0, outW, outH};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Under an opaque picture that covers the whole view the clear would not show: only the bars
  // around the view are cleared then.
  if (std::none_of(frame.behind.begin(), frame.behind.end(), [&](const DrawCmd& c) { return coversView(c, view); })) {
    SDL_RenderClear(renderer_);
  } else {
    const int x0 = std::clamp(view.x, 0, outW), x1 = std::clamp(view.x + view.w, x0, outW);
    const int y0 = std::clamp(view.y, 0, outH), y1 = std::clamp(view.y + view.h, y0, outH);
    const SDL_Rect bars[4] = {{0, 0, outW, y0}, {0, y1, outW, outH - y1}, {0, y0, x0, y1 - y0}, {x1, y0, outW - x1, y1 - y0}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
  }
  SDL_RenderSetViewport(renderer_, frame.view.w > 0 ? &view : nullptr);
  for (const DrawCmd& c : frame.behind) draw(c);
  for (const LineCmd& l : frame.lines) draw(l);
  for (const DrawCmd& c : frame.front) draw(c);
  for (const DrawCmd& c : frame.widgets) draw(c);
  for (const DrawCmd& c : frame.gui) draw(c);
  SDL_RenderSetClipRect(renderer_, nullptr);
  text_.endFrame();
}

void FrameRenderer::draw(const DrawCmd& cmd) {
  if (!applyClip(cmd)) return;
  if (cmd.kind == DrawKind::Image)
    drawImage(cmd);
  else
    drawText(cmd);
}

// Whether the command is an opaque picture copied unturned over all of the view (in the software
// renderer's whole pixels too: it truncates the left edge towards zero and the width down).
bool FrameRenderer::coversView(const DrawCmd& cmd, const SDL_Rect& view) const {
  if (cmd.kind != DrawKind::Image || !cmd.picture || !cmd.picture->texture || cmd.clip.w >= 0 || hasBorder(cmd.border))
    return false;
  auto* texture = static_cast<SDL_Texture*>(cmd.picture->texture.get());
  Uint32 format = 0;
  if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 || SDL_ISPIXELFORMAT_ALPHA(format) ||
      !cmd.picture->alpha.empty() || byte(cmd.color.a) != 255)
    return false;
  const Affine& m = cmd.transform;
  if (decompose(m).degrees != 0 || m.a * m.d - m.b * m.c < 0 || cmd.rect.w <= 0 || cmd.rect.h <= 0) return false;
  const Rect& region = cmd.picture->region;
  if (cmd.uv.w * region.w < 1 || cmd.uv.h * region.h < 1) return false;
  const SDL_FRect dst = placed(cmd.rect, m);
  return dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= static_cast<float>(view.w) && dst.y + dst.h >= static_cast<float>(view.h);
}

// Records the columns of a scaled texture that a piece shows inside the viewport and clip (with two
// columns to spare for rounding); all of them when the piece is turned or mirrored.
void FrameRenderer::noteShown(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool plain) {
  if (!scaledTexture(texture)) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_Rect part{0, 0, tw, th};
  if (plain && dst.w > 0) {
    SDL_Rect vp{};
    SDL_RenderGetViewport(renderer_, &vp);
    float x0 = 0, x1 = static_cast<float>(vp.w);
    if (SDL_RenderIsClipEnabled(renderer_)) {
      SDL_Rect c{};
      SDL_RenderGetClipRect(renderer_, &c);
      x0 = std::max(x0, static_cast<float>(c.x));
      x1 = std::min(x1, static_cast<float>(c.x + c.w));
    }
    const float k = static_cast<float>(src.w) / dst.w;
    const int c0 = std::clamp(static_cast<int>(std::floor(static_cast<float>(src.x) + (x0 - dst.x) * k)) - 2, src.x, src.x + src.w);
    const int c1 = std::clamp(static_cast<int>(std::ceil(static_cast<float>(src.x) + (x1 - dst.x) * k)) + 2, c0, src.x + src.w);
    part = {c0, 0, c1 - c0, th};
  }
  for (auto& [t, shown] : shownParts())
    if (t == texture) {
      const int x0 = std::min(shown.x, part.x), x1 = std::max(shown.x + shown.w, part.x + part.w);
      shown = {x0, 0, x1 - x0, th};
      return;
    }
  shownParts().emplace_back(texture, part);
}

bool FrameRenderer::applyClip(const DrawCmd& cmd) {
  if (cmd.clip.w < 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
  }
  const Rect& c = cmd.clip;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 p : {Vec2{c.x, c.y}, Vec2{c.x + c.w, c.y}, Vec2{c.x, c.y + c.h}, Vec2{c.x + c.w, c.y + c.h}}) {
    const Vec2 q = cmd.transform.apply(p);
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  }
  const SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                   static_cast<int>(std::lround(x1)) - static_cast<int>(std::lround(x0)),
                   static_cast<int>(std::lround(y1)) - static_cast<int>(std::lround(y0))};
  if (r.w <= 0 || r.h <= 0) return false;
  SDL_RenderSetClipRect(renderer_, &r);
  return true;
}

// Draws `src` of the texture into the design rectangle `rect`: the rectangle's centre goes through
// the matrix, its size through the matrix's scale, and it turns about its own centre, which places
// every piece of a nine-slice correctly under rotation too.
void FrameRenderer::piece(SDL_Texture* texture, const SDL_Rect& src, const Rect& rect, const Affine& m, double angle) {
  if (src.w <= 0 || src.h <= 0 || rect.w == 0 || rect.h == 0) return;
  const SDL_FRect dst = placed(rect, m);
  int flip = SDL_FLIP_NONE;
  if (rect.w < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (rect.h < 0) flip |= SDL_FLIP_VERTICAL;
  if (m.a * m.d - m.b * m.c < 0) flip ^= SDL_FLIP_VERTICAL;  // a mirrored matrix
  noteShown(texture, src, dst, angle == 0 && flip == SDL_FLIP_NONE);
  if (angle == 0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
  else
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void FrameRenderer::drawImage(const DrawCmd& cmd) {
  if (!cmd.picture || !cmd.picture->texture) return;
  auto* texture = static_cast<SDL_Texture*>(cmd.picture->texture.get());
  SDL_SetTextureColorMod(texture, byte(cmd.color.r), byte(cmd.color.g), byte(cmd.color.b));
  SDL_SetTextureAlphaMod(texture, byte(cmd.color.a));
  // An opaque picture drawn without translucency is copied, not blended: the same pixels, and the
  // software renderer then scales straight into the target.
  Uint32 format = 0;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  const bool copy = cmd.picture->alpha.empty() && !SDL_ISPIXELFORMAT_ALPHA(format) && byte(cmd.color.a) == 255;
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const Rect& region = cmd.picture->region;
  const double angle = decompose(cmd.transform).degrees;
  const Rect& uv = cmd.uv;
  // A scaled picture's texture is smaller than the picture: its source rectangles scale with it.
  float tx = 1, ty = 1;
  if (scaledTexture(texture)) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    tx = static_cast<float>(tw) / static_cast<float>(std::max(1, cmd.picture->width));
    ty = static_cast<float>(th) / static_cast<float>(std::max(1, cmd.picture->height));
    const SDL_Point drawn = drawnPixels(cmd);
    if (drawn.x != tw || drawn.y != th) undersized_.push_back({cmd.picture, drawn.x, drawn.y});
  }
  auto toTexture = [&](float x, float y, float w, float h) {
    return SDL_Rect{static_cast<int>(std::lround(x * tx)), static_cast<int>(std::lround(y * ty)),
                    static_cast<int>(std::lround((x + w) * tx)) - static_cast<int>(std::lround(x * tx)),
                    static_cast<int>(std::lround((y + h) * ty)) - static_cast<int>(std::lround(y * ty))};
  };
  const SDL_Rect src{static_cast<int>(std::lround(region.x + uv.x * region.w)),
                     static_cast<int>(std::lround(region.y + (1 - uv.y - uv.h) * region.h)),
                     static_cast<int>(std::lround(uv.w * region.w)), static_cast<int>(std::lround(uv.h * region.h))};
  if (!hasBorder(cmd.border) || cmd.rect.w <= 0 || cmd.rect.h <= 0) {
    piece(texture, tx == 1 && ty == 1 ? src : toTexture(static_cast<float>(src.x), static_cast<float>(src.y),
                                                         static_cast<float>(src.w), static_cast<float>(src.h)),
          cmd.rect, cmd.transform, angle);
    return;
  }
  // Nine-slice: the border keeps its size in design units (one per picture pixel) and shrinks
  // only where the rectangle is smaller than the two borders together.
  const Edges& b = cmd.border;
  const float kx = std::min(1.0f, cmd.rect.w / std::max(1.0f, b.left + b.right));
  const float ky = std::min(1.0f, cmd.rect.h / std::max(1.0f, b.top + b.bottom));
  const float dxs[4] = {cmd.rect.x, cmd.rect.x + b.left * kx, cmd.rect.x + cmd.rect.w - b.right * kx, cmd.rect.x + cmd.rect.w};
  const float dys[4] = {cmd.rect.y, cmd.rect.y + b.top * ky, cmd.rect.y + cmd.rect.h - b.bottom * ky, cmd.rect.y + cmd.rect.h};
  const int sxs[4] = {src.x, src.x + static_cast<int>(b.left), src.x + src.w - static_cast<int>(b.right), src.x + src.w};
  const int sys[4] = {src.y, src.y + static_cast<int>(b.top), src.y + src.h - static_cast<int>(b.bottom), src.y + src.h};
  const bool mirrored = cmd.transform.a * cmd.transform.d - cmd.transform.b * cmd.transform.c < 0;
  if (angle == 0 && !mirrored) {
    // Unturned: the slices' edges go to whole display pixels once, so that neighbours share them
    // and no seam of background shows between two slices.
    float X[4], Y[4];
    for (int k = 0; k < 4; ++k) {
      X[k] = std::round(cmd.transform.apply({dxs[k], dys[0]}).x);
      Y[k] = std::round(cmd.transform.apply({dxs[0], dys[k]}).y);
    }
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        const SDL_Rect from = toTexture(static_cast<float>(sxs[col]), static_cast<float>(sys[row]),
                                        static_cast<float>(sxs[col + 1] - sxs[col]), static_cast<float>(sys[row + 1] - sys[row]));
        const SDL_FRect to{X[col], Y[row], X[col + 1] - X[col], Y[row + 1] - Y[row]};
        if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
        noteShown(texture, from, to, true);
        SDL_RenderCopyF(renderer_, texture, &from, &to);
      }
    return;
  }
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      piece(texture,
            toTexture(static_cast<float>(sxs[col]), static_cast<float>(sys[row]), static_cast<float>(sxs[col + 1] - sxs[col]),
                      static_cast<float>(sys[row + 1] - sys[row])),
            {dxs[col], dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row]}, cmd.transform, angle);
}

void FrameRenderer::drawText(const DrawCmd& cmd) {
  const Decomposed d = decompose(cmd.transform);
  const int size = cmd.fontSize > 0 ? cmd.fontSize : SdlText::kDefaultSize;
  const int px = static_cast<int>(std::lround(static_cast<float>(size) * d.sy));
  if (px <= 0) return;
  const int wrap = cmd.wordWrap ? std::max(1, static_cast<int>(std::lround(cmd.rect.w * d.sx))) : 0;
  const SdlText::Run* run = text_.run(cmd.font, px, cmd.textColor, cmd.text, wrap, cmd.alignment);
  if (!run) return;
  const float boxW = cmd.rect.w * d.sx, boxH = cmd.rect.h * d.sy;
  const auto w = static_cast<float>(run->width), h = static_cast<float>(run->height);
  float x = 0, y = 0;
  switch (cmd.alignment) {
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: x = (boxW - w) * 0.5f; break;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: x = boxW - w; break;
    default: break;
  }
  switch (cmd.alignment) {
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: y = (boxH - h) * 0.5f; break;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: y = boxH - h; break;
    default: break;
  }
  // The run's centre in design units, then through the matrix.
  const Vec2 centre = cmd.transform.apply({cmd.rect.x + (x + w * 0.5f) / std::max(d.sx, 1e-6f),
                                           cmd.rect.y + (y + h * 0.5f) / std::max(d.sy, 1e-6f)});
  SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  SDL_SetTextureColorMod(run->texture, byte(cmd.color.r), byte(cmd.color.g), byte(cmd.color.b));
  SDL_SetTextureAlphaMod(run->texture, byte(cmd.textColor.a * cmd.color.a));
  if (d.degrees == 0) {
    dst.x = std::round(dst.x);  // whole pixels keep the glyphs sharp
    dst.y = std::round(dst.y);
    SDL_RenderCopyF(renderer_, run->texture, nullptr, &dst);
  } else {
    SDL_RenderCopyExF(renderer_, run->texture, nullptr, &dst, d.degrees, nullptr, SDL_FLIP_NONE);
  }
}

void FrameRenderer::draw(const LineCmd& line) {
  if (line.points.size() < 2) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color c{byte(line.color.r), byte(line.color.g), byte(line.color.b), byte(line.color.a)};
  const float half = std::max(0.5f, line.width * 0.5f);
  // One joined strip: points closer than a pixel to the last one kept are skipped, and each kept
  // point gets the mitre of its two segments (limited to twice the half width), so consecutive
  // segments share their edge and a bend leaves no gap.
  std::vector<Vec2> pts;
  for (const Vec2& p : line.points)
    if (pts.empty() || std::hypot(p.x - pts.back().x, p.y - pts.back().y) >= 1) pts.push_back(p);
  if (pts.size() < 2) pts.push_back(line.points.back() + Vec2{0.01f, 0});
  auto normal = [&](std::size_t i) {
    const Vec2 a = pts[i], b = pts[i + 1];
    const float len = std::max(1e-6f, std::hypot(b.x - a.x, b.y - a.y));
    return Vec2{-(b.y - a.y) / len, (b.x - a.x) / len};
  };
  std::vector<Vec2> offsets(pts.size());
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Vec2 n0 = normal(i == 0 ? 0 : i - 1), n1 = normal(i + 1 < pts.size() ? i : i - 1);
    Vec2 m{n0.x + n1.x, n0.y + n1.y};
    const float ml = std::hypot(m.x, m.y);
    m = ml > 1e-6f ? Vec2{m.x / ml, m.y / ml} : n1;
    const float cosHalf = m.x * n1.x + m.y * n1.y;
    const float length = std::min(2 * half, half / std::max(0.5f, cosHalf));
    offsets[i] = {m.x * length, m.y * length};
  }
  std::vector<SDL_Vertex> v;
  v.reserve((pts.size() - 1) * 6);
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[i + 1], na = offsets[i], nb = offsets[i + 1];
    const SDL_FPoint p[4] = {{a.x + na.x, a.y + na.y}, {a.x - na.x, a.y - na.y}, {b.x - nb.x, b.y - nb.y}, {b.x + nb.x, b.y + nb.y}};
    for (int k : {0, 1, 2, 0, 2, 3}) v.push_back({p[k], c, {0, 0}});
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (!v.empty()) SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace fw::sdl
