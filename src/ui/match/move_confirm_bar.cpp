/*
 * Builds a bar that starts hidden, with a preview line, a route button and the fight's odds above
 * a row of buttons fixed to its foot. The setters change the upper part and emit content_changed
 * when its height may differ, which is the time to ask wanted_height() again. Presses are passed
 * on as signals and leave the bar open, so whoever handles them has to call close().
 */
#include "ui/match/move_confirm_bar.hpp"

#include "core/base/format.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/check_button.hpp"
#include "engine/label.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {

MoveConfirmBar::MoveConfirmBar() : Panel("MoveConfirmBar", UiTheme::PANEL.faded(0.94f)) {
  set_corner_radius(UiTheme::CORNER);
  hide();
  // The buttons stand at the bar's foot on their own, so they stay put however long the
  // line above them is: a second tap on Move lands where the first one did.
  auto& column = add<VBox>("MoveConfirmColumn");
  column_ = &column;
  column.set_full_rect();
  // The bottom padding keeps the button row's place free: its inset of 10, its height and a gap of
  // 8. It has to change together with the offsets of that row.
  column.set_padding(24.0f, 10.0f, 24.0f, 10.0f + BUTTON_HEIGHT + 8.0f);
  column.set_separation(8.0f);
  column.set_alignment(BoxContainer::Align::CENTRE);
  line_ = &column.add<Label>("PreviewLabel");
  line_->set_font_size(UIScale::f(11));
  line_->set_color(UiTheme::TEXT);
  line_->set_align(HAlign::CENTRE);
  line_->set_wrap(true);
  line_->set_mouse_filter(MouseFilter::IGNORE);
  // The route button and the fight's odds, one above the other: the bar grows to hold
  // them, and at a large text size neither crowds the other.
  auto& extras = column.add<VBox>("MoveConfirmExtras");
  extras.set_alignment(BoxContainer::Align::CENTRE);
  extras.set_separation(8.0f);
  extras.set_mouse_filter(MouseFilter::IGNORE);
  route_ = &extras.add<Button>("RouteButton", "Route 1/1");
  route_->set_tooltip("Take a different way to the same tile");
  route_->set_text_color(UiTheme::ACCENT);
  route_->set_font_size(UIScale::f(12));
  route_->set_size_flags(SizeFlag::SHRINK_CENTER, SizeFlag::FILL);
  route_->set_custom_minimum_size({240.0f, 54.0f});
  route_->hide();
  odds_ = &extras.add<Label>("FightOddsLabel");
  odds_->set_font_size(UIScale::f(12));
  odds_->set_face(FontFace::BOLD);
  odds_->set_color(UiTheme::ACCENT);
  odds_->set_size_flags(SizeFlag::SHRINK_CENTER, SizeFlag::SHRINK_CENTER);
  odds_->set_mouse_filter(MouseFilter::IGNORE);
  odds_->hide();
  route_->pressed.connect([this] { next_route.emit(); });
  auto& choices = add<HBox>("MoveConfirmRow");
  // Both vertical anchors sit on the bar's bottom edge, so the row keeps its height and place
  // while the bar grows upwards from it.
  choices.set_anchors(0, 1, 1, 1);
  choices.set_offsets(24.0f, -10.0f - BUTTON_HEIGHT, -24.0f, -10.0f);
  choices.set_alignment(BoxContainer::Align::CENTRE);
  choices.set_separation(24.0f);
  choices.set_mouse_filter(MouseFilter::IGNORE);
  dont_ask_ = &choices.add<CheckButton>("DontAskAgainCheck", "Don't ask again");
  dont_ask_->set_font_size(UIScale::f(12));
  dont_ask_->set_flat(true);
  auto& cancel = choices.add<Button>("CancelMoveButton", "Cancel");
  cancel.set_font_size(UIScale::f(14));
  cancel.set_custom_minimum_size({200.0f, BUTTON_HEIGHT});
  cancel.pressed.connect([this] { cancelled.emit(); });
  auto& go = choices.add<Button>("ConfirmMoveButton", "Move");
  go.set_font_size(UIScale::f(14));
  go.set_face(FontFace::BOLD);
  go.set_custom_minimum_size({200.0f, BUTTON_HEIGHT});
  go.pressed.connect([this] { confirmed.emit(); });
}

void MoveConfirmBar::open() {
  // Each opening starts unticked, so a tick left from an earlier move does not carry over. close()
  // leaves the tick alone, and dont_ask_again() can still be read after it.
  dont_ask_->set_checked(false);
  show();
}

void MoveConfirmBar::close() {
  route_->hide();
  set_odds("");
  hide();
}

void MoveConfirmBar::set_line(const std::string& text) {
  line_->set_text(text);
  content_changed.emit();
}

void MoveConfirmBar::set_odds(const std::string& text) {
  const bool shown = !text.empty();
  odds_->set_text(text);
  // New odds in place of old ones emit nothing; the signal is kept for the label appearing or
  // going, which adds or removes a line.
  if (shown == odds_->visible()) return;
  odds_->set_visible(shown);
  content_changed.emit();
}

// `index` counts from zero and is shown from one: index 0 of 3 reads "Route 1/3". With a single
// route there is nothing to switch to, so the button is hidden.
void MoveConfirmBar::set_route(int index, int count) {
  route_->set_visible(count > 1);
  route_->set_text(format("Route %d/%d", index + 1, count));
  content_changed.emit();
}

// The column's padding already includes the button row, so this is the height of the whole bar.
float MoveConfirmBar::wanted_height(float width) const { return column_->height_for_width(width); }

bool MoveConfirmBar::dont_ask_again() const { return dont_ask_->checked(); }

}  // namespace quillon
