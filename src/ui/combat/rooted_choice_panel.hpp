#pragma once
// The rooted choice: one button per dug card, in dealt order, the card that would weaken
// the hand marked "weaker" and, otherwise, the recommended one "best". Raises `chosen`
// with the index of the card to keep.

#include <vector>

#include "ui/combat/combat_choice_panel.hpp"

namespace quillon {

class RootedChoicePanel : public CombatChoicePanel {
 public:
  // `weakens` runs parallel to `choices`; `replaced_card` is -1 when the slot is gone.
  RootedChoicePanel(const std::vector<int>& choices, int replaced_card, const std::vector<bool>& weakens,
                    int recommended);

  // The second line of a choice: "weaker", "best" or nothing.
  static std::string mark_for(bool weakens, bool recommended);
};

}  // namespace quillon
