/*
 * Answers questions from the page's JavaScript about the running application, as JSON text.
 * inspect() looks a node up by name or by shown text and reports its place in CSS pixels and its
 * state, while frame_stats() reports the drawing counters. Both return "null" when there is
 * nothing to report. The text lives in a static string, one per method, so a caller must copy it
 * before calling the same method again.
 */
#include "engine/web/web_inspector.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app.hpp"
#include "engine/button.hpp"
#include "engine/check_button.hpp"
#include "engine/label.hpp"
#include "engine/text_field.hpp"

namespace quillon {
namespace {

// Where the canvas lies on the page: the safe area may move it off the corner.
EM_JS(double, canvas_left, (), { return Module.canvas ? Module.canvas.getBoundingClientRect().left : 0; });
EM_JS(double, canvas_top, (), { return Module.canvas ? Module.canvas.getBoundingClientRect().top : 0; });

// The pointer refers to the node's own string and is null for a node that is neither a label nor a
// button.
const std::string* shown_text(const Node& node) {
  if (const auto* label = dynamic_cast<const Label*>(&node)) return &label->text();
  if (const auto* button = dynamic_cast<const Button*>(&node)) return &button->text();
  return nullptr;
}

// Depth first, with a node tested before its children, so among several matches the outermost on
// the first matching branch wins.
const Node* first_where(const Node& node, const std::function<bool(const Node&)>& wanted) {
  if (wanted(node)) return &node;
  for (const auto& child : node.children()) {
    if (const Node* found = first_where(*child, wanted)) return found;
  }
  return nullptr;
}

// Front to back, as a player sees them: the overlays from the top, the screen, the services.
const Node* find(SceneTree& tree, std::string_view name) {
  std::function<bool(const Node&)> wanted = [name](const Node& node) { return node.name() == name; };
  // "text=Play" looks for a visible label or button whose whole text is "Play". A plain name also
  // matches hidden nodes, which is why the answer carries a "visible" field.
  if (name.starts_with("text=")) {
    const std::string_view text = name.substr(5);
    wanted = [text](const Node& node) {
      const std::string* shown = shown_text(node);
      return shown != nullptr && *shown == text && node.is_visible_in_tree();
    };
  }
  std::vector<const Node*> layers;
  const std::vector<Node*> overlays = tree.overlays();
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) layers.push_back(*it);
  if (tree.screen() != nullptr) layers.push_back(tree.screen());
  layers.push_back(&tree.services());
  for (const Node* layer : layers) {
    // A layer waiting for removal is passed over with all its children, so a closing overlay does
    // not hide a match in the layers behind it.
    if (layer->is_queued_for_removal()) continue;
    if (const Node* found = first_where(*layer, wanted)) return found;
  }
  return nullptr;
}

}  // namespace

const char* WebInspector::inspect(const char* name) {
  static std::string answer;
  answer = "null";
  App* app = App::current();
  if (app == nullptr || name == nullptr) return answer.c_str();
  const Node* node = find(app->tree(), name);
  if (node == nullptr) return answer.c_str();
  // Layout units to pixels, and pixels to the page's CSS pixels, from the page's corner.
  const float to_points = app->layout_scale() / static_cast<float>(emscripten_get_device_pixel_ratio());
  const auto left = static_cast<float>(canvas_left());
  const auto top = static_cast<float>(canvas_top());
  const Rect rect = node->global_rect();
  // With a layout scale of 1.5 and a pixel ratio of 3, to_points is 0.5: a left edge at 200 units
  // on a canvas 10 pixels in gives x = 110. Sizes are scaled but not shifted.
  nlohmann::json found = {{"x", left + rect.left() * to_points},
                          {"y", top + rect.top() * to_points},
                          {"width", rect.size.x * to_points},
                          {"height", rect.size.y * to_points},
                          {"visible", node->is_visible_in_tree()}};
  if (const std::string* text = shown_text(*node)) found["text"] = *text;
  if (const auto* button = dynamic_cast<const Button*>(node)) found["disabled"] = button->disabled();
  if (const auto* check = dynamic_cast<const CheckButton*>(node)) found["checked"] = check->checked();
  if (const auto* field = dynamic_cast<const TextField*>(node)) {
    found["text"] = field->text();
    found["focused"] = field->has_focus();
  }
  const std::vector<Node::TapTarget> targets = node->tap_targets();
  if (!targets.empty()) {
    // Tap targets are given in the node's own coordinates, so they pass through its global
    // transform before the scaling used for the rectangle.
    const Transform2D to_screen = node->global_transform();
    nlohmann::json points = nlohmann::json::array();
    for (const Node::TapTarget& target : targets) {
      const Vec2 at = to_screen.apply(target.at);
      points.push_back({{"name", target.name}, {"x", left + at.x * to_points}, {"y", top + at.y * to_points}});
    }
    found["points"] = std::move(points);
  }
  answer = found.dump();
  return answer.c_str();
}

const char* WebInspector::frame_stats() {
  static std::string answer;
  answer = "null";
  const App* app = App::current();
  if (app == nullptr) return answer.c_str();
  const FrameStats& stats = app->stats();
  answer = nlohmann::json{{"ticks", stats.ticks},
                          {"updates", stats.updates},
                          {"drawn", stats.drawn},
                          {"draw_calls", stats.draw_calls},
                          {"draw_ms", stats.draw_ms},
                          {"total_draw_ms", stats.total_draw_ms},
                          {"hidden", app->hidden()}}
               .dump();
  return answer.c_str();
}

}  // namespace quillon

// C linkage keeps the name plain for JavaScript, and EMSCRIPTEN_KEEPALIVE stops the linker from
// dropping a function that no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quillon_web_inspect(const char* name) {
  return quillon::WebInspector::inspect(name);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* quillon_web_frame_stats() { return quillon::WebInspector::frame_stats(); }
