#pragma once
// The poker hands from strongest to weakest, each with an example: an overlay one tap away
// inside a fight, and the same rows for the rules screen. The category of each example is
// the evaluator's own, so the chart cannot disagree with the showdown. Takes all input
// while open; "Close" and the accept and cancel keys raise `closed` once and remove it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class BoxContainer;
class Button;
class ScrollContainer;
class VBox;

class HandChartPanel : public Node {
 public:
  static constexpr float SHADE_ALPHA = 0.985f;
  static constexpr float MAX_WIDTH = 1000.0f;
  static constexpr float CLOSE_HEIGHT = 140.0f;
  static constexpr float BAR_PADDING = 20.0f;
  // In a wide window the hands stand in two columns, the strongest on the left, and
  // "Close" under the shorter right one.
  static constexpr float WIDE_WIDTH = 1860.0f;
  static constexpr float WIDE_GAP = 60.0f;
  // One example of each category, strongest first, in the cards' short forms.
  static constexpr std::array<std::string_view, 9> EXAMPLES{
      "9s 8s 7s 6s 5s", "Qh Qd Qc Qs 4d", "Jc Jd Jh 8s 8c", "Kd Td 7d 4d 2d", "9h 8c 7d 6s 5h",
      "7c 7d 7s Kh 3c", "Kc Kh 7s 7d 2h", "Ah Ad Jc 8s 4h", "As Jd 9c 6h 3s",
  };

  struct Row {
    std::string category;  // as the showdown names it: "Full House"
    std::vector<int> cards;
  };
  static std::vector<Row> rows();

  HandChartPanel();

  void close();
  Signal<> closed;

 protected:
  bool handle_input(const InputEvent& event) override;
  void layout_children() override;

 private:
  ScrollContainer* scroll_ = nullptr;
  VBox* column_ = nullptr;
  BoxContainer* rows_ = nullptr;
  Button* close_ = nullptr;
  bool closing_ = false;
};

}  // namespace quillon
