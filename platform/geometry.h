// Plain value types shared by every platform service and the app: points, rectangles, colours and
// the 2D affine transform of the GUI; the design canvas and its fit to a display.
#pragma once

#include <cmath>

namespace fw {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
};

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend bool operator==(Vec4, Vec4) = default;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // Half-open on the far edges, as a GUI hit test expects.
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static Color rgba8(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

// Row-major 2x3 affine matrix: p' = (a*x + b*y + tx, c*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, tx = 0;
  float c = 0, d = 1, ty = 0;

  static Affine translate(Vec2 t) { return {1, 0, t.x, 0, 1, t.y}; }
  static Affine scale(Vec2 s) { return {s.x, 0, 0, 0, s.y, 0}; }
  static Affine rotate(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, 0, sn, cs, 0};
  }
  // this * o: apply o first, then this.
  Affine operator*(const Affine& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, a * o.tx + b * o.ty + tx,
            c * o.a + d * o.c, c * o.b + d * o.d, c * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Affine inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, -(ia * tx + ib * ty), ic, id, -(ic * tx + id * ty)};
  }
  float rotationDegrees() const { return std::atan2(c, a) * 180.0f / 3.14159265358979f; }
  friend bool operator==(const Affine&, const Affine&) = default;
};

// The canvas the app is laid out on, in design units.
inline constexpr Vec2 kDesignSize{2048, 1536};

// Design units to display pixels: the design scaled to the display's height and centred across it
// (a display wider than the design shows more at the sides, a narrower one crops them).
inline Affine canvasFit(Vec2 display, Vec2 design = kDesignSize) {
  const float s = display.y / design.y;
  return Affine::translate({(display.x - s * design.x) * 0.5f, 0}) * Affine::scale({s, s});
}

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace fw
