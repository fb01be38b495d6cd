#pragma once
// The row of the turn's own actions at the foot of the match screen: Drop Ring, Other
// Twin and End Turn. Each shows only when it belongs to the turn and is refused with the
// rules' reason when it cannot be used now.

#include <optional>
#include <string>

#include "core/base/signal.hpp"
#include "engine/box_container.hpp"

namespace quillon {

class Button;

class ActionRow : public HBox {
 public:
  static constexpr const char* RING_COLOUR = "ffb020";

  // For each action: nothing hides it, otherwise the reason it is refused ("" to allow).
  struct Actions {
    std::optional<std::string> end_turn;
    std::optional<std::string> switch_twin;
    std::optional<std::string> drop_ring;
    std::optional<std::string> undo;
  };

  ActionRow();

  // End Turn stays in its place when hidden by nothing: it is only disabled.
  void show_actions(const Actions& actions);

  Signal<> end_turn_pressed;
  Signal<> switch_twin_pressed;
  Signal<> drop_ring_pressed;
  Signal<> undo_pressed;
  Signal<const std::string&> refused;

 private:
  Button* undo_ = nullptr;
  Button* drop_ring_ = nullptr;
  Button* switch_twin_ = nullptr;
  Button* end_turn_ = nullptr;
};

}  // namespace quillon
