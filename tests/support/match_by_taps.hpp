#pragma once
// A scripted player for whole runs of the application: it answers whatever holds the
// match (an end screen, a reveal, a question) by pressing its button, and on its own turn
// walks to the first tile it may reach and ends the turn, all through the node tree.

#include <string>

#include "engine/button.hpp"
#include "support/front_fixture.hpp"
#if __has_include("ui/match/game_screen.hpp")
#include "core/match/game_state.hpp"
#include "core/rules/character.hpp"
#include "ui/match/game_screen.hpp"
#endif

namespace quillon::testing {

// The match screen's play-again question, once it is up; its cancel button reads "Main Menu".
inline Node* play_again_prompt(AppHarness& harness) {
  Node* prompt = harness.find("PlayAgainPrompt");
  return prompt != nullptr && prompt->is_visible_in_tree() ? prompt : nullptr;
}

// Leaves the match for the menu when its end offers the way back.
inline bool leave_if_over(AppHarness& harness) {
  if (Node* prompt = play_again_prompt(harness)) {
    auto* to_menu = prompt->find_as<Button>("CancelButton");
    if (to_menu == nullptr || to_menu->text() != "Main Menu") return false;
    to_menu->press();
    harness.step();
    return true;
  }
  return false;
}

// One move of the scripted player.
inline void play_on(FrontTest& test, AppHarness& harness) {
  for (const char* control :
       {"CloseButton", "DoneButton", "ContinueButton", "ConfirmButton", "AutoButton", "PrimaryButton"}) {
    if (harness.visible(control)) {
      test.press_now(control);
      return;
    }
  }
#if __has_include("ui/match/game_screen.hpp")
  if (auto* game = dynamic_cast<GameScreen*>(harness.tree().screen()); game != nullptr && game->state() != nullptr) {
    GameState& state = *game->state();
    const Character* active = state.active_character();
    if (active != nullptr && !active->is_ai() && state.must_still_move()) {
      for (const auto& entry : state.legal_moves()) {
        if (entry.coord == active->coord()) continue;
        game->press_tile(entry.coord);
        return;
      }
    }
  }
#endif
  if (auto* end_turn = harness.find_as<Button>("EndTurnButton");
      end_turn != nullptr && !end_turn->disabled() && end_turn->is_visible_in_tree()) {
    test.press_now("EndTurnButton");
  }
}

}  // namespace quillon::testing
