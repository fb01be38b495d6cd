#pragma once
// The rule book: every number a rule uses, and the few rules computed from them.
// Nothing here changes at run time; the how-to-play screen prints these values.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/rules/powerup_ids.hpp"
#include "core/rules/tile_abilities.hpp"

namespace quillon {

class GameConfig {
 public:
  // Rises whenever a rule changes what a seed and a player's decisions lead to, so a match
  // saved under other rules is refused plainly instead of being rebuilt into another one.
  static constexpr int RULES_VERSION = 1;

  // Board and landmarks.
  static constexpr int BOARD_RADIUS_BASE = 2;
  static constexpr int LANDMARK_SANCTUARY_COUNT = 3;
  static constexpr int LANDMARK_FORTRESS_COUNT = 3;
  static constexpr int LANDMARK_CROSSROADS_COUNT = 1;
  static constexpr double ABILITY_DENSITY = 0.33;
  // Share of all tiles per ability, in the order abilities are assigned.
  static constexpr std::array<std::pair<TileAbility, double>, 6> ABILITY_WEIGHTS{{
      {TileAbility::BOOST, 0.09},
      {TileAbility::QUICKSAND, 0.08},
      {TileAbility::GOLD_MINE, 0.08},
      {TileAbility::TELEPORT, 0.03},
      {TileAbility::LOOT, 0.03},
      {TileAbility::MAGNET, 0.02},
  }};
  static constexpr int SMALLEST_PLAYER_COUNT = 2;
  static constexpr int LOOT_MINIMUM_SMALLEST = 5;
  static constexpr int LOOT_MINIMUM_PER_SIZE_STEP = 2;
  static constexpr int GOLD_MINE_MIN_SEPARATION = 2;
  static constexpr int BOARD_COLLAPSE_MIN_RADIUS = 2;

  // Turns, movement and tile abilities.
  static constexpr double MOVE_BASE = 1.0;
  static constexpr double MOVE_PER_POINT = 1.0;
  static constexpr double AFFINITY_COST_MULTIPLIER = 0.5;
  static constexpr int QUICKSAND_HOLD_TURNS = 1;
  static constexpr int MAGNET_PULL_RANGE = 4;
  static constexpr int LOOT_CREDITS = 1;
  static constexpr int LOOT_RESPAWN_ROUNDS = 2;
  static constexpr bool LOOT_STOPS_AT_COLLAPSE = true;
  static constexpr int GOLD_MINE_RESPAWN_ROUNDS = 1;
  static constexpr int RING_APPEARS_AFTER_ROUND = 5;
  static constexpr int RING_SHIELD_REGEN = 1;
  static constexpr int RING_HOLDER_ATTACK = 0;
  static constexpr int ROUND_BOARD_COLLAPSE_BEGINS = 25;
  static constexpr int TWIN_ADJACENCY_BONUS = 1;
  static constexpr int REFUSAL_RETREAT_TILES = 6;

  // Powerups.
  static constexpr int POWERUP_HAND_LIMIT = 3;
  static constexpr int POWERUP_DECK_SIZE = 12;
  // The cards the player may play on the board, and those never offered in a fight; both
  // read from where each card is played (PowerupIds::USES), in the order of the enum.
  static constexpr auto MOVEMENT_POWERUPS = PowerupIds::names_where<PowerupIds::offered_to_player_on_board>();
  static constexpr auto BOARD_ONLY_POWERUPS = PowerupIds::names_where<PowerupIds::board_only>();
  static constexpr std::array<std::string_view, 5> COMMUNITY_POWERUPS{
      "money_grab", "engage", "huckleberry", "burn_and_turn", "keep_your_chin_up"};
  static constexpr double SPRINT_BONUS = 4.0;
  static constexpr double FLOW_BONUS = 4.0;
  static constexpr double MONEY_GRAB_SHARE = 0.1;
  static constexpr int CHIN_UP_CREDITS = 1;
  static constexpr int PUPPET_MASTER_RANGE = 4;
  static constexpr int TRAILBLAZER_TRAIL_LENGTH = 10;
  static constexpr int TRAILBLAZER_BURN_ROUNDS = 3;
  static constexpr int TRAILBLAZER_DAMAGE = 1;
  static constexpr int ROOTED_DIG_COUNT = 3;
  static constexpr bool REDRUM_REVIVE_FULL_HEALTH = true;

  // Fights and credits.
  struct Allowance {
    int cards = 0;  // hole cards dealt
    int draws = 0;  // swaps allowed for the whole fight
    bool operator==(const Allowance&) const = default;
  };
  // Indexed by the attack stat, 0..7: each point alternately adds a draw and a card.
  static constexpr std::array<Allowance, 8> STAT_ALLOWANCE{{
      {2, 0}, {2, 1}, {3, 1}, {3, 2}, {4, 2}, {4, 3}, {5, 3}, {5, 4}}};
  static constexpr int COMMUNITY_CARD_COUNT = 5;
  static constexpr int DEFENDER_ROCKS_BONUS_DRAWS = 1;
  static constexpr int DEFENDER_FORTRESS_BONUS_DRAWS = 2;
  static constexpr int DUG_IN_ATTACKER_DRAW_PENALTY = 1;
  static constexpr bool TIE_GOES_TO_DEFENDER = true;
  static constexpr int COMBAT_DAMAGE = 1;
  static constexpr bool FOLD_COSTS_POWERUP = true;
  static constexpr int COMBAT_WIN_CREDITS = 1;
  static constexpr double COMBAT_WIN_STREAK_MULTIPLIER = 2.0;
  static constexpr int COMBAT_WIN_STREAK_THREE_CREDITS = 5;

  // The stat is clamped to 0..7 first.
  static Allowance allowance_for(int stat);
  static int tile_count_for_radius(int radius);
  // A twin pair counts as two characters.
  static int radius_for_players(int player_count);
  static int loot_minimum_for_radius(int radius);
  // streak includes the win being paid for.
  static double combat_win_credits_for_streak(int streak);

  static bool is_movement_powerup(std::string_view card_id);
  static bool is_board_only_powerup(std::string_view card_id);
  static bool is_community_powerup(std::string_view card_id);
};

}  // namespace quillon
