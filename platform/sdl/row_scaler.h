// Bilinear scaling of a picture that arrives a row at a time, top to bottom, with the arithmetic of
// SDL's linear stretch (SDL_SoftStretchLinear: 7-bit weights, both rows and both columns weighted,
// one rounding down at the end), so that it makes the same pixels while holding two rows of the
// picture instead of all of it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace fw::sdl {

class RowScaler {
 public:
  // Into `out` (four bytes a pixel, no larger than the picture) from a picture of width x height
  // pixels, both at least 2.
  RowScaler(int width, int height, SDL_Surface* out);
  // The picture's next row (width four-byte pixels): fills each row of `out` that needs no later one.
  void push(const Uint32* row);
  // Where the next row may be written, so that push() of it copies nothing.
  Uint32* nextRow() { return held_.data() + (pushed_ % 2) * width_; }
  // Whether every row of `out` is filled.
  bool done() const { return next_ == out_->h; }

  // The first of the two pixels (or rows) of the picture that each of `to` pixels is made from, and
  // the second's weight (0 to 128), for `from` pixels scaled to `to`.
  struct Tap {
    int index;
    unsigned weight;
  };
  static std::vector<Tap> taps(int from, int to);

 private:
  void fill(int outRow, const Uint32* top, const Uint32* bottom, unsigned weight);

  int width_;
  SDL_Surface* out_;
  std::vector<Tap> columns_, rows_;
  std::vector<Uint32> held_;          // the last two rows pushed, by row number modulo 2
  std::vector<std::uint16_t> mixed_;  // a row of the two weighted rows, four channels a pixel
  int pushed_ = 0;                    // rows pushed so far
  int next_ = 0;                      // the next row of `out` to fill
};

}  // namespace fw::sdl
