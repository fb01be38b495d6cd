/*
 * Answers what time and what local date it is, from the system clock or from one process-wide
 * fixed moment, and converts between dates and day counts. Local dates in fixed mode come from the
 * day count, otherwise from the system's time zone. The conversions count years from March, which
 * puts the leap day last.
 */
#include "core/base/clock.hpp"

#include <chrono>
#include <ctime>

#include "core/base/format.hpp"

namespace quillon {

namespace {

struct FixedClock {
  bool fixed = false;
  std::int64_t unix_seconds = 0;
  int utc_offset_seconds = 0;
};

FixedClock& fixed_clock() {
  static FixedClock clock;
  return clock;
}

// Division in C++ truncates toward zero, which would put the last second of 1969 in day 0; here -1
// / 86400 gives -1.
std::int64_t floor_div(std::int64_t value, std::int64_t divisor) {
  std::int64_t quotient = value / divisor;
  if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
  return quotient;
}

}  // namespace

std::int64_t Clock::unix_seconds() {
  if (fixed_clock().fixed) return fixed_clock().unix_seconds;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

Clock::Date Clock::local_date() {
  if (fixed_clock().fixed) {
    // The offset goes in before the division, so the date turns at local midnight: 82800 with
    // offset 7200 is 90000, day 1, 1970-01-02.
    const std::int64_t local = fixed_clock().unix_seconds + fixed_clock().utc_offset_seconds;
    return civil_from_days(floor_div(local, 86400));
  }
  const std::time_t now = static_cast<std::time_t>(unix_seconds());
  std::tm parts{};
  // If the conversion fails, the UTC date is used.
  if (localtime_r(&now, &parts) == nullptr) return civil_from_days(floor_div(now, 86400));
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

std::string Clock::local_date_text() { return date_text(local_date()); }

void Clock::set_fixed(std::int64_t unix_seconds, int utc_offset_seconds) {
  fixed_clock() = {true, unix_seconds, utc_offset_seconds};
}

void Clock::use_system() { fixed_clock() = {}; }

bool Clock::is_fixed() { return fixed_clock().fixed; }

// Howard Hinnant's days_from_civil and civil_from_days.
std::int64_t Clock::days_from_civil(int year, int month, int day) {
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = floor_div(y, 400);
  const std::int64_t year_of_era = y - era * 400;
  const std::int64_t shifted_month = month > 2 ? month - 3 : month + 9;
  // Days before the month, with March as 0: April gives (153 + 2) / 5 = 31.
  const std::int64_t day_of_year = (153 * shifted_month + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // An era is 400 years or 146097 days; subtracting 719468 moves day 0 from 0000-03-01 to
  // 1970-01-01.
  return era * 146097 + day_of_era - 719468;
}

Clock::Date Clock::civil_from_days(std::int64_t days) {
  days += 719468;
  const std::int64_t era = floor_div(days, 146097);
  const std::int64_t day_of_era = days - era * 146097;
  // The corrections take out leap days, so a leap year's last day stays in its year: day 1460
  // gives 1459 / 365 = 3, not 4.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), month, day};
}

std::string Clock::date_text(const Date& date) {
  return format("%04d-%02d-%02d", date.year, date.month, date.day);
}

}  // namespace quillon
