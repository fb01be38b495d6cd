#pragma once
// Every achievement with its description, whether the signed-in account has earned it,
// the progress of the stepped ones and the reward it pays, as the achievements record of
// the account states them when the screen opens; "Back" returns to the main menu. Owns
// only its controls.

#include <string>

#include "engine/node.hpp"

namespace quillon {

class Button;
class ScrollContainer;

class AchievementsScreen : public Node {
 public:
  AchievementsScreen();

  ScrollContainer& scroll() const { return *scroll_; }

  // The names of one achievement's row and of its lines.
  static std::string row_name(const std::string& key) { return "Achievement_" + key; }
  static std::string state_name(const std::string& key) { return "AchievementState_" + key; }
  static std::string steps_name(const std::string& key) { return "AchievementSteps_" + key; }

 protected:
  bool handle_input(const InputEvent& event) override;
  void layout_children() override;

 private:
  ScrollContainer* scroll_ = nullptr;
  Button* back_ = nullptr;
};

}  // namespace quillon
