/*
 * Installs a log sink that strips each line's markup and picks the console method by the level's
 * number.
 */
#include "engine/web/web_console.hpp"

#include <emscripten.h>

#include <string>

#include "core/base/log.hpp"
#include "engine/rich_text.hpp"

namespace quillon {
namespace {

EM_JS(void, web_console_write, (int level, const char* line), {
  const text = UTF8ToString(line);
  if (level >= 3) {
    console.error(text);
  } else if (level === 2) {
    console.warn(text);
  } else {
    console.log(text);
  }
});

}  // namespace

void WebConsole::attach() {
  Log::set_sink([](Log::Level level, std::string_view line) {
    // The plain copy is also null-terminated, which a string_view does not promise and
    // UTF8ToString needs.
    const std::string plain = RichText::plain(line);
    web_console_write(static_cast<int>(level), plain.c_str());
  });
}

}  // namespace quillon
