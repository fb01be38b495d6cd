/*
 * Turns a packed score back into words by dividing out its base-15 digits and looking the ranks up
 * in two word lists. The category decides which digits are worth naming, so describe depends on
 * the digit order that pack in hand_tables.cpp writes; a change to either side must be matched in
 * the other.
 */
#include "core/poker/hand_names.hpp"

#include <array>

#include "core/poker/hand_evaluator.hpp"

namespace quillon {

namespace {

// Indexed by the rank itself, which leaves slots 0 and 1 empty.
constexpr std::array<std::string_view, 15> RANK_WORDS{
    "", "", "two", "three", "four", "five", "six", "seven", "eight",
    "nine", "ten", "jack", "queen", "king", "ace"};
constexpr std::array<std::string_view, 15> RANK_PLURALS{
    "", "", "twos", "threes", "fours", "fives", "sixes", "sevens", "eights",
    "nines", "tens", "jacks", "queens", "kings", "aces"};

std::string joined(std::string_view category, std::string_view detail) {
  std::string text(category);
  text += ", ";
  text += detail;
  return text;
}

}  // namespace

std::string_view HandNames::rank_word(int rank) {
  return rank >= 2 && rank <= 14 ? RANK_WORDS[static_cast<std::size_t>(rank)] : std::string_view{};
}

std::string_view HandNames::rank_plural(int rank) {
  return rank >= 2 && rank <= 14 ? RANK_PLURALS[static_cast<std::size_t>(rank)] : std::string_view{};
}

int HandNames::digit(int score, int index) {
  if (score < 0 || index < 0 || index > 4) return 0;
  int value = score;
  // Index 4 is the lowest digit and needs no division, index 0 needs four. A pair of sevens has
  // digits 1, 7, 7 and three kickers, so index 0 gives 7.
  for (int skip = 4; skip > index; --skip) value /= HandEvaluator::BASE;
  return value % HandEvaluator::BASE;
}

std::string HandNames::describe(int score) {
  if (score < 0) return {};
  using Category = HandEvaluator::Category;
  const std::string_view name = HandEvaluator::category_name(score);
  const int first = digit(score, 0);
  switch (HandEvaluator::category_of(score)) {
    case Category::HIGH_CARD:
      return joined(name, rank_word(first));
    case Category::PAIR:
    case Category::TRIPS:
    case Category::QUADS:
      return joined(name, rank_plural(first));
    case Category::TWO_PAIR:
      // Digits 0 and 1 both hold the higher pair, so the lower one starts at digit 2.
      return joined(name, std::string(rank_plural(first)) + " and " +
                              std::string(rank_plural(digit(score, 2))));
    case Category::FULL_HOUSE:
      return joined(name, std::string(rank_plural(first)) + " over " +
                              std::string(rank_plural(digit(score, 3))));
    case Category::STRAIGHT:
    case Category::FLUSH:
    case Category::STRAIGHT_FLUSH:
      return joined(name, std::string(rank_word(first)) + " high");
  }
  return std::string(name);
}

}  // namespace quillon
