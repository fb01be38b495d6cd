#pragma once
// A one-line box for typed or pasted text, with a dim hint while it is empty. A tap gives
// it the focus, which asks the platform for typed text (a phone's keyboard comes up);
// only a focused field takes text, Backspace and Enter. It holds at most `max_length`
// bytes of UTF-8 and never a line break or a control character.

#include <cstddef>
#include <string>

#include "core/base/signal.hpp"
#include "engine/node.hpp"
#include "engine/text_style.hpp"

namespace quillon {

class TextField : public Node {
 public:
  static constexpr std::size_t DEFAULT_MAX_LENGTH = 200;

  explicit TextField(std::string name = {}, std::string placeholder = {});
  ~TextField() override;

  const std::string& text() const { return text_; }
  // Replaces the text as a screen fills it in: `changed` is not raised.
  void set_text(std::string text);
  const std::string& placeholder() const { return placeholder_; }
  void set_placeholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
  void set_max_length(std::size_t bytes) { max_length_ = bytes; }
  void set_font_size(float size) { style_.size = size; }

  bool has_focus() const { return focused_; }
  void grab_focus();
  void release_focus();
  // Adds text at the end as typing or pasting does, then raises `changed`.
  void insert(const std::string& text);
  // Takes the last character away, as Backspace does.
  void erase_last();

  Signal<const std::string&> changed;
  // Enter was pressed in the focused field.
  Signal<const std::string&> submitted;

 protected:
  bool handle_input(const InputEvent& event) override;
  void draw(Canvas& canvas) override;
  Vec2 own_minimum_size() const override;
  void exiting_tree() override;

 private:
  // The text without line breaks and control characters, cut to fit at a character's start.
  std::string fitted(std::string text) const;

  std::string text_;
  std::string placeholder_;
  std::size_t max_length_ = DEFAULT_MAX_LENGTH;
  TextStyle style_;
  bool focused_ = false;
};

}  // namespace quillon
