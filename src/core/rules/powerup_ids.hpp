#pragma once
// The powerup cards the rules know, as the rules dispatch on them, so that a card added
// here and forgotten in a rule is named by the compiler, and where each one is played:
// said once here, read by the board, the fight, the rule book's lists and the screens.
// The ids stay strings in the data, the log lines and the events. An id the rules do not
// know parses to nothing: such a card can be drawn, held and paid away, but never played.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/base/enum_names.hpp"

namespace quillon {

enum class PowerupId {
  // Played in a fight.
  WILD,
  PICKPOCKET,
  MAD_HATTER,
  MIND_SWAP,
  DISARM,
  SEVER,
  OFF_WITH_THEIR_HEADS,
  PEEK,
  TOTAL_RECALL,
  SECOND_WIND,  // on the board too
  ROOTED,
  HUCKLEBERRY,
  BURN_AND_TURN,
  KEEP_YOUR_CHIN_UP,
  MONEY_GRAB,  // on the board too
  COUNTERPUNCH,
  FLOW,
  DEAD_MANS_HAND,
  // Played on the board.
  SPRINT,
  FORD,
  ENGAGE,
  TRAILBLAZER,
  PUPPET_MASTER,
  // Played when attacked or fallen.
  RIGHT_OF_REFUSAL,
  STAND_DOWN,
  REDRUM,
};

// Where a card is played. The cards of the engagement and of a fall (right of refusal,
// stand down, redrum) are played by the rules themselves at their moment, never by choice.
struct PowerupUse {
  PowerupId id;
  bool fight = false;         // played inside a fight
  bool board = false;         // played on the board during a turn
  bool aimed = false;         // on the board onto a tile the player picks (engage)
  bool player_board = false;  // offered to the player on the board; second wind is the computer's there
};

class PowerupIds {
 public:
  static constexpr std::array<std::string_view, 26> NAMES{
      "wild",          "pickpocket",       "mad_hatter",       "mind_swap",     "disarm",
      "sever",         "off_with_their_heads", "peek",         "total_recall",  "second_wind",
      "rooted",        "huckleberry",      "burn_and_turn",    "keep_your_chin_up", "money_grab",
      "counterpunch",  "flow",             "dead_mans_hand",   "sprint",        "ford",
      "engage",        "trailblazer",      "puppet_master",    "right_of_refusal", "stand_down",
      "redrum"};

  // Nothing for an id the rules do not know.
  static std::optional<PowerupId> parse(std::string_view id) {
    return enum_from_name<PowerupId>(NAMES, id);
  }
  static constexpr std::string_view name(PowerupId id) { return NAMES[static_cast<std::size_t>(id)]; }

  // In the order of the enum, one entry per card.
  static constexpr std::array<PowerupUse, NAMES.size()> USES{{
      {PowerupId::WILD, true, false, false, false},
      {PowerupId::PICKPOCKET, true, false, false, false},
      {PowerupId::MAD_HATTER, true, false, false, false},
      {PowerupId::MIND_SWAP, true, false, false, false},
      {PowerupId::DISARM, true, false, false, false},
      {PowerupId::SEVER, true, false, false, false},
      {PowerupId::OFF_WITH_THEIR_HEADS, true, false, false, false},
      {PowerupId::PEEK, true, false, false, false},
      {PowerupId::TOTAL_RECALL, true, false, false, false},
      {PowerupId::SECOND_WIND, true, true, false, false},
      {PowerupId::ROOTED, true, false, false, false},
      {PowerupId::HUCKLEBERRY, true, false, false, false},
      {PowerupId::BURN_AND_TURN, true, false, false, false},
      {PowerupId::KEEP_YOUR_CHIN_UP, true, false, false, false},
      {PowerupId::MONEY_GRAB, true, true, false, true},
      {PowerupId::COUNTERPUNCH, true, false, false, false},
      {PowerupId::FLOW, true, false, false, false},
      {PowerupId::DEAD_MANS_HAND, true, false, false, false},
      {PowerupId::SPRINT, false, true, false, true},
      {PowerupId::FORD, false, true, false, true},
      {PowerupId::ENGAGE, false, true, true, true},
      {PowerupId::TRAILBLAZER, false, true, false, true},
      {PowerupId::PUPPET_MASTER, false, true, false, true},
      {PowerupId::RIGHT_OF_REFUSAL, false, false, false, false},
      {PowerupId::STAND_DOWN, false, false, false, false},
      {PowerupId::REDRUM, false, false, false, false},
  }};
  static constexpr const PowerupUse& use(PowerupId id) { return USES[static_cast<std::size_t>(id)]; }

  static constexpr bool in_fight(PowerupId id) { return use(id).fight; }
  // Played on the board without a target, the way play_movement_powerup takes it.
  static constexpr bool on_board_untargeted(PowerupId id) { return use(id).board && !use(id).aimed; }
  static constexpr bool offered_to_player_on_board(PowerupId id) { return use(id).player_board; }
  // Never played in a fight, and so never offered there.
  static constexpr bool board_only(PowerupId id) { return use(id).board && !use(id).fight; }

  // The names of the cards that pass the test, in the order of the enum.
  template <bool (*Test)(PowerupId)>
  static constexpr auto names_where() {
    constexpr std::size_t count = [] {
      std::size_t n = 0;
      for (const PowerupUse& entry : USES) n += Test(entry.id) ? 1 : 0;
      return n;
    }();
    std::array<std::string_view, count> names{};
    std::size_t next = 0;
    for (const PowerupUse& entry : USES) {
      if (Test(entry.id)) names[next++] = name(entry.id);
    }
    return names;
  }
};

static_assert([] {
  for (std::size_t i = 0; i < PowerupIds::USES.size(); ++i) {
    if (static_cast<std::size_t>(PowerupIds::USES[i].id) != i) return false;
  }
  return true;
}(), "USES must list every card in the order of the enum");

}  // namespace quillon
