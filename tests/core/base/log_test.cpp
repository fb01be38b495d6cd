/*
 * Checks the tag in front of a line, the level filter and the stream a line goes to. The level is
 * shared by the whole process, so a test that changes it has to put INFO back.
 */
#include "core/base/log.hpp"

#include <gtest/gtest.h>

#include "support/log_capture.hpp"

namespace quillon {
namespace {

TEST(Log, TagsAreFiveWideAndInfoIsTheDefaultLevel) {
  EXPECT_EQ(Log::level(), Log::Level::INFO);
  testing::LogCapture capture;
  Log::debug("hidden");
  Log::info("Match begins");
  Log::warn("careful");
  Log::error("broken");
  EXPECT_EQ(capture.lines(),
            (std::vector<std::string>{"[INFO ] Match begins", "[WARN ] careful", "[ERROR] broken"}));
}

TEST(Log, LevelFiltersBelowAndNoneSilencesAll) {
  testing::LogCapture capture;
  Log::set_level(Log::Level::DEBUG);
  Log::debug("shown");
  Log::set_level(Log::Level::NONE);
  Log::error("silenced");
  // The first test expects INFO as the default and would fail if it ran after a level left at
  // NONE.
  Log::set_level(Log::Level::INFO);
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[DEBUG] shown"}));
}

TEST(Log, ErrorsGoToStandardErrorAndTheRestToStandardOutput) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  Log::info("to out");
  Log::warn("also out");
  Log::error("to err");
  // Captured output has to be collected before comparing, which also gives the streams back.
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "[INFO ] to out\n[WARN ] also out\n");
  EXPECT_EQ(err, "[ERROR] to err\n");
}

}  // namespace
}  // namespace quillon
