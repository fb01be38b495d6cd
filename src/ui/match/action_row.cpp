/*
 * Builds the turn's buttons once and afterwards changes only their state. show_actions() turns the
 * reasons it is given into hidden, refused or disabled buttons, and presses and refusals leave
 * through the row's own signals. No rule is decided here, so whoever owns the row must call
 * show_actions() again whenever the possible actions change.
 */
#include "ui/match/action_row.hpp"

#include "engine/button.hpp"
#include "engine/texture_cache.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {

// An action without a value hides its button; with one, the button shows and carries the reason.
// The reason is written in both cases, so a hidden button does not keep an old one.
void apply(Button& button, const std::optional<std::string>& refusal) {
  button.set_visible(refusal.has_value());
  button.set_refusal(refusal.value_or(""));
}

}  // namespace

ActionRow::ActionRow() : HBox("ActionRow") {
  set_alignment(BoxContainer::Align::END);
  set_separation(16.0f);
  set_mouse_filter(MouseFilter::IGNORE);
  undo_ = &add<Button>("UndoButton", "Undo");
  undo_->set_tooltip("Take back the move you just made");
  undo_->set_font_size(UIScale::f(15));
  undo_->set_custom_minimum_size({180.0f, 92.0f});
  undo_->hide();
  undo_->pressed.connect([this] { undo_pressed.emit(); });
  drop_ring_ = &add<Button>("DropRingButton", "Drop Ring");
  drop_ring_->set_tooltip("Give up the ring and its shields. It reappears elsewhere on the board.");
  drop_ring_->set_text_color(Color::hex(RING_COLOUR));
  drop_ring_->set_font_size(UIScale::f(15));
  drop_ring_->set_custom_minimum_size({220.0f, 92.0f});
  drop_ring_->hide();
  drop_ring_->pressed.connect([this] { drop_ring_pressed.emit(); });
  switch_twin_ = &add<Button>("SwitchTwinButton", "Other Twin");
  switch_twin_->set_font_size(UIScale::f(15));
  switch_twin_->set_custom_minimum_size({220.0f, 92.0f});
  switch_twin_->hide();
  switch_twin_->pressed.connect([this] { switch_twin_pressed.emit(); });
  end_turn_ = &add<Button>("EndTurnButton");
  end_turn_->set_tooltip("End your turn");
  // Without the icon's texture the button falls back to words, so it is not left blank.
  if (auto icon = TextureCache::shared().get("assets/icons/ui_end_turn.png")) {
    end_turn_->set_icon(std::move(icon));
  } else {
    end_turn_->set_text("End Turn");
    end_turn_->set_font_size(UIScale::f(18));
  }
  // Until the first show_actions() call nothing is known of the turn, so End Turn starts disabled
  // while the others start hidden.
  end_turn_->set_disabled(true);
  end_turn_->pressed.connect([this] { end_turn_pressed.emit(); });
  // All the buttons report refusals through one signal, so a listener gets the reason but not
  // which button it came from.
  for (Button* button : {undo_, drop_ring_, switch_twin_, end_turn_}) {
    button->refused.connect([this](const std::string& reason) { refused.emit(reason); });
  }
}

void ActionRow::show_actions(const Actions& actions) {
  apply(*undo_, actions.undo);
  apply(*drop_ring_, actions.drop_ring);
  apply(*switch_twin_, actions.switch_twin);
  end_turn_->show();
  if (actions.end_turn) {
    end_turn_->set_refusal(*actions.end_turn);
  } else {
    end_turn_->set_disabled(true);
  }
}

}  // namespace quillon
