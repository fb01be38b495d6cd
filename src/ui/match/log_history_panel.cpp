#include "ui/match/log_history_panel.hpp"

#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/rich_text_label.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {

LogHistoryPanel::LogHistoryPanel(const std::deque<std::string>& history)
    : ModalBox("LogHistory", SHADE_ALPHA, MAX_WIDTH) {
  column().set_separation(20.0f);

  auto& title = column().add<Label>("LogHistoryTitle", "Recent actions");
  title.set_font_size(static_cast<float>(UIScale::f(24)));
  title.set_face(FontFace::BOLD);
  title.set_align(HAlign::CENTRE);
  title.set_wrap(true);

  if (history.empty()) {
    auto& none = column().add<RichTextLabel>("LogHistoryEmpty", "[i]Nothing has happened yet.[/i]");
    UIScale::rich_font(none, 15);
    none.set_default_color(UiTheme::TEXT_DIM);
  } else {
    const std::size_t first = history.size() > static_cast<std::size_t>(ROWS) ? history.size() - ROWS : 0;
    for (std::size_t i = first; i < history.size(); ++i) {
      auto& line = column().add<RichTextLabel>("LogHistoryLine_" + std::to_string(i - first), history[i]);
      UIScale::rich_font(line, 15);
    }
  }

  auto& close_button = column().add<Button>("CloseLogButton", "Close");
  close_button.set_font_size(static_cast<float>(UIScale::f(20)));
  close_button.pressed.connect([this] { close(); });
}

}  // namespace quillon
