/*
 * Moves and zooms the view over the board, by tweens or by the player's hand. Two slots hold the
 * running animations: sweep_ for the opening and tween_ for every later easing. While the sweep
 * runs, centring and lifting are ignored, whereas recentring or a moving gesture kills it. A
 * gesture also sets held_, which makes follow() do nothing until the hold is released.
 */
#include "ui/match/board_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/easing.hpp"
#include "engine/input_event.hpp"
#include "engine/scene_tree.hpp"
#include "engine/tween.hpp"
#include "ui/board/hex_board_view.hpp"
#include "ui/match/hud_layout.hpp"

namespace quillon {

BoardCamera::BoardCamera() : CameraView("BoardCamera") {
  set_full_rect();
  board_view_ = &world().add<HexBoardView>("HexBoardView");
}

Vec2 BoardCamera::window_size() const { return tree() != nullptr ? tree()->size() : window_; }

// Worked out anew at each call from the window, the chrome and the board, so a change to any of
// them counts from the next zoom on. The current zoom is not corrected by itself.
float BoardCamera::min_zoom() const {
  const Vec2 usable = HUDLayout::usable_board_size(window_size(), chrome_.top, chrome_.bottom, chrome_.side);
  return HUDLayout::fit_zoom(usable, board_view_->board_bounds().size, MIN_ZOOM_FALLBACK);
}

void BoardCamera::zoom_by(float factor) {
  const float low = min_zoom();
  // std::clamp needs its low bound not to exceed the high one. A small board may fit at 6, above
  // MAX_ZOOM, and the zoom is then pinned at 6. Otherwise 4.8 times 1.12 gives 5.376 and stops at
  // 5.
  camera().zoom = std::clamp(camera().zoom * factor, low, std::max(MAX_ZOOM, low));
}

void BoardCamera::pan_by(Vec2 screen_motion) {
  Camera2D& cam = camera();
  // The camera moves against the hand so that the board moves with it. Dividing by the zoom turns
  // screen units into board units: at zoom 2, a motion of 100 to the right shifts the camera 50 to
  // the left.
  cam.position = cam.position - screen_motion * (1.0f / std::max(cam.zoom, 1e-3f));
}

bool BoardCamera::sweep_running() const { return sweep_ != nullptr && owns_running_tween(sweep_); }

bool BoardCamera::animating() const { return sweep_running() || (tween_ != nullptr && owns_running_tween(tween_)); }

// The callback holds a reference to the slot itself, so the slot must outlive the tween; both
// slots are members of the node that creates the tweens. The comparison matters when a newer tween
// has taken the slot: the old one's end must not clear it.
void BoardCamera::keep(Tween& tween, Tween*& slot) {
  slot = &tween;
  // A finished tween is freed by the node and a later one may take its address, which would
  // pass for this one still running: the slot lets go of it as it finishes.
  tween.finished.connect([&slot, &tween] {
    if (slot == &tween) slot = nullptr;
  });
}

// Leaves sweep_ alone: callers that may cut the sweep short kill it themselves.
void BoardCamera::stop_tween() {
  if (tween_ != nullptr && owns_running_tween(tween_)) tween_->kill();
  tween_ = nullptr;
}

// Call stop_tween() first, or two tweens would write the same position. The tween is returned so
// that recentre() can add the zoom to run in parallel.
Tween& BoardCamera::ease_to(Vec2 centre, double seconds) {
  Camera2D& cam = camera();
  Tween& move = create_tween();
  move.property([&cam] { return cam.position.x; }, [&cam](double v) { cam.position.x = static_cast<float>(v); },
                centre.x, seconds, Easing::CUBIC_OUT)
      .parallel()
      .property([&cam] { return cam.position.y; }, [&cam](double v) { cam.position.y = static_cast<float>(v); },
                centre.y, seconds, Easing::CUBIC_OUT);
  keep(move, tween_);
  return move;
}

void BoardCamera::sweep_from_whole_board(Vec2 focus) {
  const Rect bounds = board_view_->board_bounds();
  // A board without an area has nothing to fit, so the camera stays as it is.
  if (bounds.size.x <= 0.0f || bounds.size.y <= 0.0f) return;
  const float fit = min_zoom();
  Camera2D& cam = camera();
  cam.position = bounds.centre();
  cam.zoom = fit;
  // Each of the three tracks carries the same delay, so x, y and zoom start together after the
  // hold and end at 0.4 + 0.85 = 1.25 seconds. If the whole board already fits at 3, above the
  // default 2.5, the zoom stays at 3 and the sweep only moves.
  Tween& sweep = create_tween();
  sweep.property([&cam] { return cam.position.x; }, [&cam](double v) { cam.position.x = static_cast<float>(v); },
                 focus.x, OPENING_SWEEP_TIME, Easing::CUBIC_IN_OUT)
      .delay(OPENING_SWEEP_HOLD)
      .parallel()
      .property([&cam] { return cam.position.y; }, [&cam](double v) { cam.position.y = static_cast<float>(v); },
                focus.y, OPENING_SWEEP_TIME, Easing::CUBIC_IN_OUT)
      .delay(OPENING_SWEEP_HOLD)
      .parallel()
      .property([&cam] { return cam.zoom; }, [&cam](double v) { cam.zoom = static_cast<float>(v); },
                std::max(DEFAULT_ZOOM, fit), OPENING_SWEEP_TIME, Easing::CUBIC_IN_OUT)
      .delay(OPENING_SWEEP_HOLD);
  keep(sweep, sweep_);
}

void BoardCamera::centre_on(Vec2 board_point) {
  if (sweep_running()) return;
  stop_tween();
  ease_to(board_point, CENTRE_TIME);
}

// Does not touch held_, so following stays off after a gesture until release_hold() is called.
void BoardCamera::recentre(Vec2 focus) {
  if (sweep_running()) sweep_->kill();
  sweep_ = nullptr;
  stop_tween();
  Camera2D& cam = camera();
  ease_to(focus, CENTRE_TIME)
      .parallel()
      .property([&cam] { return cam.zoom; }, [&cam](double v) { cam.zoom = static_cast<float>(v); },
                std::max(DEFAULT_ZOOM, min_zoom()), CENTRE_TIME, Easing::CUBIC_OUT);
}

void BoardCamera::lift_clear_of(Vec2 board_point, const Rect& covered) {
  Camera2D& cam = camera();
  const float reach = HexBoardView::HEX_SIZE * cam.zoom;
  const Vec2 at = cam.to_view(board_point, window_size());
  // Nothing moves when the hex, taken as a square of one reach to each side, lies wholly outside
  // the covered rectangle.
  if (at.x + reach < covered.position.x || at.x - reach > covered.position.x + covered.size.x) return;
  if (at.y + reach < covered.position.y || at.y - reach > covered.position.y + covered.size.y) return;
  // Aims the centre one and a half reaches above the covered top, which leaves half a reach free
  // below the hex. With a reach of 40, a top of 600 and the hex at 620, the goal is 540 and the
  // lift 80; at zoom 2 the camera goes down 40 board units.
  const float lift = at.y - (covered.position.y - reach * 1.5f);
  if (sweep_running()) return;
  stop_tween();
  const float target_y = cam.position.y + lift / std::max(cam.zoom, 1e-3f);
  Tween& move = create_tween();
  move.property([&cam] { return cam.position.y; }, [&cam](double v) { cam.position.y = static_cast<float>(v); },
                target_y, CENTRE_TIME, Easing::CUBIC_OUT);
  keep(move, tween_);
}

// Must see touches even when something else takes them, because the finger count divides the pan
// in take_gesture_(). A repeated press of one finger counts once. The secondary button's release
// ends the drag here, as take_gesture_() does not handle releases.
void BoardCamera::track_fingers(const InputEvent& event) {
  using Type = InputEvent::Type;
  if (event.type == Type::TOUCH_DOWN) {
    if (std::find(fingers_.begin(), fingers_.end(), event.finger) == fingers_.end()) fingers_.push_back(event.finger);
  } else if (event.type == Type::TOUCH_UP) {
    std::erase(fingers_, event.finger);
  } else if (event.type == Type::POINTER_UP && event.button == InputEvent::Button::SECONDARY) {
    drag_active_ = false;
  }
}

void BoardCamera::follow(Vec2 board_point) {
  if (!held_) centre_on(board_point);
}

// Pressing the secondary button already takes the hold, but a running easing goes on until the
// hand really moves or zooms the view.
bool BoardCamera::take_gesture(const InputEvent& event) {
  using Type = InputEvent::Type;
  const bool taken = take_gesture_(event);
  if (taken) {
    held_ = true;
    // The player's own hand stops any easing at once, the opening sweep included.
    if (event.type != Type::POINTER_DOWN) {
      stop_tween();
      if (sweep_running()) sweep_->kill();
      sweep_ = nullptr;
    }
  }
  return taken;
}

bool BoardCamera::take_gesture_(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::WHEEL:
      if (event.delta.y == 0.0f) return false;
      // The step is a power, so equal turns up and down cancel out within the limits: 2 notches
      // give 1.12 squared, about 1.25, and -1 gives about 0.89.
      zoom_by(std::pow(WHEEL_ZOOM_STEP, event.delta.y));
      return true;
    case Type::PINCH:
      zoom_by(event.factor);
      return true;
    case Type::PAN:
      pan_by(event.delta * PAN_GESTURE_SPEED);
      return true;
    // Each finger sends its own event: two fingers moving 10 pan by 5 twice, 10 in all. The floor
    // of 1 avoids dividing by zero when no finger is tracked.
    case Type::TOUCH_DRAG:
      // Two fingers moving together pan by their shared motion; spreading them cancels out.
      pan_by(event.delta * (1.0f / static_cast<float>(std::max<std::size_t>(1, fingers_.size()))));
      return true;
    case Type::POINTER_DOWN:
      if (event.button == InputEvent::Button::SECONDARY) {
        drag_active_ = true;
        return true;
      }
      return false;
    case Type::POINTER_MOTION:
      // The press must have come through here and the button must still be down, so a missed
      // release does not leave the board stuck to the pointer. Motion that stems from touch is
      // left to the touch drag case.
      if (drag_active_ && event.holds(InputEvent::Button::SECONDARY) && !event.from_touch) {
        pan_by(event.delta);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace quillon
