#pragma once
// The end of a match for the player whose character is out: "DEFEATED", its name and its
// defeat frames played once over a red glow. Keeps nothing of the character once built, so
// it never reads one that has gone with its match.

#include <string>

#include "engine/ui_theme.hpp"
#include "ui/match/end_screen.hpp"

namespace quillon {

class Character;

class DefeatScreen : public EndScreen {
 public:
  static constexpr std::array<double, 6> FRAME_HOLDS{1.4, 1.1, 1.1, 1.3, 1.7, 2.2};
  static constexpr float SCRIM_ALPHA = 0.9f;
  static constexpr double FADE_IN = 0.4;
  static constexpr float HEIGHT_FRACTION = 0.5f;
  static constexpr Color DEFEAT_COLOUR = UiTheme::DANGER;

  // Null gives "You" and no picture.
  explicit DefeatScreen(const Character* loser);

 protected:
  void place_pictures(Vec2 screen) override;

 private:
  TextureRect* picture_ = nullptr;
};

}  // namespace quillon
