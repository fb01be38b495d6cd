/*
 * Lists recent events on a card and works out how tall the card must be to hold them. show_lines
 * rebuilds the column and sums its height as it goes, so wanted_height is only meaningful after
 * that call and for the width passed to it. A tap released on the card hides it again, leaving the
 * text and height as they were.
 */
#include "ui/match/recap_card.hpp"

#include "core/base/format.hpp"
#include "engine/box_container.hpp"
#include "engine/input_event.hpp"
#include "engine/label.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/ui_kit.hpp"

namespace quillon {

RecapCard::RecapCard() : Panel("RecapCard", UiTheme::PANEL.faded(0.94f)) {
  set_corner_radius(UiTheme::CORNER);
  set_border(UiTheme::BORDER, 2.0f);
  set_tooltip("Tap to put this away");
  hide();
  column_ = &add<VBox>("RecapColumn");
  column_->set_full_rect();
  column_->set_padding(SIDE_PADDING, PADDING, SIDE_PADDING, PADDING);
  column_->set_separation(SEPARATION);
  column_->set_mouse_filter(MouseFilter::IGNORE);
}

void RecapCard::show_lines(const std::vector<std::string>& lines, float width) {
  column_->clear_children();
  // Must match the side padding given to the column, or lines would wrap differently from how they
  // were measured: a width of 400 leaves 344 for text.
  const float text_width = width - 2.0f * SIDE_PADDING;
  height_ = 2.0f * PADDING;
  auto add = [&](const std::string& name, const std::string& text, const UiKit::Look& look) {
    // Each line adds its wrapped height and one gap, the last line included, on top of the padding
    // above and below.
    height_ += UiKit::text(*column_, name, text, look).height_for_width(text_width) + SEPARATION;
  };
  add("RecapTitle", "Since your last turn", {13, UiTheme::ACCENT, HAlign::LEFT, false, FontFace::BOLD});
  std::size_t first = 0;
  if (lines.size() > MAX_LINES) {
    // The summary line takes one of the MAX_LINES places. With 12 lines `first` is 5, so the card
    // says 5 earlier and shows the last 7; with exactly 8 all are shown.
    first = lines.size() - (MAX_LINES - 1);
    add("RecapEarlier", format("… and %d earlier, in Recent actions", static_cast<int>(first)),
        {11, UiTheme::TEXT_DIM, HAlign::LEFT, true});
  }
  for (std::size_t i = first; i < lines.size(); ++i) {
    add("RecapLine_" + std::to_string(i - first), lines[i], {11, UiTheme::TEXT, HAlign::LEFT, true});
  }
  show();
}

bool RecapCard::handle_input(const InputEvent& event) {
  if (event.type == InputEvent::Type::POINTER_UP && contains_global(event.position)) {
    put_away();
    return true;
  }
  // The press is claimed too, though only the release puts the card away.
  return event.type == InputEvent::Type::POINTER_DOWN && contains_global(event.position);
}

}  // namespace quillon
