/*
 * Keeps one process-wide map from name to shared plugin; a plugin found earlier stays alive for
 * its holder after it is removed or replaced.
 */
#include "core/platform/plugin_registry.hpp"

#include <map>
#include <utility>

namespace quillon {

namespace {

std::map<std::string, std::shared_ptr<Plugin>>& plugins() {
  static std::map<std::string, std::shared_ptr<Plugin>> registered;
  return registered;
}

}  // namespace

void PluginRegistry::add(const std::string& name, std::shared_ptr<Plugin> plugin) {
  // Null unregisters the name, so no stored entry is ever null.
  if (!plugin) {
    remove(name);
    return;
  }
  plugins()[name] = std::move(plugin);
}

void PluginRegistry::remove(const std::string& name) { plugins().erase(name); }

std::shared_ptr<Plugin> PluginRegistry::find(const std::string& name) {
  const auto found = plugins().find(name);
  return found == plugins().end() ? nullptr : found->second;
}

std::vector<std::string> PluginRegistry::names() {
  std::vector<std::string> result;
  // The map is ordered, so the names come out sorted.
  for (const auto& [name, plugin] : plugins()) result.push_back(name);
  return result;
}

}  // namespace quillon
