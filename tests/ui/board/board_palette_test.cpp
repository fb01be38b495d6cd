#include "ui/board/board_palette.hpp"

#include <gtest/gtest.h>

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
  EXPECT_EQ(BoardPalette::player_color(9), BoardPalette::player_color(1));
  EXPECT_EQ(BoardPalette::player_color(-1), Color::white());

  EXPECT_EQ(BoardPalette::landmark_fill(Landmark::SANCTUARY), Color::hex("3d5c3a"));
  EXPECT_EQ(BoardPalette::landmark_fill(std::nullopt), Color::black());
  EXPECT_EQ(BoardPalette::ability_color("teleport"), Color::hex("a97bd6"));
  EXPECT_EQ(BoardPalette::ability_color("ring"), Color::hex("ffb020"));
  EXPECT_EQ(BoardPalette::ability_color("unheard_of"), Color::white());
  EXPECT_EQ(BoardPalette::ability_glyph("gold_mine"), "$");
  EXPECT_EQ(BoardPalette::ability_glyph("ring"), "?");
  EXPECT_EQ(BoardPalette::ability_glyph("unheard_of"), "?");
  EXPECT_EQ(BoardPalette::rgb(0xffe066), Color::hex("ffe066"));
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
  plain.hide();

  CanvasRecording recording;
  harness.app().canvas().record_into(&recording);
  harness.step();
  harness.app().canvas().record_into(nullptr);
  ASSERT_EQ(recording.size(), 8u);
  EXPECT_EQ(recording.calls()[0].kind, Kind::FILL_POLYGON);
  EXPECT_EQ(recording.calls()[0].color, BoardPalette::TILE_FILL);
  const Vec2 centre{36, 33};
  for (std::size_t i = 1; i <= 6; ++i) {
    const auto& line = recording.calls()[i];
    EXPECT_EQ(line.kind, Kind::LINE);
    EXPECT_EQ(line.color, BoardPalette::terrain_color(Terrain::Kind::ROCKS));
    EXPECT_FLOAT_EQ(line.width, 7.0f);
    EXPECT_NEAR((line.points[0] - centre).length(), 0.86f * 30.0f, 1e-3);
  }
  // The N edge is the top side, between the upper corners.
  EXPECT_NEAR(recording.calls()[1].points[0].y, recording.calls()[1].points[1].y, 1e-4);
  EXPECT_LT(recording.calls()[1].points[0].y, centre.y);
  EXPECT_EQ(recording.calls()[7].kind, Kind::POLYLINE);
  EXPECT_EQ(recording.calls()[7].color, BoardPalette::TILE_OUTLINE);
  EXPECT_EQ(recording.count(Kind::TEXTURE), 0u);
}

}  // namespace
}  // namespace quillon
