#include "engine/web/web_paste.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>

#include "engine/web/web_text_events.hpp"

namespace quillon {
namespace {

EM_JS(void, web_paste_listen, (), {
  // SDL takes every key press for itself and cancels its default, and a cancelled Ctrl+V
  // never becomes a paste. Kept from SDL, the key does what the browser does with it.
  window.addEventListener("keydown", function(event) {
    if ((event.ctrlKey || event.metaKey) && !event.altKey && (event.key === "v" || event.key === "V")) {
      event.stopImmediatePropagation();
    }
  }, true);
  window.addEventListener("paste", function(event) {
    const data = event.clipboardData || window.clipboardData;
    const text = data ? data.getData("text") : "";
    if (!text) return;
    event.preventDefault();
    const bytes = lengthBytesUTF8(text) + 1;
    const copy = _malloc(bytes);
    stringToUTF8(text, copy, bytes);
    _quillon_web_paste(copy);
  });
});

}  // namespace
}  // namespace quillon

extern "C" EMSCRIPTEN_KEEPALIVE void quillon_web_paste(char* text) {
  quillon::WebTextEvents::push(text);
  std::free(text);
}

namespace quillon {

void WebPaste::listen() { web_paste_listen(); }

}  // namespace quillon
