#pragma once
// The phone's on-screen keyboard in a browser. A canvas never brings it up, so while the
// game asks for typed text a hidden text box on the page holds the focus: what the keyboard
// types there (and a backspace on an empty box) reaches the game as SDL text and key
// events. A browser shows the keyboard only for a focus given close to a tap, so the box
// also takes the focus on the next touch while text is wanted. Owns the one box of the page.

namespace quillon {

class WebKeyboard {
 public:
  // The box takes the focus and the phone's keyboard comes up.
  static void show();
  // The box lets the focus go and the keyboard goes down.
  static void hide();
};

}  // namespace quillon
