/*
 * Fills one panel with either a fight's result or a short notice, shows it and sets a timer to
 * hide it. Both kinds share the same label, so the later text replaces the earlier. The notices_
 * counter ties them together: a timer hides the panel only if no notice has been shown since the
 * timer was set.
 */
#include "ui/match/combat_banner.hpp"

#include <string>

#include "audio/sound_effects.hpp"
#include "core/base/format.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/rules/character.hpp"
#include "engine/rich_text.hpp"
#include "engine/rich_text_label.hpp"
#include "engine/ui_theme.hpp"
#include "ui/board/board_palette.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {

CombatBanner::CombatBanner() : Panel("CombatBanner", UiTheme::PANEL.faded(0.92f)) {
  set_corner_radius(UiTheme::CORNER);
  set_mouse_filter(MouseFilter::IGNORE);
  hide();
  text_ = &add<RichTextLabel>("CombatBannerText");
  text_->set_full_rect(20.0f);
  text_->set_all_font_sizes(UIScale::f(15));
  text_->set_align(HAlign::CENTRE);
  text_->set_mouse_filter(MouseFilter::IGNORE);
}

void CombatBanner::show_fight(const Combat& fight, double seconds) {
  const CombatSide* won = fight.winner();
  const CombatSide* lost = fight.loser();
  // Leaves before the sound, so a fight without a result is silent too and an earlier banner stays
  // as it was.
  if (won == nullptr || lost == nullptr) return;
  SoundEffects::play_hit(fight.hit());
  const Character& winner = *won->character;
  const Character& loser = *lost->character;
  // Names are escaped before they go into the markup, so a bracket in a name is shown and not read
  // as a tag.
  auto name = [](const Character& c) {
    return format("[color=#%s]%s[/color]", BoardPalette::player_color(c.player_index()).to_hex().c_str(),
                  RichText::escape(c.short_name()).c_str());
  };
  std::string outcome;
  // Prevented damage is tested first and so wins over a fatal result.
  if (fight.damage_prevented()) {
    outcome = "[i]Counterpunch — no damage[/i]";
  } else if (fight.was_fatal()) {
    outcome = format("[b][color=#%s]%s is eliminated[/color][/b]", UiTheme::DANGER.to_hex().c_str(),
                     RichText::escape(loser.short_name()).c_str());
  } else {
    outcome = RichText::escape(format("%s takes a hit", loser.short_name().c_str()));
  }
  text_->set_markup(format("[center][b]%s[/b] defeats %s\n\n[b]%s[/b]  over  %s\n\n%s[/center]", name(winner).c_str(),
                           name(loser).c_str(), std::string(HandEvaluator::category_name(won->final_score)).c_str(),
                           std::string(HandEvaluator::category_name(lost->final_score)).c_str(), outcome.c_str()));
  show();
  // Only reads the counter, so fights do not cancel each other's timers. With a fight at 0 seconds
  // and a notice at 1, the fight's timer at 2.2 finds the count changed and does nothing; the
  // notice's own hides the panel at 3.2.
  after(seconds, [this, shown = notices_] {
    if (shown == notices_) hide();
  });
}

void CombatBanner::show_notice(const std::string& text, double seconds) {
  text_->set_markup(format("[center]%s[/center]", RichText::escape(text).c_str()));
  show();
  // A notice is read in full: an earlier banner's timer does not cut it short.
  const int shown = ++notices_;
  after(seconds, [this, shown] {
    if (shown == notices_) hide();
  });
}

}  // namespace quillon
