/*
 * Lists the tail of a log and can swap it for the full log in a scroll box. The constructor builds
 * the short list at once and keeps the scroll box hidden; show_whole makes the swap and rebuilds
 * the lines on each call. The panel owns its copies of the lines and names, so later match events
 * do not appear in it. Once the full log is up, nothing here returns to the short list.
 */
#include "ui/match/log_history_panel.hpp"

#include <algorithm>

#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/check_button.hpp"
#include "engine/label.hpp"
#include "engine/rich_text.hpp"
#include "engine/rich_text_label.hpp"
#include "engine/scroll_container.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {

LogHistoryPanel::LogHistoryPanel(const std::deque<std::string>& history, std::vector<std::string> whole,
                                 std::vector<std::string> names)
    : ModalBox("LogHistory", SHADE_ALPHA, MAX_WIDTH), whole_(std::move(whole)), names_(std::move(names)) {
  column().set_separation(20.0f);

  auto& title = column().add<Label>("LogHistoryTitle", "Recent actions");
  title.set_font_size(UIScale::f(24));
  title.set_face(FontFace::BOLD);
  title.set_align(HAlign::CENTRE);
  title.set_wrap(true);

  recent_ = &column().add<VBox>("LogHistoryRecent");
  recent_->set_separation(20.0f);
  if (history.empty()) {
    auto& none = recent_->add<RichTextLabel>("LogHistoryEmpty", "[i]Nothing has happened yet.[/i]");
    UIScale::rich_font(none, 15);
    none.set_default_color(UiTheme::TEXT_DIM);
  } else {
    // With 10 entries first is 4, so entries 4 to 9 are shown. The size is tested first because
    // the subtraction is unsigned and would wrap round for a short history.
    const std::size_t first = history.size() > static_cast<std::size_t>(ROWS) ? history.size() - ROWS : 0;
    for (std::size_t i = first; i < history.size(); ++i) {
      auto& line = recent_->add<RichTextLabel>("LogHistoryLine_" + std::to_string(i - first), history[i]);
      UIScale::rich_font(line, 15);
    }
  }

  if (!whole_.empty()) {
    scroll_ = &column().add<ScrollContainer>("WholeLogScroll");
    scroll_->set_custom_minimum_size({0.0f, WHOLE_LOG_HEIGHT});
    scroll_->hide();
    lines_ = &scroll_->add<VBox>("WholeLogLines");
    lines_->set_separation(8.0f);
    // The filter needs at least one name. Only the first is used in the label, but names_player
    // accepts a match on any of them.
    if (!names_.empty()) {
      only_mine_ = &column().add<CheckButton>("LogFilterCheck", "Only lines about " + names_.front());
      only_mine_->set_font_size(UIScale::f(13));
      only_mine_->set_flat(true);
      only_mine_->hide();
      only_mine_->toggled.connect([this](bool mine) { show_whole(mine); });
    }
  }

  if (!whole_.empty()) {
    whole_button_ = &column().add<Button>("WholeLogButton", "Whole match");
    whole_button_->set_tooltip("Every line of this match");
    whole_button_->set_font_size(UIScale::f(20));
    whole_button_->pressed.connect([this] { show_whole(false); });
  }
  auto& close_button = column().add<Button>("CloseLogButton", "Close");
  close_button.set_font_size(UIScale::f(20));
  close_button.pressed.connect([this] { close(); });
}

bool LogHistoryPanel::names_player(const std::string& markup) const {
  // The search runs on the text without its markup, so a tag inside a name cannot split it. Empty
  // names are skipped because find would match them in every line.
  const std::string plain = RichText::plain(markup);
  return std::any_of(names_.begin(), names_.end(),
                     [&](const std::string& name) { return !name.empty() && plain.find(name) != std::string::npos; });
}

void LogHistoryPanel::show_whole(bool only_mine) {
  // There is no scroll box when `whole` was empty, so the call leaves the short list up and
  // showing_whole false.
  if (scroll_ == nullptr) return;
  whole_shown_ = true;
  recent_->hide();
  if (whole_button_ != nullptr) whole_button_->hide();
  scroll_->show();
  if (only_mine_ != nullptr) {
    only_mine_->show();
    only_mine_->set_checked(only_mine);
  }
  // The old lines go first, or each toggle would append a second set under the same node names.
  lines_->clear_children();
  int shown = 0;
  for (const std::string& markup : whole_) {
    if (only_mine && !names_player(markup)) continue;
    auto& line = lines_->add<RichTextLabel>("WholeLogLine_" + std::to_string(shown++), markup);
    UIScale::rich_font(line, 13);
  }
  // Only the filter can lead here, since the scroll box exists only when whole_ has lines.
  if (shown == 0) {
    auto& none = lines_->add<RichTextLabel>("WholeLogEmpty", "[i]Nothing about your character yet.[/i]");
    UIScale::rich_font(none, 13);
    none.set_default_color(UiTheme::TEXT_DIM);
  }
  scroll_->scroll_to_end();
}

}  // namespace quillon
