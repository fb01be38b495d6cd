#include "engine/web/web_paste.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

// An SDL text event holds a short piece; a longer paste goes in pieces cut between
// characters, never inside one.
void push_text(std::string_view text) {
  constexpr std::size_t PIECE = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
  while (!text.empty()) {
    std::size_t length = std::min(PIECE, text.size());
    while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
      --length;
    }
    if (length == 0) return;
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::memcpy(event.text.text, text.data(), length);
    event.text.text[length] = '\0';
    SDL_PushEvent(&event);
    text.remove_prefix(length);
  }
}

}  // namespace
}  // namespace quillon

extern "C" EMSCRIPTEN_KEEPALIVE void quillon_web_paste(char* text) {
  quillon::push_text(text);
  std::free(text);
}

namespace quillon {

void WebPaste::listen() { web_paste_listen(); }

}  // namespace quillon
