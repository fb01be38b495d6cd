#pragma once
// A seed as people pass it around: typed, pasted from a message, shown on a summary. A seed
// is an unsigned 64-bit number everywhere; 0 is no seed at all, it asks for a fresh one.
// Also the seed of a calendar day, the same on every device without asking anybody.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/clock.hpp"

namespace quillon {

class SeedCode {
 public:
  static constexpr const char* NOT_A_SEED = "A seed is a whole number from 1 to 18446744073709551615.";

  // Decimal digits, optionally grouped by single blanks as grouped() writes them; blanks
  // around it are ignored. Nothing when the text holds anything else (a sign, a decimal
  // mark, a letter) or the number does not fit in 64 bits. "0" reads as 0.
  static std::optional<std::uint64_t> parse(std::string_view text);
  // Why the text names no seed a match can start from; empty when it does. 0 is refused:
  // it stands for a fresh seed, not for one to share.
  static std::string why_not(std::string_view text);

  // The plain decimal form, which parse reads back.
  static std::string text(std::uint64_t seed);
  // The decimal form in groups of three from the right, separated by blanks, for reading
  // aloud or copying by hand; parse reads it back too.
  static std::string grouped(std::uint64_t seed);

  // The seed of a day: the same for every player on that date, never 0, and unrelated
  // from one day to the next.
  static std::uint64_t of_day(const Clock::Date& date);
  // The seed of today's local date.
  static std::uint64_t of_today();
};

}  // namespace quillon
