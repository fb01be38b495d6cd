/*
 * Makes each button in the tree trigger a vibration when pressed. On entering the tree the node
 * walks what is already there, then subscribes to node_added for later arrivals.
 */
#include "ui/widgets/haptics.hpp"

#include "core/settings/user_prefs.hpp"
#include "engine/app_service.hpp"
#include "engine/button.hpp"
#include "engine/platform.hpp"

namespace quillon {

Haptics* Haptics::instance() { return AppService::instance<Haptics>(); }

bool Haptics::enabled() { return UserPrefs::haptics_enabled(); }
void Haptics::set_enabled(bool value) { UserPrefs::set_haptics_enabled(value); }

void Haptics::tap() {
  if (enabled()) Platform::vibrate(TAP_MS);
}

Haptics::Haptics() : Node("Haptics") { set_mouse_filter(MouseFilter::IGNORE); }

Haptics::~Haptics() {
  // exiting_tree clears listening_, so this disconnects only if that has not already done so.
  if (listening_ && tree() != nullptr) tree()->node_added.disconnect(connection_);
}

void Haptics::entered_tree() {
  hook_all(tree()->root());
  connection_ = tree()->node_added.connect([this](Node& node) { hook(node); });
  listening_ = true;
}

void Haptics::exiting_tree() {
  if (listening_) tree()->node_added.disconnect(connection_);
  listening_ = false;
}

void Haptics::hook_all(Node& node) {
  hook(node);
  for (const auto& child : node.children()) hook_all(*child);
}

void Haptics::hook(Node& node) {
  auto* button = dynamic_cast<Button*>(&node);
  // insert reports false for an id already held, so a button that leaves the tree and returns is
  // not connected twice.
  if (button == nullptr || !hooked_.insert(button->id()).second) return;
  button->pressed.connect([] { Haptics::tap(); });
}

}  // namespace quillon
