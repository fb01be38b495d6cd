/*
 * Subtracts the chrome from the viewport and finds the zoom that fits the board into the rest.
 */
#include "ui/match/hud_layout.hpp"

#include <algorithm>

namespace quillon {

Vec2 HUDLayout::usable_board_size(Vec2 viewport, float top_chrome, float bottom_chrome, float side_chrome) {
  return {std::max(viewport.x - side_chrome, 0.0f), std::max(viewport.y - top_chrome - bottom_chrome, 0.0f)};
}

float HUDLayout::fit_zoom(Vec2 usable, Vec2 bounds, float floor_zoom) {
  if (usable.x <= 0.0f || usable.y <= 0.0f || bounds.x <= 0.0f || bounds.y <= 0.0f) return floor_zoom;
  // The tighter side decides: 800x600 over bounds of 400x200 gives min(2, 3) = 2.
  return std::min(usable.x / bounds.x, usable.y / bounds.y);
}

}  // namespace quillon
