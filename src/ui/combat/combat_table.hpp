#pragma once
// The combat screen's one doorway into a fight: every read of its state and every move.
// The moves are the player's decisions in the match's order of play, so each is written
// into the match's journal and the computer answers inside the same decision. Holds
// references only; the fight keeps its address until the match's next fight begins.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/fight/combat.hpp"
#include "core/rules/powerup_ids.hpp"

namespace quillon {

class CombatSide;
class Character;
class MatchFlow;

class CombatTable {
 public:
  enum class Seat { HUMAN, OPPONENT };
  // The phases the screen shows; the others pass inside a single press.
  enum class Stage { FIRST_DRAW, SECOND_DRAW, POWERUPS, COMPLETE, BETWEEN };

  struct Fighter {
    std::string id;
    std::string display_name;
    std::string short_name;
    std::string roster_name;
    std::string signature;
    std::optional<PowerupId> signature_card;
    int health = 0;
    int shields = 0;
    std::vector<std::string> powerups;  // the whole hand, board-only cards included
  };
  struct Hand {
    std::vector<int> hole;
    std::vector<int> wilds;     // positions in hole
    int passive_wild = -1;      // the position the Dead Man's Hand passive made wild, or -1
    std::vector<int> revealed;  // positions of the other side's hole this side has seen
    int swaps_left = 0;
    bool attacker = false;
    int final_score = -1;
    std::vector<int> final_hand;
    std::vector<int> resolved_hole;
    std::vector<int> rooted_choices;
    bool is_wild(int position) const;
    bool has_seen(int position) const;
  };
  struct Outcome {
    bool human_won = false;
    bool folded = false;
    bool human_folded = false;
    bool fold_was_bought = false;
    bool damage_prevented = false;
    bool was_fatal = false;
    Combat::Hit hit = Combat::Hit::NONE;
    std::string loser_display_name;
  };
  // [score, five cards], the score -1 for fewer than five cards.
  using Preview = std::pair<int, std::vector<int>>;
  // Everything the screen draws, taken at one moment: the screen may go on showing an
  // earlier picture while it presents what a decision did.
  struct Picture {
    Stage stage = Stage::BETWEEN;
    std::vector<int> community;
    Fighter me;
    Fighter them;
    Hand mine;
    Hand theirs;
    Outcome outcome;  // meaningful once complete
    std::string fold_reason;
    std::map<std::string, std::string> card_reasons;  // by each card of the player's hand
    bool complete() const { return stage == Stage::COMPLETE; }
    bool draw_stage() const { return stage == Stage::FIRST_DRAW || stage == Stage::SECOND_DRAW; }
    std::string card_reason(const std::string& card_id) const;
  };

  // The flow's pending fight, which must be the player's.
  explicit CombatTable(MatchFlow& flow);

  // Reads -------------------------------------------------------------------------
  Stage stage() const;
  bool is_complete() const;
  bool is_draw_stage() const;
  std::vector<int> community() const;
  Fighter fighter(Seat seat) const;
  Hand hand(Seat seat) const;
  // Meaningful once complete.
  Outcome outcome() const;
  const std::vector<std::string>& log_lines() const;
  bool human_is_attacker() const { return human_is_attacker_; }
  bool human_can_fold() const;
  // The fight's own reasons, empty when allowed.
  std::string human_fold_reason() const;
  std::string human_card_reason(const std::string& card_id) const;
  Preview preview(Seat seat) const;
  Picture picture() const;
  // The player's best hand now in words ("Two Pair, kings and sevens"), empty before five
  // cards show, and its chance in whole percent to win the showdown from what the player
  // can see, the same for the same cards.
  struct Reading {
    std::string hand;
    int win_percent = 0;
  };
  Reading reading() const;
  // What decided the showdown, as the hand breakdown says it; empty before it and after a fold.
  std::string showdown_reason() const;

  // The player's pending choices.
  bool hand_swap_offered() const;
  bool rooted_pending() const;
  bool pickpocket_pending() const;
  // The card a rooted choice would replace; -1 when the slot is no longer in the hole.
  int rooted_slot_card() const;
  bool rooted_would_weaken(int choice_index) const;
  int recommended_rooted() const;
  int recommended_pickpocket() const;

  // Moves -------------------------------------------------------------------------
  // Each is one decision of the player; false (or "") when it was refused, changing nothing.
  // Deals and turns the flop, so the fight stands in a phase the screen shows.
  void open();
  // The player's swap (none to keep every card), then the computer's, then the next cards.
  bool draw(const std::vector<int>& positions);
  // The player's card: its line, or "" when it cannot be played now.
  std::string play_human(const std::string& card_id);
  bool choose_rooted(int choice_index);
  bool choose_pickpocket(int own_position);
  bool take_hand_swap();
  bool decline_hand_swap();
  // The fold's line, or "".
  std::string fold_human();
  // The computer plays its cards (it never folds against the player) and the hands are
  // shown; computer_signatures() then names its signature cards, in order.
  bool call();
  std::vector<std::string> computer_signatures() const;
  // Both sides to the end by the computer's rules, the player's side first at every step;
  // the player's choices stay pending for the showdown and a hand-swap offer lapses.
  bool auto_play();

 private:
  const CombatSide& side_(Seat seat) const;
  const Character& character_(Seat seat) const;

  MatchFlow& flow_;
  const Combat& combat_;
  bool human_is_attacker_;
};

}  // namespace quillon
