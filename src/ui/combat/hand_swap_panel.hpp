#pragma once
// The hatter's offer: the opponent's hand first, then the player's, each as its best five
// cards with the category when there are five to score, otherwise as its hole cards;
// then "Swap Hands" (index SWAP) and "Keep Mine" (index KEEP), the offer's refusal.

#include <string>
#include <utility>
#include <vector>

#include "ui/combat/combat_choice_panel.hpp"

namespace quillon {

class BoxContainer;

class HandSwapPanel : public CombatChoicePanel {
 public:
  static constexpr int SWAP = 0;
  static constexpr int KEEP = 1;
  // In a wide window the two hands stand side by side in a column this wide.
  static constexpr float WIDE_WIDTH = 1800.0f;
  static constexpr float WIDE_GAP = 80.0f;

  // A side's hand as the panel shows it: [score, best five] and the hole for a score of -1.
  struct Shown {
    int score = -1;
    std::vector<int> best;
    std::vector<int> hole;
  };

  HandSwapPanel(const std::string& opponent_short_name, const Shown& theirs, const Shown& mine);

  // "%s — %s" with the category for a scored hand, else "%s these cards".
  static std::string caption_for(const std::string& subject, const Shown& shown);

 protected:
  void layout_children() override;

 private:
  BoxContainer* previews_ = nullptr;
  void add_preview(const std::string& prefix, const std::string& subject, const Shown& shown);
};

}  // namespace quillon
