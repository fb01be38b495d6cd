#pragma once
// One hex with a single terrain kind on all six edges, drawn plainly (no texture), for
// legends such as the rules screen's. Sizes itself around the hex and takes no input.

#include "core/rules/terrain.hpp"
#include "engine/node.hpp"

namespace quillon {

class TerrainSwatch : public Node {
 public:
  static constexpr float HEX_RADIUS = 30.0f;
  static constexpr float EDGE_BAND_WIDTH = 7.0f;
  // Edge lines run between corners pulled this far toward the centre.
  static constexpr float EDGE_INSET = 0.86f;

  explicit TerrainSwatch(Terrain::Kind kind = Terrain::Kind::GRASS, std::string name = "TerrainSwatch");

  Terrain::Kind kind() const { return kind_; }

 protected:
  void draw(Canvas& canvas) override;
  Vec2 own_minimum_size() const override;

 private:
  Terrain::Kind kind_;
};

}  // namespace quillon
