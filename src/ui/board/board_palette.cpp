/*
 * Answers colour, glyph and texture queries from the constant tables in the header, with a
 * fallback for a key they lack. It keeps no state, so calls may come in any order.
 */
#include "ui/board/board_palette.hpp"

namespace quillon {
namespace {

// Scans in table order and returns a pointer into the table itself, so the table must outlive the
// result; null means no match.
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
  // Must precede the cast: -1 made unsigned would wrap and pick entry 7. Index 9 gives 9 % 8 = 1.
  if (index < 0) return Color::white();
  return PLAYER_COLORS[static_cast<std::size_t>(index) % PLAYER_COLORS.size()];
}

Color BoardPalette::landmark_fill(std::optional<Landmark> landmark) {
  if (!landmark) return Color::black();
  switch (*landmark) {
    case Landmark::SANCTUARY:
      return palette_detail::rgb(0x3d5c3a);
    case Landmark::FORTRESS:
      return palette_detail::rgb(0x4a4844);
    case Landmark::CROSSROADS:
      return palette_detail::rgb(0x5c4a2c);
  }
  return Color::black();
}

Color BoardPalette::ability_color(std::string_view ability) {
  const auto* entry = lookup(ABILITY_COLOR, ability);
  return entry != nullptr ? entry->second : Color::white();
}

std::string_view BoardPalette::ability_glyph(std::string_view ability) {
  const auto* entry = lookup(ABILITY_GLYPH, ability);
  // Both outcomes view string literals, so the result stays valid after the call.
  return entry != nullptr ? entry->second : std::string_view("?");
}

}  // namespace quillon
