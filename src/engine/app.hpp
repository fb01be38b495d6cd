#pragma once
// The running application: SDL, the window (or an offscreen target when headless),
// the canvas, audio, the scene tree and the frame loop. Every frame it reads input,
// pumps the main-thread queue, updates the tree, applies deferred changes, lays out
// and draws. The running loop draws only when the tree reports a change and does no
// work at all while nothing moves, yet game time follows the clock whatever the frame
// rate. The layout space is 1080 x 1920 extended along one axis to the window's
// aspect, so a screen lays itself out once for every window size.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/base/signal.hpp"
#include "engine/canvas.hpp"
#include "engine/scene_tree.hpp"

// Only the application's own code sees SDL itself.
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace quillon {

struct AppOptions {
  int width = 540;   // window size in screen points
  int height = 960;
  // Renders into an offscreen surface with the software renderer: no window at all.
  bool headless = false;
  bool vsync = true;
  std::string title = "Quillon";
};

// What the running loop did, for the page's tests and a developer's console.
struct FrameStats {
  std::uint64_t ticks = 0;    // turns of the loop (display frames in a browser)
  std::uint64_t updates = 0;  // turns that ran the tree
  std::uint64_t drawn = 0;    // turns that drew
  int draw_calls = 0;         // batches sent to the renderer by the last drawing
  double draw_ms = 0.0;       // the last drawn turn's own work, update and drawing
  double total_draw_ms = 0.0;
};

class App {
 public:
  static constexpr float REFERENCE_WIDTH = 1080.0f;
  static constexpr float REFERENCE_HEIGHT = 1920.0f;
  // Longest piece of game time one update is given: a slow frame is caught up in
  // several, so walks and timers keep their pace whatever the frame rate.
  static constexpr double MAX_STEP_SECONDS = 0.05;
  // Time the loop catches up after a stall at most; beyond it, game time waits.
  static constexpr double MAX_CATCH_UP_SECONDS = 1.0;
  // After the last change the loop keeps updating this long before it sleeps, so that
  // what screens do "on the next frame" still happens.
  static constexpr double SETTLE_SECONDS = 0.5;
  // A sleeping loop still updates the tree this often.
  static constexpr double IDLE_WAKE_SECONDS = 0.25;

  // The application that is up, or null before one starts (and after it ends).
  static App* current();

  // The mixer's channels: the music's tracks on the first ones, short effects on the rest,
  // so that no burst of effects ever cuts a track off.
  static constexpr int MUSIC_CHANNELS = 8;
  static constexpr int EFFECT_CHANNELS = 8;

  explicit App(const AppOptions& options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // False when SDL or the window could not start; `error()` says why.
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  SceneTree& tree() { return tree_; }
  Canvas& canvas() { return *canvas_; }
  bool audio_available() const { return audio_; }
  // Whether the player has tapped, clicked or pressed a key yet; browsers keep a page
  // silent until then.
  bool touched() const { return touched_; }

  // Runs frames until quit is asked for; returns the process exit code. In a browser the
  // page runs the frames: this returns at once and the application must stay alive.
  int run();
  // One whole frame of the given length: input, queue, update, changes, layout, drawing.
  // Always draws: tests and pictures ask for exactly this frame.
  void frame(double seconds);
  // One turn of the running loop at `now` seconds of a monotonic clock: reads input,
  // then updates the tree only when something needs it (a change, a tween, a timer
  // due, an update asked for) with all the time since the last update, and draws
  // only when something changed. Returns whether it drew.
  bool tick(double now);
  // Whether the loop has anything to do before the next input or timer.
  bool active() const;
  // Seconds from `now` until the loop has work even without input.
  double idle_wait(double now) const;
  const FrameStats& stats() const { return stats_; }

  // The window hidden (a tab in the background, a phone's app switcher) or shown again.
  // While hidden no frames run and the sound is paused; storage is written out first.
  void set_hidden(bool hidden);
  bool hidden() const { return hidden_; }
  // Raised with true as the application goes out of sight, before anything stops, and
  // with false when it is back; whatever must survive a closed tab is saved on true.
  Signal<bool> hidden_changed;
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // Input as it would arrive from the device, in layout units.
  bool inject(const InputEvent& event) { return tree_.dispatch(event); }
  // Writes what was drawn last as a PNG file; false with the reason logged on failure.
  bool save_png(const std::string& path);

  Vec2 layout_size() const { return tree_.size(); }
  Vec2 pixel_size() const { return pixel_size_; }
  // Layout units to pixels.
  float layout_scale() const { return layout_scale_; }
  // Resizes the target (a window follows its user; headless targets follow this).
  void resize(int width, int height);

  // Raised with the new layout size whenever the window changes size.
  Signal<Vec2>& size_changed() { return tree_.size_changed; }

 private:
  bool start_video(const AppOptions& options);
  void start_audio();
  void poll_events();
  void translate(const SDL_Event& event);
  void update_metrics();
  // Whether the loop runs at the display's rate: something asked to be drawn or updated
  // lately.
  bool running() const;
  // Runs the tree for the time since its last update.
  void update_tree(double now);
  void advance(double seconds);
  void render();
  void draw_tooltip();
  Vec2 window_to_layout(float x, float y) const;

  bool ok_ = false;
  std::string error_;
  bool headless_ = false;
  bool audio_ = false;
  bool quit_requested_ = false;
  bool touched_ = false;
  bool hidden_ = false;
  double last_update_ = -1.0;  // the loop's clock at its last update; < 0 before the first
  double settle_left_ = SETTLE_SECONDS;
  FrameStats stats_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Canvas> canvas_;
  SceneTree tree_;
  Vec2 pixel_size_;
  Vec2 points_size_;
  float layout_scale_ = 0.5f;

  // Touch: the first finger down drives the pointer; two fingers pinch.
  std::int64_t primary_finger_ = 0;  // an SDL_FingerID
  bool primary_down_ = false;
  std::map<std::int64_t, Vec2> fingers_;  // by SDL_FingerID
  float pinch_distance_ = 0.0f;
};

}  // namespace quillon
