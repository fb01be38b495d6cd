#pragma once
// A push button with text and/or an icon, in normal, hovered, pressed and disabled
// looks, and an optional tooltip. `pressed` is raised when a primary press that began
// on the button is released over it; a disabled button still takes the press but
// raises nothing, unless it was refused with a reason, which a tap on it then raises. Its
// text is shown at the reading scale in the room the padding leaves: too long for one line
// it wraps at blanks and the button grows taller (in a column), and what still does not
// fit shrinks a little or ends in an ellipsis, never leaving it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/base/signal.hpp"
#include "engine/node.hpp"
#include "engine/text_layout.hpp"
#include "engine/text_style.hpp"
#include "engine/texture.hpp"

namespace quillon {

class Button : public Node {
 public:
  explicit Button(std::string name = {}, std::string text = {});

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  void set_icon(std::shared_ptr<Texture> icon);
  const std::shared_ptr<Texture>& icon() const { return icon_; }
  // Height of the icon in layout units; the width follows its aspect.
  void set_icon_size(float height);
  bool disabled() const { return disabled_; }
  // Also forgets any refusal.
  void set_disabled(bool disabled);
  // Disables the button with the reason it cannot be used now, or enables it for an empty
  // reason. A finger has no tooltip, so a tap on a refused button raises `refused` with
  // the reason for the screen to say where the player looks.
  void set_refusal(std::string reason);
  const std::string& refusal() const { return refusal_; }
  void set_font_size(float size);
  void set_face(FontFace face);
  void set_text_color(Color color);
  void set_hover_text_color(std::optional<Color> color);
  void set_fill(Color normal, Color hover, Color pressed);
  // A button without a fill or border: only its text or icon shows.
  void set_flat(bool flat);
  // Round, as wide as it is tall.
  void set_round(bool round);
  void set_align(HAlign align);
  // The style as set, before the reading scale.
  const TextStyle& style() const { return style_; }
  // The room the text has inside the button, in local units, at the current size.
  Rect text_room() const;
  // The same for the button at another size.
  virtual Rect text_room_at(Vec2 size) const;
  // The text's lines and style as drawn in that room.
  const TextLayout::Fit& fitted() const;
  float height_for_width(float width) const override;

  bool is_held() const { return held_; }
  // Presses the button as if tapped: raises `pressed` unless disabled (`refused` when it
  // was refused with a reason).
  void press();

  Signal<> pressed;
  Signal<const std::string&> refused;

 protected:
  bool handle_input(const InputEvent& event) override;
  void on_pointer_cancel() override;
  void draw(Canvas& canvas) override;
  Vec2 own_minimum_size() const override;
  // What a press does before `pressed` is raised (a switch flips).
  virtual void on_pressed() {}
  virtual void draw_extra(Canvas& /*canvas*/) {}
  Color current_text_color() const;

 private:
  std::string text_;
  std::shared_ptr<Texture> icon_;
  float icon_size_ = 72.0f;
  TextStyle style_;
  std::optional<Color> hover_color_;
  Color fill_;
  Color fill_hover_;
  Color fill_pressed_;
  bool disabled_ = false;
  std::string refusal_;
  bool held_ = false;
  bool flat_ = false;
  bool round_ = false;
  HAlign align_ = HAlign::CENTRE;

  struct FitKey {
    std::string text;
    TextStyle style;
    Vec2 room;
    std::uint64_t generation = 0;
    bool operator==(const FitKey&) const = default;
  };
  mutable FitKey fit_key_;
  mutable TextLayout::Fit fit_;
  mutable bool fit_valid_ = false;
};

}  // namespace quillon
