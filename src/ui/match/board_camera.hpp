#pragma once
// The camera over the match's board: the opening sweep from the whole board to the
// player, easing onto a character, recentring, zoom within the board's fit and a most,
// pans and the pinch, wheel and drag gestures. Owns its tweens; the board view is the
// world it shows, and the chrome sizes say how much of the window the board may use.

#include <cstdint>
#include <vector>

#include "engine/camera_view.hpp"
#include "engine/rect.hpp"

namespace quillon {

class HexBoardView;
class Tween;
struct InputEvent;

class BoardCamera : public CameraView {
 public:
  static constexpr float DEFAULT_ZOOM = 2.5f;
  static constexpr float MAX_ZOOM = 5.0f;
  static constexpr float MIN_ZOOM_FALLBACK = 0.18f;
  static constexpr double CENTRE_TIME = 0.35;
  static constexpr double OPENING_SWEEP_HOLD = 0.4;
  static constexpr double OPENING_SWEEP_TIME = 0.85;
  static constexpr float PAN_GESTURE_SPEED = 12.0f;
  static constexpr float WHEEL_ZOOM_STEP = 1.12f;

  // What the HUD covers along each edge, in layout units: the board fits what is left.
  struct Chrome {
    float top = 0.0f;
    float bottom = 0.0f;
    float side = 0.0f;
  };

  BoardCamera();

  HexBoardView& board_view() { return *board_view_; }
  void set_chrome(Chrome chrome) { chrome_ = chrome; }
  // The window's size until the camera is in the tree, which tells it from then on.
  void set_window_size(Vec2 size) { window_ = size; }

  // The zoom at which the whole board fits beside the chrome.
  float min_zoom() const;
  void zoom_by(float factor);
  void pan_by(Vec2 screen_motion);

  // From the whole board to `focus` at the default zoom, after a short hold.
  void sweep_from_whole_board(Vec2 focus);
  // Eases the centre onto a board point; ignored while the opening sweep plays.
  void centre_on(Vec2 board_point);
  // Back to `focus` at the default zoom, cutting any sweep short.
  void recentre(Vec2 focus);
  // Slides the board up until the hex at `board_point` stands clear above `covered`
  // (a rectangle of the window), so a second tap on it is not taken by what covers it.
  void lift_clear_of(Vec2 board_point, const Rect& covered);

  bool sweep_running() const;
  bool animating() const;

  // Fingers are counted on the way down, whatever takes them.
  void track_fingers(const InputEvent& event);
  std::size_t fingers_down() const { return fingers_.size(); }
  // Wheel, pinch, pan and drag; true when the gesture was the camera's. A gesture holds the
  // camera where the player put it: following a turn waits until `release_hold`.
  bool take_gesture(const InputEvent& event);
  bool held_by_player() const { return held_; }
  void release_hold() { held_ = false; }
  // Eases onto a board point unless the player holds the camera.
  void follow(Vec2 board_point);

 private:
  Vec2 window_size() const;
  bool take_gesture_(const InputEvent& event);
  void stop_tween();
  Tween& ease_to(Vec2 centre, double seconds);
  // Points slot at the tween until it finishes.
  static void keep(Tween& tween, Tween*& slot);

  HexBoardView* board_view_ = nullptr;
  Chrome chrome_;
  Vec2 window_;
  Tween* tween_ = nullptr;
  Tween* sweep_ = nullptr;
  bool drag_active_ = false;
  bool held_ = false;
  std::vector<std::int64_t> fingers_;
};

}  // namespace quillon
