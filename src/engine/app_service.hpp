#pragma once
// A node that lives for the whole run of the application: made on the first request
// and attached under the application's services, where it outlives every screen and
// keeps running while the game is paused. Before the application exists there is
// none, and callers skip what they wanted of it.

#include <memory>

#include "engine/app.hpp"
#include "engine/node.hpp"
#include "engine/scene_tree.hpp"

namespace quillon {

class AppService {
 public:
  template <typename T>
  static T* instance() {
    // One per service type; a reference that knows when the application has let it go.
    static NodeRef current;
    if (Node* existing = current.get()) return static_cast<T*>(existing);
    App* app = App::current();
    if (app == nullptr) return nullptr;
    auto service = std::make_unique<T>();
    T* raw = service.get();
    current = NodeRef(raw);
    app->tree().services().add_child(std::move(service));
    return raw;
  }
};

}  // namespace quillon
