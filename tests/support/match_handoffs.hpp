#pragma once
// What the match screen tests hand the screen to open: a match the player takes part in
// or one the computer plays alone, and a stand-in for the combat screen that records
// how it was opened and closes when the test says.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/match/game_state.hpp"
#include "engine/node.hpp"
#include "ui/widgets/game_handoff.hpp"
#include "ui/match/game_screen.hpp"
#include "ui/board/hex_board_view.hpp"

namespace quillon::testing {

// The player first, then the computer's characters.
inline HandoffRecord player_match(const std::string& player, const std::vector<std::string>& others,
                                  std::int64_t seed) {
  HandoffRecord record;
  record.seed = seed;
  record.selections.push_back({player, false});
  for (const std::string& id : others) record.selections.push_back({id, true});
  return record;
}

// A match the computer plays alone, its cast drawn by the screen.
inline HandoffRecord watched(std::int64_t seed) {
  HandoffRecord record;
  record.seed = seed;
  record.watch_mode = true;
  return record;
}

// Stands in for the combat screen: records how it was opened and closes when told.
struct FakeFights {
  struct Opened {
    bool tokens_walking = false;
    bool computer_turn = false;
    int active_index = -1;
    double movement_left = 0.0;
  };
  std::vector<Opened> opened;
  std::function<void()> close;

  GameScreen::CombatScreenFactory factory(GameScreen& screen) {
    return [this, &screen](Combat&, const CombatSide&, std::function<void()> closed) {
      const Character* active = screen.state()->active_character();
      opened.push_back({screen.view().is_animating(), active->is_ai(), active->player_index(),
                        screen.state()->movement_left()});
      close = std::move(closed);
      auto overlay = std::make_unique<Node>("FakeCombatScreen");
      overlay->set_mouse_filter(Node::MouseFilter::STOP);
      return overlay;
    };
  }
  void finish() {
    auto done = std::move(close);
    close = nullptr;
    done();
  }
};

}  // namespace quillon::testing
