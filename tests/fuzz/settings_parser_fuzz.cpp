// Settings files as a hand edit or a broken phone may leave them. Whatever parses must
// write out and read back to the same contents.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/base/log.hpp"
#include "core/settings/settings_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (quillon::Log::set_level(quillon::Log::Level::NONE), true);
  (void)quiet;
  quillon::SettingsFile file;
  if (file.parse(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  const std::string written = file.to_text();
  quillon::SettingsFile again;
  if (again.parse(written) || again.to_text() != written) __builtin_trap();
  return 0;
}
