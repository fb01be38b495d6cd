/*
 * Explains in one sentence why one showdown score beat another. The fight's entry point passes the
 * two final scores to decided_by(), which settles missing hands, equal hands and differing
 * categories first, and then looks for the first of five rank digits where the scores part. The
 * cards that form a group come before the kickers in those digits, so the position of the
 * difference tells which part of the hand decided, and with it the wording.
 */
#include "core/fight/hand_comparison.hpp"

#include <array>
#include <string_view>

#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/poker/hand_names.hpp"
#include "core/rules/game_config.hpp"

namespace quillon {

namespace {

using Category = HandEvaluator::Category;

// The first is empty, so that the leading card is simply "the kicker" or "the highest card". The
// others end in a space because the noun is appended directly.
constexpr std::array<std::string_view, 5> ORDINALS{"", "second ", "third ", "fourth ", "fifth "};

// "The kicker decided it: ace against jack".
std::string sentence(std::string_view part, int winning_rank, int losing_rank, bool plural,
                     std::string_view suffix = "") {
  const auto word = plural ? HandNames::rank_plural : HandNames::rank_word;
  std::string text = "The ";
  text += part;
  text += " decided it: ";
  text += word(winning_rank);
  text += suffix;
  text += " against ";
  text += word(losing_rank);
  text += suffix;
  return text;
}

// The kicker after `before` cards of groups: the first is "the kicker", then "the
// second kicker" and so on.
std::string kicker(int index, int before, int winning_rank, int losing_rank) {
  std::string part(ORDINALS[static_cast<std::size_t>(index - before)]);
  part += "kicker";
  return sentence(part, winning_rank, losing_rank, false);
}

}  // namespace

// The caller must pass the scores in the right order: nothing here checks that the first is the
// higher, and the sentence would simply name the wrong winner.
std::string HandComparison::decided_by(int winning, int losing) {
  if (winning < 0 || losing < 0) return {};
  if (winning == losing) {
    return GameConfig::TIE_GOES_TO_DEFENDER ? "Equal hands: the tie goes to the defender"
                                            : "Equal hands: the tie goes to the attacker";
  }
  const Category category = HandEvaluator::category_of(winning);
  if (category != HandEvaluator::category_of(losing)) {
    std::string text(HandEvaluator::category_name(winning));
    text += " beats ";
    text += HandEvaluator::category_name(losing);
    return text;
  }
  // Ends at 4 at the latest, since the fifth digit is the last. Equal scores have already
  // returned, so when the first four agree the fifth is taken as the difference.
  int index = 0;
  while (index < 4 && HandNames::digit(winning, index) == HandNames::digit(losing, index)) ++index;
  const int won = HandNames::digit(winning, index);
  const int lost = HandNames::digit(losing, index);
  switch (category) {
    case Category::HIGH_CARD:
      return sentence(std::string(ORDINALS[static_cast<std::size_t>(index)]) + "highest card", won,
                      lost, false);
    case Category::PAIR:
      if (index < 2) return sentence("higher pair", won, lost, true);
      // Digits 0 and 1 are the pair, so a difference at index 3 gives 3 - 2 = 1, the "second
      // kicker".
      return kicker(index, 2, won, lost);
    case Category::TWO_PAIR:
      // The higher pair fills digits 0 and 1, the lower one 2 and 3, and the lone kicker is digit
      // 4.
      if (index < 2) return sentence("higher pair", won, lost, true);
      if (index < 4) return sentence("second pair", won, lost, true);
      return kicker(index, 4, won, lost);
    case Category::TRIPS:
      if (index < 3) return sentence("higher three of a kind", won, lost, true);
      return kicker(index, 3, won, lost);
    case Category::STRAIGHT:
      // The suffix follows both ranks, as in "ace high against jack high".
      return sentence("higher straight", won, lost, false, " high");
    case Category::FLUSH:
      return sentence(std::string(ORDINALS[static_cast<std::size_t>(index)]) +
                          "highest card of the flush",
                      won, lost, false);
    case Category::FULL_HOUSE:
      if (index < 3) return sentence("higher three of a kind", won, lost, true);
      // The three of a kind fills digits 0 to 2, so a difference at 3 or 4 lies in the pair.
      return sentence("pair", won, lost, true);
    case Category::QUADS:
      if (index < 4) return sentence("higher four of a kind", won, lost, true);
      return kicker(index, 4, won, lost);
    case Category::STRAIGHT_FLUSH:
      return sentence("higher straight flush", won, lost, false, " high");
  }
  return {};
}

std::string HandComparison::of(const Combat& fight) {
  // A fold ends the fight without comparing hands, so there is nothing to explain.
  if (!fight.is_complete() || fight.folded_by() != nullptr) return {};
  const CombatSide* won = fight.winner();
  const CombatSide* lost = fight.loser();
  if (won == nullptr || lost == nullptr) return {};
  return decided_by(won->final_score, lost->final_score);
}

}  // namespace quillon
