/*
 * Checks the board's colour, glyph and texture lookups, including their answers for unknown keys,
 * then measures how far the turn ring's colour stands from the seat colours under three kinds of
 * vision. The last test records the canvas calls of one terrain swatch and checks them in drawing
 * order.
 */
#include "ui/board/board_palette.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/canvas_recording.hpp"
#include "engine/scene_tree.hpp"
#include "support/app_harness.hpp"
#include "ui/board/terrain_swatch.hpp"

namespace quillon {
namespace {

using Kind = CanvasRecording::Kind;

TEST(BoardPalette, TablesAnswerAndWhatIsMissingStandsOut) {
  EXPECT_EQ(BoardPalette::terrain_color(Terrain::Kind::RIVER), Color::hex("4a8fc7"));
  EXPECT_EQ(BoardPalette::terrain_texture_path(Terrain::Kind::WALLS), "assets/terrain/walls_edge.png");
  const auto unknown = static_cast<Terrain::Kind>(9);
  EXPECT_EQ(BoardPalette::terrain_color(unknown), Color::magenta());
  EXPECT_EQ(BoardPalette::terrain_texture_path(unknown), "");

  EXPECT_EQ(BoardPalette::player_color(0), Color::hex("e8503a"));
  // Index 9 gets the colour of 1, as when indices wrap round a table of eight (9 - 8 = 1). A
  // negative index does not wrap but answers white.
  EXPECT_EQ(BoardPalette::player_color(9), BoardPalette::player_color(1));
  EXPECT_EQ(BoardPalette::player_color(-1), Color::white());

  EXPECT_EQ(BoardPalette::landmark_fill(Landmark::SANCTUARY), Color::hex("3d5c3a"));
  EXPECT_EQ(BoardPalette::landmark_fill(std::nullopt), Color::black());
  EXPECT_EQ(BoardPalette::ability_color("teleport"), Color::hex("a97bd6"));
  EXPECT_EQ(BoardPalette::ability_color("ring"), Color::hex("ffb020"));
  EXPECT_EQ(BoardPalette::ability_color("unheard_of"), Color::white());
  EXPECT_EQ(BoardPalette::ability_glyph("gold_mine"), "$");
  // The ring has a colour of its own but shares its glyph with unknown abilities.
  EXPECT_EQ(BoardPalette::ability_glyph("ring"), "?");
  EXPECT_EQ(BoardPalette::ability_glyph("unheard_of"), "?");
  EXPECT_EQ(BoardPalette::rgb(0xffe066), Color::hex("ffe066"));
}

// A colour as a viewer with red-green colour blindness sees it (the full-severity
// matrices of Machado et al., 2009, on linear light), and the distance between two.
enum class Vision { FULL, DEUTERANOPIA, PROTANOPIA };

// Decodes to linear light, multiplies by the matrix for the vision, then encodes again so results
// compare with ordinary colours. Alpha passes through unchanged.
Color seen_as(Color c, Vision vision) {
  if (vision == Vision::FULL) return c;
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  auto encoded = [](float v) {
    // The matrices can leave the 0 to 1 range: pure blue under DEUTERANOPIA gives red -0.228,
    // which becomes 0.
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
  };
  // Rows give the new red, green and blue. Each sums to 1 within rounding, so greys stay grey.
  static constexpr float DEUTERANOPIA[3][3] = {
      {0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}};
  static constexpr float PROTANOPIA[3][3] = {
      {0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}};
  const auto& m = vision == Vision::DEUTERANOPIA ? DEUTERANOPIA : PROTANOPIA;
  const float r = linear(c.r), g = linear(c.g), b = linear(c.b);
  return {encoded(m[0][0] * r + m[0][1] * g + m[0][2] * b), encoded(m[1][0] * r + m[1][1] * g + m[1][2] * b),
          encoded(m[2][0] * r + m[2][1] * g + m[2][2] * b), c.a};
}

// Straight-line distance over encoded channels, from 0 to about 1.73 (black to white), ignoring
// alpha. The 0.3 limit below equals a gap of about 77 of 255 steps in a single channel.
float distance(Color a, Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

TEST(BoardPalette, TheTurnRingIsNoCharactersColourForAnyEye) {
  // Six seats at most: the first six colours. Yellow Alice and the old yellow ring were
  // the same to everyone, and many colours merge for a red-green colour-blind eye.
  for (const Vision vision : {Vision::FULL, Vision::DEUTERANOPIA, Vision::PROTANOPIA}) {
    for (int seat = 0; seat < 6; ++seat) {
      EXPECT_GT(distance(seen_as(BoardPalette::TURN_RING, vision), seen_as(BoardPalette::player_color(seat), vision)),
                0.3f)
          << "seat " << seat << " vision " << static_cast<int>(vision);
    }
  }
}

TEST(TerrainSwatch, OneHexWithPlainInsetEdgesOfItsKind) {
  testing::AppHarness harness(1080, 1920);
  auto screen = std::make_unique<Node>("Screen");
  auto& swatch = screen->add<TerrainSwatch>(Terrain::Kind::ROCKS);
  auto& plain = screen->add<TerrainSwatch>();
  harness.open_node(std::move(screen));
  EXPECT_EQ(plain.kind(), Terrain::Kind::GRASS);
  EXPECT_EQ(swatch.minimum_size(), Vec2(72, 66));
  EXPECT_EQ(swatch.mouse_filter(), Node::MouseFilter::IGNORE);
  swatch.set_rect({100, 100, 72, 66});
  // Hidden so that only the ROCKS swatch adds calls to the recording.
  plain.hide();

  CanvasRecording recording;
  harness.app().canvas().record_into(&recording);
  harness.step();
  // Detached before the checks, since the recording is a local that is destroyed before the
  // harness.
  harness.app().canvas().record_into(nullptr);
  // One fill, six edges and one outline. It must be an ASSERT, because the checks below index up
  // to call 7.
  ASSERT_EQ(recording.size(), 8u);
  EXPECT_EQ(recording.calls()[0].kind, Kind::FILL_POLYGON);
  EXPECT_EQ(recording.calls()[0].color, BoardPalette::TILE_FILL);
  // Half of 72 by 66: the recorded points are relative to the swatch, without its offset of 100.
  const Vec2 centre{36, 33};
  for (std::size_t i = 1; i <= 6; ++i) {
    const auto& line = recording.calls()[i];
    EXPECT_EQ(line.kind, Kind::LINE);
    EXPECT_EQ(line.color, BoardPalette::terrain_color(Terrain::Kind::ROCKS));
    EXPECT_FLOAT_EQ(line.width, 7.0f);
    // Each edge starts 0.86 * 30 = 25.8 from the centre.
    EXPECT_NEAR((line.points[0] - centre).length(), 0.86f * 30.0f, 1e-3);
  }
  // The N edge is the top side, between the upper corners.
  EXPECT_NEAR(recording.calls()[1].points[0].y, recording.calls()[1].points[1].y, 1e-4);
  // y grows downwards, so a smaller y is higher up.
  EXPECT_LT(recording.calls()[1].points[0].y, centre.y);
  EXPECT_EQ(recording.calls()[7].kind, Kind::POLYLINE);
  EXPECT_EQ(recording.calls()[7].color, BoardPalette::TILE_OUTLINE);
  EXPECT_EQ(recording.count(Kind::TEXTURE), 0u);
}

}  // namespace
}  // namespace quillon
