#pragma once

#include <cstdint>

namespace trasor::bench {

// Whole numbers drawn from a seed by splitmix64: the same seed gives the same draws on every
// machine and compiler, which the generated batches and days rely on.
class SeededDraws {
 public:
  explicit SeededDraws(std::uint64_t seed) : state_(seed) {}

  // A number in [0, bound).
  std::uint64_t Below(std::uint64_t bound) {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return z % bound;
  }

 private:
  std::uint64_t state_;
};

}  // namespace trasor::bench
