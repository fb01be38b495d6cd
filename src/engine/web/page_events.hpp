#pragma once
// The page's own comings and goings, followed as the browser reports them: a tab sent
// to the background or brought back, a page closed or restored. A hidden page runs no
// frames, so whatever must happen on hiding (pausing the sound, writing storage out)
// happens inside the browser's event, not at some later frame. One application at a time.

namespace quillon {

class App;

class PageEvents {
 public:
  static void attach(App& app);
  static void detach(App& app);
  // Suspends or resumes the page's sound output as a whole.
  static void pause_sound(bool paused);
};

}  // namespace quillon
