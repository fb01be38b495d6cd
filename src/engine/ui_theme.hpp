#pragma once
// The look the controls share: colours and sizes, so that every screen matches without
// repeating numbers. Sizes are in layout units (text sizes already scaled).

#include "engine/color.hpp"

namespace quillon {

struct UiTheme {
  static constexpr Color BACKGROUND{0.071f, 0.082f, 0.102f, 1.0f};   // 12151a
  static constexpr Color PANEL{0.114f, 0.133f, 0.169f, 1.0f};        // 1d222b
  static constexpr Color PANEL_RAISED{0.157f, 0.188f, 0.235f, 1.0f}; // 28303c
  static constexpr Color BORDER{0.235f, 0.271f, 0.329f, 1.0f};       // 3c4554
  static constexpr Color TEXT{0.910f, 0.929f, 0.961f, 1.0f};         // e8edf5
  static constexpr Color TEXT_DIM = Color::rgb(0x9aa4b2);
  static constexpr Color TEXT_DISABLED{0.42f, 0.45f, 0.50f, 1.0f};
  static constexpr Color ACCENT = Color::rgb(0xffd34d);
  static constexpr Color BUTTON{0.165f, 0.192f, 0.251f, 1.0f};
  static constexpr Color BUTTON_HOVER{0.204f, 0.239f, 0.310f, 1.0f};
  static constexpr Color BUTTON_PRESSED{0.122f, 0.145f, 0.188f, 1.0f};
  static constexpr Color BUTTON_DISABLED{0.129f, 0.145f, 0.180f, 1.0f};
  static constexpr Color TOOLTIP_FILL{0.06f, 0.07f, 0.09f, 0.96f};
  static constexpr Color LINK = ACCENT;
  // What is lost or cannot be undone: a knock-out, a defeat, a destructive button.
  static constexpr Color DANGER = Color::rgb(0xe05a4a);
  // What is won and kept: a victory, an achievement earned.
  static constexpr Color GOLD = Color::rgb(0xf5e07a);

  static constexpr float TEXT_SIZE = 33.0f;
  static constexpr float TOOLTIP_TEXT_SIZE = 30.0f;
  static constexpr float CORNER = 14.0f;
  static constexpr float BUTTON_PADDING_X = 28.0f;
  static constexpr float BUTTON_PADDING_Y = 18.0f;
};

}  // namespace quillon
