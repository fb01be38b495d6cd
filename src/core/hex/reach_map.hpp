#pragma once
// Tiles a character can reach, each with its cheapest cost, in the order first reached.

#include <unordered_map>
#include <utility>
#include <vector>

#include "core/hex/hex_coord.hpp"

namespace quillon {

class ReachMap {
 public:
  struct Entry {
    HexCoord coord;
    double cost = 0.0;
  };

  void add(HexCoord coord, double cost) {
    index_.emplace(coord, entries_.size());
    entries_.push_back({coord, cost});
  }
  bool contains(HexCoord coord) const { return index_.count(coord) != 0; }
  // The cost of a tile in the map; the tile must be there.
  double cost(HexCoord coord) const { return entries_[index_.at(coord)].cost; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<HexCoord, std::size_t, HexCoordHash> index_;
};

}  // namespace quillon
