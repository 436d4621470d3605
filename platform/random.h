// Random whole numbers from a half-open range. Seeded, so every run can be repeated.
#pragma once

#include <cstdint>
#include <random>

namespace fw {

class Random {
 public:
  virtual ~Random() = default;
  virtual int range(int lo, int hiExclusive) = 0;  // lo when the range is empty
};

class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
  int range(int lo, int hiExclusive) override {
    if (hiExclusive <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(engine_);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace fw
