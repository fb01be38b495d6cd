/*
 * Checks the calendar arithmetic in both directions, then the clock fixed at chosen moments and
 * offsets, then the system clock. Fixing the clock is process-wide state.
 */
#include "core/base/clock.hpp"

#include <gtest/gtest.h>

namespace quillon {
namespace {

class ClockTest : public ::testing::Test {
 protected:
  // Runs even after a failed ASSERT, so a fixed moment cannot leak into the next test.
  ~ClockTest() override { Clock::use_system(); }
};

TEST_F(ClockTest, CalendarDaysRoundTripAcrossCenturiesAndLeapYears) {
  EXPECT_EQ(Clock::days_from_civil(1970, 1, 1), 0);
  EXPECT_EQ(Clock::days_from_civil(2000, 3, 1), 11017);
  EXPECT_EQ(Clock::days_from_civil(1969, 12, 31), -1);
  for (std::int64_t day = -800000; day <= 800000; day += 97) {
    const auto date = Clock::civil_from_days(day);
    ASSERT_EQ(Clock::days_from_civil(date.year, date.month, date.day), day);
    ASSERT_GE(date.month, 1);
    ASSERT_LE(date.month, 12);
    ASSERT_GE(date.day, 1);
    ASSERT_LE(date.day, 31);
  }
  // A day past the month's end is carried over, not refused.
  EXPECT_EQ(Clock::days_from_civil(2023, 2, 29), Clock::days_from_civil(2023, 3, 1));
}

TEST_F(ClockTest, AFixedClockGivesItsMomentAndTheLocalDateAtItsOffset) {
  // 2023-11-14 22:13:20 UTC.
  Clock::set_fixed(1700000000);
  EXPECT_TRUE(Clock::is_fixed());
  EXPECT_EQ(Clock::unix_seconds(), 1700000000);
  EXPECT_EQ(Clock::local_date_text(), "2023-11-14");
  // Two hours turn 22:13:20 into 00:13:20 of the next day.
  Clock::set_fixed(1700000000, 2 * 3600);
  EXPECT_EQ(Clock::local_date_text(), "2023-11-15");
  // Days must round down: dividing -1 by 86400 with truncation would give day 0, 1970-01-01.
  Clock::set_fixed(-1);
  EXPECT_EQ(Clock::local_date_text(), "1969-12-31");
  EXPECT_EQ(Clock::date_text({987, 3, 4}), "0987-03-04");
}

TEST_F(ClockTest, TheSystemClockIsNearNow) {
  Clock::use_system();
  EXPECT_FALSE(Clock::is_fixed());
  EXPECT_GT(Clock::unix_seconds(), 1700000000);
  EXPECT_EQ(Clock::local_date_text().size(), 10u);
}

}  // namespace
}  // namespace quillon
