#pragma once
// The rules screen: a scrolling page of rich text with the terrain legend, every number
// of which is read from the rule book and the terrain costs when the screen opens, and
// a "Back" button to the main menu. Owns only its controls.

#include <array>
#include <string>

#include "core/rules/game_config.hpp"
#include "core/rules/terrain.hpp"
#include "engine/node.hpp"

namespace quillon {

class Label;
class ScrollContainer;

class HowToPlay : public Node {
 public:
  static constexpr int TABLE_ATTACK_MAX = 7;
  static constexpr std::array<const char*, 5> TERRAIN_NOTES{
      "Ordinary open ground. Most of the board.",
      "The fast lane. Roads chain into long routes across the map.",
      "Slow going, but it is cover — defenders draw extra cards here.",
      "Anyone can wade one, but it costs dearly. A Ford card makes it free.",
      "The only terrain nobody crosses. Look for the gates.",
  };

  // The numbers the page states, as the rules give them now.
  struct Numbers {
    std::array<GameConfig::Allowance, TABLE_ATTACK_MAX + 1> allowance{};
    std::array<double, 5> terrain_cost{};
    double ability_density = 0.0;
    int loot_credits = 0;
    int quicksand_turns = 0;
    int magnet_range = 0;
    int hand_limit = 0;
    int collapse_round = 0;

    static Numbers from_rules();
  };

  explicit HowToPlay(Numbers numbers = Numbers::from_rules());

  const Numbers& numbers() const { return numbers_; }
  ScrollContainer& scroll() const { return *scroll_; }
  // The terrain kinds in the order of the legend: cheapest crossing first, impassable last.
  static std::array<Terrain::Kind, 5> legend_order(const std::array<double, 5>& costs);
  // The legend's cost line for a crossing cost.
  static std::string cost_line(double cost);

  std::string intro_markup() const;
  std::string closing_markup() const;

 protected:
  void layout_children() override;

 private:
  Numbers numbers_;
  ScrollContainer* scroll_ = nullptr;
  Label* title_ = nullptr;
  Node* back_ = nullptr;
};

}  // namespace quillon
