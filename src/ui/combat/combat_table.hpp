#pragma once
// The combat screen's one doorway into a fight: every read of its state and every move,
// the computer's included. Holds references only and answers from the fight as it is now;
// the records it returns are snapshots for one drawing, never to be kept.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ai/computer_fight_chooser.hpp"
#include "core/fight/combat.hpp"
#include "core/rules/powerup_ids.hpp"

namespace quillon {

class CombatSide;
class Character;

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

  // `human` is one of the fight's two sides, the player's.
  CombatTable(Combat& combat, const CombatSide& human);
  // The side the character fights on; the defender's when it is not the attacker.
  static const CombatSide& side_of(const Combat& combat, const Character& character);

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
  // Deals and turns the flop, so the fight stands in a phase the screen shows.
  void open();
  void advance();
  // The player's swap; false when nothing was swapped.
  bool submit_swap(const std::vector<int>& positions);
  // The player's card: its line, or "" when it cannot be played now.
  std::string play_human(const std::string& card_id);
  bool choose_rooted(int choice_index);
  bool choose_pickpocket(int own_position);
  bool take_hand_swap();
  void decline_hand_swap();
  // The fold's line, or "".
  std::string fold_human();

  // The computer's side, which never folds against the player. The swap gives the
  // replacements, or an empty list when it kept its cards.
  std::vector<int> computer_swap();
  // The computer's signature cards that were played, in order.
  std::vector<std::string> computer_powerups();
  // Both sides to the end by the computer's rules, the player's side first at every step;
  // the player's choices stay pending for the showdown and a hand-swap offer lapses.
  void auto_play();

 private:
  const CombatSide& side_(Seat seat) const;
  const Character& character_(Seat seat) const;

  Combat& combat_;
  ComputerFightChooser computer_;
  bool human_is_attacker_;
};

}  // namespace quillon
