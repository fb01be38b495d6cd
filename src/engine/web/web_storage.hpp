#pragma once
// The private storage folder of the web build. A page's files live in memory and are
// gone at the next load, so the folder is mounted on the browser's IndexedDB: loaded once
// before the game starts, written back after every change. One folder per page.

#include <functional>
#include <string>

namespace quillon {

class WebStorage {
 public:
  // Mounts the folder (made when missing) and loads what an earlier visit kept, then runs
  // `ready`. When the browser has no IndexedDB (private windows of some browsers), the
  // game still starts, keeping nothing across loads, and the reason is logged.
  static void open(const std::string& folder, std::function<void()> ready);
  // Writes the folder back. Asked while a write is running, it runs once more after it,
  // so the last change is always kept.
  static void sync();
  // How many writes have finished since the page loaded; the page's tests wait on it.
  static int syncs_finished();
};

}  // namespace quillon
