/*
 * Checks the text given for a cost against a table of values, among them drifted sums, negative
 * zero, negatives and infinity.
 */
#include "ui/board/format_cost.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace quillon {
namespace {

TEST(FormatCost, WholeCostsHaveNoDecimalsAndOthersAtMostTwoWithoutTrailingZeros) {
  // 2.005 is stored just below that value, so two decimals give 2.00, trimmed to 2.
  const struct {
    double cost;
    const char* text;
  } cases[] = {
      {2.0, "2"},
      {1.5, "1.5"},
      {0.25, "0.25"},
      {0.75, "0.75"},
      {0.0, "0"},
      {-0.0, "0"},
      {3.0000000000004, "3"},  // a sum of steps that drifted by a rounding error
      {12.0, "12"},
      {6.1, "6.1"},
      {2.005, "2"},
      {1.999, "2"},
      {-1.0, "-1"},
      {-0.5, "-0.5"},
      {std::numeric_limits<double>::infinity(), "∞"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_cost(c.cost), c.text) << c.cost;
}

}  // namespace
}  // namespace quillon
