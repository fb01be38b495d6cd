/*
 * Recognises horizontal swipes on a control and animates a card around a change of its content.
 * attach remembers the press and, at the release, lets step_for turn the travel into a step. slide
 * keeps its state per card in a map that outlives the call, so a new slide can stop the running
 * one, run the change it still owed and carry on from where the card stands.
 */
#include "ui/widgets/swipe.hpp"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/node.hpp"

namespace quillon {
namespace {

struct SlideState {
  float home = 0.0f;
  Tween* tween = nullptr;
  // The change of a slide that has not reached its midpoint yet.
  std::function<void()> pending;
};

// Keyed by node id: a node's home stays its home for the run.
std::unordered_map<std::uint64_t, SlideState>& slides() {
  static std::unordered_map<std::uint64_t, SlideState> states;
  return states;
}

}  // namespace

// A travel of (-150, 40) gives 1 and (150, 40) gives -1; (100, 0) is too short, and (130, 130) is
// a tie, which counts as vertical.
int Swipe::step_for(float dx, float dy) {
  if (std::fabs(dx) < MIN_X || std::fabs(dx) <= std::fabs(dy)) return 0;
  return dx > 0.0f ? -1 : 1;
}

void Swipe::attach(Node& control, std::function<void(int)> on_swipe) {
  // The control has to see the press and the release, yet pass both on.
  if (control.mouse_filter() == Node::MouseFilter::IGNORE) control.set_mouse_filter(Node::MouseFilter::PASS);
  struct Press {
    bool down = false;
    Vec2 at;
  };
  // Owned by the hook, so it lives on after attach returns, and each attached control has its own.
  auto press = std::make_shared<Press>();
  control.add_input_hook([press, on_swipe = std::move(on_swipe)](Node& node, const InputEvent& event) {
    if (event.is_primary_press()) {
      press->down = node.contains_global(event.position);
      press->at = event.position;
      return false;
    }
    if (!event.is_primary_release() || !press->down) return false;
    press->down = false;
    const Vec2 travel = event.position - press->at;
    const int step = step_for(travel.x, travel.y);
    if (step == 0) return false;
    if (on_swipe) on_swipe(step);
    return true;
  });
}

void Swipe::slide(Node& card, int direction, std::function<void()> apply) {
  auto [entry, first] = slides().try_emplace(card.id());
  SlideState& state = entry->second;
  // Read on the first slide only: a later call may find the card displaced in mid-slide, and that
  // position would become its home.
  if (first) state.home = card.translation().x;
  if (state.tween != nullptr && card.owns_running_tween(state.tween)) {
    state.tween->kill();
    // A quick second swipe must not lose the first one's step: its change happens now.
    if (auto unapplied = std::exchange(state.pending, nullptr)) unapplied();
  }
  state.pending = std::move(apply);
  const float home = state.home;
  const float sign = direction < 0 ? -1.0f : (direction > 0 ? 1.0f : 0.0f);
  // A card 400 wide with direction 1 travels 120: it fades out towards home - 120, jumps to home +
  // 120 while invisible, and fades in on its way back to home.
  const float travel = card.size().x * SLIDE_TRAVEL * sign;
  Node* target = &card;
  auto get_x = [target] { return static_cast<double>(target->translation().x); };
  auto set_x = [target](double x) { target->set_translation({static_cast<float>(x), target->translation().y}); };
  auto get_alpha = [target] { return static_cast<double>(target->opacity()); };
  auto set_alpha = [target](double a) { target->set_opacity(static_cast<float>(a)); };

  Tween& tween = card.create_tween();
  tween.property(get_x, set_x, home - travel, SLIDE_TIME, Easing::QUAD_IN)
      .parallel()
      .property(get_alpha, set_alpha, 0.0, SLIDE_TIME, Easing::QUAD_IN)
      .callback([target, home, travel, id = card.id()] {
        // Cleared before the change runs, so a change that itself starts a slide on this card does
        // not find and run itself again.
        if (auto change = std::exchange(slides()[id].pending, nullptr)) change();
        target->set_translation({home + travel, target->translation().y});
      })
      .property(get_x, set_x, home, SLIDE_TIME, Easing::QUAD_OUT)
      .parallel()
      .property(get_alpha, set_alpha, 1.0, SLIDE_TIME, Easing::QUAD_OUT);
  state.tween = &tween;
  tween.finished.connect([id = card.id()] { slides()[id].tween = nullptr; });
}

}  // namespace quillon
