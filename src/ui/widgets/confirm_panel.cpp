/*
 * Builds a modal question in the column that ModalBox supplies: optional lead content, a title, a
 * body and a row of buttons. The public constructor forwards to the protected one, so both kinds
 * of question share one layout. The buttons call confirm() and cancel(), which both close through
 * close_with, so the first press decides the event and later ones do nothing.
 */
#include "ui/widgets/confirm_panel.hpp"

#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {

constexpr Color DESTRUCTIVE = UiTheme::DANGER;
constexpr Color DESTRUCTIVE_HOVER = Color(1.0f, 107 / 255.0f, 88 / 255.0f, 1.0f);        // ff6b58

}  // namespace

// The extra first argument selects the six-parameter constructor; an empty function there means no
// lead content.
ConfirmPanel::ConfirmPanel(std::string title, std::string body, std::string confirm_label,
                           std::string cancel_label, bool destructive)
    : ConfirmPanel({}, std::move(title), std::move(body), std::move(confirm_label), std::move(cancel_label),
                   destructive) {}

ConfirmPanel::ConfirmPanel(const std::function<void(VBox&)>& lead, std::string title, std::string body,
                           std::string confirm_label, std::string cancel_label, bool destructive)
    : ModalBox("Confirm", SHADE_ALPHA, MAX_WIDTH) {
  column().set_separation(28.0f);
  // Has to run before the title is added, since the column shows its children in the order they
  // were added.
  if (lead) lead(column());

  auto& heading = column().add<Label>("ConfirmTitle", std::move(title));
  heading.set_font_size(UIScale::f(26));
  heading.set_face(FontFace::BOLD);
  heading.set_align(HAlign::CENTRE);
  heading.set_wrap(true);

  auto& text = column().add<Label>("ConfirmBody", std::move(body));
  text.set_font_size(UIScale::f(18));
  text.set_color(UiTheme::TEXT.faded(0.8f));
  text.set_align(HAlign::CENTRE);
  text.set_wrap(true);

  auto& row = column().add<HBox>("ConfirmButtons");
  row.set_separation(24.0f);
  // An empty label leaves the confirm button as the row's only child.
  if (!cancel_label.empty()) {
    auto& no = row.add<Button>("CancelButton", std::move(cancel_label));
    no.set_font_size(UIScale::f(20));
    no.set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
    no.pressed.connect([this] { cancel(); });
  }
  auto& yes = row.add<Button>("ConfirmButton", std::move(confirm_label));
  yes.set_font_size(UIScale::f(20));
  yes.set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  if (destructive) {
    yes.set_text_color(DESTRUCTIVE);
    yes.set_hover_text_color(DESTRUCTIVE_HOVER);
  }
  yes.pressed.connect([this] { confirm(); });
}

}  // namespace quillon
