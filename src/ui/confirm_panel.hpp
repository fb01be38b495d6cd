#pragma once
// The full-screen question with a confirm and a cancel button. The caller lays it
// over the current screen; the panel removes itself and raises at most one of its
// events, as it closes. The platform's cancel action acts as the cancel button, even
// when none is shown; no key confirms. A panel that goes away with its screen raises
// neither.

#include <string>

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class Button;
class Label;
class Panel;
class VBox;

class ConfirmPanel : public Node {
 public:
  static constexpr float SHADE_ALPHA = 0.72f;
  static constexpr float MAX_WIDTH = 940.0f;

  ConfirmPanel(std::string title, std::string body, std::string confirm_label = "Yes",
               std::string cancel_label = "Cancel", bool destructive = true);

  void confirm();
  void cancel();
  bool is_closing() const { return closing_; }

  Signal<> confirmed;
  Signal<> cancelled;

 protected:
  bool handle_input(const InputEvent& event) override;
  void layout_children() override;

 private:
  Panel* box_ = nullptr;
  VBox* column_ = nullptr;
  bool closing_ = false;
};

}  // namespace quillon
