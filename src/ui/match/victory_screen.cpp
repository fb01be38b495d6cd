/*
 * Fills the shared end screen with the winner's picture, three lines of text and a gold glow. The
 * look is put together first and handed to the base constructor; the body then adds the picture to
 * the stage, the lines in reading order, and the frames to play. The winner is read only during
 * construction.
 */
#include "ui/match/victory_screen.hpp"

#include "core/rules/character.hpp"
#include "engine/box_container.hpp"
#include "engine/texture_rect.hpp"
#include "engine/ui_theme.hpp"

namespace quillon {
namespace {

EndScreen::Look victory_look() {
  EndScreen::Look look;
  look.holds = VictoryScreen::FRAME_HOLDS;
  look.scrim_alpha = VictoryScreen::SCRIM_ALPHA;
  look.fade_in = VictoryScreen::FADE_IN;
  look.glow = VictoryScreen::GOLD;
  look.glow_rings = 14;
  look.glow_strength = 0.05f;
  look.glow_radius = 0.62f;
  look.sting = SoundEffect::VICTORY;
  return look;
}

}  // namespace

// A null winner is allowed: the name becomes "Winner" and the picture gets an empty frame list.
VictoryScreen::VictoryScreen(const Character* winner) : EndScreen("VictoryScreen", victory_look()) {
  picture_ = &stage().add<TextureRect>("VictoryPicture");
  picture_->set_full_rect();
  add_line("EndHeadline", "VICTORY", 40, GOLD, true, false);
  add_line("EndName", winner != nullptr ? winner->display_name() : "Winner", 26, UiTheme::TEXT, true, false);
  add_line("EndLast", "is the last one standing", 18, UiTheme::TEXT, false, true);
  finish_column();
  add_sequence(*picture_, winner != nullptr ? CharacterArt::victory_frames(winner->id()) : CharacterArt::Frames{});
}

void VictoryScreen::place_pictures(Vec2 screen) {
  // The stage gets half the screen's height, so 960 of 1920, and no minimum width.
  const float height = screen.y * HEIGHT_FRACTION;
  stage().set_custom_minimum_size({0.0f, height});
}

}  // namespace quillon
