#pragma once
// Silences the log while it lives, for tests that play whole matches, then puts the level back.

#include "core/base/log.hpp"

namespace quillon::testing {

class QuietLog {
 public:
  QuietLog() : level_(Log::level()) { Log::set_level(Log::Level::NONE); }
  ~QuietLog() { Log::set_level(level_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  Log::Level level_;
};

}  // namespace quillon::testing
