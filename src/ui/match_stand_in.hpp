#pragma once
// STAND-IN for the match screen, used until the real one is joined through
// ScreenRouter::set_match_factory: it takes the hand-over record, lets the computer play
// every seat to the end at once, and offers "Main Menu" and "Play Again". Nothing of a
// real match happens here: no credits are banked and no achievements are earned.

#include <string>

#include "engine/node.hpp"
#include "ui/game_handoff.hpp"

namespace quillon {

class MatchStandIn : public Node {
 public:
  MatchStandIn();

  const HandoffRecord& record() const { return record_; }
  // The winner's identifier; empty when nobody was left or the match could not start.
  const std::string& winner() const { return winner_; }

 private:
  HandoffRecord record_;
  std::string winner_;
};

}  // namespace quillon
