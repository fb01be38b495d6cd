#pragma once
// A full-window shade with a bordered column centred on it, kept inside the window's
// margins: the frame of the questions and lists laid over a screen. It takes all input
// while open, the cancel key dismissing it as the panel says; it closes once, raising
// the one event it closes with and removing itself.

#include <string>

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class Panel;
class VBox;

class ModalBox : public Node {
 public:
  // Room left between the box and the window's edges, both sides together.
  static constexpr float MARGIN = 80.0f;
  static constexpr float PADDING = 44.0f;

  bool is_closing() const { return closing_; }

 protected:
  // The nodes are `<prefix>Panel`, `<prefix>Shade`, `<prefix>Box` and `<prefix>Column`.
  ModalBox(const std::string& prefix, float shade_alpha, float max_width);

  VBox& column() { return *column_; }
  // Raises `event` and goes, unless the box is already closing: the second of two taps
  // in one frame changes nothing.
  void close_with(Signal<>& event);
  // What the cancel key does.
  virtual void dismiss() = 0;

  bool handle_input(const InputEvent& event) override;
  void layout_children() override;

 private:
  float max_width_;
  Panel* box_ = nullptr;
  VBox* column_ = nullptr;
  bool closing_ = false;
};

}  // namespace quillon
