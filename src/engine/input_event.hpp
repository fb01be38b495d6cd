#pragma once
// One piece of input, already in layout units. Touches arrive twice: as touch events
// (finger, position, motion) and, for the first finger, as primary pointer events
// marked `from_touch`, so that taps work like clicks and the board can still pan.
// Typed and pasted text arrives whole as TEXT, never as keys.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/vec2.hpp"

namespace quillon {

struct InputEvent {
  enum class Type {
    POINTER_DOWN,
    POINTER_UP,
    POINTER_MOTION,
    WHEEL,        // `delta.y` notches, positive away from the user
    PINCH,        // `factor` multiplies the zoom: above 1 spreads the fingers
    PAN,          // a touchpad two-finger pan by `delta`
    TOUCH_DOWN,
    TOUCH_UP,
    TOUCH_DRAG,   // `delta` is the motion since the last drag of this finger
    KEY_DOWN,
    CANCEL,       // the platform's back action: Escape, the Android back key
    ACCEPT,       // Enter on a keyboard
    TEXT,         // `text` typed, composed by an input method or pasted, in UTF-8
  };
  enum class Button { NONE, PRIMARY, SECONDARY, MIDDLE };

  Type type = Type::POINTER_MOTION;
  Vec2 position;
  Vec2 delta;
  Button button = Button::NONE;
  // Which buttons are held during a motion, as a bit set of 1 << Button.
  std::uint32_t buttons_held = 0;
  bool from_touch = false;
  std::int64_t finger = 0;
  float factor = 1.0f;
  std::int32_t key = 0;
  std::string text;

  bool is_pointer() const {
    return type == Type::POINTER_DOWN || type == Type::POINTER_UP ||
           type == Type::POINTER_MOTION || type == Type::WHEEL || type == Type::PINCH ||
           type == Type::PAN || type == Type::TOUCH_DOWN || type == Type::TOUCH_UP ||
           type == Type::TOUCH_DRAG;
  }
  bool is_primary_press() const { return type == Type::POINTER_DOWN && button == Button::PRIMARY; }
  bool is_primary_release() const { return type == Type::POINTER_UP && button == Button::PRIMARY; }
  bool holds(Button held) const { return (buttons_held & (1u << static_cast<unsigned>(held))) != 0; }

  static InputEvent press(Vec2 at, Button which = Button::PRIMARY) {
    InputEvent event;
    event.type = Type::POINTER_DOWN;
    event.position = at;
    event.button = which;
    return event;
  }
  static InputEvent release(Vec2 at, Button which = Button::PRIMARY) {
    InputEvent event;
    event.type = Type::POINTER_UP;
    event.position = at;
    event.button = which;
    return event;
  }
  static InputEvent motion(Vec2 at, Vec2 by, std::uint32_t held = 0) {
    InputEvent event;
    event.type = Type::POINTER_MOTION;
    event.position = at;
    event.delta = by;
    event.buttons_held = held;
    return event;
  }
  static InputEvent wheel(Vec2 at, float notches) {
    InputEvent event;
    event.type = Type::WHEEL;
    event.position = at;
    event.delta = {0.0f, notches};
    return event;
  }
  static InputEvent typed(std::string text) {
    InputEvent event;
    event.type = Type::TEXT;
    event.text = std::move(text);
    return event;
  }
  static InputEvent key_down(std::int32_t key) {
    InputEvent event;
    event.type = Type::KEY_DOWN;
    event.key = key;
    return event;
  }
  static InputEvent cancel() {
    InputEvent event;
    event.type = Type::CANCEL;
    return event;
  }
};

}  // namespace quillon
