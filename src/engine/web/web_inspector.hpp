#pragma once
// Lets the page (its browser tests, a developer's console) find a control of the running
// game: where it is on the page in CSS pixels, its text, for a button whether it is
// disabled, for a switch whether it is on, and for a view that draws its own controls
// where they are. It also reports what the frame loop did. Reads only; the game is
// driven by real taps.

namespace quillon {

class WebInspector {
 public:
  // Exported to the page as quillon_web_inspect(name) -> JSON text, "null" when no
  // application runs or nothing matches. A name is a node's name, looked for in the top
  // overlay first, then the ones below, the screen and the services; "text=..." finds
  // the first control showing that text instead. Declared here so the linker keeps it.
  static const char* inspect(const char* name);
  // Exported as quillon_web_frame_stats() -> JSON text of the loop's counters.
  static const char* frame_stats();
};

}  // namespace quillon
