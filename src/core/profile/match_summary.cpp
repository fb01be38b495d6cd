/*
 * Builds the end-of-match summary by reading the match and its rewards once and copying the
 * results into plain values. The characters give the number of sides and the player's fights, the
 * match state gives the ending and placing, and AccountRewards gives the credits and achievements.
 * The ending is settled before the credits, because the reason for banking nothing can depend on
 * it.
 */
#include "core/profile/match_summary.hpp"

#include <algorithm>

#include "core/match/game_state.hpp"
#include "core/profile/account_rewards.hpp"
#include "core/profile/achievements.hpp"
#include "core/rules/character.hpp"

namespace quillon {

namespace {

// The second of a twin pair belongs to its sister's side.
bool starts_a_side(const Character& character) {
  // The twin with the lower index stands for the pair: with twins at 2 and 5, only 2 starts a
  // side. A character without a twin always does.
  const Character* sister = character.twin_partner();
  return sister == nullptr || sister->player_index() > character.player_index();
}

}  // namespace

std::optional<MatchSummary> MatchSummary::of(const GameState& match, const AccountRewards& rewards) {
  const auto& characters = match.characters();
  const auto player = std::find_if(characters.begin(), characters.end(),
                                   [](const Character& character) { return !character.is_ai(); });
  if (player == characters.end()) return std::nullopt;

  MatchSummary summary;
  summary.rounds = match.round_number();
  for (const Character& character : characters) {
    if (starts_a_side(character)) ++summary.sides;
    if (character.is_ai()) continue;
    // Added up over every character not played by the computer, so a player holding both twins
    // gets the fights of both.
    summary.fights_won += character.fights_won();
    summary.fights_lost += character.fights_lost();
  }

  if (!match.finished()) {
    summary.ending = Ending::ABANDONED;
  } else if (match.winner() != nullptr && !match.winner()->is_ai()) {
    summary.ending = Ending::WON;
    summary.placing = 1;
  } else {
    summary.ending = Ending::OUT;
    int standing = 0;
    // Only computer sides still standing count as ahead of the player: with two of them left, the
    // placing is 3.
    for (const Character* side : match.living_sides()) {
      if (side->is_ai()) ++standing;
    }
    summary.placing = standing + 1;
  }

  // What the match offered the wallet is what it counted as found; it asks only when
  // something was, and not at all when the match was left.
  if (rewards.banking_done()) {
    summary.credits_found = rewards.credits_offered();
    summary.credits_banked = rewards.credits_banked();
    // Asked only when nothing was banked, so a match that banked even part of its credits shows no
    // reason.
    if (summary.credits_banked <= 0) summary.not_banked_reason = rewards.not_banked_reason();
  } else {
    summary.credits_found = std::max(0, player->credits_found());
    if (summary.credits_found > 0 && summary.ending == Ending::ABANDONED) {
      summary.not_banked_reason = ABANDONED_REASON;
    }
  }

  for (const AccountRewards::Earned& earned : rewards.earned()) {
    const Achievements::Definition* entry = Achievements::definition(earned.key);
    // An earned key without a definition has no title or description to show, so it is left out of
    // the list.
    if (entry == nullptr) continue;
    Achievement shown;
    shown.title = std::string(entry->title);
    shown.description = std::string(entry->description);
    shown.reward_credits = earned.reward_credits;
    shown.reward_paid = earned.reward_paid;
    shown.withheld_reason = earned.withheld_reason;
    summary.achievements.push_back(std::move(shown));
  }
  return summary;
}

}  // namespace quillon
