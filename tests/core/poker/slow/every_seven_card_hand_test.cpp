// Every one of the 133,784,560 seven-card hands, scored by the inline seven-card path and
// by the incremental pool value, against the literal rules: the best of the hand's 21
// five-card subsets, each scored by the reference. Equal scores keep every hand's order.
// About twenty seconds on four threads; registered for ctest -L slow only when the
// build is configured with QUILLON_SLOW_TESTS.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "core/poker/hand_evaluator.hpp"
#include "core/poker/pool_value.hpp"
#include "core/poker/reference_evaluator.hpp"

namespace quillon {
namespace {

using testing::ReferenceEvaluator;

constexpr int DECK = 52;

// Binomial coefficients for the colex index of an ascending five-card hand.
constexpr auto CHOOSE = [] {
  std::array<std::array<std::uint32_t, 6>, DECK + 1> table{};
  for (int n = 0; n <= DECK; ++n) {
    table[n][0] = 1;
    for (int k = 1; k <= 5 && k <= n; ++k) {
      table[n][k] = table[n - 1][k - 1] + (k <= n - 1 ? table[n - 1][k] : 0);
    }
  }
  return table;
}();

std::uint32_t index_of(const std::array<int, 5>& ascending) {
  std::uint32_t index = 0;
  for (int k = 0; k < 5; ++k) index += CHOOSE[ascending[k]][k + 1];
  return index;
}

// The reference score of every five-card hand, by colex index.
std::vector<std::int32_t> reference_fives() {
  std::vector<std::int32_t> scores(CHOOSE[DECK][5]);
  for (int a = 0; a < DECK; ++a)
    for (int b = a + 1; b < DECK; ++b)
      for (int c = b + 1; c < DECK; ++c)
        for (int d = c + 1; d < DECK; ++d)
          for (int e = d + 1; e < DECK; ++e) {
            const std::array<int, 5> five{a, b, c, d, e};
            scores[index_of(five)] = ReferenceEvaluator::score5(five);
          }
  return scores;
}

struct Tally {
  std::array<std::uint64_t, 9> per_category{};
  std::uint64_t hands = 0;
  std::uint64_t mismatches = 0;
  std::vector<bool> seen = std::vector<bool>(9 * 759375, false);  // by score
  std::vector<std::array<int, 7>> first_mismatches;
};

// All hands whose lowest card is `a`.
void check_from(int a, const std::vector<std::int32_t>& fives, Tally& tally) {
  std::array<int, 7> hand{};
  hand[0] = a;
  PoolValue one;
  one.add(a);
  for (hand[1] = a + 1; hand[1] < DECK; ++hand[1]) {
    PoolValue two = one;
    two.add(hand[1]);
    for (hand[2] = hand[1] + 1; hand[2] < DECK; ++hand[2]) {
      PoolValue three = two;
      three.add(hand[2]);
      for (hand[3] = hand[2] + 1; hand[3] < DECK; ++hand[3]) {
        PoolValue four = three;
        four.add(hand[3]);
        for (hand[4] = hand[3] + 1; hand[4] < DECK; ++hand[4]) {
          PoolValue five = four;
          five.add(hand[4]);
          for (hand[5] = hand[4] + 1; hand[5] < DECK; ++hand[5]) {
            PoolValue six = five;
            six.add(hand[5]);
            for (hand[6] = hand[5] + 1; hand[6] < DECK; ++hand[6]) {
              PoolValue seven = six;
              seven.add(hand[6]);
              int reference = HandEvaluator::NO_HAND;
              for (const auto& subset : ReferenceEvaluator::subsets(7)) {
                const std::array<int, 5> chosen{hand[subset[0]], hand[subset[1]],
                                                hand[subset[2]], hand[subset[3]],
                                                hand[subset[4]]};
                reference = std::max(reference, fives[index_of(chosen)]);
              }
              const int fast = HandEvaluator::best_score7(hand);
              ++tally.hands;
              ++tally.per_category[static_cast<int>(HandEvaluator::category_of(reference))];
              tally.seen[static_cast<std::size_t>(reference)] = true;
              if (fast != reference || seven.score() != reference) {
                if (++tally.mismatches <= 5) tally.first_mismatches.push_back(hand);
              }
            }
          }
        }
      }
    }
  }
}

TEST(EverySevenCardHand, ScoresAsTheRulesAndCountsAsPokerDoes) {
  const std::vector<std::int32_t> fives = reference_fives();
  ReferenceEvaluator::subsets(7);  // built once before the threads share it
  Tally total;
  std::mutex merge;
  std::atomic<int> next{0};
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (int a = next++; a <= DECK - 7; a = next++) {
        Tally part;
        check_from(a, fives, part);
        const std::lock_guard lock(merge);
        total.hands += part.hands;
        total.mismatches += part.mismatches;
        for (int c = 0; c < 9; ++c) total.per_category[c] += part.per_category[c];
        for (std::size_t score = 0; score < part.seen.size(); ++score) {
          if (part.seen[score]) total.seen[score] = true;
        }
        for (const auto& hand : part.first_mismatches) total.first_mismatches.push_back(hand);
      }
    });
  }
  for (auto& worker : workers) worker.join();

  EXPECT_EQ(total.hands, 133784560u);
  EXPECT_EQ(total.mismatches, 0u);
  for (const auto& hand : total.first_mismatches) {
    ADD_FAILURE() << hand[0] << " " << hand[1] << " " << hand[2] << " " << hand[3] << " "
                  << hand[4] << " " << hand[5] << " " << hand[6];
  }
  // The seven-card frequencies of poker, high card up to straight flush.
  const std::array<std::uint64_t, 9> expected{23294460, 58627800, 31433400, 6461620, 6180020,
                                              4047644,  3473184,  224848,   41584};
  EXPECT_EQ(total.per_category, expected);
  EXPECT_EQ(std::count(total.seen.begin(), total.seen.end(), true), 4824);
}

}  // namespace
}  // namespace quillon
