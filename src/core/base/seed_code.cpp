#include "core/base/seed_code.hpp"

#include <cstddef>
#include <limits>

#include "core/base/rng.hpp"

namespace quillon {

namespace {

// Only a blank: a comma or a dot may be somebody's decimal mark, so "4.5" names no seed.
bool is_group_mark(char ch) { return ch == ' '; }

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// Keeps every day's seed apart from the seeds of other uses of a day number.
constexpr std::uint64_t DAY_SALT = 0x5155'494c'4c4f'4e44ULL;

}  // namespace

std::optional<std::uint64_t> SeedCode::parse(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  // A mark may only stand between two digits.
  if (text.front() < '0' || text.front() > '9' || text.back() < '0' || text.back() > '9') {
    return std::nullopt;
  }
  constexpr std::uint64_t MOST = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  bool after_mark = false;
  for (const char ch : text) {
    if (ch >= '0' && ch <= '9') {
      const auto digit = static_cast<std::uint64_t>(ch - '0');
      if (value > (MOST - digit) / 10) return std::nullopt;
      value = value * 10 + digit;
      after_mark = false;
      continue;
    }
    if (!is_group_mark(ch) || after_mark) return std::nullopt;
    after_mark = true;
  }
  return value;
}

std::string SeedCode::why_not(std::string_view text) {
  const std::optional<std::uint64_t> seed = parse(text);
  if (!seed || *seed == 0) return NOT_A_SEED;
  return {};
}

std::string SeedCode::text(std::uint64_t seed) { return std::to_string(seed); }

std::string SeedCode::grouped(std::uint64_t seed) {
  const std::string digits = std::to_string(seed);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

std::uint64_t SeedCode::of_day(const Clock::Date& date) {
  const auto day = static_cast<std::uint64_t>(Clock::days_from_civil(date.year, date.month, date.day));
  const std::uint64_t seed = Rng::mix_seed(DAY_SALT, day);
  return seed == 0 ? 1 : seed;
}

std::uint64_t SeedCode::of_today() { return of_day(Clock::local_date()); }

}  // namespace quillon
