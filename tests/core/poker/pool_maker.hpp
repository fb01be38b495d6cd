#pragma once
// Seeded random pools for the evaluator's tests and benchmarks: ordinary deals, and the
// stress shapes where the fast paths have their special cases (few ranks, so that wild
// cards' own faces use up a rank; few suits, so that flushes decide).

#include <cstdint>
#include <vector>

#include "core/base/rng.hpp"

namespace quillon::testing {

class PoolMaker {
 public:
  enum class Shape {
    ANY,        // distinct cards from the whole deck
    FEW_RANKS,  // distinct cards from two to four ranks
    FEW_SUITS,  // distinct cards from one or two suits
    NARROW,     // distinct cards from six neighbouring ranks (wheel included)
  };

  explicit PoolMaker(std::uint64_t seed) : rng_(seed) {}

  std::vector<int> pool(int size, Shape shape = Shape::ANY);
  // `count` distinct positions below pool_size, in random order.
  std::vector<int> positions(int pool_size, int count);
  Rng& rng() { return rng_; }

 private:
  Rng rng_;
};

}  // namespace quillon::testing
