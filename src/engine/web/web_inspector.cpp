#include "engine/web/web_inspector.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/app.hpp"
#include "engine/button.hpp"
#include "engine/check_button.hpp"
#include "engine/label.hpp"
#include "engine/text_field.hpp"

namespace quillon {

const char* WebInspector::inspect(const char* name) {
  static std::string answer;
  answer = "null";
  App* app = App::current();
  if (app == nullptr || name == nullptr) return answer.c_str();
  const Node* node = app->tree().root().find(name);
  if (node == nullptr) return answer.c_str();
  // Layout units to pixels, and pixels to the page's CSS pixels.
  const float to_points = app->layout_scale() / static_cast<float>(emscripten_get_device_pixel_ratio());
  const Rect rect = node->global_rect();
  nlohmann::json found = {{"x", rect.left() * to_points},
                          {"y", rect.top() * to_points},
                          {"width", rect.size.x * to_points},
                          {"height", rect.size.y * to_points},
                          {"visible", node->is_visible_in_tree()}};
  if (const auto* label = dynamic_cast<const Label*>(node)) found["text"] = label->text();
  if (const auto* button = dynamic_cast<const Button*>(node)) found["text"] = button->text();
  if (const auto* check = dynamic_cast<const CheckButton*>(node)) found["checked"] = check->checked();
  if (const auto* field = dynamic_cast<const TextField*>(node)) {
    found["text"] = field->text();
    found["focused"] = field->has_focus();
  }
  answer = found.dump();
  return answer.c_str();
}

}  // namespace quillon

extern "C" EMSCRIPTEN_KEEPALIVE const char* quillon_web_inspect(const char* name) {
  return quillon::WebInspector::inspect(name);
}
