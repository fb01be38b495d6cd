/*
 * Plays a list of steps one after another, where the tracks of one step share a clock. The
 * building calls append tracks, and advance() feeds time to the current step through run_step(),
 * moving on once the step's length is used up. Setters and callbacks run inside advance() and may
 * kill the tween, so killed_ is checked after each such call.
 */
#include "engine/tween.hpp"

#include <algorithm>
#include <cassert>

namespace quillon {

Tween& Tween::add(Track track) {
  // With no step to join, a leading parallel() has no effect: the track opens the first step. The
  // flag is cleared either way, so it covers one track.
  if (join_next_ && !steps_.empty()) {
    steps_.back().push_back(std::move(track));
  } else {
    steps_.push_back(Step{std::move(track)});
  }
  join_next_ = false;
  return *this;
}

Tween& Tween::property(Getter get, Setter set, double to, double seconds, Easing easing) {
  Track track;
  track.kind = Kind::PROPERTY;
  track.get = std::move(get);
  track.set = std::move(set);
  track.to = to;
  track.duration = std::max(0.0, seconds);
  track.easing = easing;
  return add(std::move(track));
}

Tween& Tween::property_from(Setter set, double from, double to, double seconds, Easing easing) {
  Track track;
  track.kind = Kind::PROPERTY;
  track.set = std::move(set);
  track.fixed_from = true;
  track.from = from;
  track.to = to;
  track.duration = std::max(0.0, seconds);
  track.easing = easing;
  return add(std::move(track));
}

Tween& Tween::callback(std::function<void()> call) {
  Track track;
  track.kind = Kind::CALLBACK;
  track.call = std::move(call);
  return add(std::move(track));
}

Tween& Tween::interval(double seconds) {
  Track track;
  track.kind = Kind::INTERVAL;
  track.duration = std::max(0.0, seconds);
  return add(std::move(track));
}

Tween& Tween::parallel() {
  join_next_ = true;
  return *this;
}

Tween& Tween::delay(double seconds) {
  assert(!steps_.empty());
  steps_.back().back().delay = std::max(0.0, seconds);
  return *this;
}

double Tween::step_length(const Step& step) {
  double length = 0.0;
  for (const auto& track : step) length = std::max(length, track.delay + track.duration);
  return length;
}

// Time counts from the start of the step. Tracks that have ended are skipped, so a callback runs
// once although the step is visited on many frames.
bool Tween::run_step(Step& step, double time_in_step) {
  for (auto& track : step) {
    if (track.ended || time_in_step < track.delay) continue;
    const double local = time_in_step - track.delay;
    switch (track.kind) {
      case Kind::CALLBACK:
        track.ended = true;
        if (track.call) track.call();
        if (killed_) return false;
        break;
      case Kind::INTERVAL:
        track.ended = local >= track.duration;
        break;
      case Kind::PROPERTY: {
        if (!track.started) {
          track.started = true;
          // The start value is read when the delay is over, not when the tween is built, so it
          // picks up what earlier steps did. Without a getter the value goes straight to the
          // target.
          if (!track.fixed_from) track.from = track.get ? track.get() : track.to;
        }
        const double progress = track.duration > 0.0 ? local / track.duration : 1.0;
        const double eased = ease(track.easing, progress);
        track.ended = progress >= 1.0;
        // The last write uses the target itself, so neither rounding nor the easing curve can
        // leave the property beside it.
        if (track.set) track.set(track.ended ? track.to : track.from + (track.to - track.from) * eased);
        if (killed_) return false;
        break;
      }
    }
  }
  return true;
}

void Tween::drop_tracks() {
  assert(!is_running());
  steps_.clear();
  steps_.shrink_to_fit();
  finished.disconnect_all();
}

void Tween::advance(double seconds) {
  if (!is_running()) return;
  elapsed_ += seconds;
  time_in_step_ += seconds;
  while (current_ < steps_.size()) {
    Step& step = steps_[current_];
    const double length = step_length(step);
    // Time is capped at the step's length. With steps of 0.5 s and 1 s, advance(0.7) runs the
    // first at 0.5 and the second at 0.2.
    if (!run_step(step, std::min(time_in_step_, length))) return;
    if (time_in_step_ < length) return;
    // The step is over; what is left of the frame goes to the next step.
    time_in_step_ -= length;
    ++current_;
  }
  done_ = true;
  finished.emit();
}

}  // namespace quillon
