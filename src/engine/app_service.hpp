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
    if (T* found = existing<T>()) return found;
    App* app = App::current();
    if (app == nullptr) return nullptr;
    auto service = std::make_unique<T>();
    T* raw = service.get();
    slot<T>() = NodeRef(raw);
    app->tree().services().add_child(std::move(service));
    return raw;
  }

  // The service when one was made and the application still holds it; never makes one.
  template <typename T>
  static T* existing() {
    return static_cast<T*>(slot<T>().get());
  }

 private:
  // One per service type; a reference that knows when the application has let it go.
  template <typename T>
  static NodeRef& slot() {
    static NodeRef current;
    return current;
  }
};

}  // namespace quillon
