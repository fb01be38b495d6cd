#pragma once
// A labelled switch: a button whose press flips `checked` and raises `toggled`.

#include "engine/button.hpp"

namespace quillon {

class CheckButton : public Button {
 public:
  explicit CheckButton(std::string name = {}, std::string text = {}, bool checked = false);

  bool checked() const { return checked_; }
  // Changes the state without raising `toggled`, as a screen does when it fills itself in.
  void set_checked(bool checked);

  // Left of the switch.
  Rect text_room_at(Vec2 size) const override;

  Signal<bool> toggled;

 protected:
  void on_pressed() override;
  void draw_extra(Canvas& canvas) override;
  Vec2 own_minimum_size() const override;

 private:
  bool checked_;
};

}  // namespace quillon
