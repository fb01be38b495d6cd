#pragma once
// A hand's score in words for the player: the category name followed by what it is made
// of ("Two Pair, kings and sevens", "Full House, eights over kings", "Straight, nine
// high"), and the rank words the names and the comparisons are written with. No state.

#include <string>
#include <string_view>

namespace quillon {

class HandNames {
 public:
  // Empty for a score of fewer than five cards.
  static std::string describe(int score);

  // A rank (2..14) in words; empty outside.
  static std::string_view rank_word(int rank);    // "seven", "king", "ace"
  static std::string_view rank_plural(int rank);  // "sevens", "kings", "aces"

  // The five tie-break digits of a score, ranks 2..14 or 0 where the category uses fewer.
  static int digit(int score, int index);
};

}  // namespace quillon
