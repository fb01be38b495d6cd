#pragma once
// The characters a front screen lists: the roster read from its file, and when the file
// cannot be opened or read, the screen's own words for that, written where the screen
// writes them, and an empty list.

#include <functional>
#include <string>
#include <vector>

namespace quillon {

class RosterListing {
 public:
  struct Words {
    std::string cannot_open;
    std::string did_not_parse;
    std::function<void(const std::string&)> write;
  };

  // The characters that can be chosen, in file order.
  static std::vector<std::string> available(const std::string& path, const Words& words);
};

}  // namespace quillon
