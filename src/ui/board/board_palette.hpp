#pragma once
// The board's colours, glyphs and terrain texture files: what each terrain, landmark,
// ability, player and highlight looks like. Constants and class-level look-ups only;
// a value missing from a table reads as a colour that stands out (magenta, white).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/rules/landmarks.hpp"
#include "core/rules/terrain.hpp"
#include "engine/color.hpp"

namespace quillon {
namespace palette_detail {

constexpr Color rgb(std::uint32_t value, float alpha = 1.0f) {
  return {static_cast<float>((value >> 16) & 0xFF) / 255.0f, static_cast<float>((value >> 8) & 0xFF) / 255.0f,
          static_cast<float>(value & 0xFF) / 255.0f, alpha};
}

}  // namespace palette_detail

class BoardPalette {
 public:
  // 0xRRGGBB, opaque unless an alpha is given.
  static constexpr Color rgb(std::uint32_t value, float alpha = 1.0f) {
    return palette_detail::rgb(value, alpha);
  }

  // By terrain kind, in the order of Terrain::ALL.
  static constexpr std::array<Color, 5> TERRAIN{palette_detail::rgb(0x6b9e5a), palette_detail::rgb(0xd9b26a),
                                                palette_detail::rgb(0x7d7568), palette_detail::rgb(0x4a8fc7),
                                                palette_detail::rgb(0xd5cdbb)};
  static constexpr std::array<std::string_view, 5> TERRAIN_TEXTURE{
      "assets/terrain/grass_edge.png", "assets/terrain/road_edge.png", "assets/terrain/rocks_edge.png",
      "assets/terrain/river_edge.png", "assets/terrain/walls_edge.png"};

  // By seat order; twins take consecutive indices.
  static constexpr std::array<Color, 8> PLAYER_COLORS{
      palette_detail::rgb(0xe8503a), palette_detail::rgb(0x4ea3e0), palette_detail::rgb(0x6fce6a),
      palette_detail::rgb(0xe8c53a), palette_detail::rgb(0xc777e0), palette_detail::rgb(0x47c9bd),
      palette_detail::rgb(0xe88a3a), palette_detail::rgb(0xdcdcdc)};

  // By the tile's ability; the ring lying on the board is the ability "ring".
  static constexpr std::array<std::pair<std::string_view, Color>, 7> ABILITY_COLOR{{
      {"boost", palette_detail::rgb(0xf2c14e)},
      {"quicksand", palette_detail::rgb(0xc98b3a)},
      {"gold_mine", palette_detail::rgb(0xf5e07a)},
      {"loot", palette_detail::rgb(0x6fce6a)},
      {"teleport", palette_detail::rgb(0xa97bd6)},
      {"magnet", palette_detail::rgb(0xe0685f)},
      {"ring", palette_detail::rgb(0xffb020)},
  }};
  // The ring has no glyph of its own.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> ABILITY_GLYPH{{
      {"boost", "»"},
      {"quicksand", "~"},
      {"gold_mine", "$"},
      {"loot", "¤"},
      {"teleport", "*"},
      {"magnet", "@"},
  }};

  static constexpr Color TILE_FILL = palette_detail::rgb(0x2c3038);
  static constexpr Color TILE_OUTLINE = palette_detail::rgb(0x1b1e24);
  static constexpr Color REACHABLE_TINT{0.45f, 0.85f, 1.0f, 0.22f};
  static constexpr Color ATTACK_TINT{1.0f, 0.35f, 0.3f, 0.25f};
  static constexpr Color BLAZE_TINT{1.0f, 0.45f, 0.05f, 0.38f};
  static constexpr Color BLAZE_OUTER = palette_detail::rgb(0xe8541a);
  static constexpr Color BLAZE_INNER = palette_detail::rgb(0xffd23f);
  static constexpr Color SELECTED_OUTLINE = palette_detail::rgb(0xffffff);
  static constexpr Color ACTIVE_RING = palette_detail::rgb(0xffe066);
  // What tells tiles and edges apart where hue alone would not (red-green colour
  // blindness): reachable tiles carry an inner outline, tiles that start a fight a hatch,
  // landmarks a mark of their own, and terrain edges other than grass and river marks
  // along their band.
  static constexpr Color REACHABLE_OUTLINE{0.45f, 0.85f, 1.0f, 0.8f};
  static constexpr Color ATTACK_HATCH{1.0f, 0.42f, 0.36f, 0.75f};
  static constexpr Color LANDMARK_MARK{1.0f, 1.0f, 1.0f, 0.22f};
  static constexpr Color TERRAIN_MARK{0.06f, 0.05f, 0.04f, 0.85f};
  // The ring around the character whose turn it is: white, dashed and edged in dark, so
  // that no character's own colour (Alice's yellow among them) can be taken for it.
  static constexpr Color TURN_RING = palette_detail::rgb(0xffffff);
  static constexpr Color HEALTH_FULL = palette_detail::rgb(0xe05a4a);
  static constexpr Color HEALTH_EMPTY{0.25f, 0.2f, 0.2f, 0.8f};
  static constexpr Color SHIELD_FULL = palette_detail::rgb(0x58b6e8);
  static constexpr Color SHIELD_EMPTY{0.18f, 0.24f, 0.3f, 0.8f};
  // Token backings and the initial on a token without art.
  static constexpr Color TOKEN_DARK = palette_detail::rgb(0x11141a);
  // The ring lying on the board is the ability "ring"; its marker over a holder shares the colour.
  static constexpr Color RING = ABILITY_COLOR[6].second;

  // Magenta for a kind not in the table.
  static Color terrain_color(Terrain::Kind kind);
  // "" for a kind not in the table.
  static std::string terrain_texture_path(Terrain::Kind kind);
  // White for a negative index; the table repeats every eight seats.
  static Color player_color(int index);
  // By the tile's landmark; a tile without one has a black interior.
  static Color landmark_fill(std::optional<Landmark> landmark);
  // White for an ability missing from the table.
  static Color ability_color(std::string_view ability);
  // "?" for an ability without a glyph (the ring has none).
  static std::string_view ability_glyph(std::string_view ability);
};

}  // namespace quillon
