#pragma once
// A horizontal slider over a range, in steps; dragging or pressing on the track moves
// it, and every change of value raises `value_changed`.

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class Slider : public Node {
 public:
  explicit Slider(std::string name = {}, double minimum = 0.0, double maximum = 1.0, double step = 0.01);

  double value() const { return value_; }
  // Held to the range and the step; raises `value_changed` when it changes.
  void set_value(double value);
  // The same without raising the event.
  void set_value_quietly(double value);
  double minimum() const { return minimum_; }
  double maximum() const { return maximum_; }
  bool is_dragging() const { return dragging_; }

  Signal<double> value_changed;

 protected:
  bool handle_input(const InputEvent& event) override;
  void on_pointer_cancel() override { dragging_ = false; }
  void draw(Canvas& canvas) override;
  Vec2 own_minimum_size() const override { return {240.0f, 64.0f}; }

 private:
  double snapped(double value) const;
  double value_at(Vec2 global) const;
  float knob_radius() const;

  double minimum_;
  double maximum_;
  double step_;
  double value_;
  bool dragging_ = false;
};

}  // namespace quillon
