#pragma once
// The device's plugins by registered name. The platform layer registers what the device
// has at start-up; a plugin that is not registered is simply absent.

#include <memory>
#include <string>
#include <vector>

#include "core/platform/plugin.hpp"

namespace quillon {

class PluginRegistry {
 public:
  // Replaces a plugin already registered under the name.
  static void add(const std::string& name, std::shared_ptr<Plugin> plugin);
  static void remove(const std::string& name);
  // Null when nothing is registered under the name.
  static std::shared_ptr<Plugin> find(const std::string& name);
  // Null as well when the plugin is not of the asked-for kind.
  template <typename T>
  static std::shared_ptr<T> find_as(const std::string& name) {
    return std::dynamic_pointer_cast<T>(find(name));
  }
  static std::vector<std::string> names();
};

}  // namespace quillon
