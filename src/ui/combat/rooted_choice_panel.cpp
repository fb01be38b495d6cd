/*
 * Turns the dug cards into buttons in the order given, so a button's index is the index into the
 * choices.
 */
#include "ui/combat/rooted_choice_panel.hpp"

#include "core/base/format.hpp"
#include "core/poker/card.hpp"

namespace quillon {

RootedChoicePanel::RootedChoicePanel(const std::vector<int>& choices, int replaced_card,
                                     const std::vector<bool>& weakens, int recommended)
    : CombatChoicePanel("RootedChoicePanel", "Dig three deep — keep one") {
  add_note("RootedNote", format("You must take one of these three. It replaces %s in your hand.",
                                Card::to_display(replaced_card).c_str()));
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // A weakens list shorter than the choices counts the remaining cards as not weakening.
    const bool weak = i < weakens.size() && weakens[i];
    const std::string mark = mark_for(weak, static_cast<int>(i) == recommended);
    add_choice(format("RootedChoice%zu", i), Card::to_rich(choices[i]), mark,
               weak ? WEAKER_COLOR : GOOD_COLOR);
  }
}

// Weakening is tested first, so a recommended card that weakens the hand still reads "weaker".
std::string RootedChoicePanel::mark_for(bool weakens, bool recommended) {
  if (weakens) return "weaker";
  if (recommended) return "best";
  return {};
}

}  // namespace quillon
