#pragma once
// The match's rewards as the signed-in account keeps them: achievements recorded, credits
// banked into the wallet, unlocked community cards dealt into the player's deck. Holds no
// state of its own; the services it calls keep theirs.

#include "core/match/match_rewards.hpp"

namespace quillon {

class AccountRewards final : public MatchRewards {
 public:
  std::vector<std::string> unlocked_community_cards() override;
  void match_started(const std::string& character_id) override;
  void combat_won(const Character& winner) override;
  void ring_taken() override;
  void match_ended(const Character& character) override;
  void match_won(const Character& winner) override;
  int bank_credits(int amount) override;
  int bank_match_credits(const std::string& match_key, int amount) override;
  std::string cannot_bank_reason() override;
};

}  // namespace quillon
