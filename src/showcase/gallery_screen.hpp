#pragma once
// A screen that shows every control and shared widget of the engine at once: labels,
// buttons in their states, a switch, a slider, panels, images, a scrolling log, rich
// text with links, images and a table, drawing primitives, character art with its
// fallbacks and a lock badge. It is what `quillon shot --screen gallery` renders, and
// where a change to the engine's look is checked by eye.

#include <string>

#include "engine/node.hpp"

namespace quillon {

class ConfirmPanel;
class Label;

class GalleryScreen : public Node {
 public:
  // With `ask_at_start` the screen opens its confirmation panel as soon as it is shown.
  explicit GalleryScreen(bool ask_at_start = false);

  // Lays the sample question over the screen.
  ConfirmPanel* ask();
  const std::string& last_event() const { return last_event_; }

 protected:
  void entered_tree() override;

 private:
  void report(const std::string& event);

  bool ask_at_start_;
  Label* status_ = nullptr;
  std::string last_event_;
};

}  // namespace quillon
