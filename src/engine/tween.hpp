#pragma once
// A value animation: a sequence of steps, each a set of tracks that run together.
// A track moves one real property with easing, waits, or runs a callback. Tweens are
// created by a node (Node::create_tween) and end with it; a killed or finished tween
// is dropped by its node at the end of the node's update.

#include <functional>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/easing.hpp"

namespace quillon {

class Tween {
 public:
  using Getter = std::function<double()>;
  using Setter = std::function<void(double)>;

  // A track from the property's value when the track starts (read through `get`) to `to`.
  Tween& property(Getter get, Setter set, double to, double seconds, Easing easing = Easing::LINEAR);
  // A track with a fixed start value.
  Tween& property_from(Setter set, double from, double to, double seconds,
                       Easing easing = Easing::LINEAR);
  Tween& callback(std::function<void()> call);
  Tween& interval(double seconds);
  // The next track joins the step of the track added last instead of starting a new one.
  Tween& parallel();
  // Holds back the track added last by this many seconds within its step.
  Tween& delay(double seconds);

  // Moves time on; runs callbacks and raises `finished` when the last step ends.
  void advance(double seconds);
  // Stops where it is, without finishing any track or raising `finished`.
  void kill() { killed_ = true; }
  bool is_running() const { return !killed_ && !done_; }
  // Lets go of what the tracks hold (their callbacks and what those captured); only for
  // a tween that no longer runs.
  void drop_tracks();
  double elapsed() const { return elapsed_; }

  Signal<> finished;

 private:
  enum class Kind { PROPERTY, CALLBACK, INTERVAL };
  struct Track {
    Kind kind = Kind::INTERVAL;
    Getter get;
    Setter set;
    std::function<void()> call;
    bool fixed_from = false;
    double from = 0.0;
    double to = 0.0;
    double duration = 0.0;
    double delay = 0.0;
    Easing easing = Easing::LINEAR;
    bool started = false;
    bool ended = false;
  };
  using Step = std::vector<Track>;

  Tween& add(Track track);
  static double step_length(const Step& step);
  // Returns false when the tween was killed from inside a callback.
  bool run_step(Step& step, double time_in_step);

  std::vector<Step> steps_;
  std::size_t current_ = 0;
  double time_in_step_ = 0.0;
  double elapsed_ = 0.0;
  bool join_next_ = false;
  bool killed_ = false;
  bool done_ = false;
};

}  // namespace quillon
