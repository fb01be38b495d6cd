/*
 * Tries each due record once per run, keeping undue and refused ones in their order.
 */
#include "core/match/respawns.hpp"

namespace quillon {

void Respawns::run(int round_number, const std::function<bool(HexCoord was)>& bring_back) {
  std::vector<Waiting> still;
  for (const auto& record : waiting_) {
    if (record.due > round_number || !bring_back(record.was)) still.push_back(record);
  }
  // bring_back must not schedule: the loop above is still reading waiting_.
  waiting_ = std::move(still);
}

}  // namespace quillon
