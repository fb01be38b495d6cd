#include "engine/web/web_keyboard.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>

#include "engine/web/web_text_events.hpp"

namespace quillon {
namespace {

// The box keeps one blank as its text, so a backspace always has something to delete and
// fires an input event even when the game's field looks empty.
EM_JS(void, web_keyboard_show, (), {
  if (!Module.quillonKeyboard) {
    const box = document.createElement("input");
    box.type = "text";
    box.setAttribute("autocomplete", "off");
    box.setAttribute("autocorrect", "off");
    box.setAttribute("autocapitalize", "off");
    box.setAttribute("spellcheck", "false");
    box.setAttribute("aria-hidden", "true");
    // In view (a box off the page makes the browser scroll to it), invisible, and at 16 px
    // so that Safari does not zoom the page when it takes the focus.
    box.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;padding:0;" +
                        "font-size:16px;z-index:-1;";
    const BLANK = " ";
    box.value = BLANK;
    // A key that SDL reads from the keydown itself (a desktop keyboard, a phone's hardware
    // keys) must not arrive a second time from the box; an on-screen keyboard's keys say
    // only 229, and SDL makes nothing of them.
    let sdlTyped = false;
    box.addEventListener("keydown", function(event) {
      sdlTyped = event.keyCode !== 229 && !!event.key &&
                 (event.key === "Backspace" || (event.key.length === 1 && !event.ctrlKey && !event.metaKey));
    });
    // SDL may keep the key from reaching the box at all, and then no input event follows it.
    box.addEventListener("keyup", function() { sdlTyped = false; });
    box.addEventListener("input", function(event) {
      const typed = box.value.startsWith(BLANK) ? box.value.substring(BLANK.length) : box.value;
      const erased = event.inputType === "deleteContentBackward" || box.value.length < BLANK.length;
      box.value = BLANK;
      if (sdlTyped) {
        // SDL has it already.
      } else if (erased) {
        _quillon_web_keyboard_backspace();
      } else if (typed) {
        const bytes = lengthBytesUTF8(typed) + 1;
        const copy = _malloc(bytes);
        stringToUTF8(typed, copy, bytes);
        _quillon_web_keyboard_text(copy);
      }
      sdlTyped = false;
    });
    document.body.appendChild(box);
    // The next touch while text is wanted gives the box the focus from inside the touch,
    // where every browser lets the keyboard come up.
    window.addEventListener("touchend", function() {
      if (Module.quillonKeyboardWanted && document.activeElement !== box) box.focus({ preventScroll: true });
    }, true);
    Module.quillonKeyboard = box;
  }
  Module.quillonKeyboardWanted = true;
  Module.quillonKeyboard.focus({ preventScroll: true });
});

EM_JS(void, web_keyboard_hide, (), {
  Module.quillonKeyboardWanted = false;
  if (Module.quillonKeyboard && document.activeElement === Module.quillonKeyboard) Module.quillonKeyboard.blur();
});

void push_key(SDL_Keycode key, SDL_Scancode code) {
  for (const Uint32 type : {static_cast<Uint32>(SDL_KEYDOWN), static_cast<Uint32>(SDL_KEYUP)}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = code;
    SDL_PushEvent(&event);
  }
}

}  // namespace
}  // namespace quillon

extern "C" EMSCRIPTEN_KEEPALIVE void quillon_web_keyboard_text(char* text) {
  quillon::WebTextEvents::push(text);
  std::free(text);
}

extern "C" EMSCRIPTEN_KEEPALIVE void quillon_web_keyboard_backspace() {
  quillon::push_key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
}

namespace quillon {

void WebKeyboard::show() { web_keyboard_show(); }

void WebKeyboard::hide() { web_keyboard_hide(); }

}  // namespace quillon
