/*
 * Implements the interface tree: parents own their children, and updating, layout and drawing each
 * walk from parent to child. While a node is in a live tree, adding and freeing go through
 * SceneTree and wait, which keeps the child lists stable during those walks; outside a tree they
 * happen at once. Layout turns a parent's size and a child's anchors into position and size, which
 * the transforms then build on. Tweens and timers belong to a node and advance with its update.
 */
#include "engine/node.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/canvas.hpp"
#include "engine/scene_tree.hpp"

namespace quillon {
namespace {

std::uint64_t next_node_id() {
  static std::atomic<std::uint64_t> counter{1};
  return counter++;
}

}  // namespace

NodeRef::NodeRef(Node* node) : node_(node) {
  if (node != nullptr) alive_ = node->alive_;
}

Node::Node(std::string name)
    : name_(std::move(name)), id_(next_node_id()), alive_(std::make_shared<bool>(true)) {}

Node::~Node() {
  // Children go first, so that a child's destructor still sees its parent.
  children_.clear();
}

// Takes ownership and returns a plain pointer for the caller's convenience. In a live tree the
// child is handed to the tree, so on return it is not yet in children_ and has no parent; find()
// does not see it until it is attached.
Node* Node::add_child(std::unique_ptr<Node> child) {
  assert(child && child->parent_ == nullptr);
  Node* raw = child.get();
  if (tree_ != nullptr) {
    tree_->defer_attach(this, std::move(child));
    return raw;
  }
  raw->parent_ = this;
  children_.push_back(std::move(child));
  return raw;
}

// Repeated calls in a live tree register the node only once. pending_tree_ covers a node that was
// handed over but is not attached yet. Outside a tree a node with a parent is destroyed within
// this call, so the caller must not touch it afterwards; one without a parent is left to its
// owner.
void Node::queue_free() {
  if (queued_free_) return;
  SceneTree* tree = tree_ != nullptr ? tree_ : pending_tree_;
  if (tree != nullptr) {
    queued_free_ = true;
    tree->defer_remove(this);
    return;
  }
  // Outside a live tree nothing is iterating over the children, so it can go now.
  if (parent_ != nullptr) parent_->take_child(this).reset();
}

void Node::clear_children() {
  // Copied first: outside a tree each removal changes the list at once. Children added
  // earlier in this frame are still on their way and go too, or a list rebuilt twice in
  // one frame would keep both sets.
  std::vector<Node*> targets;
  for (const auto& child : children_) targets.push_back(child.get());
  if (tree_ != nullptr) {
    for (Node* pending : tree_->pending_children_of(this)) targets.push_back(pending);
  }
  for (Node* child : targets) child->queue_free();
}

// Detaches a direct child at once and hands ownership to the caller, or returns null if it is not
// one. Clearing parent_ lets the child be added elsewhere, as add_child() requires.
std::unique_ptr<Node> Node::take_child(Node* child) {
  auto found = std::find_if(children_.begin(), children_.end(),
                            [child](const std::unique_ptr<Node>& entry) { return entry.get() == child; });
  if (found == children_.end()) return nullptr;
  std::unique_ptr<Node> taken = std::move(*found);
  children_.erase(found);
  taken->parent_ = nullptr;
  return taken;
}

// Searches depth first below this node, never matching the node itself. With duplicate names, a
// match deep under the first child wins over the second child.
Node* Node::find(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (Node* below = child->find(name)) return below;
  }
  return nullptr;
}

void Node::set_position(Vec2 position) {
  if (position == position_) return;
  position_ = position;
  request_redraw();
}

void Node::set_size(Vec2 size) {
  // Clamped before the comparison, so a negative size given to a node already at zero counts as no
  // change and size_changed() is not called.
  size.x = std::max(0.0f, size.x);
  size.y = std::max(0.0f, size.y);
  if (size == size_) return;
  size_ = size;
  request_redraw();
  size_changed();
}

void Node::set_translation(Vec2 offset) {
  if (offset == translation_) return;
  translation_ = offset;
  request_redraw();
}

void Node::set_scale(Vec2 scale) {
  if (scale == scale_) return;
  scale_ = scale;
  request_redraw();
}

void Node::set_pivot(Vec2 fraction) {
  if (fraction == pivot_) return;
  pivot_ = fraction;
  request_redraw();
}

void Node::set_visible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  request_redraw();
}

void Node::set_modulate(Color modulate) {
  if (modulate == modulate_) return;
  modulate_ = modulate;
  request_redraw();
}

void Node::set_opacity(float opacity) {
  if (opacity == modulate_.a) return;
  modulate_.a = opacity;
  request_redraw();
}

void Node::set_clip_children(bool clip) {
  if (clip == clip_children_) return;
  clip_children_ = clip;
  request_redraw();
}

void Node::request_redraw() {
  if (tree_ != nullptr) tree_->request_redraw();
}

void Node::request_ambient_redraw() {
  if (tree_ != nullptr) tree_->request_ambient_redraw();
}

void Node::request_update() {
  if (tree_ != nullptr) tree_->request_update();
}

// Anchors are fractions of the parent's size and only stored here; position and size change when
// the parent next lays out its children.
void Node::set_anchors(float left, float top, float right, float bottom) {
  request_redraw();
  anchored_ = true;
  anchors_[0] = left;
  anchors_[1] = top;
  anchors_[2] = right;
  anchors_[3] = bottom;
}

void Node::set_offsets(float left, float top, float right, float bottom) {
  request_redraw();
  anchored_ = true;
  offsets_[0] = left;
  offsets_[1] = top;
  offsets_[2] = right;
  offsets_[3] = bottom;
}

void Node::set_full_rect(float margin) {
  set_anchors(0, 0, 1, 1);
  set_offsets(margin, margin, -margin, -margin);
}

void Node::set_anchored_centre(Vec2 fraction, Vec2 size) {
  set_anchors(fraction.x, fraction.y, fraction.x, fraction.y);
  set_offsets(-size.x / 2, -size.y / 2, size.x / 2, size.y / 2);
}

// Each edge is a fraction of the parent plus an offset. In a parent 200 wide, anchors of 0.5 with
// offsets -30 and 30 put the edges at 70 and 130, so the width is 60. Edges that cross give a size
// of zero, through the clamp in set_size().
void Node::apply_anchors(Vec2 parent_size) {
  const float left = parent_size.x * anchors_[0] + offsets_[0];
  const float top = parent_size.y * anchors_[1] + offsets_[1];
  const float right = parent_size.x * anchors_[2] + offsets_[2];
  const float bottom = parent_size.y * anchors_[3] + offsets_[3];
  set_position({left, top});
  set_size({right - left, bottom - top});
}

Transform2D Node::local_transform() const {
  // The translation is kept apart from the position, so layout can rewrite the position without
  // losing an animated offset.
  Transform2D transform = Transform2D::translation(position_ + translation_);
  if (scale_.x != 1.0f || scale_.y != 1.0f) {
    const Vec2 pivot{size_.x * pivot_.x, size_.y * pivot_.y};
    // The rightmost step applies first: the pivot moves to the origin, the scale acts, and the
    // pivot moves back. With width 100, pivot 0.5 and scale 2, the edges 0 and 100 land at -50 and
    // 150, and the centre stays put.
    transform = transform * Transform2D::translation(pivot) * Transform2D::scaling(scale_) *
                Transform2D::translation(-pivot);
  }
  return transform;
}

Transform2D Node::global_transform() const {
  Transform2D transform = local_transform();
  for (const Node* up = parent_; up != nullptr; up = up->parent_) {
    transform = up->local_transform() * transform;
  }
  return transform;
}

Rect Node::global_rect() const {
  const Transform2D transform = global_transform();
  const Vec2 a = transform.apply({0, 0});
  const Vec2 b = transform.apply(size_);
  // A negative scale swaps the corners, so the smaller coordinate is taken as the origin and the
  // extent is made positive.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool Node::contains_global(Vec2 global) const {
  return has_point(to_local(global));
}

Vec2 Node::minimum_size() const {
  const Vec2 own = own_minimum_size();
  return {std::max(own.x, custom_minimum_size_.x), std::max(own.y, custom_minimum_size_.y)};
}

float Node::height_for_width(float /*width*/) const { return minimum_size().y; }

bool Node::is_visible_in_tree() const {
  for (const Node* node = this; node != nullptr; node = node->parent_) {
    if (!node->visible_) return false;
  }
  return true;
}

void Node::set_hovered(bool hovered) {
  if (hovered_ == hovered) return;
  hovered_ = hovered;
  hover_changed();
}

// The reference stays good when more tweens are added, since the vector holds pointers. A finished
// tween moves to ended_tweens_ instead of being destroyed at once.
Tween& Node::create_tween() {
  tweens_.push_back(std::make_unique<Tween>());
  request_update();
  return *tweens_.back();
}

// Asks for no update itself; the waiting time can be read through soonest_timer().
int Node::after(double seconds, std::function<void()> call) {
  const int id = next_timer_++;
  timers_.push_back({id, seconds, std::move(call)});
  return id;
}

void Node::cancel_timer(int timer) {
  for (auto& entry : timers_) {
    // The entry stays until the next advance, so a callback can cancel a timer without shifting
    // the list being walked. An unknown id does nothing.
    if (entry.id == timer) entry.call = nullptr;
  }
}

bool Node::has_running_tweens() const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [](const std::unique_ptr<Tween>& tween) { return tween->is_running(); });
}

bool Node::owns_running_tween(const Tween* tween) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [tween](const std::unique_ptr<Tween>& entry) {
    // The given pointer is only compared, never followed, so it may point to a tween that no
    // longer exists.
    return entry.get() == tween && entry->is_running();
  });
}

void Node::advance_animations(double seconds) {
  // Indexed loops: a callback may start new tweens or timers on this node.
  const std::size_t tween_count = tweens_.size();
  for (std::size_t i = 0; i < tween_count; ++i) tweens_[i]->advance(seconds);
  for (auto& tween : tweens_) {
    if (tween->is_running()) continue;
    tween->drop_tracks();
    ended_tweens_.push_back(std::move(tween));
  }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& tween) { return tween == nullptr; });
  // A tween moves properties that setters do not all see (a callback, a field of a
  // view), so a frame in which one ran is drawn, and one still running wants the next.
  if (tween_count > 0) request_redraw();
  if (!tweens_.empty()) request_update();

  const std::size_t timer_count = timers_.size();
  for (std::size_t i = 0; i < timer_count; ++i) {
    if (!timers_[i].call) continue;
    timers_[i].remaining -= seconds;
    // Repeated subtraction leaves rounding residue: 1.0 less ten steps of 0.1 ends slightly above
    // zero, and without the tolerance the timer would fire a frame late.
    if (timers_[i].remaining <= 1e-9) {
      // Moved out before it runs, because the callback may add timers and reallocate the list that
      // holds it. The emptied entry is then erased below.
      auto call = std::move(timers_[i].call);
      timers_[i].call = nullptr;
      request_redraw();
      call();
    }
  }
  std::erase_if(timers_, [](const Timer& timer) { return !timer.call; });
}

// Returns the smallest remaining time in this subtree, or the bound if nothing is due sooner: a
// bound of 5 with timers at 2 and 7 gives 2. Cancelled timers do not count.
double Node::soonest_timer(double bound) const {
  for (const Timer& timer : timers_) {
    if (timer.call) bound = std::min(bound, timer.remaining);
  }
  for (const auto& child : children_) bound = child->soonest_timer(bound);
  return bound;
}

void Node::update_tree(double seconds) {
  update(seconds);
  advance_animations(seconds);
  // Children cannot change during the update: additions and removals wait for the flush.
  for (const auto& child : children_) child->update_tree(seconds);
}

void Node::layout_children() {
  for (const auto& child : children_) {
    if (child->anchored_) child->apply_anchors(size_);
  }
}

void Node::layout_tree() {
  // Children get their sizes before the walk goes down, since each child lays out its own children
  // from its new size.
  layout_children();
  for (const auto& child : children_) child->layout_tree();
}

void Node::draw_tree(Canvas& canvas) {
  // Hiding a node or making it fully transparent skips its whole subtree; the exit comes before
  // the push, so the canvas stack stays balanced.
  if (!visible_ || modulate_.a <= 0.0f) return;
  canvas.push(local_transform(), modulate_);
  draw(canvas);
  if (clip_children_) canvas.push_clip({{0, 0}, size_});
  for (const auto& child : children_) child->draw_tree(canvas);
  if (clip_children_) canvas.pop_clip();
  // Drawn after the children and outside their clip, so it covers them and may reach past this
  // node's rectangle.
  draw_over(canvas);
  canvas.pop();
}

bool Node::intercept_input(const InputEvent& /*event*/) { return false; }

// Hooks run in order before the node's own handling, and the first to return true consumes the
// event.
bool Node::receive_input(const InputEvent& event) {
  for (const auto& hook : input_hooks_) {
    if (hook(*this, event)) return true;
  }
  return handle_input(event);
}

bool Node::handle_input(const InputEvent& event) {
  if (mouse_filter_ != MouseFilter::STOP || !event.is_pointer()) return false;
  // A stopping node takes what lands on it, and the rest of a press that began on it.
  if (event.type == InputEvent::Type::POINTER_UP || event.type == InputEvent::Type::POINTER_MOTION) {
    return true;
  }
  return contains_global(event.position);
}

// Covers the whole subtree, so descendants ask the same tree for redraws, and ends the pending
// state that queue_free() relies on.
void Node::set_tree_recursive(SceneTree* tree) {
  tree_ = tree;
  pending_tree_ = nullptr;
  for (const auto& child : children_) child->set_tree_recursive(tree);
}

// Descendants are told first, so a node's exiting_tree() runs after those of its children. The
// pointer is cancelled before that, so a press in progress is dropped first.
void Node::notify_exiting() {
  for (const auto& child : children_) child->notify_exiting();
  on_pointer_cancel();
  exiting_tree();
}

}  // namespace quillon
