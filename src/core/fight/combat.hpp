#pragma once
// One fight: a hand of two-handed hold'em with swaps instead of bets, from the deal to the
// loser's hit. Owns its two sides, its deck and its own seeded generator; the characters
// belong to the match and are changed directly (hits, shields, cards spent, credits).
// Its state is read through const accessors and changed only by its operations, which
// name a side by the const reference the fight handed out.
// The phase only moves forward; once COMPLETE nothing changes any more. Every card of the
// 52 is at all times in exactly one place: the draw pile, the burn pile, a hole, the
// community or a pending rooted choice.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fight/combat_side.hpp"
#include "core/fight/fight_log.hpp"
#include "core/rules/game_config.hpp"
#include "core/rules/hex_tile.hpp"
#include "core/rules/powerup_ids.hpp"
#include "core/poker/deck.hpp"
#include "core/base/rng.hpp"

namespace quillon {

class Character;
class FightChooser;

class Combat {
 public:
  enum class Phase {
    DEAL,            // leaving it deals the hole cards
    FLOP,            // leaving it turns three community cards
    DRAW_ONE,        // swaps are made while here
    TURN,            // leaving it turns the fourth community card
    DRAW_TWO,        // swaps are made while here
    RIVER,           // leaving it turns the fifth community card
    POWERUP_WINDOW,  // the last powerups are played while here
    SHOWDOWN,        // leaving it settles pending choices, scores and deals the damage
    COMPLETE,        // final
  };
  static constexpr std::array<std::string_view, 9> PHASE_NAMES{
      "Deal", "Flop", "First Draw", "Turn", "Second Draw", "River", "Powerups", "Showdown",
      "Complete"};
  static std::string_view phase_name(Phase phase);

  // [score, five cards]; the score is -1 and the list empty for fewer than five cards.
  using Preview = std::pair<int, std::vector<int>>;

  // What each side is given for a fight between these two: the one place the deal and the
  // draws are decided, for the fight itself and for whoever weighs one up beforehand.
  struct Allowances {
    GameConfig::Allowance attacker;  // its draws already cut by a dug-in defender
    GameConfig::Allowance defender;  // its draws include the cover of its tile
    int cover_draws = 0;             // the defender's bonus from its tile
    int dug_in_penalty = 0;          // the draws the attacker lost to a dug-in defender
  };
  // defender_tile may be null: no cover, never dug in.
  static Allowances allowances(const Character& attacker, const Character& defender,
                               const HexTile* defender_tile);
  // The same for an attacker that comes with the given allowance (one that hands the ring
  // over before the fight no longer attacks as its holder).
  static Allowances allowances(GameConfig::Allowance attack, const Character& defender,
                               const HexTile* defender_tile);

  // defender_tile may be null (no cover, never dug in); the tile is copied. Seed 0 draws
  // one fresh seed, which then serves the fight's generator and the deck alike, so
  // seed() can replay the fight; any other seed deals the same fight every time.
  Combat(Character& attacker_character, Character& defender_character,
         const HexTile* defender_tile, std::uint64_t seed = 0);
  // A fight whose deal and draws are given rather than asked of the fighters: for
  // stand-ins weighing up a fight, the allowances of the real fighters.
  Combat(Character& attacker_character, Character& defender_character,
         const HexTile* defender_tile, std::uint64_t seed, const Allowances& given);
  // Copies would share the characters and settle the same fight twice.
  Combat(const Combat&) = delete;
  Combat& operator=(const Combat&) = delete;
  Combat(Combat&&) noexcept = default;
  Combat& operator=(Combat&&) noexcept = default;

  const CombatSide& attacker() const { return attacker_; }
  const CombatSide& defender() const { return defender_; }
  // 0 to 5 cards.
  const std::vector<int>& community() const { return community_; }
  Phase phase() const { return phase_; }
  const Deck& deck() const { return deck_; }
  // Every line the fight writes, in order, in rich form; never an empty line.
  const std::vector<std::string>& log_lines() const { return lines_.lines(); }
  // The loser's hit eliminated it.
  bool was_fatal() const { return was_fatal_; }
  // The loser took no hit: a counterpunch, or a fold paid with a powerup.
  bool damage_prevented() const { return damage_prevented_; }
  // The fold was paid with a powerup card.
  bool fold_was_bought() const { return fold_was_bought_; }
  // What the loser's hit took: a shield, health, or the last of its health. NONE until
  // the fight is decided, and when the loser took no hit.
  enum class Hit { NONE, SHIELD, HEALTH, FATAL };
  Hit hit() const { return hit_taken_; }

  // Null until decided.
  const CombatSide* winner() const { return side_for_(winner_); }
  const CombatSide* loser() const { return side_for_(loser_); }
  const CombatSide* folded_by() const { return side_for_(folded_by_); }
  bool is_complete() const { return phase_ == Phase::COMPLETE; }

  std::uint64_t seed() const { return seed_; }
  // The defender's tile as it was when the fight began, or null.
  const HexTile* defender_tile() const { return defender_tile_ ? &*defender_tile_ : nullptr; }
  // Hole cards the deal gives the attacker and the defender.
  int attacker_deal() const { return attacker_deal_; }
  int defender_deal() const { return defender_deal_; }

  // Performs the current phase's step and moves to the next; returns the new phase.
  Phase advance();
  bool is_draw_phase() const { return phase_ == Phase::DRAW_ONE || phase_ == Phase::DRAW_TWO; }
  // Swaps the cards at the given hole positions (only the first draws_remaining of them);
  // the replacements, or an empty list when nothing was swapped. A list with a position
  // outside the hole or a repeated position is refused with a warning.
  std::vector<int> submit_discards(const CombatSide& side, const std::vector<int>& positions);
  // Why the side cannot swap now, as the sentence to show; empty when it can.
  std::string why_not_swap(const CombatSide& side) const;
  // Each advances once, and only in its own phase; both return the phase now current.
  Phase finish_draw();
  Phase finish_powerups();

  const CombatSide& other_side(const CombatSide& side) const;

  bool can_fold(const CombatSide& side) const;
  // Why the side cannot fold now; empty when it can.
  std::string why_not_fold(const CombatSide& side) const;
  // The fold's line, or "" when folding is not allowed. The fight is then COMPLETE.
  std::string fold(const CombatSide& side);

  Preview preview_best(const CombatSide& side) const;
  // Plays the fight to COMPLETE from whatever phase it is in, every decision of both
  // sides asked of the chooser, the attacker first each time; the winner.
  const CombatSide* auto_resolve(FightChooser& chooser);

  // Who answers a side's pending choices the moment they open; none (the default) leaves
  // them open for choose_*. The chooser must outlive the fight.
  void set_chooser(const CombatSide& side, FightChooser* chooser);
  // The chooser for every side whose character the computer steers.
  void set_computer_chooser(FightChooser& chooser);
  FightChooser* chooser(const CombatSide& side) const;

  // Powerups. The card's line, or "" when it cannot be played now (nothing changed and
  // the card stays in the hand). A side with a chooser makes its pickpocket, rooted and
  // burn choices and its hand-swap decision inside the play. The id is taken by value: a
  // caller may well name the card by its place in the hand that playing it empties.
  std::string play_powerup(const CombatSide& side, std::string card_id);
  // The same play without its line written out for the caller (the log still has it):
  // true when the card was played. For the computer's play, which never shows the line.
  bool use_powerup(const CombatSide& side, const std::string& card_id);
  // Why play_powerup would refuse the card now, as a sentence for a disabled control;
  // empty when it would be played. A card held but refused reads as the combat screen
  // says it ("Mind Swap cannot be played right now"), whatever the cause, a board card
  // included. The side's chooser has its say for total recall.
  std::string why_not_play_powerup(const CombatSide& side, const std::string& card_id) const;
  // Each true when the pending choice was carried out.
  bool choose_rooted(const CombatSide& side, int choice_index);
  bool choose_burn(const CombatSide& side, int community_position);
  bool choose_pickpocket(const CombatSide& side, int own_position);
  bool swap_hands(const CombatSide& side);
  // The offered hand swap is turned down and lapses; false when none was offered.
  bool decline_hand_swap(const CombatSide& side);
  // The card huckleberry would conjure, -1 when there is none.
  int best_sleeve_card(const CombatSide& side) const;
  // The credits a money grab takes from the victim: a tenth of its credits found, rounded down.
  static int money_grab_take(const Character& victim);

  // The choices that help the side most; -1 where there is nothing to choose. The
  // showdown settles a choice nobody made with them.
  int best_pickpocket_index(const CombatSide& side) const;
  int best_burn_index(const CombatSide& side) const;
  int best_rooted_index(const CombatSide& side) const;
  // True when that rooted choice is worse for the side than the card it would replace.
  bool rooted_would_weaken(const CombatSide& side, int choice_index) const;
  bool would_gain_from_recall(const CombatSide& side) const;
  bool would_gain_from_swap(const CombatSide& side) const;

 private:
  // Arranges positions for tests: stacked holes, a chosen phase, a pending choice.
  friend class FightSetup;

  enum class Role { NONE, ATTACKER, DEFENDER };

  CombatSide* side_for_(Role role);
  const CombatSide* side_for_(Role role) const;
  Role role_of_(const CombatSide& side) const;
  bool owns_(const CombatSide& side) const;
  // The fight's own side behind a caller's const reference, and the side facing it.
  CombatSide& own_(const CombatSide& side);
  // The fighter of a side, as the fight changes it: hits, cards spent, credits.
  Character& fighter_(const CombatSide& side);
  CombatSide& other_of_(const CombatSide& side);

  void log_(std::string line);
  // A line from its template and arguments, written out when the log is read.
  void note_(const char* pattern, std::initializer_list<FightLog::Arg> args = {});
  // note_, then true: the last step of a play that went through.
  bool noted_(const char* pattern, std::initializer_list<FightLog::Arg> args = {});
  void deal_community_(int count);
  // The hole card at position leaves the hole for the burn pile.
  void destroy_card_(CombatSide& side, int position);
  void settle_pending_choices_();
  void score_(CombatSide& side);
  void resolve_();
  void apply_passive_wilds_(CombatSide& side);
  void pay_chin_up_();
  // The loser takes its hit; was_fatal_ and hit_taken_ say what it took.
  void take_hit_(Character& loser);

  // One entry per card: when the fight refuses it, and what it does once the check passed,
  // its line written last; false when the play went no further after all.
  struct CardRule {
    PowerupId card;
    // Null, with the effect, for a card the fight never plays.
    bool (*refused)(const Combat& fight, const CombatSide& side, const CombatSide& other);
    bool (*effect)(Combat& fight, CombatSide& side, CombatSide& other, const std::string& card_id);
  };
  static const CardRule& card_rule_(PowerupId card);
  bool undo_last_draw_(CombatSide& side);
  // The recorded swaps that can still be undone: the replacement still in this hole and
  // the discarded card still burned. Pairs of (hole position, discarded card).
  std::vector<std::pair<int, int>> undoable_swaps_(const CombatSide& side,
                                                   std::vector<int>* replacements) const;
  // Takes a conjured card out of the piles so that it cannot be dealt a second time.
  void withdraw_from_deck_(int card);

  // The best score of hole then community, the side's wild positions searched, except
  // the position not_wild (if any); -1 for fewer than five cards.
  int pool_score_(std::span<const int> hole, std::span<const int> community,
                  const std::vector<int>& wilds, int not_wild = CombatSide::NONE) const;
  int slot_score_(const CombatSide& side, int position, int card) const;
  // The rooted slot as a choice would use it: the pending slot, or the lowest card.
  int rooted_target_(const CombatSide& side) const;

  CombatSide attacker_;
  CombatSide defender_;
  Character* attacker_character_;
  Character* defender_character_;
  std::vector<int> community_;
  Phase phase_ = Phase::DEAL;
  // Declared before the generator, which is seeded from it.
  Deck deck_;
  FightLog lines_;
  bool was_fatal_ = false;
  bool damage_prevented_ = false;
  bool fold_was_bought_ = false;
  Hit hit_taken_ = Hit::NONE;
  Rng rng_;
  std::uint64_t seed_ = 0;
  std::optional<HexTile> defender_tile_;
  int attacker_deal_ = 0;
  int defender_deal_ = 0;
  Role winner_ = Role::NONE;
  Role loser_ = Role::NONE;
  Role folded_by_ = Role::NONE;
  bool chin_up_paid_ = false;
  FightChooser* attacker_chooser_ = nullptr;
  FightChooser* defender_chooser_ = nullptr;
};

}  // namespace quillon
