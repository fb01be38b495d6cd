#pragma once
// The player's chance to win a fight before it starts, estimated by playing it out many
// times from what the player knows: both fighters as they stand, the deal and draws the
// rules give them, the player's own powerup cards; what the player cannot see (the
// deck's order, and which cards of its powerup deck the opponent holds) is drawn at
// random for each fight played. Both sides play by the computer's rules, the player's
// side first at every step as on the combat screen, and nobody folds.
// Owns stand-ins of the two fighters, made when it is built: the real characters are read
// then and never again. Sample n of a seed is always the same fight, so the same seed and
// position give the same odds however the work is spread.
//
// How a screen uses it: make one when a previewed move would start a fight (and the
// "Show fight odds" preference is on), call step_within(a few milliseconds) once a frame
// until settled(), and show estimate().text() ("Win about 62 %") whenever it changes.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ai/computer_fight_chooser.hpp"
#include "core/fight/combat.hpp"
#include "core/rules/character.hpp"
#include "core/rules/hex_tile.hpp"

namespace quillon {

class FightOdds {
 public:
  // What the player knows of the opponent's powerup cards.
  enum class Knowledge {
    HAND_HIDDEN,  // only their number: the cards are drawn from its hand and powerup deck
    HANDS_SHOWN,  // the cards it holds (its hand was revealed, or nobody's side is hidden)
  };

  // The fight in question.
  struct Fight {
    const Character* attacker = nullptr;
    const Character* defender = nullptr;
    // Null: no cover and never dug in.
    const HexTile* defender_tile = nullptr;
    // Whose chance it is: the attacker or the defender.
    const Character* player = nullptr;
    // The attacker holds the ring and hands it over before the fight, so it attacks with
    // its own stats rather than as the holder.
    bool ring_handed_over = false;
    // The deal and draws as the fight will give them; by default those of the fighters
    // where they stand. A preview of a move passes the ones at its destination.
    std::optional<Combat::Allowances> allowances;
    Knowledge knowledge = Knowledge::HAND_HIDDEN;
  };

  struct Estimate {
    int samples = 0;
    int wins = 0;
    // 0 before the first sample.
    double chance() const;
    // The standard error of chance(); 0 before the first sample.
    double standard_error() const;
    // The chance in whole percent, rounded.
    int percent() const;
    // "Win about 62 %"; empty before the first sample.
    std::string text() const;
  };

  // Settled after this many fights, or sooner once the standard error is below
  // SETTLED_ERROR with at least SETTLE_MINIMUM fights played.
  static constexpr int SAMPLE_LIMIT = 2000;
  static constexpr int SETTLE_MINIMUM = 500;
  static constexpr double SETTLED_ERROR = 0.005;

  // How long since some fixed moment; the steady clock unless a test gives its own.
  using Clock = std::function<std::chrono::nanoseconds()>;
  static std::chrono::nanoseconds steady_now();

  // A fight that names no attacker or defender, or a player who is neither, is not a
  // fight: valid() is false and stepping does nothing.
  FightOdds(const Fight& fight, std::uint64_t seed);
  FightOdds(const FightOdds&) = delete;
  FightOdds& operator=(const FightOdds&) = delete;

  bool valid() const { return valid_; }
  // The deal and draws the fight gives each side, for a preview to show beside the odds.
  const Combat::Allowances& allowances() const { return allowances_; }
  bool settled() const;
  const Estimate& estimate() const { return estimate_; }

  // Plays up to `samples` more fights, fewer once settled.
  const Estimate& step(int samples);
  // Plays fights until `budget` has gone by on the clock (read before the first and after
  // each fight, so one fight at most runs over) or until settled.
  const Estimate& step_within(std::chrono::nanoseconds budget, const Clock& clock = steady_now);

  // Fight n of this seed: true when the player's side won it. For tests that take many
  // more samples than the estimate would.
  bool play_sample(std::uint64_t n);

 private:
  void draw_hidden_hand_(std::uint64_t n);

  bool valid_ = false;
  std::uint64_t seed_ = 0;
  bool player_attacks_ = true;
  Combat::Allowances allowances_;
  std::optional<HexTile> tile_;
  // The fighters as they stood, and the ones each fight changes: attacker, then defender.
  std::array<Character, 2> originals_;
  std::array<Character, 2> fighters_;
  // The cards the opponent might hold, and how many it holds.
  std::vector<std::string> hidden_pool_;
  std::size_t hidden_count_ = 0;
  ComputerFightChooser chooser_;
  Estimate estimate_;
};

}  // namespace quillon
