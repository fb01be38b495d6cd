#include "engine/web/page_events.hpp"

#include <emscripten.h>

#include "engine/app.hpp"
#include "engine/web/web_audio_track.hpp"
#include "engine/web/web_storage.hpp"

namespace quillon {
namespace {

App*& attached() {
  static App* app = nullptr;
  return app;
}

EM_JS(void, page_events_listen, (), {
  // Under node (the tests) there is no page to follow.
  if (Module.quillonPageEvents || typeof document === "undefined") return;
  const report = function() { _quillon_page_visibility(document.visibilityState === "hidden" ? 1 : 0); };
  // A page being closed or put away for later never gets another frame.
  const leaving = function() { _quillon_page_visibility(1); };
  Module.quillonPageEvents = {report : report, leaving : leaving};
  document.addEventListener("visibilitychange", report);
  window.addEventListener("pagehide", leaving);
  window.addEventListener("pageshow", report);
});

EM_JS(void, page_events_forget, (), {
  const events = Module.quillonPageEvents;
  if (!events) return;
  document.removeEventListener("visibilitychange", events.report);
  window.removeEventListener("pagehide", events.leaving);
  window.removeEventListener("pageshow", events.report);
  delete Module.quillonPageEvents;
});

}  // namespace
}  // namespace quillon

extern "C" EMSCRIPTEN_KEEPALIVE void quillon_page_visibility(int hidden) {
  using namespace quillon;
  App* app = attached();
  if (app == nullptr) return;
  app->set_hidden(hidden != 0);
  // After the application has saved what it keeps: the browser may drop a hidden page.
  if (hidden != 0) WebStorage::sync();
}

namespace quillon {

void PageEvents::attach(App& app) {
  attached() = &app;
  page_events_listen();
}

void PageEvents::detach(App& app) {
  if (attached() != &app) return;
  attached() = nullptr;
  page_events_forget();
}

void PageEvents::pause_sound(bool paused) { WebAudioTrack::pause_all(paused); }

}  // namespace quillon
