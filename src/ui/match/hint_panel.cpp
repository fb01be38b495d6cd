/*
 * Picks one line of help from a priority list and shows it beside a button. show_for takes the
 * first row that applies and whose key is not yet in seen_, then records it there. key_ holds the
 * current choice and decides whether the panel is visible. new_frame must run between frames, or
 * show_for keeps returning early with the hint it has.
 */
#include "ui/match/hint_panel.hpp"

#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {

HintPanel::HintPanel() : Panel("HintPanel", UiTheme::PANEL.faded(0.94f)) {
  set_corner_radius(UiTheme::CORNER);
  // Over the board's lower edge: only its button takes a tap, drags carry the board.
  set_mouse_filter(MouseFilter::IGNORE);
  hide();
  auto& line = add<HBox>("HintRow");
  line.set_full_rect();
  line.set_padding(24.0f, 12.0f, 16.0f, 12.0f);
  line.set_separation(16.0f);
  line.set_mouse_filter(MouseFilter::IGNORE);
  text_ = &line.add<Label>("HintText");
  text_->set_font_size(UIScale::f(12));
  text_->set_color(UiTheme::TEXT);
  text_->set_wrap(true);
  text_->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::SHRINK_CENTER);
  text_->set_mouse_filter(MouseFilter::IGNORE);
  auto& got_it = line.add<Button>("DismissHintsButton", "Got it");
  got_it.set_tooltip("Stop showing these hints");
  got_it.set_font_size(UIScale::f(13));
  got_it.set_custom_minimum_size({200.0f, 72.0f});
  got_it.set_size_flags(SizeFlag::SHRINK_END, SizeFlag::SHRINK_CENTER);
  got_it.pressed.connect([this] { dismissed.emit(); });
}

void HintPanel::set_enabled(bool enabled) {
  enabled_ = enabled;
  if (enabled) {
    seen_.clear();
  } else {
    put_away();
  }
}

void HintPanel::put_away() {
  key_.clear();
  hide();
}

void HintPanel::show_for(bool quiet, const Turn& turn) {
  const bool hidden = quiet || !enabled_;
  // put_away empties key_, so a call later in the same frame gets past this test and may pick the
  // next hint.
  if (!hidden && picked_this_frame_ && !key_.empty()) return;
  key_.clear();
  if (!hidden && !turn.options_pending) {
    struct Row {
      const char* key;
      bool applies;
      const char* text;
    };
    // Order is priority: with threats and holding_powerups both true, "threat" is picked first and
    // "powerup" waits for a later frame. "move" applies to any turn, so it must stay last or it
    // would hide the rows below it.
    const Row rows[] = {
        {"threat", turn.threats,
         "Red striped tiles put an enemy in range — moving there starts a fight you cannot decline."},
        {"end_turn", turn.out_of_movement,
         "Out of movement — your turn ends by itself. You can also press End Turn early at any time."},
        {"powerup", turn.holding_powerups, "You are holding a powerup. You can play it during your next fight."},
        {"move", true,
         turn.confirm_moves ? "Tap a blue tile to see what the move costs, then tap it again to go. Your character is "
                              "the one ringed in white."
                            : "Tap a blue tile to move. Your character is the one ringed in white."},
    };
    for (const Row& row : rows) {
      if (!row.applies || seen_.count(row.key) > 0) continue;
      key_ = row.key;
      picked_this_frame_ = true;
      seen_.insert(row.key);
      text_->set_text(row.text);
      break;
    }
  }
  // key_ is still empty here when quiet, disabled, pending, or out of unseen rows.
  set_visible(!key_.empty());
}

}  // namespace quillon
