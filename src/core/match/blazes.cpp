/*
 * Keeps the fires in a plain list searched from the front, one to a tile because light() renews an
 * entry in place. Owners are held by address, so the fires must be cleared before their characters
 * go.
 */
#include "core/match/blazes.hpp"

#include <algorithm>

namespace quillon {

void Blazes::light(HexCoord coord, int out_round, const Character& owner) {
  const auto existing = std::find_if(blazes_.begin(), blazes_.end(),
                                     [coord](const Blaze& b) { return b.coord == coord; });
  if (existing != blazes_.end()) {
    existing->out_round = out_round;
    existing->owner = &owner;
  } else {
    blazes_.push_back({coord, out_round, &owner});
  }
}

bool Blazes::put_out(int round_number) {
  const auto before = blazes_.size();
  // Less or equal, so a fire whose round was passed over goes out too. One lit until round 7 burns
  // through round 6.
  std::erase_if(blazes_, [round_number](const Blaze& blaze) { return blaze.out_round <= round_number; });
  return blazes_.size() != before;
}

// The pointer holds until the list next changes.
const Blazes::Blaze* Blazes::at(HexCoord coord) const {
  const auto found = std::find_if(blazes_.begin(), blazes_.end(),
                                  [coord](const Blaze& b) { return b.coord == coord; });
  return found == blazes_.end() ? nullptr : &*found;
}

std::vector<HexCoord> Blazes::tiles() const {
  std::vector<HexCoord> coords;
  coords.reserve(blazes_.size());
  for (const auto& blaze : blazes_) coords.push_back(blaze.coord);
  return coords;
}

}  // namespace quillon
