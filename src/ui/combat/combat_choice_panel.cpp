/*
 * Supplies the frame for panels that ask for one choice: the constructor builds the shade, the
 * scrolling column and the title, and a derived class adds its notes and buttons. Each button is
 * tied to its index at the time it is added. A press leads to choose(), which emits that index
 * once and removes the panel.
 */
#include "ui/combat/combat_choice_panel.hpp"

#include <algorithm>

#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/rich_text_label.hpp"
#include "engine/scroll_container.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/ui_scale.hpp"
#include "ui/widgets/ui_kit.hpp"

namespace quillon {

CombatChoicePanel::CombatChoicePanel(std::string name, std::string title) : Node(std::move(name)) {
  set_full_rect();
  set_mouse_filter(MouseFilter::STOP);
  auto& shade = add<Panel>("ChoiceShade", Color(0.035f, 0.04f, 0.055f, 1.0f));
  shade.set_full_rect();
  auto& scroll = add<ScrollContainer>("ChoiceScroll");
  scroll.set_full_rect();
  column_ = &scroll.add<VBox>("ChoiceColumn");
  column_->set_separation(36.0f);
  column_->set_alignment(BoxContainer::Align::CENTRE);

  auto& heading = column_->add<Label>("ChoiceTitle", std::move(title));
  heading.set_font_size(UIScale::f(24));
  heading.set_face(FontFace::BOLD);
  heading.set_color(TITLE_COLOR);
  heading.set_align(HAlign::CENTRE);
  heading.set_wrap(true);
}

Label& CombatChoicePanel::add_note(const std::string& name, std::string text) {
  return UiKit::text(*column_, name, text, UiKit::centred(16, UiTheme::TEXT_DIM));
}

Button& CombatChoicePanel::add_choice(const std::string& name, std::string text, std::string mark,
                                      Color mark_color) {
  // The button row is made with the first choice, so a note added after that lands below the
  // buttons.
  if (row_ == nullptr) {
    row_ = &column_->add<HBox>("ChoiceButtons");
    row_->set_separation(20.0f);
  }
  // Indexes follow the order of the calls: the first button gets 0, the second 1. The opener reads
  // the emitted value by that order.
  const int index = choices_++;
  // The button's own text stays empty. Its two lines are child nodes that ignore the mouse, so a
  // tap on the words still presses the button.
  auto& button = row_->add<Button>(name, "");
  button.set_custom_minimum_size({120.0f, CHOICE_HEIGHT});
  button.set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  auto& lines = button.add<VBox>(name + "Lines");
  lines.set_mouse_filter(MouseFilter::IGNORE);
  lines.set_full_rect();
  lines.set_separation(6.0f);
  lines.set_alignment(BoxContainer::Align::CENTRE);
  auto& main = lines.add<RichTextLabel>(name + "Text", "[b]" + text + "[/b]");
  UIScale::rich_font(main, 22);
  main.set_align(HAlign::CENTRE);
  main.set_mouse_filter(MouseFilter::IGNORE);
  auto& second = lines.add<Label>(name + "Mark", std::move(mark));
  second.set_font_size(UIScale::f(15));
  second.set_color(mark_color);
  second.set_align(HAlign::CENTRE);
  second.set_visible(!second.text().empty());
  button.pressed.connect([this, index] { choose(index); });
  return button;
}

// With two choices, 0 and 1 are accepted and anything else is dropped. closing_ is set before the
// signal, so a second press or a call from a listener does nothing.
void CombatChoicePanel::choose(int index) {
  if (closing_ || index < 0 || index >= choices_) return;
  closing_ = true;
  chosen.emit(index);
  queue_free();
}

bool CombatChoicePanel::handle_input(const InputEvent& /*event*/) {
  // Nothing under the panel can be reached, and no key dismisses it: only a choice does.
  return true;
}

void CombatChoicePanel::layout_children() {
  // Landscape uses the wider limit. A window of 1920 by 1080 with the default gives min(1600,
  // 1840) = 1600 and sides of 160; 1080 by 1920 gives 1000 and sides of 40.
  const float limit = size().x > size().y ? wide_width_ : MAX_WIDTH;
  const float width = std::min(limit, std::max(0.0f, size().x - 80.0f));
  const float side = (size().x - width) * 0.5f;
  column_->set_padding(side, 90.0f, side, 90.0f);
  Node::layout_children();
}

}  // namespace quillon
