#pragma once
// The pickpocket choice: one button per card of the player's hole, in hole order, the
// recommended (lowest) card marked "weakest". Raises `chosen` with the position given.

#include <vector>

#include "ui/combat/combat_choice_panel.hpp"

namespace quillon {

class PickpocketChoicePanel : public CombatChoicePanel {
 public:
  PickpocketChoicePanel(const std::vector<int>& hole, int recommended);
};

}  // namespace quillon
