#pragma once
// Wall-clock time and the local date, as the accounts code needs them (guest
// identifiers, first_seen, the day streak). Normally the system clock; it can be fixed
// at one moment, so that a day boundary or a replay gives the same answers every time.

#include <cstdint>
#include <string>

namespace quillon {

class Clock {
 public:
  struct Date {
    int year = 1970;
    int month = 1;
    int day = 1;
  };

  // Unix time in whole seconds.
  static std::int64_t unix_seconds();
  // Today's local date.
  static Date local_date();
  // Today's local date as four-digit year, two-digit month and day joined by hyphens.
  static std::string local_date_text();

  // Stops the clock at unix_seconds; the local date is taken that many seconds east of UTC.
  static void set_fixed(std::int64_t unix_seconds, int utc_offset_seconds = 0);
  // Back to the system clock and the system's time zone.
  static void use_system();
  static bool is_fixed();

  // The proleptic Gregorian calendar, both ways; days counted from 1970-01-01.
  // Days past a month's end run on into the next month.
  static std::int64_t days_from_civil(int year, int month, int day);
  static Date civil_from_days(std::int64_t days);
  static std::string date_text(const Date& date);
};

}  // namespace quillon
