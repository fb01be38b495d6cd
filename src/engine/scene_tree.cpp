/*
 * Owns the node tree, whose root holds services, screens and overlays in that order, and queues
 * additions and removals until flush. A frame updates, flushes and then lays out, so nodes created
 * in an update have their place before they are drawn. Input enters through dispatch, which picks
 * the top overlay or the screen, refreshes hover, builds a path down to a node and hands it to
 * deliver_along. The press target, the hovered node and the tooltip node outlive single calls, so
 * they are held as NodeRefs and tested for null.
 */
#include "engine/scene_tree.hpp"

#include <algorithm>

#include "engine/canvas.hpp"

namespace quillon {
namespace {

// Keeps its overlays full size, one over the other.
class OverlayLayer : public Node {
 public:
  OverlayLayer() : Node("Overlays") { set_mouse_filter(MouseFilter::IGNORE); }

 protected:
  void layout_children() override {
    for (const auto& child : children()) child->set_rect({{0, 0}, size()});
  }
};

// Gives screens the full size of the tree, in the same way as the overlays.
class ScreenLayer : public Node {
 public:
  ScreenLayer() : Node("Screens") { set_mouse_filter(MouseFilter::IGNORE); }

 protected:
  void layout_children() override {
    for (const auto& child : children()) child->set_rect({{0, 0}, size()});
  }
};

}  // namespace

SceneTree::SceneTree() : root_(std::make_unique<Node>("Root")) {
  root_->set_mouse_filter(Node::MouseFilter::IGNORE);
  auto services = std::make_unique<Node>("Services");
  services->set_mouse_filter(Node::MouseFilter::IGNORE);
  services_ = root_->add_child(std::move(services));
  screens_ = root_->add_child(std::make_unique<ScreenLayer>());
  overlays_ = root_->add_child(std::make_unique<OverlayLayer>());
  for (Node* layer : {services_, screens_, overlays_}) layer->set_full_rect();
  // Runs after the three layers hang under the root, so one call gives them all their tree.
  root_->set_tree_recursive(this);
  // The root is sized directly because set_size returns early when the size equals the starting
  // one.
  root_->set_size(size_);
}

SceneTree::~SceneTree() {
  // Children still waiting to be attached point to this tree, so they are destroyed first, while
  // it is whole. The root follows here rather than with the members, so nodes being destroyed
  // still find the rest of the tree's state.
  changes_.clear();
  root_.reset();
}

// Takes the newest child. A screen just passed to set_screen is not in the list until flush, so
// until then this returns the old one.
Node* SceneTree::screen() const {
  const auto& list = screens_->children();
  return list.empty() ? nullptr : list.back().get();
}

Node* SceneTree::set_screen(std::unique_ptr<Node> screen) {
  // The old overlays and screens are marked before the new screen is added. The returned pointer
  // is usable at once, although the screen joins the tree later.
  for (Node* overlay : overlays()) overlay->queue_free();
  for (const auto& old : screens_->children()) old->queue_free();
  return screens_->add_child(std::move(screen));
}

Node* SceneTree::open_overlay(std::unique_ptr<Node> overlay) {
  return overlays_->add_child(std::move(overlay));
}

// Includes overlays already marked for removal, which top_overlay skips.
std::vector<Node*> SceneTree::overlays() const {
  std::vector<Node*> list;
  for (const auto& overlay : overlays_->children()) list.push_back(overlay.get());
  return list;
}

Node* SceneTree::top_overlay() const {
  const auto& list = overlays_->children();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    // A closing overlay gives up input at once, though it stays in the list until flush.
    if (!(*it)->is_queued_for_removal()) return it->get();
  }
  return nullptr;
}

void SceneTree::set_size(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  request_redraw();
  root_->set_size(size);
  // Layout runs before the signal, so its handlers see nodes already placed for the new size.
  layout();
  size_changed.emit(size);
}

void SceneTree::defer_attach(Node* parent, std::unique_ptr<Node> child) {
  request_redraw();
  // The child has no parent yet, so this records which tree it is waiting for. The queue owns it
  // until flush.
  child->pending_tree_ = this;
  Change change;
  change.parent = NodeRef(parent);
  change.child = std::move(child);
  changes_.push_back(std::move(change));
}

// Returns the waiting children in the order they were added. The pointers stay owned by the queue.
std::vector<Node*> SceneTree::pending_children_of(const Node* parent) const {
  std::vector<Node*> pending;
  for (const Change& change : changes_) {
    if (change.child && change.parent.get() == parent) pending.push_back(change.child.get());
  }
  return pending;
}

void SceneTree::defer_remove(Node* node) {
  request_redraw();
  Change change;
  change.target = NodeRef(node);
  changes_.push_back(std::move(change));
}

// A node's own hook runs before the signal, and its children follow. The list can be walked in
// place because what handlers add to the tree waits in the queue.
void SceneTree::announce(Node& node) {
  node.entered_tree();
  node_added.emit(node);
  for (const auto& child : node.children()) announce(*child);
}

void SceneTree::flush() {
  if (changes_.empty()) return;
  request_redraw();
  // Changes made by the handlers of these changes join the end of the queue.
  while (!changes_.empty()) {
    // The change leaves the queue before it is applied, because handlers below may push new ones.
    Change change = std::move(changes_.front());
    changes_.pop_front();
    if (change.child) {
      Node* parent = change.parent.get();
      if (parent == nullptr || parent->queued_free_) continue;  // the child goes with it
      // The raw pointer is taken before the move on the way into the parent's list, which leaves
      // change.child empty.
      Node* child = change.child.get();
      child->parent_ = parent;
      parent->children_.push_back(std::move(change.child));
      // The parent may itself be outside the tree. The child then gets no tree, and layout and
      // announcement are skipped.
      child->set_tree_recursive(parent->tree_);
      // Freed before it arrived: the removal queued behind this change takes it.
      if (child->queued_free_) continue;
      if (child->tree_ == this) {
        // A child's place is known before its first frame is drawn.
        if (child->anchored_) child->apply_anchors(parent->size_);
        // Lets a container place the child by its own rules after the anchors. Both come before
        // announce, so entered_tree already sees a size.
        parent->layout_children();
        announce(*child);
      }
    } else if (Node* target = change.target.get()) {
      Node* parent = target->parent_;
      if (parent == nullptr) continue;
      // Exit handlers run while the node still has its parent and tree; only then is it detached,
      // its subtree's tree pointer cleared, and the node destroyed.
      if (target->tree_ == this) target->notify_exiting();
      std::unique_ptr<Node> removed = parent->take_child(target);
      removed->set_tree_recursive(nullptr);
      removed.reset();
    }
  }
}

void SceneTree::layout() {
  root_->set_position({0, 0});
  root_->set_size(size_);
  root_->layout_tree();
}

void SceneTree::update(double seconds) {
  // The clock moves first, so a redraw requested during this update is stamped with the new time.
  time_ += seconds;
  update_requested_ = false;
  root_->update_tree(seconds);
  // A control that an overlay has since covered keeps no tooltip: it would be drawn
  // on top of the overlay.
  Node* input = input_root();
  if (tooltip_node_ && tooltip_node_.get()->is_visible_in_tree() && input != nullptr &&
      !ancestors_to(tooltip_node_.get(), input).empty()) {
    tooltip_time_ += seconds;
  } else {
    // A redraw is needed just when a tooltip goes away; asking on each idle frame would keep the
    // tree from ever becoming quiet.
    if (tooltip_node_) request_redraw();
    tooltip_node_ = {};
    tooltip_time_ = 0.0;
  }
}

double SceneTree::next_timer_due(double bound) const { return root_->soonest_timer(bound); }

void SceneTree::advance(double seconds) {
  update(seconds);
  flush();
  layout();
  ++frame_;
}

void SceneTree::draw(Canvas& canvas) { root_->draw_tree(canvas); }

Node* SceneTree::input_root() const {
  if (Node* overlay = top_overlay()) return overlay;
  return screen();
}

// Searches depth first from the last child, which lies in front, and keeps in `path` only the
// chain that leads to the hit. A child may be hit outside its parent's box unless the parent
// clips. A node with the IGNORE filter is not hit itself, but its children can be.
bool SceneTree::collect_hit(Node* node, Vec2 point, std::vector<Node*>& path) {
  if (!node->visible_ || node->queued_free_) return false;
  const bool inside = node->contains_global(point);
  if (node->clip_children_ && !inside) return false;
  path.push_back(node);
  const auto& children = node->children_;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (collect_hit(it->get(), point, path)) return true;
  }
  if (inside && node->mouse_filter_ != Node::MouseFilter::IGNORE) return true;
  path.pop_back();
  return false;
}

std::vector<Node*> SceneTree::hit_path(Node* from, Vec2 point) const {
  std::vector<Node*> path;
  if (from != nullptr) collect_hit(from, point, path);
  return path;
}

// Returns the chain from top down to leaf, or nothing when leaf is not below top, as when an
// overlay opens in the middle of a press.
std::vector<Node*> SceneTree::ancestors_to(Node* leaf, Node* top) {
  std::vector<Node*> path;
  for (Node* node = leaf; node != nullptr; node = node->parent_) {
    path.push_back(node);
    if (node == top) break;
  }
  if (path.empty() || path.back() != top) return {};
  std::reverse(path.begin(), path.end());
  return path;
}

// Offers the event twice: from the top down for interception, then from the leaf up for handling,
// stopping at the first node that takes it. The raw pointers hold because queued removals wait for
// flush.
bool SceneTree::deliver_along(const std::vector<Node*>& path, const InputEvent& event) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    Node* node = path[i];
    if (node->mouse_filter_ == Node::MouseFilter::IGNORE) continue;
    if (node->intercept_input(event)) {
      // The interceptor follows the rest of the press; the nodes below lose it.
      for (std::size_t j = i + 1; j < path.size(); ++j) path[j]->on_pointer_cancel();
      // Later motion builds its path to this node, so nodes below it stay out of the press.
      if (pointer_down_) press_target_ = NodeRef(node);
      return true;
    }
  }
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    Node* node = *it;
    if (node->mouse_filter_ == Node::MouseFilter::IGNORE) continue;
    if (node->receive_input(event)) return true;
  }
  return false;
}

// Serves input without a position, such as keys. Front children come first and a parent after its
// children; the mouse filter plays no part here.
bool SceneTree::broadcast(Node* node, const InputEvent& event) {
  if (!node->visible_ || node->queued_free_) return false;
  const auto& children = node->children_;
  // Indexed from the back: the list does not change while input is delivered.
  for (std::size_t i = children.size(); i-- > 0;) {
    if (broadcast(children[i].get(), event)) return true;
  }
  return node->receive_input(event);
}

void SceneTree::update_hover(Vec2 point, bool from_touch) {
  const std::vector<Node*> path = hit_path(input_root(), point);
  Node* leaf = path.empty() ? nullptr : path.back();
  Node* previous = hovered_.get();
  // Only the deepest node hit counts as hovered, not its ancestors. Moving within the same node
  // calls nothing.
  if (previous != leaf) {
    if (previous != nullptr) previous->set_hovered(false);
    if (leaf != nullptr) leaf->set_hovered(true);
    hovered_ = NodeRef(leaf);
  }
  // A finger leaves no pointer resting on the control, so a touch never starts a tooltip.
  Node* with_tip = nullptr;
  // Looks from the leaf upwards, so a child without a tooltip shows that of its nearest ancestor
  // with one.
  for (auto it = path.rbegin(); !from_touch && it != path.rend(); ++it) {
    if (!(*it)->tooltip_.empty()) {
      with_tip = *it;
      break;
    }
  }
  // The hover time restarts only when the node changes, so small movements on one control don't
  // delay its tooltip.
  if (with_tip != tooltip_node_.get()) {
    tooltip_node_ = NodeRef(with_tip);
    tooltip_time_ = 0.0;
  }
}

bool SceneTree::dispatch(const InputEvent& event) {
  // Hover, presses and whatever their handlers change all show.
  request_redraw();
  Node* top = input_root();
  if (top == nullptr) return false;
  if (!event.is_pointer()) return broadcast(top, event);

  using Type = InputEvent::Type;
  if (event.type == Type::POINTER_MOTION || event.type == Type::POINTER_DOWN ||
      event.type == Type::POINTER_UP) {
    pointer_ = event.position;
    update_hover(event.position, event.from_touch);
    // A press hides the tooltip; the next motion that isn't a touch can start it again from zero.
    if (event.type == Type::POINTER_DOWN) tooltip_node_ = {};
  }

  std::vector<Node*> path;
  const bool follows_press = pointer_down_ && (event.type == Type::POINTER_MOTION ||
                                               event.type == Type::POINTER_UP);
  // A drag keeps going to the pressed node even outside its box. If that node is gone or lies
  // outside the input root, the path comes from the point instead.
  if (follows_press && press_target_) path = ancestors_to(press_target_.get(), top);
  if (path.empty()) path = hit_path(top, event.position);

  if (event.type == Type::POINTER_DOWN) {
    // Set before delivery, so a node that intercepts the press itself can become its target.
    pointer_down_ = true;
    press_target_ = path.empty() ? NodeRef() : NodeRef(path.back());
  }
  const bool taken = deliver_along(path, event);
  if (event.type == Type::POINTER_UP) {
    pointer_down_ = false;
    press_target_ = {};
  }
  return taken;
}

}  // namespace quillon
