#pragma once
// The end of a match with a winner: "VICTORY", the winner's name and its victory frames
// played once over a gold glow. Keeps nothing of the character once built, so it never
// reads one that has gone with its match.

#include <string>

#include "ui/match/end_screen.hpp"

namespace quillon {

class Character;

class VictoryScreen : public EndScreen {
 public:
  static constexpr std::array<double, 6> FRAME_HOLDS{1.5, 1.1, 1.1, 1.3, 1.6, 2.0};
  static constexpr float SCRIM_ALPHA = 0.88f;
  static constexpr double FADE_IN = 0.35;
  static constexpr float HEIGHT_FRACTION = 0.5f;
  static constexpr Color GOLD{0xf5 / 255.0f, 0xe0 / 255.0f, 0x7a / 255.0f, 1.0f};  // f5e07a

  // Null gives "Winner" and no picture.
  explicit VictoryScreen(const Character* winner);

 protected:
  void place_pictures(Vec2 screen) override;

 private:
  TextureRect* picture_ = nullptr;
};

}  // namespace quillon
