/*
 * Keeps a folder of the page's in-memory file system in step with the browser's database. open()
 * puts the callback aside, mounts the folder and starts a load; the page answers through
 * quillon_web_storage_loaded, which runs the callback whether or not the load worked. Later
 * changes go back through sync(). Module.quillonStorage holds the state these steps share, and
 * once its failed text is set, sync() does nothing.
 */
#include "engine/web/web_storage.hpp"

#include <emscripten.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/platform/private_storage.hpp"

namespace quillon {
namespace {

std::function<void()>& on_ready() {
  static std::function<void()> ready;
  return ready;
}

// IDBFS keeps the folder in a database named after the mount point.
EM_JS(void, web_storage_mount, (const char* folder), {
  const path = UTF8ToString(folder);
  try {
    FS.mount(IDBFS, {}, path);
  } catch (error) {
    Module.quillonStorage = {failed : "cannot mount: " + error};
    // A failed mount answers at once, so the callback runs before open() returns; open() must
    // therefore store it before mounting.
    _quillon_web_storage_loaded(0);
    return;
  }
  Module.quillonStorage = {running : true, again : false, finished : 0};
  FS.syncfs(true, function(error) {
    Module.quillonStorage.running = false;
    if (error) Module.quillonStorage.failed = "cannot load: " + error;
    _quillon_web_storage_loaded(error ? 0 : 1);
  });
});

EM_JS(void, web_storage_sync, (), {
  const storage = Module.quillonStorage;
  if (!storage || storage.failed) return;
  if (storage.running) {
    // Calls made during a write share this one flag: three of them lead to a single further write,
    // and finished goes up by one for the whole run.
    storage.again = true;
    return;
  }
  storage.running = true;
  const write = function() {
    FS.syncfs(false, function(error) {
      if (error) console.warn("Settings could not be stored in the browser: " + error);
      if (storage.again) {
        storage.again = false;
        write();
        return;
      }
      storage.running = false;
      storage.finished += 1;
    });
  };
  write();
});

EM_JS(int, web_storage_syncs_finished, (), {
  return Module.quillonStorage && Module.quillonStorage.finished ? Module.quillonStorage.finished : 0;
});

EM_JS(char*, web_storage_failure, (), {
  const text = Module.quillonStorage && Module.quillonStorage.failed ? Module.quillonStorage.failed : "";
  const bytes = lengthBytesUTF8(text) + 1;
  const copy = _malloc(bytes);
  stringToUTF8(text, copy, bytes);
  return copy;
});

}  // namespace
}  // namespace quillon

extern "C" EMSCRIPTEN_KEEPALIVE void quillon_web_storage_loaded(int loaded) {
  using namespace quillon;
  if (loaded == 0) {
    char* reason = web_storage_failure();
    Log::warn(format("The browser cannot keep settings, they last until the page closes: %s", reason));
    free(reason);
  }
  // The slot is emptied before the call, so a stored callback runs once and may itself store a new
  // one.
  if (auto ready = std::exchange(on_ready(), nullptr)) ready();
}

namespace quillon {

void WebStorage::open(const std::string& folder, std::function<void()> ready) {
  on_ready() = std::move(ready);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  PrivateStorage::changed().connect([] { sync(); });
  web_storage_mount(folder.c_str());
}

void WebStorage::sync() { web_storage_sync(); }

int WebStorage::syncs_finished() { return web_storage_syncs_finished(); }

}  // namespace quillon
