/*
 * Wraps SDL's device services, with browser replacements in Emscripten builds. The SDL vibration,
 * clipboard and text input paths first check that the subsystem they need is running and give up
 * quietly when it is not. A vibration request tries one route after another until one accepts it.
 */
#include "engine/platform.hpp"

#include <SDL.h>

#include "core/platform/build_info.hpp"
#include "core/base/format.hpp"
#include "core/base/log.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/web/fetch_http_client.hpp"
#include "engine/web/web_keyboard.hpp"
#else
#include "engine/curl_http_client.hpp"
#endif

namespace quillon {
namespace {

int& requested() {
  static int count = 0;
  return count;
}

bool rumble_device(int milliseconds) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return false;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i) == SDL_FALSE) continue;
    // A controller opened earlier is found by its instance id and reused; opening is the fallback.
    // A controller that cannot rumble does not end the search.
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (controller == nullptr) controller = SDL_GameControllerOpen(i);
    if (controller != nullptr && SDL_GameControllerRumble(controller, 0x7FFF, 0x7FFF, static_cast<Uint32>(milliseconds)) == 0) {
      return true;
    }
  }
  return false;
}

#ifdef __EMSCRIPTEN__
// The browser's vibration, where it has one (phones' Chrome and Firefox; not Safari).
EM_JS(int, browser_vibrate, (int milliseconds), {
  if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return 0;
  try {
    return navigator.vibrate(milliseconds) ? 1 : 0;
  } catch (error) {
    return 0;
  }
});
#endif

bool haptic_device(int milliseconds) {
  if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) return false;
  static SDL_Haptic* haptic = nullptr;
  static bool tried = false;
  if (!tried) {
    // Set before the attempt, so a device that fails to open is not tried again on every call. The
    // early return above leaves it unset, so the attempt waits until haptics are running.
    tried = true;
    if (SDL_NumHaptics() > 0) haptic = SDL_HapticOpen(0);
    if (haptic != nullptr && SDL_HapticRumbleInit(haptic) != 0) {
      SDL_HapticClose(haptic);
      haptic = nullptr;
    }
  }
  return haptic != nullptr && SDL_HapticRumblePlay(haptic, 0.6f, static_cast<Uint32>(milliseconds)) == 0;
}

}  // namespace

bool Platform::open_url(const std::string& url) {
  if (url.rfind("https://", 0) != 0 || url.size() <= 8 ||
      url.find_first_of(" \t\r\n\"'`<>\\") != std::string::npos) {
    Log::warn(format("Refusing to open a web address that is not https: %s", url.c_str()));
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::warn(format("Could not open %s: %s", url.c_str(), SDL_GetError()));
    return false;
  }
  return true;
}

std::string Platform::os_name() { return SDL_GetPlatform(); }

std::string Platform::version() { return BuildInfo::version(); }

std::unique_ptr<HttpClient> Platform::make_http_client() {
#ifdef __EMSCRIPTEN__
  return std::make_unique<FetchHttpClient>();
#else
  return std::make_unique<CurlHttpClient>();
#endif
}

bool Platform::vibrate(int milliseconds) {
  // Counted before the duration check, so a request for zero milliseconds counts too.
  ++requested();
  if (milliseconds <= 0) return false;
#ifdef __EMSCRIPTEN__
  if (browser_vibrate(milliseconds) != 0) return true;
#endif
  return rumble_device(milliseconds) || haptic_device(milliseconds);
}

int Platform::vibrations_requested() { return requested(); }

std::string Platform::clipboard_text() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_HasClipboardText() == SDL_FALSE) return {};
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  // SDL hands over ownership of the buffer, so the text is copied before SDL_free releases it.
  std::string copy = text;
  SDL_free(text);
  return copy;
}

void Platform::start_text_input() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_StartTextInput();
#ifdef __EMSCRIPTEN__
  WebKeyboard::show();
#endif
}

void Platform::stop_text_input() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
  WebKeyboard::hide();
#endif
}

}  // namespace quillon
