// Card texts as a player or a log might write them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/base/log.hpp"
#include "core/poker/card.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A static initialiser runs once, on the first input, so logging is switched off for the whole
  // run.
  static const bool quiet = (quillon::Log::set_level(quillon::Log::Level::NONE), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto card = quillon::Card::parse(text)) {
    if (*card < 0 || *card >= quillon::Card::DECK_SIZE) __builtin_trap();
    (void)quillon::Card::to_rich(*card);
  }
  // Unlike parse(), from_string() has no way to refuse, so even nonsense must come back as a card
  // from 0 to DECK_SIZE - 1.
  const int card = quillon::Card::from_string(text);
  if (card < 0 || card >= quillon::Card::DECK_SIZE) __builtin_trap();
  return 0;
}
