#include "platform/sdl/row_scaler.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fw::sdl {

namespace {
constexpr unsigned kOne = 128;  // a weight of one: SDL's linear stretch weighs in sevenths of a bit
}

std::vector<RowScaler::Tap> RowScaler::taps(int from, int to) {
  // Positions in 16.16 fixed point: the centre of the first pixel, then one step a pixel; pixels whose
  // position lies before the first pixel's or past the last but one take the edge pixel whole.
  const int step = static_cast<int>((static_cast<Uint32>(from) << 16) / static_cast<Uint32>(to));
  const int first = static_cast<int>((static_cast<std::int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
  int before = 0, after = 0;
  for (int i = 0, at = first; i < to; ++i, at += step) {
    if (at < 0)
      ++before;
    else if (static_cast<int>(static_cast<Uint32>(at) >> 16) > from - 2)
      ++after;
  }
  std::vector<Tap> out(static_cast<std::size_t>(to));
  int at = first + before * step;
  for (int i = 0; i < to; ++i) {
    if (i < before) {
      out[static_cast<std::size_t>(i)] = {0, 0};
    } else if (i >= to - after) {
      out[static_cast<std::size_t>(i)] = {from - 2, kOne};
    } else {
      out[static_cast<std::size_t>(i)] = {static_cast<int>(static_cast<Uint32>(at) >> 16),
                                          (static_cast<Uint32>(at) >> 9) & (kOne - 1)};
      at += step;
    }
  }
  return out;
}

RowScaler::RowScaler(int width, int height, SDL_Surface* out)
    : width_(width),
      out_(out),
      columns_(taps(width, out->w)),
      rows_(taps(height, out->h)),
      held_(2 * static_cast<std::size_t>(width)),
      mixed_(4 * static_cast<std::size_t>(width)) {}

void RowScaler::push(const Uint32* row) {
  const int k = pushed_++;
  if (Uint32* slot = held_.data() + (k % 2) * width_; row != slot) std::copy(row, row + width_, slot);
  while (next_ < out_->h && rows_[static_cast<std::size_t>(next_)].index + 1 <= k) {
    const Tap& t = rows_[static_cast<std::size_t>(next_)];
    fill(next_, held_.data() + (t.index % 2) * width_, held_.data() + ((t.index + 1) % 2) * width_, t.weight);
    ++next_;
  }
}

void RowScaler::fill(int outRow, const Uint32* top, const Uint32* bottom, unsigned weight) {
  // Both rows weighted, each channel kept whole (at most 128 x 255), then the two columns weighted
  // and the sum rounded down once: SDL's order and rounding.
  const auto* a = reinterpret_cast<const std::uint8_t*>(top);
  const auto* b = reinterpret_cast<const std::uint8_t*>(bottom);
  const unsigned upper = kOne - weight;
  const std::size_t n = mixed_.size();
  std::uint16_t* m = mixed_.data();
  for (std::size_t i = 0; i < n; ++i) m[i] = static_cast<std::uint16_t>(upper * a[i] + weight * b[i]);
  auto* dst = reinterpret_cast<std::uint8_t*>(static_cast<Uint8*>(out_->pixels) + static_cast<std::ptrdiff_t>(outRow) * out_->pitch);
#if defined(__SSE2__)
  // A pixel at a time: its two columns' channels side by side, weighted and summed in one step.
  for (const Tap& c : columns_) {
    const __m128i both = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + 4 * static_cast<std::size_t>(c.index)));
    const __m128i pairs = _mm_unpacklo_epi16(both, _mm_srli_si128(both, 8));
    const auto left = static_cast<short>(kOne - c.weight), right = static_cast<short>(c.weight);
    const __m128i sums = _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set_epi16(right, left, right, left, right, left, right, left)), 14);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(sums, sums), sums);
    const int pixel = _mm_cvtsi128_si32(bytes);
    std::memcpy(dst, &pixel, 4);
    dst += 4;
  }
#else
  for (const Tap& c : columns_) {
    const std::uint16_t* left = m + 4 * static_cast<std::size_t>(c.index);
    const unsigned right = c.weight, leftWeight = kOne - c.weight;
    for (int ch = 0; ch < 4; ++ch) dst[ch] = static_cast<std::uint8_t>((leftWeight * left[ch] + right * left[ch + 4]) >> 14);
    dst += 4;
  }
#endif
}

}  // namespace fw::sdl
