/*
 * Builds a two-button panel for each question, connects both buttons and lays the panel over the
 * host's scene tree. open_ goes up just before the overlay opens and comes down when either button
 * answers, ahead of the answer's signal, so a handler that checks any_open() no longer counts the
 * question it is answering. The connections hold a plain `this`, so this object has to be alive
 * when an answer arrives.
 */
#include "ui/match/match_prompts.hpp"

#include <memory>
#include <string>

#include "core/base/format.hpp"
#include "core/rules/character.hpp"
#include "core/rules/game_config.hpp"
#include "engine/scene_tree.hpp"
#include "ui/widgets/confirm_panel.hpp"

namespace quillon {
namespace {

std::unique_ptr<ConfirmPanel> question(const char* name, const std::string& title, const std::string& body,
                                       const char* yes, const char* no) {
  auto panel = std::make_unique<ConfirmPanel>(title, body, yes, no, false);
  panel->set_name(name);
  return panel;
}

}  // namespace

void MatchPrompts::ask_refusal(const Character& attacker, int held) {
  // Without a tree there is nowhere to lay the panel: no question is counted and no answer will be
  // emitted.
  if (host_.tree() == nullptr) return;
  auto panel = question(
      "RefusalPrompt", "Right of Refusal",
      format("%s is attacking. Play your Right of Refusal to walk away with no damage, then withdraw up to %d "
             "tiles?\n\nYou hold %d.",
             attacker.short_name().c_str(), GameConfig::REFUSAL_RETREAT_TILES, held),
      "Refuse the fight", "Fight");
  panel->confirmed.connect([this] {
    --open_;
    refusal_answered.emit(true);
  });
  panel->cancelled.connect([this] {
    --open_;
    refusal_answered.emit(false);
  });
  ++open_;
  // Ownership of the panel goes with the move, so both connections are made before it.
  host_.tree()->open_overlay(std::move(panel));
}

void MatchPrompts::ask_ring(const Character& opponent, bool attacking) {
  if (host_.tree() == nullptr) return;
  const std::string opening =
      attacking ? "You are carrying the ring, so you attack with no strength at all. "
                : "You are carrying the ring. You defend at full strength, so there is little reason to give it up "
                  "here. ";
  auto panel = question(
      "RingPrompt", "The ring",
      opening + format("Hand it to %s to fight normally?\n\nGiving it up also ends the shield you regain every round.",
                       opponent.short_name().c_str()),
      "Hand it over", "Keep the ring");
  panel->confirmed.connect([this] {
    --open_;
    ring_answered.emit(true);
  });
  panel->cancelled.connect([this] {
    --open_;
    ring_answered.emit(false);
  });
  ++open_;
  host_.tree()->open_overlay(std::move(panel));
}

void MatchPrompts::ask_drop_ring() {
  if (host_.tree() == nullptr) return;
  auto panel = question(
      "DropRingPrompt", "Drop the ring?",
      "You lose the shield you regain every round, and your full attack strength comes back. The ring reappears "
      "somewhere else on the board for anyone to find.",
      "Drop it", "Keep it");
  panel->confirmed.connect([this] {
    --open_;
    ring_dropped.emit();
  });
  // Keeping the ring changes nothing in the match, so this answer lowers the count and emits no
  // signal.
  panel->cancelled.connect([this] { --open_; });
  ++open_;
  host_.tree()->open_overlay(std::move(panel));
}

}  // namespace quillon
