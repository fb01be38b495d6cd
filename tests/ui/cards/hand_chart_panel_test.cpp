#include "ui/cards/hand_chart_panel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/poker/hand_evaluator.hpp"

namespace quillon {
namespace {

// Each example is a hand of exactly its category, and each beats the next one down.
TEST(HandChartPanel, TheExamplesRunFromTheStrongestCategoryToTheWeakest) {
  const std::vector<HandChartPanel::Row> rows = HandChartPanel::rows();
  std::vector<std::string> names;
  for (const auto& row : rows) {
    ASSERT_EQ(row.cards.size(), 5u) << row.category;
    names.push_back(row.category);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Straight Flush", "Four of a Kind", "Full House", "Flush", "Straight",
                                             "Three of a Kind", "Two Pair", "Pair", "High Card"}));
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_GT(HandEvaluator::best_score(rows[i - 1].cards), HandEvaluator::best_score(rows[i].cards)) << names[i];
  }
}

}  // namespace
}  // namespace quillon
