/*
 * Draws one sample hex, centred in the node, with all six edge bands in a single terrain colour.
 * Fill, bands and outline are painted in that order, so the outline stays on top.
 */
#include "ui/board/terrain_swatch.hpp"

#include <array>

#include "core/hex/hex.hpp"
#include "engine/canvas.hpp"
#include "ui/board/board_palette.hpp"

namespace quillon {

TerrainSwatch::TerrainSwatch(Terrain::Kind kind, std::string name) : Node(std::move(name)), kind_(kind) {
  set_mouse_filter(MouseFilter::IGNORE);
}

Vec2 TerrainSwatch::own_minimum_size() const { return {2.4f * HEX_RADIUS, 2.2f * HEX_RADIUS}; }

void TerrainSwatch::draw(Canvas& canvas) {
  const Vec2 centre = size() * 0.5f;
  const auto offsets = Hex::corners(HEX_RADIUS);
  std::array<Vec2, 6> hex;
  for (std::size_t i = 0; i < hex.size(); ++i) {
    hex[i] = centre + Vec2{static_cast<float>(offsets[i].x), static_cast<float>(offsets[i].y)};
  }
  canvas.fill_polygon(hex, BoardPalette::TILE_FILL);
  const Color color = BoardPalette::terrain_color(kind_);
  // Side d joins corners d + 4 and d + 5, wrapped at six: d = 0 takes corners 4 and 5, d = 5 takes
  // 3 and 4, so each edge is drawn once.
  for (int d = 0; d < Hex::SIDES; ++d) {
    const Vec2 a = hex[static_cast<std::size_t>((d + 4) % 6)];
    const Vec2 b = hex[static_cast<std::size_t>((d + 5) % 6)];
    canvas.line(centre + (a - centre) * EDGE_INSET, centre + (b - centre) * EDGE_INSET, color,
                EDGE_BAND_WIDTH);
  }
  canvas.polyline(hex, BoardPalette::TILE_OUTLINE, 1.5f, true);
}

}  // namespace quillon
