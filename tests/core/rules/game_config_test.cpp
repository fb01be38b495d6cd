/*
 * Checks the fixed rule numbers and lookups that other rules build on: stat allowances, board
 * sizes, loot minimums, streak credits and the powerup lists. The calls are static and the tests
 * keep no state between them, so the order they run in does not matter.
 */
#include "core/rules/game_config.hpp"

#include <set>
#include <string_view>

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(GameConfig, AllowanceClampsTheStat) {
  // Out-of-range stats land on the nearest end: -3 gives the lowest pair {2, 0} and 12 the highest
  // {5, 4}.
  EXPECT_EQ(GameConfig::allowance_for(-3), (GameConfig::Allowance{2, 0}));
  EXPECT_EQ(GameConfig::allowance_for(12), (GameConfig::Allowance{5, 4}));
  EXPECT_EQ(GameConfig::allowance_for(3), (GameConfig::Allowance{3, 2}));
}

TEST(GameConfig, BoardSizes) {
  EXPECT_EQ(GameConfig::radius_for_players(2), 4);
  // A hexagon of radius r holds 3r(r+1)+1 tiles: 3*4*5+1 = 61 and 3*8*9+1 = 217.
  EXPECT_EQ(GameConfig::tile_count_for_radius(4), 61);
  EXPECT_EQ(GameConfig::radius_for_players(6), 8);
  EXPECT_EQ(GameConfig::tile_count_for_radius(8), 217);
  EXPECT_EQ(GameConfig::loot_minimum_for_radius(3), 5);
  EXPECT_EQ(GameConfig::loot_minimum_for_radius(4), 5);
  EXPECT_EQ(GameConfig::loot_minimum_for_radius(7), 11);
}

TEST(GameConfig, WinCreditsGrowWithTheStreak) {
  // Streak 0 pays the same as 1, and 9 pays no more than 3.
  const std::vector<std::pair<int, double>> cases{{0, 1.0}, {1, 1.0}, {2, 2.0}, {3, 5.0}, {9, 5.0}};
  for (const auto& [streak, credits] : cases) {
    EXPECT_DOUBLE_EQ(GameConfig::combat_win_credits_for_streak(streak), credits) << streak;
  }
}

// The lists are read from where each card is played; they must still hold what the rule
// book names, whatever the order the cards are declared in.
TEST(GameConfig, PowerupListsHoldTheRuleBooksCards) {
  const auto as_set = [](const auto& list) { return std::set<std::string_view>(list.begin(), list.end()); };
  EXPECT_EQ(as_set(GameConfig::MOVEMENT_POWERUPS),
            (std::set<std::string_view>{"sprint", "ford", "engage", "money_grab", "puppet_master", "trailblazer"}));
  EXPECT_EQ(as_set(GameConfig::BOARD_ONLY_POWERUPS),
            (std::set<std::string_view>{"sprint", "ford", "engage", "puppet_master", "trailblazer"}));
  // The sets above hide repeats, so the sizes are what catches a card listed twice.
  EXPECT_EQ(GameConfig::MOVEMENT_POWERUPS.size(), 6u);
  EXPECT_EQ(GameConfig::BOARD_ONLY_POWERUPS.size(), 5u);
}

TEST(GameConfig, PowerupLists) {
  EXPECT_TRUE(GameConfig::is_movement_powerup("money_grab"));
  EXPECT_FALSE(GameConfig::is_board_only_powerup("money_grab"));
  EXPECT_TRUE(GameConfig::is_community_powerup("engage"));
  EXPECT_TRUE(GameConfig::is_board_only_powerup("engage"));
  EXPECT_FALSE(GameConfig::is_movement_powerup("second_wind"));
  EXPECT_FALSE(GameConfig::is_board_only_powerup("second_wind"));
}

}  // namespace
}  // namespace quillon
