#pragma once
// What a match tells the player's account: the seat it starts, the feats on the way, the
// credits found at its end, and the community cards the account has unlocked for the deck.
// The match owns none of that; the account library implements it (AccountRewards) and
// matches nobody keeps (the simulator, benchmarks, most tests) use NoRewards.

#include <functional>
#include <string>
#include <vector>

namespace quillon {

class Character;

class MatchRewards {
 public:
  virtual ~MatchRewards() = default;

  // The community cards the player's deck starts with, in the order they join it.
  virtual std::vector<std::string> unlocked_community_cards() = 0;
  // The player's character, once every seat has been accepted.
  virtual void match_started(const std::string& character_id) = 0;
  virtual void combat_won(const Character& winner) = 0;
  virtual void ring_taken() = 0;
  // Once per character when the match is over, before match_won.
  virtual void match_ended(const Character& character) = 0;
  virtual void match_won(const Character& winner) = 0;
  // The credits actually kept; when 0, cannot_bank_reason() says why.
  virtual int bank_credits(int amount) = 0;
  // The credits of the match known by match_key, kept once however often they are offered:
  // a match rebuilt after the app was killed may reach its end a second time. Asked again
  // for a match already banked, it keeps nothing more and answers what was kept then.
  // Rewards that cannot tell matches apart bank as bank_credits does.
  virtual int bank_match_credits(const std::string& match_key, int amount) {
    (void)match_key;
    return bank_credits(amount);
  }
  virtual std::string cannot_bank_reason() = 0;
  // Runs the end of a match (the credits banked, then match_ended and match_won) as one
  // change that is kept whole: after a crash at any moment all of it is kept or none.
  virtual void keep_as_one(const std::function<void()>& end_of_match) = 0;
};

}  // namespace quillon
