#pragma once
// A seedable pseudo-random generator over pcg32. Every random choice of the rules
// goes through one of these, passed explicitly, so a seeded match replays exactly.
// The draws use only integer arithmetic on pcg32's output, so a seed gives the
// same sequence with every compiler and standard library.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <pcg_random.hpp>

namespace quillon {

class Rng {
 public:
  // Seed 0 asks the system for a fresh, unpredictable seed.
  explicit Rng(std::uint64_t seed = 0);

  void reseed(std::uint64_t seed);
  // The seed actually in use (the fresh one when 0 was asked for).
  std::uint64_t seed() const { return seed_; }
  // Where the generator stands in its sequence, as a number: two generators that will draw
  // the same from now on give the same fingerprint. For checking that a replay kept pace.
  std::uint64_t fingerprint() const;

  std::uint32_t next_u32() { return engine_(); }
  // Uniform real in [0, 1).
  double randf();
  // Uniform real in [low, high).
  double randf_range(double low, double high);
  // Uniform whole number in the closed range [low, high]; low when high < low.
  std::int64_t randi_range(std::int64_t low, std::int64_t high);
  // A uniform position in a list of count elements (the same draw as
  // randi_range(0, count - 1)); 0, with no draw, for fewer than two.
  std::size_t pick_index(std::size_t count) {
    return static_cast<std::size_t>(randi_range(0, static_cast<std::int64_t>(count) - 1));
  }

  // Fisher-Yates from the last position down: position i swaps with one drawn from 0..i.
  template <typename T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i-- > 1;) {
      const auto j =
          i < SMALL_SPANS
              ? static_cast<std::size_t>(below_small(static_cast<std::uint32_t>(i) + 1))
              : static_cast<std::size_t>(randi_range(0, static_cast<std::int64_t>(i)));
      std::swap(items[i], items[j]);
    }
  }

  // Spans up to this size draw through a table: the shuffles of a deck and the picks of
  // the rules.
  static constexpr std::uint32_t SMALL_SPANS = 64;
  // A uniform whole number below span (1 to SMALL_SPANS): the draw randi_range(0, span - 1)
  // makes, which is pcg's own bounded draw, its two remainders taken by multiplication
  // (for a 32-bit n and d, n % d is the high part of (M * n mod 2^64) * d with
  // M = floor((2^64 - 1) / d) + 1, Lemire, Kaser and Kurz's direct remainder).
  std::uint32_t below_small(std::uint32_t span) {
    const SmallSpan& entry = SMALL_SPAN_TABLE[span];
    for (;;) {
      const std::uint32_t draw = engine_();
      if (draw >= entry.threshold) {
        const std::uint64_t low = entry.inverse * draw;
        // The high 64 bits of low * span, without a 128-bit type.
        return static_cast<std::uint32_t>(
            ((low >> 32) * span + (((low & 0xFFFFFFFFull) * span) >> 32)) >> 32);
      }
    }
  }

  static std::uint64_t fresh_seed();
  // Step `step` of splitmix64 from `seed`: neighbouring seeds or steps give unrelated
  // results, so one seed can feed many generators without their draws repeating.
  static std::uint64_t mix_seed(std::uint64_t seed, std::uint64_t step = 1);

 private:
  struct SmallSpan {
    std::uint64_t inverse;    // M for the span
    std::uint32_t threshold;  // draws below it are rejected, as pcg rejects them
  };
  static constexpr std::array<SmallSpan, SMALL_SPANS + 1> SMALL_SPAN_TABLE = [] {
    std::array<SmallSpan, SMALL_SPANS + 1> table{};
    for (std::uint32_t span = 1; span <= SMALL_SPANS; ++span) {
      table[span] = {UINT64_MAX / span + 1, static_cast<std::uint32_t>(0u - span) % span};
    }
    return table;
  }();

  pcg32 engine_;
  std::uint64_t seed_ = 0;
};

}  // namespace quillon
