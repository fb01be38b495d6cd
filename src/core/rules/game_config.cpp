/*
 * Computes the rules that depend on a stat, a board radius, a player count or a win streak, and
 * answers card-list questions by linear search.
 */
#include "core/rules/game_config.hpp"

#include <algorithm>

namespace quillon {
namespace {

template <typename List>
bool contains(const List& list, std::string_view card_id) {
  return std::find(list.begin(), list.end(), card_id) != list.end();
}

}  // namespace

GameConfig::Allowance GameConfig::allowance_for(int stat) {
  // Clamping keeps the index inside the table: -2 reads entry 0 and 9 reads entry 7.
  const int clamped = std::clamp(stat, 0, static_cast<int>(STAT_ALLOWANCE.size()) - 1);
  return STAT_ALLOWANCE[static_cast<std::size_t>(clamped)];
}

// The centre plus rings of 6, 12, 18 and so on: radius 2 gives 12 + 6 + 1 = 19.
int GameConfig::tile_count_for_radius(int radius) { return 3 * radius * radius + 3 * radius + 1; }

int GameConfig::radius_for_players(int player_count) { return BOARD_RADIUS_BASE + player_count; }

int GameConfig::loot_minimum_for_radius(int radius) {
  // Two players give radius 4, the zero step; radius 6 is two steps, so 5 + 2 * 2 = 9. Smaller
  // boards keep 5.
  const int steps = std::max(0, radius - radius_for_players(SMALLEST_PLAYER_COUNT));
  return LOOT_MINIMUM_SMALLEST + steps * LOOT_MINIMUM_PER_SIZE_STEP;
}

double GameConfig::combat_win_credits_for_streak(int streak) {
  // Streaks of 1, 2 and 3 pay 1, 2 and 5; longer ones stay at 5.
  if (streak >= 3) return COMBAT_WIN_STREAK_THREE_CREDITS;
  if (streak == 2) return COMBAT_WIN_CREDITS * COMBAT_WIN_STREAK_MULTIPLIER;
  return COMBAT_WIN_CREDITS;
}

bool GameConfig::is_movement_powerup(std::string_view card_id) {
  return contains(MOVEMENT_POWERUPS, card_id);
}

bool GameConfig::is_board_only_powerup(std::string_view card_id) {
  return contains(BOARD_ONLY_POWERUPS, card_id);
}

bool GameConfig::is_community_powerup(std::string_view card_id) {
  return contains(COMMUNITY_POWERUPS, card_id);
}

}  // namespace quillon
