/*
 * Asks a question over a shade and reports the answer through one of two signals. The buttons and
 * the cancel key lead to confirm() or cancel(), which share closing_, so the first answer wins and
 * later ones are ignored. The box has no fixed height: each layout measures the column at the
 * chosen width and centres the result.
 */
#include "ui/confirm_panel.hpp"

#include <algorithm>

#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/ui_theme.hpp"
#include "ui/ui_scale.hpp"

namespace quillon {
namespace {

constexpr Color DESTRUCTIVE = Color(224 / 255.0f, 90 / 255.0f, 74 / 255.0f, 1.0f);         // e05a4a
constexpr Color DESTRUCTIVE_HOVER = Color(1.0f, 107 / 255.0f, 88 / 255.0f, 1.0f);        // ff6b58
constexpr float PADDING = 44.0f;

}  // namespace

ConfirmPanel::ConfirmPanel(std::string title, std::string body, std::string confirm_label,
                           std::string cancel_label, bool destructive)
    : Node("ConfirmPanel") {
  set_mouse_filter(MouseFilter::STOP);
  auto& shade = add<Panel>("ConfirmShade", Color(0, 0, 0, SHADE_ALPHA));
  shade.set_full_rect();

  box_ = &add<Panel>("ConfirmBox", UiTheme::PANEL);
  box_->set_corner_radius(24.0f);
  box_->set_border(UiTheme::BORDER, 3.0f);
  column_ = &box_->add<VBox>("ConfirmColumn");
  column_->set_padding(PADDING);
  column_->set_separation(28.0f);

  auto& heading = column_->add<Label>("ConfirmTitle", std::move(title));
  heading.set_font_size(static_cast<float>(UIScale::f(26)));
  heading.set_face(FontFace::BOLD);
  heading.set_align(HAlign::CENTRE);
  heading.set_wrap(true);

  auto& text = column_->add<Label>("ConfirmBody", std::move(body));
  text.set_font_size(static_cast<float>(UIScale::f(18)));
  text.set_color(UiTheme::TEXT.faded(0.8f));
  text.set_align(HAlign::CENTRE);
  text.set_wrap(true);

  auto& row = column_->add<HBox>("ConfirmButtons");
  row.set_separation(24.0f);
  // An empty label leaves the button out, so the confirm button stands alone in the row.
  if (!cancel_label.empty()) {
    auto& no = row.add<Button>("CancelButton", std::move(cancel_label));
    no.set_font_size(static_cast<float>(UIScale::f(20)));
    no.set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
    no.pressed.connect([this] { cancel(); });
  }
  auto& yes = row.add<Button>("ConfirmButton", std::move(confirm_label));
  yes.set_font_size(static_cast<float>(UIScale::f(20)));
  yes.set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  if (destructive) {
    yes.set_text_color(DESTRUCTIVE);
    yes.set_hover_text_color(DESTRUCTIVE_HOVER);
  }
  yes.pressed.connect([this] { confirm(); });
}

void ConfirmPanel::confirm() {
  if (closing_) return;
  // Set before the signal, so a handler that calls confirm() or cancel() in turn cannot raise a
  // second one.
  closing_ = true;
  confirmed.emit();
  queue_free();
}

void ConfirmPanel::cancel() {
  if (closing_) return;
  closing_ = true;
  cancelled.emit();
  queue_free();
}

bool ConfirmPanel::handle_input(const InputEvent& event) {
  if (event.type == InputEvent::Type::CANCEL) {
    cancel();
    return true;
  }
  // Nothing behind the panel can be reached while it is up, keys included.
  return true;
}

void ConfirmPanel::layout_children() {
  Node::layout_children();
  const float width = std::min(MAX_WIDTH, std::max(0.0f, size().x - 80.0f));
  // The height depends on the width, because the title and body wrap, so the width is settled
  // first. At 1080 by 1920 the box is 940 wide with 70 on each side, and its height stops at 1840.
  const float height = std::min(column_->height_for_width(width), size().y - 80.0f);
  box_->set_rect({{(size().x - width) * 0.5f, (size().y - height) * 0.5f}, {width, height}});
  // The column's rectangle is relative to the box, hence the zero origin.
  column_->set_rect({{0, 0}, {width, height}});
}

}  // namespace quillon
