/*
 * Holds text that is edited only at its end, so there is no cursor position to keep. Typed text
 * goes through `insert` and Backspace through `erase_last`; both store the new text before raising
 * `changed`. `insert` and `set_text` share `fitted`, which filters and shortens. The focus flag
 * decides whether keys and text are taken, and it guards the platform calls so that each start is
 * matched by one stop.
 */
#include "engine/text_field.hpp"

#include <SDL_keycode.h>

#include <algorithm>

#include "engine/canvas.hpp"
#include "engine/input_event.hpp"
#include "engine/platform.hpp"
#include "engine/text_layout.hpp"
#include "engine/ui_theme.hpp"

namespace quillon {
namespace {

// In UTF-8 the bytes after a character's first have the top bits 10: é is C3 A9, and A9 & C0 is
// 80.
bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

TextField::TextField(std::string name, std::string placeholder)
    : Node(std::move(name)), placeholder_(std::move(placeholder)) {
  style_.size = UiTheme::TEXT_SIZE;
  style_.color = UiTheme::TEXT;
  set_mouse_filter(MouseFilter::STOP);
}

// Platform text input would otherwise stay on after the field is gone; if leaving the tree has
// already released it, this does nothing.
TextField::~TextField() { release_focus(); }

void TextField::set_text(std::string text) { text_ = fitted(std::move(text)); }

void TextField::grab_focus() {
  if (focused_) return;
  focused_ = true;
  Platform::start_text_input();
}

void TextField::release_focus() {
  if (!focused_) return;
  focused_ = false;
  Platform::stop_text_input();
}

void TextField::exiting_tree() { release_focus(); }

std::string TextField::fitted(std::string text) const {
  // A pasted line break or tab becomes a blank: "1 234\n" from a message still reads.
  for (char& ch : text) {
    if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
  }
  // The cast matters: where char is signed, bytes of 0x80 and above are negative and would be
  // removed as control characters.
  text.erase(std::remove_if(text.begin(), text.end(),
                            [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; }),
             text.end());
  if (text.size() > max_length_) {
    // Steps back to the start of the character that crosses the limit. With a limit of 4, "abcé"
    // has 5 bytes and byte 4 is the second half of é, so the cut moves to 3 and leaves "abc".
    std::size_t cut = max_length_;
    while (cut > 0 && continues_character(text[cut])) --cut;
    text.resize(cut);
  }
  return text;
}

void TextField::insert(const std::string& text) {
  const std::string before = text_;
  text_ = fitted(text_ + text);
  // A full field cuts the addition away again, and then nothing is raised.
  if (text_ != before) changed.emit(text_);
}

void TextField::erase_last() {
  if (text_.empty()) return;
  // Goes back over continuation bytes, so é loses both of its bytes at once.
  std::size_t cut = text_.size() - 1;
  while (cut > 0 && continues_character(text_[cut])) --cut;
  text_.resize(cut);
  changed.emit(text_);
}

bool TextField::handle_input(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::POINTER_DOWN:
      if (!contains_global(event.position)) return false;
      if (event.button == InputEvent::Button::PRIMARY) grab_focus();
      return true;
    case Type::POINTER_UP:
    case Type::POINTER_MOTION:
      return contains_global(event.position);
    case Type::TEXT:
      if (!focused_) return false;
      insert(event.text);
      return true;
    case Type::KEY_DOWN:
      if (!focused_) return false;
      if (event.key == SDLK_BACKSPACE) erase_last();
      // Every other key belongs to the field while it has the focus: its text comes as TEXT.
      return true;
    case Type::ACCEPT:
      if (!focused_) return false;
      {
        // A copy: a handler may close the field's screen.
        const std::string text = text_;
        submitted.emit(text);
      }
      return true;
    default:
      return Node::handle_input(event);
  }
}

Vec2 TextField::own_minimum_size() const {
  return {0.0f, TextLayout::line_height(style_) + 2.0f * UiTheme::BUTTON_PADDING_Y};
}

void TextField::draw(Canvas& canvas) {
  const Rect box{{0, 0}, size()};
  canvas.fill_rounded_rect(box, UiTheme::CORNER, UiTheme::BACKGROUND);
  canvas.stroke_rounded_rect(box, UiTheme::CORNER, focused_ ? UiTheme::ACCENT : UiTheme::BORDER,
                             focused_ ? 4.0f : 2.0f);
  const float x = UiTheme::BUTTON_PADDING_X;
  const float middle = box.size.y * 0.5f;
  TextStyle style = style_;
  float caret = x;
  if (text_.empty()) {
    style.color = UiTheme::TEXT_DIM;
    if (!placeholder_.empty()) canvas.text(placeholder_, style, {x, middle}, HAlign::LEFT, VAlign::CENTRE);
  } else {
    // The end of a long text stays in view: that is where typing goes on.
    const float room = box.size.x - 2.0f * x;
    const Vec2 measured = canvas.measure_text(text_, style);
    // With padding 20, room 100 and a text 150 wide, the start is 20 + 100 - 150 = -30, so the
    // text ends at 120, the right edge of the room.
    const float start = measured.x > room ? x + room - measured.x : x;
    // The clip hides what a long text pushes out on the left, but reaches half the padding on both
    // sides so that edge letters are not shaved.
    canvas.push_clip({{x * 0.5f, 0.0f}, {box.size.x - x, box.size.y}});
    canvas.text(text_, style, {start, middle}, HAlign::LEFT, VAlign::CENTRE);
    canvas.pop_clip();
    caret = start + measured.x;
  }
  if (focused_) {
    const float half = TextLayout::line_height(style_) * 0.45f;
    canvas.line({caret + 3.0f, middle - half}, {caret + 3.0f, middle + half}, UiTheme::ACCENT, 4.0f);
  }
}

}  // namespace quillon
