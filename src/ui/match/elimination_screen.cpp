/*
 * Puts two characters on the stage of the shared end screen, with a headline about the loser and a
 * line about the winner. The base class steps both sequences by one clock, and this code supplies
 * the look, the order and the places of the pictures.
 */
#include "ui/match/elimination_screen.hpp"

#include "core/base/format.hpp"
#include "core/rules/character.hpp"
#include "engine/texture_rect.hpp"

namespace quillon {
namespace {

// Sets no sting, so the screen opens without a sound of its own.
EndScreen::Look elimination_look() {
  EndScreen::Look look;
  look.holds = EliminationScreen::FRAME_HOLDS;
  look.scrim_alpha = EliminationScreen::SCRIM_ALPHA;
  look.fade_in = EliminationScreen::FADE_IN;
  look.glow = EliminationScreen::GOLD;
  look.glow_rings = 12;
  look.glow_strength = 0.045f;
  look.glow_radius = 0.55f;
  return look;
}

}  // namespace

EliminationScreen::EliminationScreen(const Character& winner, const Character& loser)
    : EndScreen("EliminationScreen", elimination_look()) {
  loser_picture_ = &stage().add<TextureRect>("LoserPicture");
  loser_picture_->set_tint(LOSER_TINT);
  winner_picture_ = &stage().add<TextureRect>("WinnerPicture");
  add_line("EndHeadline", format("%s is out of the game", loser.display_name().c_str()), 30, RED, true, false);
  add_line("EndLast", format("%s stands over them", winner.display_name().c_str()), 22, GOLD, true, false);
  finish_column();
  // The winner's sequence comes first, so the glow stands behind the winner.
  add_sequence(*winner_picture_, CharacterArt::victory_frames(winner.id()));
  add_sequence(*loser_picture_, CharacterArt::defeat_frames(loser.id()));
}

void EliminationScreen::place_pictures(Vec2 screen) {
  const float height = screen.y * STAGE_FRACTION;
  stage().set_custom_minimum_size({0.0f, height});
  // Takes the same width the base class gives the column, so the two halves fill it exactly.
  const float half = column_width(screen) * 0.5f;
  // On a screen 1000 high the stage is 520, the winner 520 and the loser about 426, which starts
  // about 94 below the stage's top.
  const float loser_height = height * LOSER_SCALE;
  const float winner_height = height * WINNER_SCALE;
  // Both stand on the bottom of the stage, the loser on the left.
  loser_picture_->set_rect({{0.0f, height - loser_height}, {half, loser_height}});
  winner_picture_->set_rect({{half, height - winner_height}, {half, winner_height}});
}

}  // namespace quillon
