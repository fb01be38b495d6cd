#pragma once
// How one match went for the player, told at its end (or as the player abandons it): the
// placing, the rounds played, the player's fights won and lost, the credits found and what
// the wallet kept of them or why it kept nothing, and the achievements the match earned
// with their rewards. Plain values, made from the match and its rewards and kept by the
// panel that shows them; it refers to neither afterwards.

#include <optional>
#include <string>
#include <vector>

namespace quillon {

class AccountRewards;
class GameState;

struct MatchSummary {
  enum class Ending {
    WON,        // the player's side is the last one standing
    OUT,        // the player's side is out, and with it the match
    ABANDONED,  // the player left before the end
  };

  struct Achievement {
    std::string title;
    std::string description;
    int reward_credits = 0;  // 0: no reward
    bool reward_paid = false;
    std::string withheld_reason;  // why a reward was not paid
  };

  Ending ending = Ending::ABANDONED;
  // 1 for the winner; a side that is out places behind every side still standing. 0 when
  // abandoned.
  int placing = 0;
  // The sides that started, a twin pair counting once.
  int sides = 0;
  int rounds = 0;
  int fights_won = 0;
  int fights_lost = 0;
  int credits_found = 0;
  int credits_banked = 0;
  // Why nothing was banked of the credits found; empty when something was or none were found.
  std::string not_banked_reason;
  // In the order they were earned.
  std::vector<Achievement> achievements;

  static constexpr const char* ABANDONED_REASON = "An abandoned match banks nothing.";

  // The summary of a match the player has a seat in: at its end, or, while it runs, as
  // the player abandons it. None for a match the computer plays alone or not yet started.
  static std::optional<MatchSummary> of(const GameState& match, const AccountRewards& rewards);
};

}  // namespace quillon
