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

}  // namespace

HandSwapPanel::HandSwapPanel(const std::string& opponent_short_name, const Shown& theirs, const Shown& mine)
    : CombatChoicePanel("HandSwapPanel", "Take their hand?") {
  add_preview("HandSwapTheirs", format("%s holds", opponent_short_name.c_str()), theirs);
  add_preview("HandSwapMine", "You hold", mine);
  add_note("HandSwapNote", "You play out the rest of this fight with their cards, and they play it with yours.");
  add_choice("SwapHandsButton", "Swap Hands");
  add_choice("KeepMineButton", "Keep Mine");
}

std::string HandSwapPanel::caption_for(const std::string& subject, const Shown& shown) {
  if (shown.score >= 0) {
    return format("%s — %s", subject.c_str(), std::string(HandEvaluator::category_name(shown.score)).c_str());
  }
  return format("%s these cards", subject.c_str());
}

void HandSwapPanel::add_preview(const std::string& prefix, const std::string& subject, const Shown& shown) {
  auto& caption = column().add<Label>(prefix + "Caption", caption_for(subject, shown));
  caption.set_font_size(UIScale::f(17));
  caption.set_align(HAlign::CENTRE);
  caption.set_wrap(true);
  const std::vector<int>& cards = shown.score >= 0 ? shown.best : shown.hole;
  auto& row = column().add<HBox>(prefix + "Cards");
  row.set_separation(CARD_GAP);
  row.set_alignment(BoxContainer::Align::CENTRE);
  row.set_mouse_filter(MouseFilter::IGNORE);
  const float count = static_cast<float>(std::max<std::size_t>(cards.size(), 5));
  const float width = std::min(CARD_WIDTH, (MAX_WIDTH - CARD_GAP * (count - 1.0f)) / count);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    auto& view = row.add<CardView>(Vec2{width, width * CARD_ASPECT}, format("%sCard%zu", prefix.c_str(), i));
    view.setup(cards[i], true);
  }
}

}  // namespace quillon
