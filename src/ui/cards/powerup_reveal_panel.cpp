/*
 * Builds a full-window notice with a heading, a message and a Continue button, and puts the found
 * card between them when there is one. An empty card id selects the other wording and leaves the
 * card out. The button and the keys all end in close(), where closing_ lets one call through to
 * emit closed and queue the panel for removal.
 */
#include "ui/cards/powerup_reveal_panel.hpp"

#include <algorithm>

#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/scroll_container.hpp"
#include "engine/ui_theme.hpp"
#include "ui/cards/powerup_card_view.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {

PowerupRevealPanel::PowerupRevealPanel(std::string card_id)
    : Node("PowerupRevealPanel"), card_id_(std::move(card_id)) {
  set_full_rect();
  set_mouse_filter(MouseFilter::STOP);
  auto& shade = add<Panel>("RevealShade", Color(0.02f, 0.024f, 0.035f, SHADE_ALPHA));
  shade.set_full_rect();

  scroll_ = &add<ScrollContainer>("RevealScroll");
  scroll_->set_full_rect();
  column_ = &scroll_->add<VBox>("RevealColumn");
  column_->set_alignment(BoxContainer::Align::CENTRE);
  column_->set_separation(40.0f);

  // This one flag picks the heading, its colour, the message and whether a card is added, so the
  // parts cannot disagree.
  const bool hand_full = card_id_.empty();
  auto& heading = column_->add<Label>(
      "RevealHeading", hand_full ? "Gold mine — but your hand is full" : "You found a powerup");
  heading.set_font_size(UIScale::f(24));
  heading.set_face(FontFace::BOLD);
  heading.set_color(hand_full ? FULL_HAND_HEADING : FOUND_HEADING);
  heading.set_align(HAlign::CENTRE);
  heading.set_wrap(true);

  if (!hand_full) {
    auto& card = column_->add<PowerupCardView>(card_id_, false, false);
    card.set_name("RevealCard");
    card.set_passes_taps(true);
    card.set_size_flags(SizeFlag::SHRINK_CENTER, SizeFlag::FILL);
  }

  auto& message = column_->add<Label>(
      "RevealMessage", hand_full ? format("You can carry %d powerups. Play one in a fight to make room.",
                                          GameConfig::POWERUP_HAND_LIMIT)
                                 : std::string("Kept in hand. You can play it during your next fight."));
  message.set_font_size(UIScale::f(16));
  message.set_color(UiTheme::TEXT.faded(0.85f));
  message.set_align(HAlign::CENTRE);
  message.set_wrap(true);

  auto& button = column_->add<Button>("ContinueButton", "Continue");
  button.set_font_size(UIScale::f(20));
  button.set_custom_minimum_size({0.0f, 130.0f});
  button.pressed.connect([this] { close(); });
}

void PowerupRevealPanel::close() {
  if (closing_) return;
  // Set before emitting, so a listener that calls close() again cannot raise the signal twice.
  closing_ = true;
  closed.emit();
  queue_free();
}

bool PowerupRevealPanel::handle_input(const InputEvent& event) {
  if (event.type == InputEvent::Type::CANCEL || event.type == InputEvent::Type::ACCEPT) {
    close();
    return true;
  }
  // Nothing behind the panel can be reached while it is up.
  return true;
}

// Centres the column by padding its sides. A width of 1080 gives min(900, 1000) = 900 and sides of
// 90; a width of 600 gives 520 and sides of 40. The padding is set before the base class lays out
// the children, which need it.
void PowerupRevealPanel::layout_children() {
  const float width = std::min(MAX_WIDTH, std::max(0.0f, size().x - 80.0f));
  const float side = (size().x - width) * 0.5f;
  column_->set_padding(side, 60.0f, side, 60.0f);
  Node::layout_children();
}

}  // namespace quillon
