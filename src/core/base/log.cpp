/*
 * Filters each message by one process-wide level, puts the tag in front and hands the line to the
 * sink if one is set, otherwise to a standard stream.
 */
#include "core/base/log.hpp"

#include <cstdio>
#include <utility>

namespace quillon {
namespace {

Log::Level g_level = Log::Level::INFO;

Log::Sink& sink() {
  static Log::Sink instance;
  return instance;
}

}  // namespace

std::string_view Log::tag(Level level) {
  switch (level) {
    case Level::DEBUG: return "[DEBUG] ";
    case Level::INFO: return "[INFO ] ";
    case Level::WARN: return "[WARN ] ";
    case Level::ERROR: return "[ERROR] ";
    case Level::NONE: break;
  }
  return "";
}

void Log::write(Level level, std::string_view text) {
  // With the level at NONE every message is dropped, since all the others compare lower.
  if (level == Level::NONE || level < g_level) return;
  std::string line;
  // Eight is the width of a tag with its trailing blank.
  line.reserve(text.size() + 8);
  line.append(tag(level)).append(text);
  if (sink()) {
    sink()(level, line);
    return;
  }
  line.push_back('\n');
  std::FILE* stream = level == Level::ERROR ? stderr : stdout;
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fflush(stream);
}

Log::Level Log::level() { return g_level; }

void Log::set_level(Level level) { g_level = level; }

Log::Sink Log::set_sink(Sink new_sink) { return std::exchange(sink(), std::move(new_sink)); }

}  // namespace quillon
