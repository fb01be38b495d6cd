#pragma once
// Lets the page (its browser tests, a developer's console) find a control of the running
// game by node name: where it is on the page in CSS pixels, its text and, for a switch,
// whether it is on. Reads only; the game is driven by real taps.

namespace quillon {

class WebInspector {
 public:
  // Exported to the page as quillon_web_inspect(name) -> JSON text, "null" when no
  // application runs or no node has the name. Declared here so the linker keeps it.
  static const char* inspect(const char* name);
};

}  // namespace quillon
