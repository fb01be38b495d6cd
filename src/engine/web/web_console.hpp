#pragma once
// The page's log goes to the browser's console as plain text: the markup of the match
// log's coloured lines is taken out, and warnings and errors go to the console's own
// levels, so a developer can filter them.

namespace quillon {

class WebConsole {
 public:
  // Takes the log's lines for the rest of the page's life.
  static void attach();
};

}  // namespace quillon
