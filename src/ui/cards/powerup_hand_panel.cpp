/*
 * Builds a shaded overlay that lists a copied powerup hand, with a discard button under each card.
 * The constructor makes the whole tree once, and hand_ is not altered afterwards, so the indexes
 * held by the buttons stay valid. A discard press goes through ask_discard, whose question must be
 * confirmed before the card id is emitted; the listener has to change the real hand. closing_ is
 * the latch shared by that path and close(), so the panel is ended once whichever comes first.
 */
#include "ui/cards/powerup_hand_panel.hpp"

#include <algorithm>

#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "core/match/game_state.hpp"
#include "core/rules/powerup_data.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/scroll_container.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/confirm_panel.hpp"
#include "ui/cards/powerup_card_view.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {

constexpr float PADDING = 40.0f;
constexpr float MARGIN = 40.0f;
constexpr float MIN_BOX_WIDTH = 760.0f;

// A rounded, bordered panel as tall as the column inside it needs.
class FramedColumn : public Panel {
 public:
  explicit FramedColumn(std::string name) : Panel(std::move(name), UiTheme::PANEL) {
    set_corner_radius(24.0f);
    set_border(UiTheme::BORDER, 3.0f);
    column_ = &add<VBox>("HandColumn");
    column_->set_padding(PADDING);
    column_->set_separation(28.0f);
  }
  VBox& column() { return *column_; }
  // The column holds wrapped text, so its height depends on the width it gets. The frame passes
  // the question on here and reports a minimum height of 0 below, instead of promising a height
  // before the width is known.
  float height_for_width(float width) const override { return column_->height_for_width(width); }

 protected:
  Vec2 own_minimum_size() const override { return {column_->minimum_size().x, 0.0f}; }
  void layout_children() override { column_->set_rect({{0, 0}, size()}); }

 private:
  VBox* column_;
};

}  // namespace

// The match state is read during construction alone: signature_of returns a string by value, and
// no reference to the state is kept.
PowerupHandPanel::PowerupHandPanel(std::vector<std::string> hand, const GameState& state)
    : PowerupHandPanel(std::move(hand), signature_of(state)) {}

std::string PowerupHandPanel::signature_of(const GameState& state) {
  const Character* active = state.active_character();
  return active != nullptr ? active->signature() : std::string();
}

PowerupHandPanel::PowerupHandPanel(std::vector<std::string> hand, std::string signature)
    : Node("PowerupHandPanel"), hand_(std::move(hand)), signature_(std::move(signature)) {
  set_full_rect();
  set_mouse_filter(MouseFilter::STOP);
  auto& shade = add<Panel>("HandShade", Color(0, 0, 0, SHADE_ALPHA));
  shade.set_full_rect();

  scroll_ = &add<ScrollContainer>("HandScroll");
  scroll_->set_full_rect();
  outer_ = &scroll_->add<VBox>("HandCentre");
  outer_->set_alignment(BoxContainer::Align::CENTRE);
  outer_->set_padding(MARGIN);
  auto& frame = outer_->add<FramedColumn>("HandBox");
  frame.set_size_flags(SizeFlag::SHRINK_CENTER, SizeFlag::FILL);
  // Wide enough for the note to read well beside a single card.
  frame.set_custom_minimum_size({MIN_BOX_WIDTH, 0.0f});
  VBox& column = frame.column();

  auto& title = column.add<Label>("HandTitle", "Your powerups");
  title.set_font_size(UIScale::f(24));
  title.set_face(FontFace::BOLD);
  title.set_align(HAlign::CENTRE);

  auto& note = column.add<Label>(
      "HandNote",
      format("You can hold %d. Tap a card to throw it away and make room.", GameConfig::POWERUP_HAND_LIMIT));
  note.set_font_size(UIScale::f(15));
  note.set_color(UiTheme::TEXT_DIM);
  note.set_align(HAlign::CENTRE);
  note.set_wrap(true);

  auto& row = column.add<HBox>("HandRow");
  row.set_separation(24.0f);
  row.set_alignment(BoxContainer::Align::CENTRE);
  for (std::size_t i = 0; i < hand_.size(); ++i) {
    auto& slot = row.add<VBox>(format("HandSlot%zu", i));
    slot.set_separation(14.0f);
    // Without an active character signature_ is empty, and the first test then leaves every card
    // unmarked, even one whose id is empty too.
    auto& card = slot.add<PowerupCardView>(hand_[i], !signature_.empty() && hand_[i] == signature_, true);
    card.set_name(format("HandCard%zu", i));
    card.set_passes_taps(true);
    auto& discard = slot.add<Button>(format("DiscardButton%zu", i), "Discard");
    discard.set_font_size(UIScale::f(15));
    discard.set_text_color(DISCARD_TEXT);
    discard.pressed.connect([this, i] { ask_discard(i); });
  }
  if (hand_.empty()) {
    auto& empty = column.add<Label>("HandEmpty", "No powerups in hand.");
    empty.set_font_size(UIScale::f(15));
    empty.set_color(UiTheme::TEXT_DIM);
    empty.set_align(HAlign::CENTRE);
  }

  auto& done = column.add<Button>("DoneButton", "Done");
  done.set_font_size(UIScale::f(20));
  done.set_custom_minimum_size({0.0f, 120.0f});
  done.pressed.connect([this] { close(); });
}

// Returns null while the panel is closing or when the index lies past the hand. One question is
// open at a time: with the question for card 0 still up, ask_discard(2) returns that same
// question, not a new one for card 2.
ConfirmPanel* PowerupHandPanel::ask_discard(std::size_t index) {
  if (closing_ || index >= hand_.size()) return nullptr;
  if (question_ != nullptr && !question_->is_closing()) return question_;
  const std::string card_id = hand_[index];
  auto& question = add<ConfirmPanel>(
      format("Throw away %s?", PowerupData::display_name(card_id).c_str()),
      "It is gone for the rest of the match. You will draw again at the next gold mine, but there is no "
      "getting this one back.",
      "Throw it away", "Keep it", true);
  question.set_full_rect();
  // The handler keeps its own copy of the id, as it runs long after this call has returned. It
  // reports the id and not the place, so two equal cards in a hand raise the same signal.
  question.confirmed.connect([this, card_id] {
    question_ = nullptr;
    if (closing_) return;
    // Set before the signal goes out, so a listener that calls close() in response returns at
    // once.
    closing_ = true;
    discard_requested.emit(card_id);
    queue_free();
  });
  question.cancelled.connect([this] { question_ = nullptr; });
  question_ = &question;
  return question_;
}

void PowerupHandPanel::close() {
  if (closing_) return;
  closing_ = true;
  queue_free();
}

// Every event is reported as handled, whatever its type; cancel closes the panel as well.
bool PowerupHandPanel::handle_input(const InputEvent& event) {
  if (event.type == InputEvent::Type::CANCEL) {
    close();
    return true;
  }
  return true;
}


}  // namespace quillon
