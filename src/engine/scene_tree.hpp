#pragma once
// The tree of everything on screen: long-lived services, one current screen and the
// overlays stacked above it. It routes input front to back (the top overlay takes all
// of it while open; otherwise controls first, then the screen), runs the per-frame
// update, applies the changes deferred during the frame, lays out and draws.
// It also knows whether anything changed since the last drawing and whether anything
// needs the next frame, so a loop can draw only on change and sleep when all is still.
// Needs no window: tests drive a tree on its own.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/input_event.hpp"
#include "engine/node.hpp"

namespace quillon {

class Button;
class Canvas;

class SceneTree {
 public:
  SceneTree();
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  Node& root() { return *root_; }
  // Nodes that live for the whole run above every screen (music, haptics).
  Node& services() { return *services_; }

  // The current screen; null before the first one arrives.
  Node* screen() const;
  // Replaces the screen at the end of the frame; its overlays go with it.
  Node* set_screen(std::unique_ptr<Node> screen);
  // Lays a panel over everything, full size, at the end of the frame; it takes all input.
  Node* open_overlay(std::unique_ptr<Node> overlay);
  template <typename T, typename... Args>
  T& open(Args&&... args) {
    auto overlay = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *overlay;
    open_overlay(std::move(overlay));
    return ref;
  }
  std::vector<Node*> overlays() const;
  // The topmost overlay, or null.
  Node* top_overlay() const;

  Vec2 size() const { return size_; }
  void set_size(Vec2 size);

  // Routes one input; true when a node took it.
  bool dispatch(const InputEvent& event);
  void update(double seconds);
  // Applies every deferred addition and removal, in the order asked for.
  void flush();
  void layout();
  void draw(Canvas& canvas);

  // One frame without drawing: update, flush, layout.
  void advance(double seconds);

  // Drawing on demand -----------------------------------------------------------------
  // Something on screen changed: the next frame is drawn. Input, deferred changes,
  // timers that fire, tweens and the nodes' own setters ask by themselves.
  void request_redraw() {
    redraw_requested_ = true;
    last_activity_ = time_;
  }
  // A redraw that leaves the tree quiet (see Node::request_ambient_redraw).
  void request_ambient_redraw() { redraw_requested_ = true; }
  bool redraw_requested() const { return redraw_requested_; }
  // Called once the picture is drawn.
  void mark_drawn() { redraw_requested_ = false; }
  // A node's update needs the next frame; cleared as each update begins, so a node asks
  // again for every frame it needs (running tweens ask by themselves).
  void request_update() { update_requested_ = true; }
  bool update_requested() const { return update_requested_; }
  // Seconds until the first timer in the tree is due, at most `bound`.
  double next_timer_due(double bound) const;
  // Seconds of frames since anything but ambient motion happened: input, a change of
  // screens or overlays, a redraw asked for.
  double quiet_time() const { return time_ - last_activity_; }

  std::uint64_t frame() const { return frame_; }
  // Seconds of frames run so far; the monotonic clock of the game.
  double time() const { return time_; }
  // The node under the pointer that shows a tooltip, and for how long it has.
  Node* tooltip_node() const { return tooltip_node_.get(); }
  double tooltip_hover_time() const { return tooltip_time_; }
  Vec2 pointer_position() const { return pointer_; }

  // Every node that joins the tree, each of a subtree's nodes in turn, parents first.
  Signal<Node&> node_added;
  Signal<Vec2> size_changed;
  // Every press of a button in the tree, raised before the button's own `pressed`: the
  // one place for what all buttons share (the tap's sound).
  Signal<Button&> button_pressed;

  // Called by Node.
  void defer_attach(Node* parent, std::unique_ptr<Node> child);
  void defer_remove(Node* node);
  // The children added to this parent whose attachment waits for the end of the frame.
  std::vector<Node*> pending_children_of(const Node* parent) const;

 private:
  struct Change {
    NodeRef parent;               // attach: where to
    std::unique_ptr<Node> child;  // attach: what
    NodeRef target;               // remove: what
  };

  Node* input_root() const;
  std::vector<Node*> hit_path(Node* from, Vec2 point) const;
  static bool collect_hit(Node* node, Vec2 point, std::vector<Node*>& path);
  static std::vector<Node*> ancestors_to(Node* leaf, Node* top);
  bool deliver_along(const std::vector<Node*>& path, const InputEvent& event);
  static bool broadcast(Node* node, const InputEvent& event);
  void update_hover(Vec2 point, bool from_touch);
  void announce(Node& node);

  std::unique_ptr<Node> root_;
  Node* services_ = nullptr;
  Node* screens_ = nullptr;
  Node* overlays_ = nullptr;
  Vec2 size_{1080.0f, 1920.0f};
  std::deque<Change> changes_;
  NodeRef press_target_;
  bool pointer_down_ = false;
  NodeRef hovered_;
  NodeRef tooltip_node_;
  double tooltip_time_ = 0.0;
  Vec2 pointer_;
  std::uint64_t frame_ = 0;
  double time_ = 0.0;
  bool redraw_requested_ = true;
  bool update_requested_ = false;
  double last_activity_ = 0.0;
};

}  // namespace quillon
