#pragma once
// Text pasted into the page (Ctrl+V or Cmd+V, the browser's Paste) reaches the game as
// typed text: SDL in the browser turns key presses into text but never reads the clipboard,
// and it cancels the paste key's default. Owns nothing; the listeners stay for the life of
// the page.

namespace quillon {

class WebPaste {
 public:
  // Listens for the page's paste events; each one arrives as SDL text input events.
  static void listen();
};

}  // namespace quillon
