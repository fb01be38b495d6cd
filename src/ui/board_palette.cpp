#include "ui/board_palette.hpp"

namespace quillon {
namespace {

struct AbilityLook {
  std::string_view ability;
  Color color;
  std::string_view glyph;  // "" for none
};

constexpr std::array<AbilityLook, 7> ABILITIES{{
    {"boost", BoardPalette::rgb(0xf2c14e), "»"},
    {"quicksand", BoardPalette::rgb(0xc98b3a), "~"},
    {"gold_mine", BoardPalette::rgb(0xf5e07a), "$"},
    {"loot", BoardPalette::rgb(0x6fce6a), "¤"},
    {"teleport", BoardPalette::rgb(0xa97bd6), "*"},
    {"magnet", BoardPalette::rgb(0xe0685f), "@"},
    {"ring", BoardPalette::RING, ""},
}};

const AbilityLook* look_of(std::string_view ability) {
  for (const AbilityLook& look : ABILITIES) {
    if (look.ability == ability) return &look;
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
  if (index < 0) return Color::white();
  return PLAYER_COLORS[static_cast<std::size_t>(index) % PLAYER_COLORS.size()];
}

Color BoardPalette::landmark_fill(std::string_view landmark) {
  if (landmark == "sanctuary") return rgb(0x3d5c3a);
  if (landmark == "fortress") return rgb(0x4a4844);
  if (landmark == "crossroads") return rgb(0x5c4a2c);
  return Color::black();
}

Color BoardPalette::ability_color(std::string_view ability) {
  const AbilityLook* look = look_of(ability);
  return look != nullptr ? look->color : Color::white();
}

std::string_view BoardPalette::ability_glyph(std::string_view ability) {
  const AbilityLook* look = look_of(ability);
  return look != nullptr && !look->glyph.empty() ? look->glyph : std::string_view("?");
}

}  // namespace quillon
