/*
 * Fills the shared end screen for a character that is out: a look, three lines of text and one
 * picture sequence. The base class runs the clock, the fade and the closing.
 */
#include "ui/match/defeat_screen.hpp"

#include "core/rules/character.hpp"
#include "engine/box_container.hpp"
#include "engine/texture_rect.hpp"
#include "engine/ui_theme.hpp"

namespace quillon {
namespace {

// A free function, because its result goes to the base constructor, before any member of the
// screen exists.
EndScreen::Look defeat_look() {
  EndScreen::Look look;
  look.holds = DefeatScreen::FRAME_HOLDS;
  look.scrim_alpha = DefeatScreen::SCRIM_ALPHA;
  look.fade_in = DefeatScreen::FADE_IN;
  look.glow = DefeatScreen::DEFEAT_COLOUR;
  look.glow_rings = 14;
  look.glow_strength = 0.045f;
  look.glow_radius = 0.62f;
  look.sting = SoundEffect::DEFEAT;
  return look;
}

}  // namespace

DefeatScreen::DefeatScreen(const Character* loser) : EndScreen("DefeatScreen", defeat_look()) {
  picture_ = &stage().add<TextureRect>("DefeatPicture");
  picture_->set_full_rect();
  add_line("EndHeadline", "DEFEATED", 40, DEFEAT_COLOUR, true, false);
  add_line("EndName", loser != nullptr ? loser->display_name() : "You", 26, UiTheme::TEXT, true, false);
  add_line("EndLast", "has fallen. The match ends here.", 18, UiTheme::TEXT, false, true);
  finish_column();
  // Without a loser the sequence is empty, so playback does not start.
  add_sequence(*picture_, loser != nullptr ? CharacterArt::defeat_frames(loser->id()) : CharacterArt::Frames{});
}

void DefeatScreen::place_pictures(Vec2 screen) {
  const float height = screen.y * HEIGHT_FRACTION;
  // Sets only the height, half the screen's; the picture fills the stage by its full rect.
  stage().set_custom_minimum_size({0.0f, height});
}

}  // namespace quillon
