/*
 * Checks the wording of hands, which is produced from a score alone. Test cards are scored first,
 * and the text must then be recovered from the category and the rank digits packed in that number.
 * The word tables and the digit reader that this relies on are checked separately.
 */
#include "core/poker/hand_names.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/poker/card.hpp"
#include "core/poker/hand_evaluator.hpp"

namespace quillon {
namespace {

// Scoring goes through best_score, so a row may list more than five cards. In the row with Kd the
// extra king must not reach the flush's name.
int score_of(const std::string& text) {
  std::vector<int> ids;
  std::istringstream words(text);
  std::string word;
  while (words >> word) ids.push_back(Card::parse(word).value());
  return HandEvaluator::best_score(ids);
}

TEST(HandNames, EveryCategoryIsNamedWithWhatItIsMadeOf) {
  const struct {
    const char* cards;
    const char* name;
  } table[] = {
      {"Ah Jd 9c 6s 3d", "High Card, ace"},
      {"Th Td 9c 6s 3d", "Pair, tens"},
      {"Kh Kd 7s 7c Ah 2d 3c", "Two Pair, kings and sevens"},
      {"7h 7d 7c As 2d", "Three of a Kind, sevens"},
      {"5h 6d 7c 8s 9d", "Straight, nine high"},
      {"Ah 2d 3c 4s 5d", "Straight, five high"},
      {"Ah Jh 9h 6h 3h Kd", "Flush, ace high"},
      {"8s 8h 8d Kc Ks", "Full House, eights over kings"},
      {"As Ah Ad Ac Kd", "Four of a Kind, aces"},
      {"9s Ts Js Qs Ks", "Straight Flush, king high"},
      {"Ts Js Qs Ks As", "Straight Flush, ace high"},
      {"2s 2h 3d 3c 4s", "Two Pair, threes and twos"},
      {"6s 6h 6d 2c 2s", "Full House, sixes over twos"},
  };
  // Eights full of kings has the digits 8 8 8 13 13, so the triple is named before the pair
  // although kings rank higher. The straight A 2 3 4 5 stores 5 as its high card and is named
  // accordingly.
  for (const auto& row : table) EXPECT_EQ(HandNames::describe(score_of(row.cards)), row.name) << row.cards;
  // Differs from HandEvaluator::category_name, which calls NO_HAND a high card.
  EXPECT_EQ(HandNames::describe(HandEvaluator::NO_HAND), "");
}

TEST(HandNames, RanksInWordsAndTheDigitsOfAScore) {
  EXPECT_EQ(HandNames::rank_word(10), "ten");
  EXPECT_EQ(HandNames::rank_plural(6), "sixes");
  // Words exist for ranks 2 to 14. An ace is 14, so 1 gives an empty text, as does 15 below.
  EXPECT_EQ(HandNames::rank_word(1), "");
  EXPECT_EQ(HandNames::rank_plural(15), "");
  const int two_pair = score_of("Kh Kd 7s 7c Ah");
  const int digits[] = {13, 13, 7, 7, 14};
  // Index 0 is the most significant digit, just below the category, and the kicker comes last.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(HandNames::digit(two_pair, i), digits[i]) << i;
  // A straight stores only its high card, so the digits after the first are zero and are not
  // ranks.
  EXPECT_EQ(HandNames::digit(score_of("5h 6d 7c 8s 9d"), 1), 0);
}

}  // namespace
}  // namespace quillon
