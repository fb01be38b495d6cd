/*
 * Answers colour, glyph and texture-path queries for terrain, players, landmarks and abilities
 * from the palette's tables. Each query has a fallback, so an unknown kind, key or negative index
 * still yields a value.
 */
#include "ui/board_palette.hpp"

namespace quillon {
namespace {

// Scans in table order, so the first of two equal keys wins. The result points into the table
// itself; null means no match.
template <typename Table>
auto lookup(const Table& table, std::string_view key) -> const typename Table::value_type* {
  for (const auto& entry : table) {
    if (entry.first == key) return &entry;
  }
  return nullptr;
}

std::size_t table_index(Terrain::Kind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

Color BoardPalette::terrain_color(Terrain::Kind kind) {
  const std::size_t i = table_index(kind);
  return i < TERRAIN.size() ? TERRAIN[i] : Color::magenta();
}

std::string BoardPalette::terrain_texture_path(Terrain::Kind kind) {
  const std::size_t i = table_index(kind);
  return i < TERRAIN_TEXTURE.size() ? std::string(TERRAIN_TEXTURE[i]) : std::string();
}

Color BoardPalette::player_color(int index) {
  // Tested before the cast, which would turn a negative index into a huge one. From 0 up, indices
  // wrap round the table and colours repeat.
  if (index < 0) return Color::white();
  return PLAYER_COLORS[static_cast<std::size_t>(index) % PLAYER_COLORS.size()];
}

Color BoardPalette::landmark_fill(std::string_view landmark) {
  const auto* entry = lookup(LANDMARK_FILL, landmark);
  return entry != nullptr ? entry->second : Color::black();
}

Color BoardPalette::ability_color(std::string_view ability) {
  const auto* entry = lookup(ABILITY_COLOR, ability);
  return entry != nullptr ? entry->second : Color::white();
}

std::string_view BoardPalette::ability_glyph(std::string_view ability) {
  const auto* entry = lookup(ABILITY_GLYPH, ability);
  return entry != nullptr ? entry->second : std::string_view("?");
}

}  // namespace quillon
