// Drawing a frame with SDL_Renderer. Implements: the GUI's draw commands (pictures stretched into
// their rectangle or cut from a sub-rectangle of their picture (uv, origin bottom left), nine-slice
// borders of style backgrounds, the GUI colour as tint and alpha, the GUI matrix including rotation
// about a pivot, clip rectangles of groups and scroll views) and text through SdlText at the pixel
// size the matrix gives (font size in design units times the matrix's vertical scale), placed by the
// style's alignment; all of it inside the frame's view (an SDL viewport), bars left plain.
// Tracing-world lines are drawn as one joined strip of triangles with mitred bends. Clips under
// rotation are the clip's bounding box on the display. Not implemented: shear, text on a
// non-uniform scale (drawn at the vertical scale).
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/gui.h"
#include "platform/sdl/sdl_text.h"

namespace fw::sdl {

// A polyline of the tracing world, in display pixels.
struct LineCmd {
  std::vector<Vec2> points;
  Color color;
  float width = 1;
  friend bool operator==(const LineCmd&, const LineCmd&) = default;
};

// Everything one frame shows, in drawing order, in the view's pixels.
struct Frame {
  Rect view{0, 0, -1, -1};      // where the view lies in the drawable; w < 0: all of it
  DrawList behind;              // the poster, the video picture, the tracing world's pictures
  std::vector<LineCmd> lines;   // the tracing world's lines
  DrawList front;               // the tracing world's pictures over the lines: their dots, the hand
  DrawList widgets;             // the cross-promotion widget layer
  DrawList gui;                 // the GUI pass's draw list
  friend bool operator==(const Frame&, const Frame&) = default;
};

class FrameRenderer {
 public:
  FrameRenderer(SDL_Renderer* renderer, SdlText& text) : renderer_(renderer), text_(text) {}
  // Clears the whole target (the bars stay plain) and draws the frame into its view; does not present.
  // When an opaque picture covers the whole view, only the bars are cleared.
  void draw(const Frame& frame);
  void draw(const DrawCmd& cmd);
  void draw(const LineCmd& line);
  // The scaled pictures the last frame drew at another size than their textures', with that size.
  struct Undersized {
    Picture picture;
    int width, height;
  };
  const std::vector<Undersized>& undersized() const { return undersized_; }

 private:
  bool applyClip(const DrawCmd& cmd);
  bool coversView(const DrawCmd& cmd, const SDL_Rect& view) const;
  void noteShown(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool plain);
  void drawImage(const DrawCmd& cmd);
  void drawText(const DrawCmd& cmd);
  void piece(SDL_Texture* texture, const SDL_Rect& src, const Rect& rect, const Affine& m, double angle);

  SDL_Renderer* renderer_;
  SdlText& text_;
  std::vector<Undersized> undersized_;
};

// The columns of a scaled texture the last frame drawn showed (x and w in texture pixels, the full
// height), or nothing when that frame did not draw it: whoever fills the texture may fill only those.
std::optional<SDL_Rect> shownPart(SDL_Texture* texture);

// The matrix's scale along its two axes and its rotation in degrees.
struct Decomposed {
  float sx = 1, sy = 1;
  double degrees = 0;
};
Decomposed decompose(const Affine& m);

// The size of the whole picture of `cmd` on the display, in whole pixels as the renderer places it.
SDL_Point drawnPixels(const DrawCmd& cmd);

}  // namespace fw::sdl
