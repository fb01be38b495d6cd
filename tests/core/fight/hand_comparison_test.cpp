/*
 * Checks the sentence that tells why one poker hand beat another. The first test works on bare
 * scores: card text becomes a score, and two scores go to the comparison, the winner's first. The
 * second goes through whole fights, where the sentence depends on how far the fight has come and
 * on how it ended.
 */
#include "core/fight/hand_comparison.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/fight/combat.hpp"
#include "core/fight/combat_rig.hpp"
#include "core/poker/hand_evaluator.hpp"

namespace quillon {
namespace {

using testing::cards;
using testing::fighter;

int score_of(const std::string& text) { return HandEvaluator::best_score(cards(text)); }

TEST(HandComparison, SaysWhatDecidedATieOfCategories) {
  // In the second row both hands hold two kings, an ace and a nine, so the third kicker, five
  // against four, has to decide. The hands of a row are scored apart, which lets the same card
  // appear on both sides.
  const struct {
    const char* winner;
    const char* loser;
    const char* sentence;
  } table[] = {
      {"Kh Kd As 9c 4d", "Ks Kc Jd 9h 4s", "The kicker decided it: ace against jack"},
      {"Kh Kd As 9c 5d", "Ks Kc Ad 9h 4s", "The third kicker decided it: five against four"},
      {"Kh Kd 2s 3c 5d", "Qs Qc Ad Jh 9s", "The higher pair decided it: kings against queens"},
      {"Kh Kd 7s 7c 2d", "Ks Kc 5d 5h As", "The second pair decided it: sevens against fives"},
      {"Kh Kd 7s 7c Qd", "Ks Kc 7d 7h Js", "The kicker decided it: queen against jack"},
      {"Ah Kd 9s 6c 3d", "Ad Qc 9h 6d 3s", "The second highest card decided it: king against queen"},
      {"Ah Jd 9s 6c 3d", "Kd Qc 9h 6d 3s", "The highest card decided it: ace against king"},
      {"Ah Jh 9h 6h 3h", "Ad Jd 9d 6d 2d", "The fifth highest card of the flush decided it: three against two"},
      {"Ah Jh 9h 6h 3h", "Kd Qd 9d 6d 2d", "The highest card of the flush decided it: ace against king"},
      {"6h 7d 8c 9s Td", "5h 6d 7c 8s 9d", "The higher straight decided it: ten high against nine high"},
      {"8s 8h 8d Kc Ks", "6s 6h 6d Ac As", "The higher three of a kind decided it: eights against sixes"},
      {"8s 8h 8d Kc Ks", "8c 8s 8h Qc Qs", "The pair decided it: kings against queens"},
      {"7s 7h 7d Kc 2s", "7c 7s 7h Qc Js", "The kicker decided it: king against queen"},
      {"7s 7h 7d Kc 3s", "7c 7s 7h Kd 2s", "The second kicker decided it: three against two"},
      {"As Ah Ad Ac 3d", "As Ah Ad Ac 2d", "The kicker decided it: three against two"},
      {"Ks Kh Kd Kc 3d", "Qs Qh Qd Qc Ad", "The higher four of a kind decided it: kings against queens"},
      {"9s Ts Js Qs Ks", "5h 6h 7h 8h 9h", "The higher straight flush decided it: king high against nine high"},
      {"7h 7d 7c As 2d", "Kh Kd 7s 7c Ah", "Three of a Kind beats Two Pair"},
      {"Kh Kd As 9c 4d", "Ks Kc Ad 9h 4s", "Equal hands: the tie goes to the defender"},
  };
  for (const auto& row : table) {
    const int winner = score_of(row.winner);
    const int loser = score_of(row.loser);
    // A row with its hands swapped stops the test here, before the wording is judged. Equal scores
    // must pass, because the last row is a tie.
    ASSERT_GE(winner, loser) << row.winner;
    EXPECT_EQ(HandComparison::decided_by(winner, loser), row.sentence) << row.winner << " / " << row.loser;
  }
  EXPECT_EQ(HandComparison::decided_by(HandEvaluator::NO_HAND, 0), "");
}

TEST(HandComparison, AFinishedShowdownIsExplainedAndAFoldIsNot) {
  Character ann = fighter("Ann", 3, {}, 2, 4, "", false);
  Character dor = fighter("Dorothy", 3, {}, 2, 4, "", false);
  Combat fight(ann, dor, nullptr, 3);
  testing::rig(fight, cards("Kh As"), cards("Kd Jc"), cards("Ks 9c 4d 7h 2s"), Combat::Phase::SHOWDOWN);
  // Being in the showdown phase is not enough: the answer stays empty until advance() settles the
  // fight. Both sides then pair their king with the one on the board, which leaves Ann's ace
  // against Dorothy's jack.
  EXPECT_EQ(HandComparison::of(fight), "");
  fight.advance();
  EXPECT_EQ(HandComparison::of(fight), "The kicker decided it: ace against jack");

  Character bea = fighter("Bea", 3, {}, 2, 4, "", false);
  Character cal = fighter("Cal", 3, {}, 2, 4, "", false);
  Combat folded(bea, cal, nullptr, 3);
  folded.advance();
  // The fight ends by giving up, so there is no deciding card to name.
  folded.fold(folded.attacker());
  EXPECT_EQ(HandComparison::of(folded), "");
}

}  // namespace
}  // namespace quillon
