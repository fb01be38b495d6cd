#include "engine/web/late_files.hpp"

#include <emscripten.h>

#include <map>

#include <nlohmann/json.hpp>

#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/platform/packaged_files.hpp"
#include "engine/texture_cache.hpp"

namespace quillon {
namespace {

// At the top of the page's file system, where the preloaded package lies; read before the
// game has chosen its packaged folder.
constexpr const char* LIST = "/web/late.json";

std::map<std::string, std::string>& addresses() {
  static std::map<std::string, std::string> instance;
  return instance;
}

// The queue lives in the page: fetches finish on the browser's side and land here one by one.
EM_JS(void, late_files_fetch, (const char* list_json), {
  const list = JSON.parse(UTF8ToString(list_json));
  const state = Module.quillonLate = {queue : list.slice(), running : 0, done : 0, failed : 0, total : list.length};
  const bar = Module.arriving;
  for (const entry of list) {
    if (bar) bar.expect(entry.path, entry.bytes);
  }
  const WORKERS = 3;
  const next = function() {
    while (state.running < WORKERS && state.queue.length > 0) {
      const entry = state.queue.shift();
      state.running += 1;
      fetch(entry.url)
          .then(function(response) {
            if (!response.ok) throw new Error(response.status + " " + response.statusText);
            return response.arrayBuffer();
          })
          .then(function(bytes) {
            if (bar) bar.add(entry.path, bytes.byteLength);
            if (!entry.streamed) {
              const path = "/" + entry.path;
              FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
              FS.writeFile(path, new Uint8Array(bytes));
            }
            state.done += 1;
            if (entry.streamed) return;
            const name = stringToNewUTF8(entry.path);
            _quillon_late_file_arrived(name, 1);
            _free(name);
          })
          .catch(function(error) {
            state.failed += 1;
            if (bar) bar.add(entry.path, entry.bytes);
            console.warn("Could not fetch " + entry.url + ": " + error);
            if (entry.streamed) return;
            const name = stringToNewUTF8(entry.path);
            _quillon_late_file_arrived(name, 0);
            _free(name);
          })
          .then(function() {
            state.running -= 1;
            next();
          });
    }
  };
  state.hurry = function(path) {
    const at = state.queue.findIndex(function(entry) { return entry.path === path; });
    if (at > 0) state.queue.unshift(state.queue.splice(at, 1)[0]);
  };
  next();
});

EM_JS(void, late_files_hurry, (const char* path), {
  if (Module.quillonLate) Module.quillonLate.hurry(UTF8ToString(path));
});

bool streamed(const std::string& path) {
  return path.ends_with(".ogg") || path.ends_with(".mp3") || path.ends_with(".wav");
}

}  // namespace
}  // namespace quillon

extern "C" EMSCRIPTEN_KEEPALIVE void quillon_late_file_arrived(const char* path, int fetched) {
  using namespace quillon;
  // A file that could not be fetched is missing from now on, and says so where it is used.
  if (fetched == 0) Log::warn(format("Could not fetch %s; it stays missing", path));
  PackagedFiles::mark_arrived(path);
}

namespace quillon {

void LateFiles::start() {
  const auto text = PackagedFiles::read_text(LIST);
  if (!text) return;
  const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
  if (!list.is_array()) {
    Log::warn(format("%s cannot be read: the page's art and music stay missing", LIST));
    return;
  }
  nlohmann::json queue = nlohmann::json::array();
  for (const nlohmann::json& entry : list) {
    const std::string path = entry.value("path", "");
    const std::string url = entry.value("url", "");
    if (path.empty() || url.empty()) continue;
    addresses()[path] = url;
    // Music is streamed by the browser from its address and never lands in the file
    // system: it stays arriving, and is fetched here only for the offline copy.
    const bool streamed_here = streamed(path);
    PackagedFiles::expect_later(path);
    if (entry.contains("width") && entry.contains("height")) {
      TextureCache::shared().expect(path, entry.value("width", 0), entry.value("height", 0));
    }
    queue.push_back({{"path", path}, {"url", url}, {"bytes", entry.value("bytes", 0)}, {"streamed", streamed_here}});
  }
  PackagedFiles::set_courier([](const std::string& path) { late_files_hurry(path.c_str()); });
  late_files_fetch(queue.dump().c_str());
}

std::string LateFiles::address_of(const std::string& packaged_path) {
  const auto found = addresses().find(packaged_path);
  return found == addresses().end() ? std::string() : found->second;
}

}  // namespace quillon
