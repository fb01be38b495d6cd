/*
 * Draws a count as a text bar, rewriting one terminal line by means of a carriage return. update
 * skips the redraw while the permille stays the same, and finish blanks what update drew.
 */
#include "app/progress_bar.hpp"

#include <algorithm>
#include <ostream>

namespace quillon {

ProgressBar::ProgressBar(std::ostream& out, int total, bool enabled)
    : out_(out), total_(std::max(total, 1)), enabled_(enabled) {}

std::string ProgressBar::render(int done, int total) {
  total = std::max(total, 1);
  done = std::clamp(done, 0, total);
  // Widened so the product cannot overflow. Division rounds down: 1 of 8 fills 3 of 30 cells, and
  // the bar is full only at the total.
  const int filled = static_cast<int>(static_cast<long long>(done) * WIDTH / total);
  const int percent = static_cast<int>(static_cast<long long>(done) * 100 / total);
  std::string text = "[";
  text.append(static_cast<std::size_t>(filled), '#');
  text.append(static_cast<std::size_t>(WIDTH - filled), '.');
  text += "] ";
  text += std::to_string(done) + "/" + std::to_string(total) + " (" + std::to_string(percent) + "%)";
  return text;
}

void ProgressBar::update(int done) {
  if (!enabled_) return;
  const int permille = static_cast<int>(static_cast<long long>(std::clamp(done, 0, total_)) * 1000 / total_);
  if (permille == shown_permille_) return;
  shown_permille_ = permille;
  out_ << "\r" << render(done, total_) << std::flush;
  drawn_ = true;
}

void ProgressBar::finish() {
  if (!enabled_ || !drawn_) return;
  // The full count gives the longest text, so this many spaces cover whatever was drawn.
  out_ << "\r" << std::string(render(total_, total_).size(), ' ') << "\r" << std::flush;
  drawn_ = false;
}

}  // namespace quillon
