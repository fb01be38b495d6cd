/*
 * Passes a match's rewards on to the live ones or swallows them, by a replaying flag read at each
 * call, so a match can go from rebuilt to live without changing its rewards object. The deck
 * follows another rule: one that was given wins in both states.
 */
#include "core/journal/journal_rewards.hpp"

#include <utility>

namespace quillon {

JournalRewards::JournalRewards(MatchRewards& live) : live_(live) {}

void JournalRewards::use_deck(std::vector<std::string> cards) {
  deck_given_ = true;
  deck_cards_ = std::move(cards);
}

std::vector<std::string> JournalRewards::unlocked_community_cards() {
  // A given deck counts even when it is empty, so the flag decides and not the list's size.
  if (deck_given_) return deck_cards_;
  return replaying_ ? std::vector<std::string>() : live_.unlocked_community_cards();
}

void JournalRewards::match_started(const std::string& character_id) {
  if (!replaying_) live_.match_started(character_id);
}

void JournalRewards::combat_won(const Character& winner) {
  if (!replaying_) live_.combat_won(winner);
}

void JournalRewards::ring_taken() {
  if (!replaying_) live_.ring_taken();
}

void JournalRewards::match_ended(const Character& character) {
  if (!replaying_) live_.match_ended(character);
}

void JournalRewards::match_won(const Character& winner) {
  if (!replaying_) live_.match_won(winner);
}

int JournalRewards::bank_credits(int amount) { return bank_match_credits(match_key_, amount); }

int JournalRewards::bank_match_credits(const std::string& match_key, int amount) {
  if (replaying_) return 0;
  // An empty key falls back to the unkeyed call.
  return match_key.empty() ? live_.bank_credits(amount) : live_.bank_match_credits(match_key, amount);
}

std::string JournalRewards::cannot_bank_reason() {
  return replaying_ ? std::string() : live_.cannot_bank_reason();
}

void JournalRewards::keep_as_one(const std::function<void()>& end_of_match) {
  if (replaying_) {
    // The callback must run in a replay too; just the wrapping by live_ is left out.
    end_of_match();
    return;
  }
  live_.keep_as_one(end_of_match);
}

}  // namespace quillon
