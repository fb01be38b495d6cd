#pragma once
// Shown when the player's character knocks another out and the match goes on: the loser,
// greyed, beside the winner on one stage, both playing their frames on one clock, over a
// gold glow behind the winner. Keeps nothing of the characters once built.

#include "engine/ui_theme.hpp"
#include "ui/match/end_screen.hpp"

namespace quillon {

class Character;

class EliminationScreen : public EndScreen {
 public:
  static constexpr std::array<double, 6> FRAME_HOLDS{1.4, 1.1, 1.1, 1.3, 1.5, 2.2};
  static constexpr float SCRIM_ALPHA = 0.86f;
  static constexpr double FADE_IN = 0.3;
  static constexpr float STAGE_FRACTION = 0.52f;
  static constexpr float WINNER_SCALE = 1.0f;
  static constexpr float LOSER_SCALE = 0.82f;
  static constexpr Color GOLD{0xf5 / 255.0f, 0xe0 / 255.0f, 0x7a / 255.0f, 1.0f};  // f5e07a
  static constexpr Color RED = UiTheme::DANGER;
  static constexpr Color LOSER_TINT{0.78f, 0.8f, 0.86f, 1.0f};

  EliminationScreen(const Character& winner, const Character& loser);

 protected:
  void place_pictures(Vec2 screen) override;

 private:
  TextureRect* winner_picture_ = nullptr;
  TextureRect* loser_picture_ = nullptr;
};

}  // namespace quillon
