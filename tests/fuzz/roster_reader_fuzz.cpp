// Roster documents from outside: a roster that loads must give characters the rules can play.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/rules/character.hpp"
#include "core/base/log.hpp"
#include "core/rules/roster.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (quillon::Log::set_level(quillon::Log::Level::NONE), true);
  (void)quiet;
  // The last argument turns exceptions off: malformed JSON comes back as a discarded value and is
  // skipped, so the fuzzer does not stop on it.
  const auto document = nlohmann::json::parse(data, data + size, nullptr, false);
  if (document.is_discarded()) return 0;
  quillon::Roster roster;
  if (!roster.load_document(document, "fuzz.json")) return 0;
  for (const auto& id : roster.available_character_ids()) {
    const quillon::Character character = quillon::Character::from_spec(*roster.character(id));
    // A roster may be refused, but once accepted each character it lists must start alive and with
    // at least one movement point.
    if (!character.is_alive() || character.movement_points() < 1.0) __builtin_trap();
    (void)character.attack_allowance();
  }
  return 0;
}
