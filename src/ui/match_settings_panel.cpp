/*
 * Puts a small centred box over a dark shade, with one button to leave the match and one to close.
 * Every way out runs through close(), which acts once and queues the panel for removal. Layout
 * sizes the box to its content within the margins of the screen.
 */
#include "ui/match_settings_panel.hpp"

#include <algorithm>

#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/ui_theme.hpp"
#include "ui/ui_scale.hpp"

namespace quillon {

MatchSettingsPanel::MatchSettingsPanel() : Node("MatchSettingsPanel") {
  set_mouse_filter(MouseFilter::STOP);
  auto& shade = add<Panel>("SettingsShade", Color(0, 0, 0, SHADE_ALPHA));
  shade.set_full_rect();
  box_ = &add<Panel>("SettingsBox", UiTheme::PANEL);
  box_->set_corner_radius(24.0f);
  box_->set_border(UiTheme::BORDER, 3.0f);
  column_ = &box_->add<VBox>("SettingsColumn");
  column_->set_padding(44.0f);
  column_->set_separation(28.0f);

  auto& title = column_->add<Label>("SettingsTitle", "Settings");
  title.set_font_size(static_cast<float>(UIScale::f(26)));
  title.set_face(FontFace::BOLD);
  title.set_align(HAlign::CENTRE);

  auto& abandon = column_->add<Button>("AbandonMatchButton", "Abandon match");
  abandon.set_font_size(static_cast<float>(UIScale::f(20)));
  abandon.pressed.connect([this] {
    // Once the panel is closing, a further press must not ask for the abandon again. The signal is
    // emitted after close(), which relies on queue_free leaving the panel alive until this handler
    // is done.
    if (closing_) return;
    close();
    abandon_requested.emit();
  });
  auto& back = column_->add<Button>("CloseSettingsButton", "Close");
  back.set_font_size(static_cast<float>(UIScale::f(20)));
  back.pressed.connect([this] { close(); });
}

void MatchSettingsPanel::close() {
  if (closing_) return;
  closing_ = true;
  queue_free();
}

bool MatchSettingsPanel::handle_input(const InputEvent& event) {
  if (event.type == InputEvent::Type::CANCEL) close();
  // Every event is reported as handled, whatever its type, so none is passed on from here while
  // the panel is up.
  return true;
}

void MatchSettingsPanel::layout_children() {
  Node::layout_children();
  // Leaves 40 on each side until MAX_WIDTH takes over: a screen 1000 wide gives 860, one 700 wide
  // gives 620. Below 80 the width stops at zero instead of going negative.
  const float width = std::min(MAX_WIDTH, std::max(0.0f, size().x - 80.0f));
  // The height depends on the width just chosen, because text wraps to it, and is capped to the
  // screen less 80.
  const float height = std::min(column_->height_for_width(width), size().y - 80.0f);
  box_->set_rect({{(size().x - width) * 0.5f, (size().y - height) * 0.5f}, {width, height}});
  column_->set_rect({{0, 0}, {width, height}});
}

}  // namespace quillon
