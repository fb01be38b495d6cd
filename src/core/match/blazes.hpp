#pragma once
// The tiles a trailblazer has set alight: each burns until its round comes and spares the
// character who lit it. Kept in the order first lit; a tile burns at most once, and
// lighting it again renews the fire for its new owner.

#include <vector>

#include "core/hex/hex_coord.hpp"

namespace quillon {

class Character;

class Blazes {
 public:
  struct Blaze {
    HexCoord coord;
    int out_round = 0;  // the round at whose start it goes out
    const Character* owner = nullptr;
  };

  void light(HexCoord coord, int out_round, const Character& owner);
  // Puts out every fire whose round has come; true when any went out.
  bool put_out(int round_number);
  void clear() { blazes_.clear(); }

  // The fire on coord, or null.
  const Blaze* at(HexCoord coord) const;
  bool is_burning(HexCoord coord) const { return at(coord) != nullptr; }
  // In the order first lit.
  std::vector<HexCoord> tiles() const;

 private:
  std::vector<Blaze> blazes_;
};

}  // namespace quillon
