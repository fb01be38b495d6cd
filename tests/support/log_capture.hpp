/*
 * Swaps in a sink that appends each line and its level to two vectors in step, so lines()[i] was
 * logged at levels()[i]. What set_sink hands back is kept for the destructor.
 */
#pragma once
// Collects every log line written while it lives, then puts the previous sink back.

#include <string>
#include <vector>

#include "core/base/log.hpp"

namespace quillon::testing {

// The sink holds this object's address, which is why copying is deleted. Nested captures must end
// in reverse order, or an outer sink is put back too early.
class LogCapture {
 public:
  LogCapture() {
    previous_ = Log::set_sink([this](Log::Level level, std::string_view line) {
      lines_.emplace_back(line);
      levels_.push_back(level);
    });
  }
  ~LogCapture() { Log::set_sink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<Log::Level>& levels() const { return levels_; }
  bool contains(const std::string& line) const {
    for (const auto& entry : lines_) {
      if (entry == line) return true;
    }
    return false;
  }
  int count(const std::string& line) const {
    int total = 0;
    for (const auto& entry : lines_) total += entry == line ? 1 : 0;
    return total;
  }
  void clear() {
    lines_.clear();
    levels_.clear();
  }

 private:
  Log::Sink previous_;
  std::vector<std::string> lines_;
  std::vector<Log::Level> levels_;
};

}  // namespace quillon::testing
