/*
 * Cuts UTF-8 text into pieces that fit SDL's event buffer and queues them in order.
 */
#include "engine/web/web_text_events.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace quillon {

void WebTextEvents::push(std::string_view text) {
  constexpr std::size_t PIECE = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
  while (!text.empty()) {
    std::size_t length = std::min(PIECE, text.size());
    // Bytes of the form 10xxxxxx continue a character, so the cut backs up to its first byte: 31
    // becomes 30 when a character spans bytes 30 to 32.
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

}  // namespace quillon
