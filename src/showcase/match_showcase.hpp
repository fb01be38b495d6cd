#pragma once
// Match screens staged for `quillon shot`: a seeded match played on its own (the player's
// seat by a simple script that walks, fights with the computer's choices and ends turns)
// until the moment the picture is about: mid-match with the roster open, the opening
// sweep, the history, a prompt, the abandon question, one of the end screens, a previewed
// move, the powerup bar, a hint, a banner, a notice, the collapse, the offer of another match
// or the summary with it. A summary is of a match played with this device's account in a
// made-up profile (ShotProfile), never the player's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/match/game_screen.hpp"

namespace quillon {

class SceneTree;

class MatchShowcase : public GameScreen {
 public:
  static constexpr int MAX_SETTLE_FRAMES = 60 * 60 * 20;

  static std::vector<std::string> screen_names();
  // Null for a name that is not one of these.
  static std::unique_ptr<Node> make(const std::string& name, std::uint64_t seed);
  // Runs frames without drawing until the showcase on screen has reached its moment.
  static void settle(SceneTree& tree);

  bool is_ready() const { return ready_; }

 protected:
  void update(double seconds) override;

 public:
  enum class Moment {
    MIDDLE,
    OPENING,
    HISTORY,
    REFUSAL,
    RING,
    ABANDON,
    VICTORY,
    DEFEAT,
    ELIMINATION,
    PREVIEW,
    POWERUPS,
    HINT,
    BANNER,
    MAGNET,
    REVEAL,
    COLLAPSE,
    // Long-press cards, and a previewed fight with its odds.
    INSPECT_TILE,
    INSPECT_RIVAL,
    FIGHT_ODDS,
    PLAY_AGAIN,
    // The summary over the offer of another match, after the player won, lost the last
    // duel, or was knocked out with others still standing.
    SUMMARY_WIN,
    SUMMARY_DEFEAT,
    SUMMARY_ELIMINATION
  };

 private:
  MatchShowcase(HandoffRecord record, Moment moment);

  void stage_characters();
  // The moments of the player's own turn; true once the picture is set.
  bool stage_turn_moment();
  bool stage_fight_preview();
  HexCoord tile_with_most_routes() const;
  void play_for_the_player();
  void close_passing_overlays();
  bool at_a_quiet_turn() const;
  bool is_summary() const;
  const Character* a_rival();

  Moment moment_;
  bool staged_ = false;
  bool ready_ = false;
  double clock_ = 0.0;
  double end_seen_at_ = -1.0;
  double moment_seen_at_ = -1.0;
  bool collapsed_ = false;
  ComputerFightChooser chooser_;
};

}  // namespace quillon
