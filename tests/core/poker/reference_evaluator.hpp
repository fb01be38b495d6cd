#pragma once
// The hand rules written out as plainly as they are stated: every subset, every
// substitute, strict improvement only. Slow on purpose; the tests and benchmarks hold
// HandEvaluator, WildSearch and SleeveCard to exactly these answers.

#include <array>
#include <utility>
#include <vector>

namespace quillon::testing {

class ReferenceEvaluator {
 public:
  // Scores a whole pool; the substitute searches take one so that large samples can run
  // the literal search over substitutes on a separately checked fast scorer.
  using Scorer = int (*)(const std::vector<int>& cards);

  static int score5(const std::array<int, 5>& cards);
  // Ascending position lists of length five, each found from the last by raising the
  // rightmost position still below its maximum.
  static const std::vector<std::array<int, 5>>& subsets(int pool_size);
  static int best_score(const std::vector<int>& cards);
  static std::vector<int> best_hand(const std::vector<int>& cards);
  static std::pair<int, std::vector<int>> best_with_wilds(const std::vector<int>& cards,
                                                          const std::vector<int>& wild_indices,
                                                          Scorer scorer = best_score);
  static std::vector<int> suggest_discards(const std::vector<int>& hole,
                                           const std::vector<int>& community, int allowed);
  static int sleeve_card(const std::vector<int>& hole, const std::vector<int>& community,
                         const std::vector<int>& opponent_hole,
                         const std::vector<int>& wild_positions, Scorer scorer = best_score);
};

}  // namespace quillon::testing
