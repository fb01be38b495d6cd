#pragma once
// The rewards of a match that keeps a journal: while the match is rebuilt from its journal
// nothing reaches the account (every feat and credit of that part was kept when it was
// first played), the player's deck starts with the cards the journal names, and once live
// everything goes on to the account's rewards, the credits banked once per match. Holds a
// reference to the account's rewards, which must outlive it.

#include <string>
#include <vector>

#include "core/match/match_rewards.hpp"

namespace quillon {

class JournalRewards final : public MatchRewards {
 public:
  explicit JournalRewards(MatchRewards& live);

  // The community cards the next start puts in the player's deck, instead of asking the
  // account: a journal names them, since the account may have bought more since.
  void use_deck(std::vector<std::string> cards);
  // While replaying, nothing reaches the account.
  void set_replaying(bool replaying) { replaying_ = replaying; }
  bool replaying() const { return replaying_; }
  // The match whose credits bank_credits keeps, once.
  void set_match_key(std::string key) { match_key_ = std::move(key); }
  MatchRewards& live() { return live_; }

  std::vector<std::string> unlocked_community_cards() override;
  void match_started(const std::string& character_id) override;
  void combat_won(const Character& winner) override;
  void ring_taken() override;
  void match_ended(const Character& character) override;
  void match_won(const Character& winner) override;
  int bank_credits(int amount) override;
  int bank_match_credits(const std::string& match_key, int amount) override;
  std::string cannot_bank_reason() override;
  // Live, the end of the match is the account's one change; replayed, it keeps nothing.
  void keep_as_one(const std::function<void()>& end_of_match) override;

 private:
  MatchRewards& live_;
  bool replaying_ = false;
  bool deck_given_ = false;
  std::vector<std::string> deck_cards_;
  std::string match_key_;
};

}  // namespace quillon
