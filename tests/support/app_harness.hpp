#pragma once
// Starts the application headless for one test: an offscreen target, private storage
// and XDG_DATA_HOME in a temporary folder. Opens screens, advances frames with a fixed
// time step, finds controls by name, taps them and reads their text and visibility.

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "core/platform/private_storage.hpp"
#include "core/settings/user_prefs.hpp"
#include "engine/app.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/rich_text_label.hpp"
#include "engine/text_layout.hpp"
#include "support/temp_folder.hpp"

namespace quillon::testing {

class AppHarness {
 public:
  static constexpr double FRAME = 1.0 / 60.0;

  explicit AppHarness(int width = 540, int height = 960) {
    if (const char* previous = std::getenv("XDG_DATA_HOME")) previous_xdg_ = previous;
    ::setenv("XDG_DATA_HOME", storage_.file("xdg").c_str(), 1);
    PrivateStorage::set_folder(storage_.path().string());
    UserPrefs::forget_cache();
    // The player's text size is one for the whole program: every test starts at 100 %.
    TextLayout::set_reading_scale(1.0f);
    AppOptions options;
    options.width = width;
    options.height = height;
    options.headless = true;
    app_ = std::make_unique<App>(options);
  }
  ~AppHarness() {
    app_.reset();
    TextLayout::set_reading_scale(1.0f);
    PrivateStorage::set_folder("");
    UserPrefs::forget_cache();
    if (previous_xdg_) {
      ::setenv("XDG_DATA_HOME", previous_xdg_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  App& app() { return *app_; }
  SceneTree& tree() { return app_->tree(); }
  const TempFolder& storage() const { return storage_; }

  // Replaces the screen and runs one frame, so the screen is in place.
  template <typename T, typename... Args>
  T& open(Args&&... args) {
    auto screen = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *screen;
    open_node(std::move(screen));
    return ref;
  }
  void open_node(std::unique_ptr<Node> screen) {
    tree().set_screen(std::move(screen));
    step();
  }

  void step(int frames = 1, double seconds = FRAME) {
    for (int i = 0; i < frames; ++i) app_->frame(seconds);
  }
  // Frames of the fixed step until at least `seconds` have passed.
  void run_for(double seconds) {
    const int frames = static_cast<int>(seconds / FRAME + 0.5);
    step(frames);
  }

  // Looks in the overlays from the top, then the screen, then the services.
  Node* find(const std::string& name) {
    auto overlays = tree().overlays();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
      if ((*it)->name() == name) return *it;
      if (Node* found = (*it)->find(name)) return found;
    }
    if (Node* screen = tree().screen()) {
      if (screen->name() == name) return screen;
      if (Node* found = screen->find(name)) return found;
    }
    return tree().services().find(name);
  }
  template <typename T>
  T* find_as(const std::string& name) {
    return dynamic_cast<T*>(find(name));
  }

  // A press and release at the control's centre, as a finger would, then one frame.
  bool tap(const std::string& name) {
    Node* node = find(name);
    if (node == nullptr) return false;
    tap_at(node->global_rect().centre());
    return true;
  }
  void tap_at(Vec2 at) {
    app_->inject(InputEvent::motion(at, {}));
    app_->inject(InputEvent::press(at));
    app_->inject(InputEvent::release(at));
    step();
  }
  void drag(Vec2 from, Vec2 to, int steps = 6) {
    app_->inject(InputEvent::press(from));
    for (int i = 1; i <= steps; ++i) {
      const Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
      app_->inject(InputEvent::motion(at, (to - from) / static_cast<float>(steps), 2u));
    }
    app_->inject(InputEvent::release(to));
    step();
  }
  bool cancel() {
    const bool taken = app_->inject(InputEvent::cancel());
    step();
    return taken;
  }

  std::string text(const std::string& name) {
    Node* node = find(name);
    if (auto* label = dynamic_cast<Label*>(node)) return label->text();
    if (auto* button = dynamic_cast<Button*>(node)) return button->text();
    if (auto* rich = dynamic_cast<RichTextLabel*>(node)) return rich->plain_text();
    return "<no text>";
  }
  bool visible(const std::string& name) {
    Node* node = find(name);
    return node != nullptr && node->is_visible_in_tree();
  }

 private:
  TempFolder storage_;
  std::optional<std::string> previous_xdg_;
  std::unique_ptr<App> app_;
};

}  // namespace quillon::testing
