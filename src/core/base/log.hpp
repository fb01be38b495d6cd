#pragma once
// The process-wide log: one line per message, a five-wide level tag and the text.
// DEBUG, INFO and WARN go to standard output, ERROR to standard error; a sink can
// take the lines instead (tests and an on-screen console use it).

#include <functional>
#include <string>
#include <string_view>

namespace quillon {

class Log {
 public:
  enum class Level { DEBUG = 0, INFO = 1, WARN = 2, ERROR = 3, NONE = 4 };

  // Receives every line that passes the level, tag included, without the newline.
  using Sink = std::function<void(Level, std::string_view line)>;

  static void debug(std::string_view text) { write(Level::DEBUG, text); }
  static void info(std::string_view text) { write(Level::INFO, text); }
  static void warn(std::string_view text) { write(Level::WARN, text); }
  static void error(std::string_view text) { write(Level::ERROR, text); }
  static void write(Level level, std::string_view text);

  static Level level();
  static void set_level(Level level);

  // Replaces where lines go; an empty sink restores standard output and error.
  // Returns the sink that was in place so a caller can put it back.
  static Sink set_sink(Sink sink);

  static std::string_view tag(Level level);
};

}  // namespace quillon
