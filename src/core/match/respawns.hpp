#pragma once
// Things taken from the board that come back elsewhere some rounds later (gold mines,
// loot): each waits for its round, then for a tile to come back on. Kept in the order
// taken, and tried in that order.

#include <functional>
#include <vector>

#include "core/hex/hex_coord.hpp"

namespace quillon {

class Respawns {
 public:
  // Due from the start of round `due`; `was` is the tile it left.
  void schedule(int due, HexCoord was) { waiting_.push_back({due, was}); }
  // Offers every one that is due to bring_back, in order; those it turns down (no tile
  // to come back on) wait for the next round.
  void run(int round_number, const std::function<bool(HexCoord was)>& bring_back);
  void clear() { waiting_.clear(); }
  bool empty() const { return waiting_.empty(); }

 private:
  struct Waiting {
    int due = 0;
    HexCoord was;
  };
  std::vector<Waiting> waiting_;
};

}  // namespace quillon
