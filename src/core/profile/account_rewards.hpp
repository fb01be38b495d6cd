#pragma once
// The match's rewards as the signed-in account keeps them: achievements recorded, credits
// banked into the wallet, unlocked community cards dealt into the player's deck. One per
// match: besides what the services it calls keep, it notes what this match earned (each
// achievement that a hook of the match awarded, and the outcome of the banking) so that
// the match's summary can tell the player.

#include <string>
#include <vector>

#include "core/match/match_rewards.hpp"

namespace quillon {

class AccountRewards final : public MatchRewards {
 public:
  // An achievement that this match earned, and what became of its reward.
  struct Earned {
    std::string key;
    int reward_credits = 0;     // 0: the achievement pays nothing
    bool reward_paid = false;
    std::string withheld_reason;  // why a reward was not paid; empty when it was
  };

  std::vector<std::string> unlocked_community_cards() override;
  void match_started(const std::string& character_id) override;
  void combat_won(const Character& winner) override;
  void ring_taken() override;
  void match_ended(const Character& character) override;
  void match_won(const Character& winner) override;
  int bank_credits(int amount) override;
  int bank_match_credits(const std::string& match_key, int amount) override;
  std::string cannot_bank_reason() override;
  void keep_as_one(const std::function<void()>& end_of_match) override;

  // In the order they were earned.
  const std::vector<Earned>& earned() const { return earned_; }
  bool banking_done() const { return banking_done_; }
  // What the match asked to bank, and what the wallet kept of it.
  int credits_offered() const { return credits_offered_; }
  int credits_banked() const { return credits_banked_; }
  // Why the wallet kept nothing; empty when it kept something or was never asked.
  const std::string& not_banked_reason() const { return not_banked_reason_; }

 private:
  // Runs a hook and notes every achievement that it earned.
  template <typename Hook>
  void noting_awards(Hook&& hook);
  // Notes what the wallet kept of the credits offered, and returns it.
  int noting_banking(int offered, int banked);

  std::vector<Earned> earned_;
  bool banking_done_ = false;
  int credits_offered_ = 0;
  int credits_banked_ = 0;
  std::string not_banked_reason_;
};

}  // namespace quillon
