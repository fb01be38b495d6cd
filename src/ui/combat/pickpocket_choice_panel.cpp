/*
 * Offers the hole cards unsorted, so that a button's index is also the card's position in the
 * hole.
 */
#include "ui/combat/pickpocket_choice_panel.hpp"

#include "core/base/format.hpp"
#include "core/poker/card.hpp"

namespace quillon {

PickpocketChoicePanel::PickpocketChoicePanel(const std::vector<int>& hole, int recommended)
    : CombatChoicePanel("PickpocketChoicePanel", "Pickpocket — which card do you give?") {
  add_note("PickpocketNote", "You choose what you hand over. What you get back is one of theirs, at random.");
  for (std::size_t i = 0; i < hole.size(); ++i) {
    // A recommendation outside the hole, such as -1, leaves every card unmarked.
    const bool best = static_cast<int>(i) == recommended;
    add_choice(format("PickpocketChoice%zu", i), Card::to_rich(hole[i]), best ? "weakest" : "", GOOD_COLOR);
  }
}

}  // namespace quillon
