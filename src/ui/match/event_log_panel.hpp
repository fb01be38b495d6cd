#pragma once
// The log strip of the match screen: every line of the match in rich text, scrolled to the
// newest, with no scroll bar, showing whole lines only. A tap asks for the history panel.

#include <string>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class RichTextLabel;
class ScrollContainer;
class VBox;

class EventLogPanel : public Node {
 public:
  static constexpr float TEXT_BASE = 11.0f;

  EventLogPanel();

  void append(const std::string& markup);
  std::size_t line_count() const { return lines_.size(); }
  // The markup of line i, oldest first.
  const std::string& line(std::size_t i) const;
  ScrollContainer& scroll() { return *scroll_; }

  // A tap or primary click on the strip.
  Signal<> tapped;

 protected:
  bool handle_input(const InputEvent& event) override;

 private:
  ScrollContainer* scroll_ = nullptr;
  VBox* content_ = nullptr;
  std::vector<RichTextLabel*> lines_;
  std::vector<std::string> markup_;
  bool pressed_ = false;
};

}  // namespace quillon
