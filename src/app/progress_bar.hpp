#pragma once
// A one-line progress bar redrawn in place on a terminal stream. It redraws only when the
// shown figure changes, so a run of many short steps does not flood the terminal, and it
// clears its line when done so that whatever follows starts on a clean line.

#include <iosfwd>
#include <string>

namespace quillon {

class ProgressBar {
 public:
  static constexpr int WIDTH = 30;

  // A disabled bar writes nothing at all.
  ProgressBar(std::ostream& out, int total, bool enabled);
  ~ProgressBar() { finish(); }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void update(int done);
  void finish();

  // The text of the bar for a count, without the carriage return.
  static std::string render(int done, int total);

 private:
  std::ostream& out_;
  int total_ = 0;
  bool enabled_ = false;
  int shown_permille_ = -1;
  bool drawn_ = false;
};

}  // namespace quillon
