#pragma once
// "Recent actions": a full-window shade over the match with the last few log lines in
// their colours and a "Close" button. "Whole match" turns it into every line of the match,
// scrolled to the newest and, at a tap, only those that name the player's character. Takes
// all input while open and removes itself on "Close" or the cancel key, raising `closed` once.

#include <deque>
#include <string>
#include <vector>

#include "core/base/signal.hpp"
#include "ui/widgets/modal_box.hpp"

namespace quillon {

class Button;
class CheckButton;
class ScrollContainer;
class VBox;

class LogHistoryPanel : public ModalBox {
 public:
  static constexpr int ROWS = 6;
  static constexpr float SHADE_ALPHA = 0.78f;
  static constexpr float MAX_WIDTH = 960.0f;
  static constexpr float WHOLE_LOG_HEIGHT = 1000.0f;

  // The last ROWS of `history` are shown, oldest first. `whole` is every line of the match
  // and `names` the names the player's character goes by; without them there is no
  // "Whole match".
  explicit LogHistoryPanel(const std::deque<std::string>& history, std::vector<std::string> whole = {},
                           std::vector<std::string> names = {});

  // Every line of the match, or only those naming the player's character.
  void show_whole(bool only_mine);
  bool showing_whole() const { return whole_shown_; }

  void close() { close_with(closed); }
  Signal<> closed;

 protected:
  void dismiss() override { close(); }

 private:
  bool names_player(const std::string& markup) const;

  std::vector<std::string> whole_;
  std::vector<std::string> names_;
  VBox* recent_ = nullptr;
  ScrollContainer* scroll_ = nullptr;
  VBox* lines_ = nullptr;
  CheckButton* only_mine_ = nullptr;
  Button* whole_button_ = nullptr;
  bool whole_shown_ = false;
};

}  // namespace quillon
