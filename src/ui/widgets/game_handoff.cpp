/*
 * Keeps at most one pending match record in a function-local static, which put overwrites and take
 * empties.
 */
#include "ui/widgets/game_handoff.hpp"

#include <optional>

namespace quillon {
namespace {

std::optional<HandoffRecord>& stored() {
  static std::optional<HandoffRecord> record;
  return record;
}

}  // namespace

void GameHandoff::put(HandoffRecord record) { stored() = std::move(record); }

HandoffRecord GameHandoff::take() {
  // Copied out before the reset, which would otherwise destroy it.
  HandoffRecord record = stored().value_or(HandoffRecord{});
  stored().reset();
  return record;
}

bool GameHandoff::has_record() { return stored().has_value(); }

}  // namespace quillon
