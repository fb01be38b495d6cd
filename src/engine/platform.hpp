#pragma once
// What the game asks of the device besides drawing and sound: opening a web address,
// the operating system's name, the build's version, an HTTP client, a short vibration,
// the clipboard's text and the on-screen keyboard.

#include <memory>
#include <string>

#include "core/online/http_client.hpp"

namespace quillon {

class Platform {
 public:
  // Only https addresses are handed to the system; anything else is refused with a
  // warning, so text from outside cannot start another program. True when handed
  // over (on Linux SDL cannot tell whether a browser opened).
  static bool open_url(const std::string& url);
  // The system's name as SDL reports it ("Linux", "Android", "Windows").
  static std::string os_name();
  static std::string version();
  // The platform's HTTP client: libcurl on the desktop, the browser's requests on the web.
  static std::unique_ptr<HttpClient> make_http_client();
  // Vibrates for the given milliseconds when the device has a vibration motor or a
  // rumbling controller; otherwise nothing. Returns whether anything vibrated.
  static bool vibrate(int milliseconds);
  // How many vibrations were asked for in this run, whether a device could give them.
  static int vibrations_requested();
  // The text on the system's clipboard; empty when there is none or no video is running.
  static std::string clipboard_text();
  // Asks for typed text (the phone's keyboard comes up) until stop_text_input. Nothing
  // happens without video, so headless runs never start it.
  static void start_text_input();
  static void stop_text_input();
};

}  // namespace quillon
