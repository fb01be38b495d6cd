#pragma once
// A generated six-character match played by the computer into its middle rounds and shown
// through the board view with every layer on, for `quillon shot --screen board`. Owns the
// match and the view; nothing on it is playable.

#include <cstdint>
#include <memory>
#include <string>

#include "ai/computer_engagement_chooser.hpp"
#include "ai/computer_fight_chooser.hpp"
#include "engine/node.hpp"

namespace quillon {

class CameraView;
class GameState;
class HexBoardView;
class Label;

class BoardPreviewScreen : public Node {
 public:
  static constexpr int SEATS = 6;
  // The match is played until the ring is carried in this round or later, or until
  // the last round shown when nobody has taken it by then.
  static constexpr int FIRST_ROUND_SHOWN = 7;
  static constexpr int LAST_ROUND_SHOWN = 14;
  static constexpr int MAX_TURNS = 400;

  // Seed 0 draws a fresh board, as everywhere in the game.
  explicit BoardPreviewScreen(std::uint64_t seed);
  ~BoardPreviewScreen() override;

  HexBoardView& view() { return *view_; }
  // Shows the board at this zoom, centred, instead of fitting it to the screen; 0 fits.
  void set_zoom(float zoom) { fixed_zoom_ = zoom; }
  const GameState& state() const { return *state_; }
  // Empty when the match started; otherwise why there is nothing to show.
  const std::string& failure() const { return failure_; }

 protected:
  void layout_children() override;

 private:
  void play_into_middle(std::uint64_t seed);
  bool walk_for_the_ring();
  void light_a_trail_if_none();
  void show_active_preview();

  ComputerFightChooser fight_chooser_;
  ComputerEngagementChooser engagement_chooser_;
  std::unique_ptr<GameState> state_;
  CameraView* camera_ = nullptr;
  HexBoardView* view_ = nullptr;
  Label* caption_ = nullptr;
  std::string failure_;
  float fixed_zoom_ = 0.0f;
};

}  // namespace quillon
