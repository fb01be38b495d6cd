#pragma once
// The rewards of a match nobody keeps: nothing unlocked, nothing recorded, nothing banked.
// Stateless, so one shared instance serves every match that is given no other.

#include "core/match/match_rewards.hpp"

namespace quillon {

class NoRewards final : public MatchRewards {
 public:
  static NoRewards& shared();

  std::vector<std::string> unlocked_community_cards() override { return {}; }
  void match_started(const std::string&) override {}
  void combat_won(const Character&) override {}
  void ring_taken() override {}
  void match_ended(const Character&) override {}
  void match_won(const Character&) override {}
  int bank_credits(int) override { return 0; }
  std::string cannot_bank_reason() override;
  void keep_as_one(const std::function<void()>& end_of_match) override { end_of_match(); }
};

}  // namespace quillon
