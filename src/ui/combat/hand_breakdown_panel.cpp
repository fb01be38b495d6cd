/*
 * Builds the explanation of one finished hand a single time, in the constructor, and afterwards
 * only rearranges it. One half holds the heading, the category and the cards; the other holds the
 * category's meaning, the optional deciding line, the cards in words and the way back. On each
 * layout the two halves stand side by side when the panel is wider than it is tall, and are
 * stacked otherwise. The button and the keys both end in close(), where closing_ keeps the signal
 * from being raised twice.
 */
#include "ui/combat/hand_breakdown_panel.hpp"

#include <algorithm>

#include "core/base/format.hpp"
#include "core/poker/card.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/scroll_container.hpp"
#include "engine/ui_theme.hpp"
#include "ui/cards/card_view.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {

constexpr float CARD_GAP = 16.0f;
constexpr float CARD_ASPECT = 1.4f;
constexpr float MAX_CARD_WIDTH = 200.0f;
constexpr float ROW_GAP = 32.0f;

// Ranks up to 10 read as digits, and the ace counts as 14, above the king.
std::string rank_word(int rank) {
  switch (rank) {
    case 11: return "Jack";
    case 12: return "Queen";
    case 13: return "King";
    case 14: return "Ace";
    default: return std::to_string(rank);
  }
}

}  // namespace

// The card list is moved into cards_, so the body must read the member: the parameter no longer
// holds the hand.
HandBreakdownPanel::HandBreakdownPanel(std::string heading, std::vector<int> cards, std::string category,
                                       std::string decided)
    : Node("HandBreakdownPanel"), cards_(std::move(cards)) {
  set_full_rect();
  set_mouse_filter(MouseFilter::STOP);
  auto& shade = add<Panel>("BreakdownShade", Color(0.02f, 0.024f, 0.035f, SHADE_ALPHA));
  shade.set_full_rect();

  auto& scroll = add<ScrollContainer>("BreakdownScroll");
  scroll.set_full_rect();
  column_ = &scroll.add<VBox>("BreakdownColumn");
  column_->set_alignment(BoxContainer::Align::CENTRE);
  column_->set_separation(ROW_GAP);
  rows_ = &column_->add<BoxContainer>("BreakdownRows", true);
  rows_->set_separation(ROW_GAP);
  hand_ = &rows_->add<VBox>("BreakdownHand");
  VBox& reasons = rows_->add<VBox>("BreakdownReasons");
  for (VBox* half : {hand_, &reasons}) {
    half->set_separation(ROW_GAP);
    half->set_alignment(BoxContainer::Align::CENTRE);
    half->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  }

  auto& top = hand_->add<Label>("BreakdownHeading", std::move(heading));
  top.set_font_size(UIScale::f(14));
  top.set_color(UiTheme::TEXT_DIM);
  top.set_align(HAlign::CENTRE);
  top.set_wrap(true);

  // The category is copied here, not moved, because explanation_for reads it again further down.
  auto& title = hand_->add<Label>("BreakdownTitle", category);
  title.set_font_size(UIScale::f(28));
  title.set_face(FontFace::BOLD);
  title.set_color(TITLE_COLOR);
  title.set_align(HAlign::CENTRE);
  title.set_wrap(true);

  auto& row = hand_->add<HBox>("BreakdownCards");
  row.set_separation(CARD_GAP);
  row.set_alignment(BoxContainer::Align::CENTRE);
  // Counting at least five cards avoids a division by zero and keeps a short hand's cards at the
  // usual size. Five cards get (1000 - 64) / 5 = 187.2 each; seven shrink to about 129.
  const float count = static_cast<float>(std::max<std::size_t>(cards_.size(), 5));
  const float card_width = std::min(MAX_CARD_WIDTH, (MAX_WIDTH - CARD_GAP * (count - 1.0f)) / count);
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    auto& view = row.add<CardView>(Vec2{card_width, card_width * CARD_ASPECT}, format("BreakdownCard%zu", i));
    view.setup(cards_[i], true);
  }

  auto& explanation = reasons.add<Label>("BreakdownExplanation", std::string(explanation_for(category)));
  explanation.set_font_size(UIScale::f(16));
  explanation.set_color(UiTheme::TEXT.faded(0.75f));
  explanation.set_align(HAlign::CENTRE);
  explanation.set_wrap(true);

  if (!decided.empty()) {
    auto& why = reasons.add<Label>("BreakdownDecided", std::move(decided));
    why.set_font_size(UIScale::f(16));
    why.set_color(TITLE_COLOR.faded(0.85f));
    why.set_align(HAlign::CENTRE);
    why.set_wrap(true);
  }

  auto& words = reasons.add<Label>("BreakdownWords", cards_in_words(cards_));
  words.set_font_size(UIScale::f(13));
  words.set_color(UiTheme::TEXT.faded(0.5f));
  words.set_align(HAlign::CENTRE);
  words.set_wrap(true);

  auto& back = reasons.add<Button>("BackButton", "Back");
  back.set_font_size(UIScale::f(20));
  back.set_custom_minimum_size({0.0f, BACK_HEIGHT});
  back.pressed.connect([this] { close(); });
}

// The match is exact, case included, so "pair" gets the fallback. The returned view points at
// constant text and stays valid after the panel has gone.
std::string_view HandBreakdownPanel::explanation_for(std::string_view category) {
  for (const auto& [name, text] : EXPLANATIONS) {
    if (name == category) return text;
  }
  return FALLBACK_EXPLANATION;
}

std::string HandBreakdownPanel::cards_in_words(const std::vector<int>& cards) {
  std::string out;
  for (const int id : cards) {
    if (!Card::is_valid(id)) continue;
    // The separator depends on what has been written, not on the index, so a skipped first id
    // leaves no leading comma.
    if (!out.empty()) out += ", ";
    out += rank_word(Card::rank_of(id));
    out += " of ";
    // The suit number is used directly as an index, so SUIT_WORDS must keep the order of Card's
    // suit numbering.
    out += SUIT_WORDS[static_cast<std::size_t>(Card::suit_of(id))];
  }
  return out;
}

void HandBreakdownPanel::close() {
  if (closing_) return;
  // Set before the signal goes out, so a handler that calls close() again returns at once.
  closing_ = true;
  closed.emit();
  queue_free();
}

bool HandBreakdownPanel::handle_input(const InputEvent& event) {
  if (event.type == InputEvent::Type::CANCEL || event.type == InputEvent::Type::ACCEPT) {
    close();
    return true;
  }
  // Other events are reported as handled too, which keeps them from the screen behind.
  return true;
}

void HandBreakdownPanel::layout_children() {
  const bool wide = size().x > size().y;
  rows_->set_vertical(!wide);
  rows_->set_separation(wide ? WIDE_GAP : ROW_GAP);
  hand_->set_stretch_ratio(wide ? WIDE_CARD_SHARE : 1.0f);
  // At least 40 is left on each side: a 1920 by 1080 panel gives a width of 1840, and a 1080 by
  // 1920 one gives 1000. The padding has to be set before the base class lays out the column.
  const float width = std::min(wide ? WIDE_WIDTH : MAX_WIDTH, std::max(0.0f, size().x - 80.0f));
  const float side = (size().x - width) * 0.5f;
  column_->set_padding(side, 60.0f, side, 60.0f);
  Node::layout_children();
}

}  // namespace quillon
