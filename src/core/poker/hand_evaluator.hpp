#pragma once
// Scores poker hands: five cards become one integer ordered like poker hands; pools, wild
// cards and swap advice are searched over every subset and substitute. No state; every
// answer, down to which of equal subsets or substitutes is chosen, is the plain search's.

#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/poker/seven_card_tables.hpp"

namespace quillon {

class HandEvaluator {
 public:
  enum class Category {
    HIGH_CARD = 0,
    PAIR = 1,
    TWO_PAIR = 2,
    TRIPS = 3,
    STRAIGHT = 4,
    FLUSH = 5,
    FULL_HOUSE = 6,
    QUADS = 7,
    STRAIGHT_FLUSH = 8,  // the ace-high one is simply the best of them
  };
  static constexpr std::array<std::string_view, 9> CATEGORY_NAMES{
      "High Card", "Pair",       "Two Pair",       "Three of a Kind", "Straight",
      "Flush",     "Full House", "Four of a Kind", "Straight Flush"};

  // A score is six base-15 digits: the category, then five tie-break ranks (0 where the
  // category uses fewer), so comparing scores compares hands.
  static constexpr int BASE = 15;
  static constexpr int CATEGORY_SCALE = BASE * BASE * BASE * BASE * BASE;
  static constexpr int MAX_WILDS = 2;
  // The score of fewer than five cards.
  static constexpr int NO_HAND = -1;

  // Exactly five cards, in any order; NO_HAND for any other count.
  static int score5(const std::vector<int>& cards);
  // NO_HAND counts as HIGH_CARD.
  static Category category_of(int score);
  static std::string_view category_name(int score);

  [[gnu::always_inline]] static int best_score(const std::vector<int>& cards) {
    return best_score(std::span<const int>(cards));
  }
  // The same for callers that keep their pool in a buffer of their own.
  [[gnu::always_inline]] static int best_score(std::span<const int> cards) {
    if (cards.size() == 7) return best_score7(cards.first<7>());
    return best_score_other_(cards);
  }
  // best_score of seven cards, inline for the searches that score millions of pools; a
  // pool with an id outside 0..51 or a repeated id takes best_score's slow path.
  static int best_score7(std::span<const int, 7> cards);
  // The first five-card subset in lexicographic position order that reaches best_score,
  // in pool order; empty for fewer than five cards.
  static std::vector<int> best_hand(const std::vector<int>& cards);

  // The best score when the cards at the first MAX_WILDS wild positions may stand for any
  // card not in the pool, and the pool with the winning substitutes written in (the first
  // candidate, or first pair in nested ascending order, that reaches the best). Positions
  // outside the pool and repeats of a position are skipped before the first two are taken.
  // With fewer than five cards nothing scores: [NO_HAND, the cards unchanged].
  static std::pair<int, std::vector<int>> best_with_wilds(const std::vector<int>& cards,
                                                          const std::vector<int>& wild_indices);
  // The score of best_with_wilds alone, without building the substituted pool.
  static int best_wild_score(std::span<const int> cards, std::span<const int> wild_indices);

  // Positions in hole whose cards do not play in the face-value best hand of hole plus
  // community, lowest rank first (equal ranks keep hole order), at most `allowed` of them.
  static std::vector<int> suggest_discards(const std::vector<int>& hole,
                                           const std::vector<int>& community, int allowed);

 private:
  // Every pool size but seven, and seven cards that are not seven distinct cards.
  static int best_score_other_(std::span<const int> cards);
};

[[gnu::always_inline]] inline int HandEvaluator::best_score7(std::span<const int, 7> cards) {
  using Tables = SevenCardTables;
  const int c0 = cards[0], c1 = cards[1], c2 = cards[2], c3 = cards[3], c4 = cards[4],
            c5 = cards[5], c6 = cards[6];
  // One range check for all seven: each id is at most the OR of them, and a negative one
  // makes it huge.
  if (static_cast<unsigned>(c0 | c1 | c2 | c3 | c4 | c5 | c6) < Tables::ENTRIES.size())
      [[likely]] {
    const auto e0 = Tables::hash_entry(c0), e1 = Tables::hash_entry(c1),
               e2 = Tables::hash_entry(c2), e3 = Tables::hash_entry(c3),
               e4 = Tables::hash_entry(c4), e5 = Tables::hash_entry(c5),
               e6 = Tables::hash_entry(c6);
    const auto sum = ((e0 + e1) + (e2 + e3)) + ((e4 + e5) + e6);
    const auto any = ((e0 | e1) | (e2 | e3)) | ((e4 | e5) | e6);
    if (Tables::valid_pool(sum[1], any[1])) [[likely]] {
      Tables::ensure_built();
      return Tables::score(sum[0], any[1]);
    }
  }
  return best_score_other_(cards);
}

}  // namespace quillon
