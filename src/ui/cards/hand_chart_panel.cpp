/*
 * Builds the chart of poker hands once, in the constructor, and then only rearranges it as the
 * window changes. rows() turns the example strings into card ids and names, and the constructor
 * makes one line of label and card views from each. layout_children() chooses between one column
 * and two and places the close button. Every way out goes through close(), which emits the signal
 * before the node is queued for removal.
 */
#include "ui/cards/hand_chart_panel.hpp"

#include <algorithm>

#include "core/base/format.hpp"
#include "core/poker/card.hpp"
#include "core/poker/hand_evaluator.hpp"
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

constexpr float CARD_GAP = 8.0f;
constexpr float CARD_ASPECT = 1.4f;
constexpr float MAX_CARD_WIDTH = 90.0f;
constexpr float NAME_SHARE = 0.34f;
constexpr float ROW_GAP = 18.0f;
// Kept free under the chart's longer column when "Close" stands beside it.
constexpr float BESIDE_ROOM = 40.0f;
constexpr Color TITLE_COLOR{0xf5 / 255.0f, 0xe0 / 255.0f, 0x7a / 255.0f, 1.0f};  // f5e07a

}  // namespace

std::vector<HandChartPanel::Row> HandChartPanel::rows() {
  std::vector<Row> out;
  for (const std::string_view example : EXAMPLES) {
    Row row;
    std::size_t start = 0;
    while (start < example.size()) {
      // In "9s 8s 7s 6s 5s" the first space is at 2, giving "9s" and a new start of 3. The last
      // card finds no space, so the end is clamped to the length, 14, and the start of 15 ends the
      // loop.
      const std::size_t end = std::min(example.find(' ', start), example.size());
      // A piece that does not parse is left out of the row.
      if (const auto id = Card::parse(example.substr(start, end - start))) row.cards.push_back(*id);
      start = end + 1;
    }
    row.category = std::string(HandEvaluator::category_name(HandEvaluator::best_score(row.cards)));
    out.push_back(std::move(row));
  }
  return out;
}

HandChartPanel::HandChartPanel() : Node("HandChartPanel") {
  set_full_rect();
  set_mouse_filter(MouseFilter::STOP);
  auto& shade = add<Panel>("HandChartShade", Color(0.02f, 0.024f, 0.035f, SHADE_ALPHA));
  shade.set_full_rect();

  scroll_ = &add<ScrollContainer>("HandChartScroll");
  column_ = &scroll_->add<VBox>("HandChartColumn");
  column_->set_separation(ROW_GAP);

  auto& title = column_->add<Label>("HandChartTitle", "Poker hands");
  title.set_font_size(UIScale::f(26));
  title.set_face(FontFace::BOLD);
  title.set_color(TITLE_COLOR);
  title.set_align(HAlign::CENTRE);
  auto& note = column_->add<Label>("HandChartNote", "Strongest first. Your best five cards of hand and board count.");
  note.set_font_size(UIScale::f(14));
  note.set_color(UiTheme::TEXT_DIM);
  note.set_align(HAlign::CENTRE);
  note.set_wrap(true);

  const std::vector<Row> all = rows();
  // Four gaps of 8 separate five cards. The room beside the name gives (1000 * 0.66 - 32) / 5 =
  // 125.6, so the cap of 90 decides, and the cards are 126 high.
  const float card_width =
      std::min(MAX_CARD_WIDTH, (MAX_WIDTH * (1.0f - NAME_SHARE) - CARD_GAP * 4.0f) / 5.0f);
  rows_ = &column_->add<BoxContainer>("HandChartRows", true);
  rows_->set_separation(ROW_GAP);
  VBox* halves[2] = {&rows_->add<VBox>("HandChartStrongest"), &rows_->add<VBox>("HandChartWeakest")};
  for (VBox* half : halves) {
    half->set_separation(ROW_GAP);
    half->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  }
  // The odd row goes to the first half: nine examples split into five and four. The shorter second
  // column leaves the space that the close button uses in a wide window.
  const std::size_t first_half = (all.size() + 1) / 2;
  for (std::size_t i = 0; i < all.size(); ++i) {
    auto& line = halves[i < first_half ? 0 : 1]->add<HBox>(format("HandChartRow%zu", i));
    line.set_separation(CARD_GAP);
    line.set_alignment(BoxContainer::Align::CENTRE);
    auto& name = line.add<Label>(format("HandChartName%zu", i), all[i].category);
    name.set_font_size(UIScale::f(16));
    name.set_face(FontFace::BOLD);
    name.set_custom_minimum_size({MAX_WIDTH * NAME_SHARE, 0.0f});
    name.set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::SHRINK_CENTER);
    name.set_wrap(true);
    for (std::size_t c = 0; c < all[i].cards.size(); ++c) {
      auto& view = line.add<CardView>(Vec2{card_width, card_width * CARD_ASPECT}, format("HandChart%zuCard%zu", i, c));
      view.setup(all[i].cards[c], true);
    }
  }

  // Out of the scroll, so it is in reach however far the chart runs below the window.
  close_ = &add<Button>("HandChartClose", "Close");
  close_->set_font_size(UIScale::f(20));
  close_->pressed.connect([this] { close(); });
}

void HandChartPanel::close() {
  if (closing_) return;
  // Set before the signal goes out, so a listener that calls close() again, or a second key press
  // before the node is gone, does not emit twice.
  closing_ = true;
  closed.emit();
  queue_free();
}

bool HandChartPanel::handle_input(const InputEvent& event) {
  if (event.type == InputEvent::Type::CANCEL || event.type == InputEvent::Type::ACCEPT) {
    close();
    return true;
  }
  // Other events are swallowed as well, so they do not reach what lies behind the overlay.
  return true;
}

void HandChartPanel::layout_children() {
  // A square window counts as tall and gets the single column.
  const bool wide = size().x > size().y;
  rows_->set_vertical(!wide);
  rows_->set_separation(wide ? WIDE_GAP : ROW_GAP);
  // Leaves at least 30 on each side. A window 1920 wide gives 1860 and a side of 30; one 800 wide
  // but taller gives 740, again with 30.
  const float width = std::min(wide ? WIDE_WIDTH : MAX_WIDTH, std::max(0.0f, size().x - 60.0f));
  const float side = (size().x - width) * 0.5f;
  const float bar = CLOSE_HEIGHT + BAR_PADDING * 2.0f;
  // A wide window is short: the chart starts nearer the top to keep its rows in view,
  // and "Close" stands beside the longer column while the whole chart fits.
  if (wide) column_->set_padding(side, 20.0f, side, 10.0f);
  // Measured after the wide padding is set, since that padding narrows the text and adds to the
  // height. The full window width is passed because the side margins are part of the column's
  // padding.
  const bool beside = wide && column_->height_for_width(size().x) + BESIDE_ROOM <= size().y;
  if (beside) {
    // At 1920 by 1080 each half is (1860 - 60) / 2 = 900, so the button starts at x = 30 + 900 +
    // 60 = 990 and y = 1080 - 180 + 20 = 920.
    const float half = (width - WIDE_GAP) * 0.5f;
    scroll_->set_rect({{0.0f, 0.0f}, size()});
    close_->set_rect({{side + half + WIDE_GAP, size().y - bar + BAR_PADDING}, {half, CLOSE_HEIGHT}});
  } else {
    // Here the scroll area ends above the button's bar, so no row can lie under the button. A wide
    // window whose chart is too tall also comes here and keeps its wide padding.
    scroll_->set_rect({{0.0f, 0.0f}, {size().x, std::max(0.0f, size().y - bar)}});
    if (!wide) column_->set_padding(side, 50.0f, side, 30.0f);
    close_->set_rect({{side, size().y - bar + BAR_PADDING}, {width, CLOSE_HEIGHT}});
  }
  Node::layout_children();
}

}  // namespace quillon
