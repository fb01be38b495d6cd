#pragma once
// The powerup cards the rules know, as the rules dispatch on them, so that a card added
// here and forgotten in a rule is named by the compiler. The ids stay strings in the
// data, the log lines and the events. An id the rules do not know parses to nothing:
// such a card can be drawn, held and paid away, but playing it is refused.

#include <array>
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
  static std::string_view name(PowerupId id) { return NAMES[static_cast<std::size_t>(id)]; }
};

}  // namespace quillon
