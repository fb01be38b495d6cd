/*
 * Looks through recorded drawing calls by kind or by colour, in linear passes that keep the order
 * in which the calls were added.
 */
#include "engine/canvas_recording.hpp"

#include <algorithm>

namespace quillon {

// The pointers aim into calls_, so a later add() or clear() can leave them dangling.
std::vector<const CanvasRecording::Call*> CanvasRecording::of_kind(Kind kind) const {
  std::vector<const Call*> result;
  for (const Call& call : calls_) {
    if (call.kind == kind) result.push_back(&call);
  }
  return result;
}

std::size_t CanvasRecording::count(Kind kind) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [kind](const Call& call) { return call.kind == kind; }));
}

std::vector<const CanvasRecording::Call*> CanvasRecording::in_color(Color color) const {
  std::vector<const Call*> result;
  for (const Call& call : calls_) {
    if (call.color == color) result.push_back(&call);
  }
  return result;
}

}  // namespace quillon
