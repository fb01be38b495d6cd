/*
 * Fills the base choice panel with two hand previews, a note and two buttons. Each preview is a
 * caption over a row of cards, and both parts follow the same score test, so a named category
 * appears with the five cards that make it. The previews sit in a container of their own, which
 * layout_children turns between a stack and a side-by-side pair before the base class does its
 * layout.
 */
#include "ui/combat/hand_swap_panel.hpp"

#include <algorithm>

#include "core/base/format.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "engine/box_container.hpp"
#include "engine/label.hpp"
#include "engine/ui_theme.hpp"
#include "ui/cards/card_view.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {

constexpr float CARD_WIDTH = 150.0f;
constexpr float CARD_GAP = 14.0f;
constexpr float CARD_ASPECT = 1.4f;
// The column's own gap, so that in portrait the hands read as rows of the column.
constexpr float PREVIEW_GAP = 36.0f;

}  // namespace

HandSwapPanel::HandSwapPanel(const std::string& opponent_short_name, const Shown& theirs, const Shown& mine)
    : CombatChoicePanel("HandSwapPanel", "Take their hand?") {
  // This container must exist before add_preview runs, since both groups are added to it.
  previews_ = &column().add<BoxContainer>("HandSwapPreviews", true);
  previews_->set_separation(PREVIEW_GAP);
  previews_->set_mouse_filter(MouseFilter::IGNORE);
  set_wide_width(WIDE_WIDTH);
  add_preview("HandSwapTheirs", format("%s holds", opponent_short_name.c_str()), theirs);
  add_preview("HandSwapMine", "You hold", mine);
  add_note("HandSwapNote", "You play out the rest of this fight with their cards, and they play it with yours.");
  // The order of these two calls must agree with SWAP = 0 and KEEP = 1.
  add_choice("SwapHandsButton", "Swap Hands");
  add_choice("KeepMineButton", "Keep Mine");
}

void HandSwapPanel::layout_children() {
  const bool wide = size().x > size().y;
  previews_->set_vertical(!wide);
  previews_->set_separation(wide ? WIDE_GAP : PREVIEW_GAP);
  CombatChoicePanel::layout_children();
}

std::string HandSwapPanel::caption_for(const std::string& subject, const Shown& shown) {
  // Zero is a valid score; only a negative one means there is nothing to name.
  if (shown.score >= 0) {
    return format("%s — %s", subject.c_str(), std::string(HandEvaluator::category_name(shown.score)).c_str());
  }
  return format("%s these cards", subject.c_str());
}

void HandSwapPanel::add_preview(const std::string& prefix, const std::string& subject, const Shown& shown) {
  auto& group = previews_->add<VBox>(prefix);
  group.set_separation(PREVIEW_GAP);
  group.set_mouse_filter(MouseFilter::IGNORE);
  group.set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  auto& caption = group.add<Label>(prefix + "Caption", caption_for(subject, shown));
  caption.set_font_size(UIScale::f(17));
  caption.set_align(HAlign::CENTRE);
  caption.set_wrap(true);
  const std::vector<int>& cards = shown.score >= 0 ? shown.best : shown.hole;
  auto& row = group.add<HBox>(prefix + "Cards");
  row.set_separation(CARD_GAP);
  row.set_alignment(BoxContainer::Align::CENTRE);
  row.set_mouse_filter(MouseFilter::IGNORE);
  const float count = static_cast<float>(std::max<std::size_t>(cards.size(), 5));
  // Five cards at the full 150 need 750 + 56 = 806, so they shrink only when MAX_WIDTH is smaller.
  // Counting at least five stops two hole cards from growing to fill the row.
  const float width = std::min(CARD_WIDTH, (MAX_WIDTH - CARD_GAP * (count - 1.0f)) / count);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    auto& view = row.add<CardView>(Vec2{width, width * CARD_ASPECT}, format("%sCard%zu", prefix.c_str(), i));
    view.setup(cards[i], true);
  }
}

}  // namespace quillon
