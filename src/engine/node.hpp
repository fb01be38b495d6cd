#pragma once
// A node of the scene tree: a rectangle in layout units (relative to its parent) that
// may draw, update every frame and take input, with children drawn in order above it.
// A node owns its children, tweens and timers. While a node is in a live tree, adding
// and removing children is deferred to the end of the frame, so a handler may close
// the very panel it belongs to. A change to what a node shows asks the tree for a
// redraw; a frame in which nothing asked is not drawn.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.hpp"
#include "engine/input_event.hpp"
#include "engine/rect.hpp"
#include "engine/transform2d.hpp"
#include "engine/tween.hpp"

namespace quillon {

class Canvas;
class SceneTree;
class Node;

// A pointer that knows when its node has gone.
class NodeRef {
 public:
  NodeRef() = default;
  explicit NodeRef(Node* node);
  Node* get() const { return alive_.expired() ? nullptr : node_; }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Node* node_ = nullptr;
  std::weak_ptr<bool> alive_;
};

class Node {
 public:
  // How a node takes pointer input: STOP consumes pointer input over its rectangle,
  // PASS sees it and lets it go on unless a handler takes it, IGNORE never sees it.
  enum class MouseFilter { STOP, PASS, IGNORE };
  // How a container sizes and places a child along one axis.
  enum class SizeFlag { FILL, EXPAND_FILL, SHRINK_BEGIN, SHRINK_CENTER, SHRINK_END };

  explicit Node(std::string name = {});
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  std::uint64_t id() const { return id_; }

  // Tree -------------------------------------------------------------------------
  Node* parent() const { return parent_; }
  SceneTree* tree() const { return tree_; }
  bool is_inside_tree() const { return tree_ != nullptr; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

  // Takes the child; in a live tree it appears at the end of the frame.
  Node* add_child(std::unique_ptr<Node> child);
  template <typename T, typename... Args>
  T& add(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *child;
    add_child(std::move(child));
    return ref;
  }
  // Removes and destroys the node: at the end of the frame in a live tree, at once otherwise.
  void queue_free();
  bool is_queued_for_removal() const { return queued_free_; }
  // Removes every child the same way.
  void clear_children();

  // The first node of this name in the subtree below, depth first; null when none.
  Node* find(std::string_view name) const;
  template <typename T>
  T* find_as(std::string_view name) const {
    return dynamic_cast<T*>(find(name));
  }

  // Geometry -----------------------------------------------------------------------
  Vec2 position() const { return position_; }
  Vec2 size() const { return size_; }
  Rect rect() const { return {position_, size_}; }
  void set_position(Vec2 position);
  void set_size(Vec2 size);
  void set_rect(const Rect& rect) { set_position(rect.position); set_size(rect.size); }
  // Drawn offset from the laid-out position: animations move a node with it, so a
  // container placing the node every frame does not undo them. Input follows it.
  Vec2 translation() const { return translation_; }
  void set_translation(Vec2 offset);
  // Scale about the pivot, a point given as a fraction of the size (0.5, 0.5 is the centre).
  Vec2 scale() const { return scale_; }
  void set_scale(Vec2 scale);
  void set_pivot(Vec2 fraction);

  // Anchors place the node from its parent's size: each side lies at a fraction of the
  // parent's size plus an offset, the way full-screen panels and bottom bars are placed.
  void set_anchors(float left, float top, float right, float bottom);
  void set_offsets(float left, float top, float right, float bottom);
  void set_full_rect(float margin = 0.0f);
  // Centred on the point at the given fractions of the parent, with this size.
  void set_anchored_centre(Vec2 fraction, Vec2 size);
  void clear_anchors() { anchored_ = false; }
  bool is_anchored() const { return anchored_; }

  Transform2D local_transform() const;
  Transform2D global_transform() const;
  Vec2 to_local(Vec2 global) const { return global_transform().inverse().apply(global); }
  Rect global_rect() const;
  // Whether input at this screen point is over the node; asks has_point.
  bool contains_global(Vec2 global) const;
  // Whether a point in the node's own units is part of it: its rectangle, unless the
  // node's picture lies elsewhere (a board drawn around its origin).
  virtual bool has_point(Vec2 local) const { return Rect({0, 0}, size_).contains(local); }
  // Where a tap on a node that draws its own controls (a board's tiles) does something,
  // by name, in the node's own units: what an inspector of the running game reports.
  struct TapTarget {
    std::string name;
    Vec2 at;
  };
  virtual std::vector<TapTarget> tap_targets() const { return {}; }

  // What containers read.
  Vec2 minimum_size() const;
  void set_custom_minimum_size(Vec2 size) { custom_minimum_size_ = size; }
  Vec2 custom_minimum_size() const { return custom_minimum_size_; }
  // The height this node needs at the given width; wrapping text grows with less width.
  virtual float height_for_width(float width) const;
  SizeFlag size_flag_h() const { return size_flag_h_; }
  SizeFlag size_flag_v() const { return size_flag_v_; }
  void set_size_flags(SizeFlag horizontal, SizeFlag vertical) {
    size_flag_h_ = horizontal;
    size_flag_v_ = vertical;
  }
  // Share of the spare space an expanding child gets, relative to its siblings.
  float stretch_ratio() const { return stretch_ratio_; }
  void set_stretch_ratio(float ratio) { stretch_ratio_ = ratio; }

  // Look ---------------------------------------------------------------------------
  bool visible() const { return visible_; }
  void set_visible(bool visible);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  // Visible itself and every ancestor too.
  bool is_visible_in_tree() const;
  // Multiplies the colour (mostly the opacity) of the node and everything below it.
  Color modulate() const { return modulate_; }
  void set_modulate(Color modulate);
  float opacity() const { return modulate_.a; }
  void set_opacity(float opacity);
  bool clips_children() const { return clip_children_; }
  void set_clip_children(bool clip);

  // Drawing on demand -----------------------------------------------------------------
  // What this node draws has changed, so the next frame is drawn. The setters here and
  // in the engine's controls ask by themselves, as do input, timers, tweens and changes
  // to the tree; a node drawing state of its own asks when that state changes.
  void request_redraw();
  // A redraw for motion that only decorates (a pulse, a flicker): it does not count as
  // something happening, so such a node can see the tree fall quiet and rest.
  void request_ambient_redraw();
  // The node's update needs the next frame even when nothing is drawn (a countdown
  // kept in update, a wait on something polled). Asked again every frame it is needed.
  void request_update();

  // Input --------------------------------------------------------------------------
  MouseFilter mouse_filter() const { return mouse_filter_; }
  void set_mouse_filter(MouseFilter filter) { mouse_filter_ = filter; }
  const std::string& tooltip() const { return tooltip_; }
  void set_tooltip(std::string text) { tooltip_ = std::move(text); }
  bool is_hovered() const { return hovered_; }
  // A hook that sees input before the node's own handling; returning true consumes it.
  // Shared behaviours such as swipes attach this way.
  using InputHook = std::function<bool(Node&, const InputEvent&)>;
  void add_input_hook(InputHook hook) { input_hooks_.push_back(std::move(hook)); }

  // Animation ------------------------------------------------------------------------
  Tween& create_tween();
  // Runs `call` once after `seconds` of frames; the timer ends with the node. An idle
  // loop wakes for it: a timer needs no frames in between.
  int after(double seconds, std::function<void()> call);
  void cancel_timer(int timer);
  bool has_running_tweens() const;
  // Whether the tween is one of this node's and still running. A pointer to a tween that
  // has ended never comes to mean a newer one: an ended tween's empty shell is kept for
  // the node's life, so its address is not given to another.
  bool owns_running_tween(const Tween* tween) const;

  // What the tree calls --------------------------------------------------------------
  void update_tree(double seconds);
  void layout_tree();
  void draw_tree(Canvas& canvas);
  // Called for every node on the pointer's path, outermost first; returning true takes
  // the pointer away from the nodes below (a scroll container that starts dragging).
  virtual bool intercept_input(const InputEvent& event);
  // Hooks first, then the node's own handling; true consumes the input.
  bool receive_input(const InputEvent& event);
  // The press this node was following went to another node, or the node is leaving.
  virtual void on_pointer_cancel() {}
  void set_hovered(bool hovered);

 protected:
  virtual void update(double /*seconds*/) {}
  virtual void draw(Canvas& /*canvas*/) {}
  // Drawn after the children, over them.
  virtual void draw_over(Canvas& /*canvas*/) {}
  virtual bool handle_input(const InputEvent& event);
  // Places the children; the default applies their anchors.
  virtual void layout_children();
  virtual Vec2 own_minimum_size() const { return {}; }
  virtual void entered_tree() {}
  virtual void exiting_tree() {}
  virtual void size_changed() {}
  virtual void hover_changed() {}

 private:
  friend class SceneTree;

  void apply_anchors(Vec2 parent_size);
  void set_tree_recursive(SceneTree* tree);
  void notify_exiting();
  std::unique_ptr<Node> take_child(Node* child);
  void advance_animations(double seconds);
  // The soonest of the subtree's timers, not later than `bound`.
  double soonest_timer(double bound) const;

  struct Timer {
    int id = 0;
    double remaining = 0.0;
    std::function<void()> call;
  };

  std::string name_;
  std::uint64_t id_;
  std::shared_ptr<bool> alive_;
  Node* parent_ = nullptr;
  SceneTree* tree_ = nullptr;
  SceneTree* pending_tree_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  bool queued_free_ = false;

  Vec2 position_;
  Vec2 size_;
  Vec2 translation_;
  Vec2 scale_{1.0f, 1.0f};
  Vec2 pivot_{0.5f, 0.5f};
  bool anchored_ = false;
  float anchors_[4] = {0, 0, 0, 0};
  float offsets_[4] = {0, 0, 0, 0};
  Vec2 custom_minimum_size_;
  SizeFlag size_flag_h_ = SizeFlag::FILL;
  SizeFlag size_flag_v_ = SizeFlag::FILL;
  float stretch_ratio_ = 1.0f;

  bool visible_ = true;
  Color modulate_ = Color::white();
  bool clip_children_ = false;

  MouseFilter mouse_filter_ = MouseFilter::PASS;
  std::string tooltip_;
  bool hovered_ = false;
  std::vector<InputHook> input_hooks_;

  std::vector<std::unique_ptr<Tween>> tweens_;
  std::vector<std::unique_ptr<Tween>> ended_tweens_;
  std::vector<Timer> timers_;
  int next_timer_ = 1;

  friend class NodeRef;
};

}  // namespace quillon
