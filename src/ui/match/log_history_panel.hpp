#pragma once
// "Recent actions": a full-window shade over the match with the last few log lines in
// their colours and a "Close" button. Takes all input while open and removes itself on
// "Close" or the cancel key, raising `closed` once.

#include <deque>
#include <string>

#include "core/base/signal.hpp"
#include "ui/widgets/modal_box.hpp"

namespace quillon {

class LogHistoryPanel : public ModalBox {
 public:
  static constexpr int ROWS = 6;
  static constexpr float SHADE_ALPHA = 0.78f;
  static constexpr float MAX_WIDTH = 960.0f;

  // The last ROWS of `history` are shown, oldest first.
  explicit LogHistoryPanel(const std::deque<std::string>& history);

  void close() { close_with(closed); }
  Signal<> closed;

 protected:
  void dismiss() override { close(); }
};

}  // namespace quillon
