/*
 * Shows the newest entries of a history as lines in a centred box, over a shade that darkens what
 * lies behind. The constructor builds all the rows, so an entry logged while the panel is up gets
 * no line. The button and the cancel event both end in close(), and layout sizes the box to the
 * column's text.
 */
#include "ui/log_history_panel.hpp"

#include <algorithm>

#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/rich_text_label.hpp"
#include "engine/ui_theme.hpp"
#include "ui/ui_scale.hpp"

namespace quillon {

LogHistoryPanel::LogHistoryPanel(const std::deque<std::string>& history) : Node("LogHistoryPanel") {
  set_mouse_filter(MouseFilter::STOP);
  auto& shade = add<Panel>("LogHistoryShade", Color(0, 0, 0, SHADE_ALPHA));
  shade.set_full_rect();
  box_ = &add<Panel>("LogHistoryBox", UiTheme::PANEL);
  box_->set_corner_radius(24.0f);
  box_->set_border(UiTheme::BORDER, 3.0f);
  column_ = &box_->add<VBox>("LogHistoryColumn");
  column_->set_padding(44.0f);
  column_->set_separation(20.0f);

  auto& title = column_->add<Label>("LogHistoryTitle", "Recent actions");
  title.set_font_size(static_cast<float>(UIScale::f(24)));
  title.set_face(FontFace::BOLD);
  title.set_align(HAlign::CENTRE);

  if (history.empty()) {
    auto& none = column_->add<RichTextLabel>("LogHistoryEmpty", "[i]Nothing has happened yet.[/i]");
    UIScale::rich_font(none, 15);
    none.set_default_color(UiTheme::TEXT_DIM);
  } else {
    // A long history loses its oldest entries: if ROWS were 40, a history of 45 would start at
    // entry 5, with lines named from 0 again. The size is tested before subtracting because it is
    // unsigned and would wrap on a shorter history.
    const std::size_t first = history.size() > static_cast<std::size_t>(ROWS) ? history.size() - ROWS : 0;
    for (std::size_t i = first; i < history.size(); ++i) {
      auto& line = column_->add<RichTextLabel>("LogHistoryLine_" + std::to_string(i - first), history[i]);
      UIScale::rich_font(line, 15);
    }
  }

  auto& close_button = column_->add<Button>("CloseLogButton", "Close");
  close_button.set_font_size(static_cast<float>(UIScale::f(20)));
  close_button.pressed.connect([this] { close(); });
}

void LogHistoryPanel::close() {
  // The flag is set before the signal goes out, so a listener that calls close() again returns
  // here instead of emitting twice.
  if (closing_) return;
  closing_ = true;
  closed.emit();
  queue_free();
}

bool LogHistoryPanel::handle_input(const InputEvent& event) {
  if (event.type == InputEvent::Type::CANCEL) close();
  // Every event counts as handled, cancel or not, so none is passed on as unused.
  return true;
}

void LogHistoryPanel::layout_children() {
  Node::layout_children();
  const float width = std::min(MAX_WIDTH, std::max(0.0f, size().x - 80.0f));
  // The height is asked for at the final width, since wrapping decides how many lines the text
  // takes.
  const float height = std::min(column_->height_for_width(width), size().y - 80.0f);
  box_->set_rect({{(size().x - width) * 0.5f, (size().y - height) * 0.5f}, {width, height}});
  column_->set_rect({{0, 0}, {width, height}});
}

}  // namespace quillon
