/*
 * Checks the text of the progress bar, and how often it writes to its stream.
 */
#include "app/progress_bar.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace quillon {
namespace {

TEST(ProgressBar, RendersTheShareDone) {
  EXPECT_EQ(ProgressBar::render(0, 10), "[..............................] 0/10 (0%)");
  // The bar is 30 cells wide, so 5 of 10 fills 15; a count past the total is cut back to it, as 12
  // of 10 below.
  EXPECT_EQ(ProgressBar::render(5, 10), "[###############...............] 5/10 (50%)");
  EXPECT_EQ(ProgressBar::render(12, 10), "[##############################] 10/10 (100%)");
}

TEST(ProgressBar, RedrawsOnlyOnChangeAndClearsItsLine) {
  std::ostringstream out;
  {
    // The inner block destroys the bar before the text is read, so its clean-up is included.
    ProgressBar bar(out, 100000, true);
    for (int i = 1; i <= 100000; ++i) bar.update(i);
  }
  // One redraw per tenth of a percent at most, then a blank line.
  const std::string written = out.str();
  EXPECT_LE(std::count(written.begin(), written.end(), '\r'), 1001 + 2);
  EXPECT_EQ(written.back(), '\r');

  std::ostringstream quiet;
  {
    ProgressBar bar(quiet, 10, false);
    bar.update(5);
  }
  EXPECT_TRUE(quiet.str().empty());
}

}  // namespace
}  // namespace quillon
