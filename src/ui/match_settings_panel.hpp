#pragma once
// The match screen's own settings overlay, used until the game's full settings panel is
// given to it: a short form whose one action is leaving the match. Takes all input while
// open; "Close" and the cancel key remove it.

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class Panel;
class VBox;

class MatchSettingsPanel : public Node {
 public:
  static constexpr float SHADE_ALPHA = 0.72f;
  static constexpr float MAX_WIDTH = 860.0f;

  MatchSettingsPanel();
  void close();

  // The player asked to abandon the match; the panel has closed itself.
  Signal<> abandon_requested;

 protected:
  bool handle_input(const InputEvent& event) override;
  void layout_children() override;

 private:
  Panel* box_ = nullptr;
  VBox* column_ = nullptr;
  bool closing_ = false;
};

}  // namespace quillon
