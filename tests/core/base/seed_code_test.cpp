#include "core/base/seed_code.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quillon {
namespace {

TEST(SeedCode, ReadsWhatPeopleTypeOrPasteAndNothingElse) {
  struct Case {
    std::string text;
    std::optional<std::uint64_t> seed;
  };
  const std::vector<Case> cases{
      {"42", 42},
      {"  42\n", 42},
      {"18446744073709551615", 18446744073709551615ULL},
      {"18 446 744 073 709 551 615", 18446744073709551615ULL},
      {"1 234 567", 1234567},
      {"1,234,567", std::nullopt},              // a comma or a dot may be a decimal mark
      {"4.5", std::nullopt},
      {"0", 0},
      {"007", 7},
      {"18446744073709551616", std::nullopt},   // one past the largest
      {"99999999999999999999", std::nullopt},
      {"-1", std::nullopt},                      // never read as 2^64 - 1
      {"+1", std::nullopt},
      {"1,", std::nullopt},
      {"1  2", std::nullopt},                    // a blank and a blank are not one mark
      {"12a", std::nullopt},
      {"0x10", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"１２", std::nullopt},                    // full-width digits
  };
  for (const Case& c : cases) EXPECT_EQ(SeedCode::parse(c.text), c.seed) << "'" << c.text << "'";

  EXPECT_EQ(SeedCode::why_not("123"), "");
  EXPECT_EQ(SeedCode::why_not("0"), SeedCode::NOT_A_SEED);
  EXPECT_EQ(SeedCode::why_not("-5"), SeedCode::NOT_A_SEED);
}

TEST(SeedCode, EveryWrittenFormReadsBackToItsSeed) {
  for (const std::uint64_t seed : {1ULL, 999ULL, 1000ULL, 1234567ULL, 18446744073709551615ULL}) {
    EXPECT_EQ(SeedCode::parse(SeedCode::text(seed)), seed);
    EXPECT_EQ(SeedCode::parse(SeedCode::grouped(seed)), seed);
  }
  EXPECT_EQ(SeedCode::grouped(1234567), "1 234 567");
  EXPECT_EQ(SeedCode::grouped(999), "999");
}

TEST(SeedCode, EachDayHasOneSeedOfItsOwnWhateverTheClock) {
  const Clock::Date day{2024, 6, 11};
  EXPECT_EQ(SeedCode::of_day(day), SeedCode::of_day({2024, 6, 11}));
  // Pinned: a player on another device, another build or another year of this code meets
  // the same board on that day.
  EXPECT_EQ(SeedCode::of_day(day), 14698244040341495200ULL);
  std::set<std::uint64_t> seen;
  for (std::int64_t n = 0; n < 3000; ++n) {
    const Clock::Date date = Clock::civil_from_days(19000 + n);
    const std::uint64_t seed = SeedCode::of_day(date);
    EXPECT_NE(seed, 0u);
    seen.insert(seed);
  }
  EXPECT_EQ(seen.size(), 3000u);

  Clock::set_fixed(1718064000, 3600);  // 2024-06-11 00:00 UTC, an hour east
  EXPECT_EQ(SeedCode::of_today(), SeedCode::of_day(day));
  Clock::set_fixed(1718064000 - 1, 0);  // a second earlier in UTC: still the 10th
  EXPECT_EQ(SeedCode::of_today(), SeedCode::of_day({2024, 6, 10}));
  Clock::use_system();
}

}  // namespace
}  // namespace quillon
