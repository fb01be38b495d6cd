#pragma once
// Something the device offers outside the game (game services, a store), registered
// under a name by the platform layer and looked up by that name.

namespace quillon {

class Plugin {
 public:
  virtual ~Plugin() = default;
};

}  // namespace quillon
