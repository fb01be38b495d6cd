#include "core/base/rng.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

namespace quillon {

Rng::Rng(std::uint64_t seed) { reseed(seed); }

void Rng::reseed(std::uint64_t seed) {
  seed_ = seed == 0 ? fresh_seed() : seed;
  engine_.seed(seed_);
}

std::uint64_t Rng::fingerprint() const {
  // pcg writes its whole state (multiplier, increment, position) as text; FNV-1a folds it.
  std::ostringstream out;
  out << engine_;
  std::uint64_t hash = 0xcbf2'9ce4'8422'2325ULL;
  for (const char ch : out.str()) {
    hash ^= static_cast<unsigned char>(ch);
    hash *= 0x0000'0100'0000'01b3ULL;
  }
  return hash;
}

std::uint64_t Rng::fresh_seed() {
  std::random_device device;
  std::uint64_t value = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  value ^= static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  return value == 0 ? 1 : value;
}

std::uint64_t Rng::mix_seed(std::uint64_t seed, std::uint64_t step) {
  std::uint64_t value = seed + step * 0x9e37'79b9'7f4a'7c15ULL;
  value = (value ^ (value >> 30)) * 0xbf58'476d'1ce4'e5b9ULL;
  value = (value ^ (value >> 27)) * 0x94d0'49bb'1331'11ebULL;
  return value ^ (value >> 31);
}

double Rng::randf() {
  // 53 random bits scaled into [0, 1): exact in a double, never reaching 1.
  const std::uint64_t high = engine_() >> 5;  // 27 bits
  const std::uint64_t low = engine_() >> 6;   // 26 bits
  return static_cast<double>((high << 26) | low) * 0x1.0p-53;
}

double Rng::randf_range(double low, double high) { return low + (high - low) * randf(); }

std::int64_t Rng::randi_range(std::int64_t low, std::int64_t high) {
  if (high <= low) return low;
  const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
  if (span <= SMALL_SPANS) return low + below_small(static_cast<std::uint32_t>(span));
  if (span <= 0xFFFFFFFFull) {
    // pcg's own bounded draw rejects the biased tail, so every value is equally likely.
    return low + static_cast<std::int64_t>(engine_(static_cast<std::uint32_t>(span)));
  }
  // Spans beyond 32 bits: rejection sampling over 64-bit draws.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = 0;
  do {
    draw = (static_cast<std::uint64_t>(engine_()) << 32) | engine_();
  } while (draw >= limit);
  return low + static_cast<std::int64_t>(draw % span);
}

}  // namespace quillon
