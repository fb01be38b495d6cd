/*
 * Draws a hex board inside an app harness and checks the canvas calls it makes: which shapes,
 * colours, widths and texts were asked for, and in what order. Tests fill the fixture's board and
 * cast, write highlights and routes into the view, then call draw(), which runs one frame and
 * returns its recording. Walks are queued on the view and followed by stepping frames and asking
 * where a token is drawn. Input goes through the app at positions converted by the camera. Every
 * step moves the view's clock on, so expected pulse sizes and walk lengths depend on how many
 * frames ran before.
 */
#include "ui/board/hex_board_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "core/rules/board.hpp"
#include "core/rules/character.hpp"
#include "core/hex/hex.hpp"
#include "engine/camera_view.hpp"
#include "engine/canvas.hpp"
#include "engine/canvas_recording.hpp"
#include "engine/texture_cache.hpp"
#include "support/app_harness.hpp"
#include "support/log_capture.hpp"
#include "support/match_setup.hpp"
#include "support/packaged_root.hpp"
#include "ui/board/ability_icons.hpp"
#include "ui/board/board_palette.hpp"

namespace quillon {
namespace {

using Kind = CanvasRecording::Kind;
using Call = CanvasRecording::Call;
using testing::AppHarness;
using testing::LogCapture;
using testing::PackagedRoot;

// The numbers worked out below use H = 46: an edge is 46 long, neighbouring centres are sqrt(3) *
// 46, about 79.67, apart, and columns are 1.5 * 46 = 69 apart.
constexpr float H = HexBoardView::HEX_SIZE;
// The view joins the tree at the end of the frame that opens it, so the first frame
// that draws it is also the first that advances its clock.
constexpr float FIRST_DRAW_TIME = static_cast<float>(AppHarness::FRAME);

Vec2 centre(HexCoord coord) { return HexBoardView::centre_of(coord); }

// Corners count from the rightmost one in steps of 60 degrees. With y growing downwards they run
// clockwise on screen: 1 is lower right, 4 upper left and 5 upper right, so the top edge lies
// between 4 and 5.
Vec2 corner(HexCoord coord, int i) {
  const float angle = std::numbers::pi_v<float> / 3.0f * static_cast<float>(i);
  return centre(coord) + Vec2{std::cos(angle), std::sin(angle)} * H;
}

// Positions come out of float sums and camera transforms, so they are compared by distance and not
// for equality.
bool near(Vec2 a, Vec2 b, float tolerance = 1e-3f) { return (a - b).length() <= tolerance; }

// The characters of a test match, built in this one place: how the rules model is
// written to is not what these tests are about.
Character& add_character(std::deque<Character>& cast, const std::string& name, HexCoord at, int health = 4,
                         int shields = 2) {
  // The id uses the size of the cast before the push, so the first character is test_0. Token art
  // has to be filed under that id to be found.
  Character c = Character::from_dict({{"id", "test_" + std::to_string(cast.size())},
                                      {"name", name},
                                      {"stats", {{"health", health}, {"shields", shields}}}});
  // The player index is the position in the cast, which is why the first character's colour is
  // looked up with player_color(0).
  MatchSetup::set_player_index(c, static_cast<int>(cast.size()));
  MatchSetup::set_coord(c, at);
  // Appending to a deque leaves references to its elements valid, so a test can keep the returned
  // reference while it adds more characters. With a vector, growth could move them.
  cast.push_back(std::move(c));
  return cast.back();
}
// Changes only the position in the rules model. A test that wants the token to walk there calls
// queue_move on the view as well.
void place(Character& c, HexCoord at) { MatchSetup::set_coord(c, at); }
void give_ring(Character& c) { MatchSetup::set_has_ring(c, true); }

// A radius-2 board seen through a camera that puts its centre in the middle of a
// 1080 x 1920 layout, with the packaged art of the test's own folder (none unless a
// test puts some there). The board is handed to the view when the first frame is drawn.
class HexBoardViewTest : public ::testing::Test {
 protected:
  HexBoardViewTest() : board(2), harness(1080, 1920) {
    auto screen = std::make_unique<Node>("Screen");
    camera = &screen->add<CameraView>("Camera");
    camera->set_full_rect();
    view = &camera->world().add<HexBoardView>();
    // The view gets the address of the cast, so characters added after the constructor are seen
    // too.
    view->set_characters(&cast);
    // Only ownership of the tree moves to the harness; the nodes stay where they are, so the
    // camera and view pointers taken above remain valid.
    harness.open_node(std::move(screen));
  }

  // One frame, and every call the canvas was asked for in it.
  CanvasRecording draw(double seconds = AppHarness::FRAME) {
    // Handing over the board this late lets a test finish its setup first, and lets one test look
    // at the view while it still has none. Later calls leave the board alone.
    if (view->board() == nullptr) view->set_board(&board);
    CanvasRecording recording;
    // The canvas receives the address of a local object, so it must be detached again before this
    // function returns.
    harness.app().canvas().record_into(&recording);
    harness.step(1, seconds);
    harness.app().canvas().record_into(nullptr);
    return recording;
  }
  // Converts board units to a layout position under the camera as it is now, so a position has to
  // be computed again after the camera moves or zooms.
  Vec2 on_screen(Vec2 board_point) const { return camera->to_global(board_point); }

  // Members are built from top to bottom and destroyed in reverse. The board and cast therefore
  // outlive the harness, which owns the view that points at them, and the art folder is set up
  // before the harness starts.
  PackagedRoot art;
  Board board;
  std::deque<Character> cast;
  AppHarness harness;
  CameraView* camera = nullptr;
  HexBoardView* view = nullptr;
};

std::size_t first_index(const CanvasRecording& recording, Kind kind, Color color) {
  // When no call matches, the result is not below recording.size(), so callers compare it with
  // size() to tell a missing call from an early one.
  return recording.find([&](const Call& call) { return call.kind == kind && call.color == color; });
}

std::vector<const Call*> calls_of(const CanvasRecording& recording, Kind kind, Color color) {
  // The pointers refer to calls held by the recording, so it has to stay alive while the result is
  // used.
  std::vector<const Call*> found;
  for (const Call* call : recording.of_kind(kind)) {
    if (call->color == color) found.push_back(call);
  }
  return found;
}

// Drawing order ---------------------------------------------------------------------

TEST_F(HexBoardViewTest, EveryLayerIsPaintedInItsOrderBackToFront) {
  HexTile& middle = *board.get_tile({0, 0});
  middle.landmark = Landmark::FORTRESS;
  middle.ability = TileAbility::BOOST;
  add_character(cast, "Wild Bill", {0, 0});
  view->active_coord = {0, 0};
  // The mover's own tile is listed at cost 0: it is tinted like the others but gets no cost label.
  view->reachable = {{{0, 0}, 0.0}, {{1, 0}, 2.0}, {{0, 1}, 1.5}, {{1, -1}, 3.0}};
  view->threat_tiles = {{1, 0}};
  // {7, 7} lies outside a board of radius 2 and must leave no trace, so one blaze is expected
  // below and not two.
  view->burning = {{0, 1}, {7, 7}};
  view->routes = {{{0, 0}, {1, -1}}};
  view->hovered = {0, 1};
  view->selected = {1, 0};
  view->previewed = {1, -1};
  const CanvasRecording frame = draw();

  // Bodies in board order: fill, six bands, outline, tile after tile.
  const auto& calls = frame.calls();
  // A board of radius 2 has 1 + 6 + 12 = 19 tiles with 8 calls each, so the bodies take the first
  // 152 calls. This is an assertion because the loop below indexes into them.
  ASSERT_GE(calls.size(), 19u * 8u);
  for (std::size_t t = 0; t < board.tiles().size(); ++t) {
    // Tile t owns calls 8t to 8t + 7. Tile 2, for example, has its fill at 16, its bands at 17 to
    // 22 and its outline at 23.
    const Call& fill = calls[t * 8];
    ASSERT_EQ(fill.kind, Kind::FILL_POLYGON);
    EXPECT_TRUE(near(fill.points[0], corner(board.tiles()[t].coord, 0))) << "tile " << t;
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(calls[t * 8 + static_cast<std::size_t>(d)].kind, Kind::LINE);
    EXPECT_EQ(calls[t * 8 + 7].kind, Kind::POLYLINE);
    EXPECT_EQ(calls[t * 8 + 7].color, BoardPalette::TILE_OUTLINE);
    EXPECT_FLOAT_EQ(calls[t * 8 + 7].width, 1.5f);
  }
  EXPECT_EQ(calls_of(frame, Kind::FILL_POLYGON, BoardPalette::landmark_fill(Landmark::FORTRESS)).size(), 1u);

  const std::size_t bodies_end = 19u * 8u;
  const std::size_t reach = first_index(frame, Kind::FILL_POLYGON, BoardPalette::REACHABLE_TINT);
  const std::size_t threat = first_index(frame, Kind::FILL_POLYGON, BoardPalette::ATTACK_TINT);
  const std::size_t blaze = first_index(frame, Kind::FILL_POLYGON, BoardPalette::BLAZE_TINT);
  // A badge has two discs of the same hue; the alpha of 0.18 picks the faint one, not the 0.95 one
  // that carries the glyph.
  const std::size_t badge =
      first_index(frame, Kind::DISC, BoardPalette::ability_color("boost").with_alpha(0.18f));
  const std::size_t token = first_index(frame, Kind::DISC, BoardPalette::TOKEN_DARK);
  const std::size_t route = first_index(frame, Kind::POLYLINE, BoardPalette::rgb(0xffd34d));
  const std::size_t outline = first_index(frame, Kind::POLYLINE, BoardPalette::SELECTED_OUTLINE);
  const std::size_t label = frame.find([](const Call& call) { return call.kind == Kind::FILL_ROUNDED; });
  // bodies_end - 1 is 151, the outline of the last tile, so a tint at index 152 already passes.
  // Only the first call of each layer is compared with the first call of the layer before it.
  const std::vector<std::size_t> order{bodies_end - 1, reach, threat,  blaze, badge,
                                       token,          route, outline, label};
  for (std::size_t i = 1; i < order.size(); ++i) {
    EXPECT_LT(order[i - 1], order[i]) << "layer " << i;
    EXPECT_LT(order[i], frame.size()) << "layer " << i << " is drawn";
  }

  // Every reachable tile tinted (the mover's own too), the threatened one red on top
  // of that, and only the blaze still on the board.
  EXPECT_EQ(calls_of(frame, Kind::FILL_POLYGON, BoardPalette::REACHABLE_TINT).size(), 4u);
  EXPECT_EQ(calls_of(frame, Kind::FILL_POLYGON, BoardPalette::ATTACK_TINT).size(), 1u);
  EXPECT_EQ(calls_of(frame, Kind::FILL_POLYGON, BoardPalette::BLAZE_TINT).size(), 1u);
  EXPECT_EQ(calls_of(frame, Kind::LINE, BoardPalette::BLAZE_OUTER).size(), 6u);
  EXPECT_EQ(calls_of(frame, Kind::LINE, BoardPalette::BLAZE_INNER).size(), 6u);

  // Outlines: hovered thin, selected thicker, previewed thickest and yellow.
  const auto whites = calls_of(frame, Kind::POLYLINE, BoardPalette::SELECTED_OUTLINE);
  // Hovered and selected outlines share one colour and are told apart by order: the hovered tile
  // comes first, the selected one over it.
  ASSERT_EQ(whites.size(), 2u);
  EXPECT_FLOAT_EQ(whites[0]->width, 2.0f);
  EXPECT_TRUE(near(whites[0]->points[0], corner({0, 1}, 0)));
  EXPECT_FLOAT_EQ(whites[1]->width, 3.0f);
  const auto yellows = calls_of(frame, Kind::POLYLINE, BoardPalette::ACTIVE_RING);
  ASSERT_EQ(yellows.size(), 1u);
  EXPECT_FLOAT_EQ(yellows[0]->width, 4.0f);
  EXPECT_TRUE(yellows[0]->closed);
}

// Whether a point in board units lies inside the hex of a tile.
bool inside_hex(Vec2 point, HexCoord coord) {
  // A convex shape contains a point when the point is on the same side of all its edges.
  // Everything is taken relative to the centre, which keeps the numbers small for tiles far from
  // the origin.
  const Vec2 c = centre(coord);
  for (int i = 0; i < 6; ++i) {
    const Vec2 a = corner(coord, i) - c;
    const Vec2 b = corner(coord, (i + 1) % 6) - c;
    const Vec2 p = point - c;
    // The cross product is positive inside because the corners run clockwise on screen. For the
    // centre itself and the edge from corner 0 to corner 1 it is 39.84 * 46, about 1832. The small
    // negative limit lets points on the edge count as inside.
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-3f) return false;
  }
  return true;
}

TEST_F(HexBoardViewTest, WhatHueTellsApartAShapeTellsApartToo) {
  board.get_tile({0, 0})->landmark = Landmark::SANCTUARY;
  board.get_tile({-1, 0})->landmark = Landmark::FORTRESS;
  board.get_tile({0, -1})->landmark = Landmark::CROSSROADS;
  // Three kinds of edge on one tile, each shared with a neighbour on the board. A mark drawn from
  // both sides or on the wrong edge would therefore upset the counts at the end.
  board.set_shared_edge({1, 0}, Hex::N, Terrain::Kind::ROAD);
  board.set_shared_edge({1, 0}, Hex::S, Terrain::Kind::WALLS);
  board.set_shared_edge({1, 0}, Hex::SE, Terrain::Kind::ROCKS);
  view->reachable = {{{0, 0}, 0.0}, {{1, 0}, 2.0}, {{0, 1}, 1.5}};
  view->threat_tiles = {{0, 1}};
  const CanvasRecording frame = draw();

  // Reachable tiles carry an inner outline, the threatened one a hatch inside its hex.
  EXPECT_EQ(calls_of(frame, Kind::POLYLINE, BoardPalette::REACHABLE_OUTLINE).size(), 3u);
  const auto hatch = calls_of(frame, Kind::LINE, BoardPalette::ATTACK_HATCH);
  ASSERT_GE(hatch.size(), 5u);
  // Both ends of each stripe must lie in the hex, so a hatch that merely filled the tile's
  // bounding square would fail.
  for (const Call* stripe : hatch) {
    for (const Vec2 end : stripe->points) EXPECT_TRUE(inside_hex(end, {0, 1}));
  }
  // Each landmark has its own mark.
  const auto halo = calls_of(frame, Kind::CIRCLE, BoardPalette::LANDMARK_MARK);
  ASSERT_EQ(halo.size(), 1u);
  EXPECT_TRUE(near(halo[0]->centre, centre({0, 0})));
  // The fortress mark shares its colour with the edge marks counted below; only the kind separates
  // them, POLYLINE here against LINE and FILL_RECT there.
  const auto walls = calls_of(frame, Kind::POLYLINE, BoardPalette::TERRAIN_MARK);
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_TRUE(inside_hex(walls[0]->points[0], {-1, 0}));
  EXPECT_EQ(calls_of(frame, Kind::LINE, BoardPalette::LANDMARK_MARK).size(), 3u) << "the crossroads";

  // Road, walls and rocks edges are marked once each, on the edge's own line: dashes
  // along the middle of a road, stones on rocks, courses of bricks across walls.
  const auto on_edge = [&](Vec2 pixel, HexCoord coord, int direction) {
    // The edge in direction d runs from corner d + 4 to corner d + 5, modulo 6. For Hex::N these
    // are corners 4 and 5, the top side.
    const Vec2 a = on_screen(corner(coord, (direction + 4) % 6));
    const Vec2 b = on_screen(corner(coord, (direction + 5) % 6));
    const Vec2 along = (b - a) / (b - a).length();
    const Vec2 off = pixel - a;
    // With a unit vector along the edge, the cross product gives the distance from the edge's line
    // and the dot product the distance travelled from corner a.
    const float across = std::fabs(off.x * along.y - off.y * along.x);
    const float at = off.x * along.x + off.y * along.y;
    // Pixels are compared directly with layout positions here, so this check needs a layout scale
    // of 1. One unit of overhang is allowed at each end.
    return across <= HexBoardView::EDGE_BAND_WIDTH && at >= -1.0f && at <= (b - a).length() + 1.0f;
  };
  int road = 0;
  int bricks = 0;
  int rocks = 0;
  // Road dashes and wall bricks are both lines of one colour, so only the edge they lie on
  // separates them. Stones are rectangles.
  const auto lines = calls_of(frame, Kind::LINE, BoardPalette::TERRAIN_MARK);
  const auto stones = calls_of(frame, Kind::FILL_RECT, BoardPalette::TERRAIN_MARK);
  for (const Call* line : lines) {
    const Vec2 from = line->to_pixels(line->points[0]);
    const Vec2 to = line->to_pixels(line->points[1]);
    // Both ends have to be on the edge, so a line that merely touches it at a shared corner is not
    // counted.
    if (on_edge(from, {1, 0}, Hex::N) && on_edge(to, {1, 0}, Hex::N)) ++road;
    if (on_edge(from, {1, 0}, Hex::S) && on_edge(to, {1, 0}, Hex::S)) ++bricks;
  }
  for (const Call* stone : stones) {
    if (on_edge(stone->to_pixels(stone->destination.centre()), {1, 0}, Hex::SE)) ++rocks;
  }
  // About one every 8 units along an edge of 46.
  for (const int marks : {road, bricks, rocks}) {
    // 46 / 8 = 5.75, so five or six marks fit, depending on where the first one sits. A mark
    // repeated by the neighbouring tile would give ten or more.
    EXPECT_GE(marks, 5);
    EXPECT_LE(marks, 6);
  }
  // The three counts together must use up all marks of this colour; a stray one on any other edge
  // would make the right side larger.
  EXPECT_EQ(static_cast<std::size_t>(road + bricks + rocks), lines.size() + stones.size())
      << "nothing marked twice or elsewhere";
}

TEST_F(HexBoardViewTest, NothingIsDrawnOrTakenWithoutABoardAndOffBoardHighlightsAreSkipped) {
  add_character(cast, "Nyx", {0, 0});
  // Steps the harness directly, because draw() would hand over the board. This first step brings
  // the view into the tree, so the recorded one is a frame it takes part in.
  harness.step();
  CanvasRecording recording;
  harness.app().canvas().record_into(&recording);
  harness.step();
  harness.app().canvas().record_into(nullptr);
  EXPECT_EQ(recording.size(), 0u);
  // Without a board the press is not taken, even though a character is placed at that spot.
  EXPECT_FALSE(harness.app().inject(InputEvent::press(on_screen(centre({0, 0})))));

  view->hovered = NOWHERE;
  // Unlike NOWHERE, {5, 5} is an ordinary coordinate that simply has no tile on this board, so the
  // view has to look the tile up before it outlines it.
  view->selected = {5, 5};
  view->previewed = NOWHERE;
  view->reachable = {{{6, 0}, 2.0}};
  const CanvasRecording frame = draw();
  EXPECT_EQ(calls_of(frame, Kind::POLYLINE, BoardPalette::SELECTED_OUTLINE).size(), 0u);
  EXPECT_EQ(calls_of(frame, Kind::FILL_POLYGON, BoardPalette::REACHABLE_TINT).size(), 0u);
}

// Fallbacks and art ----------------------------------------------------------------

TEST_F(HexBoardViewTest, WithoutArtEdgesAreFlatLinesBadgesAreDiscsWithGlyphsAndTokensShowTheInitial) {
  board.set_shared_edge({0, 0}, Hex::N, Terrain::Kind::RIVER);
  board.get_tile({1, 0})->ability = TileAbility::BOOST;
  board.get_tile({-1, 0})->ability = TileAbility::RING;
  // The name is in lower case so that the expected W also shows that the initial is capitalised.
  add_character(cast, "wild bill", {0, 0});
  const CanvasRecording frame = draw();

  // The shared edge is drawn by both of its tiles, between the same two points.
  const auto rivers = calls_of(frame, Kind::LINE, BoardPalette::terrain_color(Terrain::Kind::RIVER));
  ASSERT_EQ(rivers.size(), 2u);
  for (const Call* line : rivers) {
    EXPECT_FLOAT_EQ(line->width, HexBoardView::EDGE_BAND_WIDTH);
    // Each tile may run along the shared edge in its own direction, so both orders of the end
    // points are accepted.
    const bool forward = near(line->points[0], corner({0, 0}, 4)) && near(line->points[1], corner({0, 0}, 5));
    const bool backward =
        near(line->points[0], corner({0, 0}, 5)) && near(line->points[1], corner({0, 0}, 4));
    EXPECT_TRUE(forward || backward);
  }
  EXPECT_EQ(frame.count(Kind::TEXTURE), 0u);

  // Finds a badge glyph or an initial by position, since both are centred on their tile. The
  // result is null when the tile has no text, so each use is preceded by an assertion.
  auto glyph_on = [&](HexCoord coord) -> const Call* {
    for (const Call* text : frame.of_kind(Kind::TEXT)) {
      if (near(text->centre, centre(coord))) return text;
    }
    return nullptr;
  };
  // The pulse at the first drawn frame: sin(2.6 / 60) * 0.11 is about 0.0048, so the glyph size is
  // floor(28 * 1.0048) = 28. The calculation holds only for a test's first draw.
  const float pulse = 1.0f + std::sin(FIRST_DRAW_TIME * 2.6f) * 0.11f;
  const Call* boost = glyph_on({1, 0});
  ASSERT_NE(boost, nullptr);
  EXPECT_EQ(boost->text, "»");
  EXPECT_EQ(boost->color, BoardPalette::TILE_OUTLINE);
  EXPECT_FLOAT_EQ(boost->style.size, std::floor(28.0f * pulse));
  EXPECT_EQ(calls_of(frame, Kind::DISC, BoardPalette::ability_color("boost").with_alpha(0.95f)).size(), 1u);
  ASSERT_NE(glyph_on({-1, 0}), nullptr);
  EXPECT_EQ(glyph_on({-1, 0})->text, "?") << "the ring has no glyph";
  EXPECT_EQ(calls_of(frame, Kind::DISC, BoardPalette::RING.with_alpha(0.95f)).size(), 1u);

  const Call* initial = glyph_on({0, 0});
  ASSERT_NE(initial, nullptr);
  EXPECT_EQ(initial->text, "W");
  EXPECT_FLOAT_EQ(initial->style.size, 22.0f);
  EXPECT_EQ(initial->color, BoardPalette::TOKEN_DARK);
  const auto disc = calls_of(frame, Kind::DISC, BoardPalette::player_color(0));
  ASSERT_EQ(disc.size(), 1u);
  EXPECT_FLOAT_EQ(disc[0]->radius, 0.4f * H);
}

TEST_F(HexBoardViewTest, ArtThatIsThereIsDrawnInsteadOfItsFallback) {
  // The files have to exist before the first draw, because a lookup that fails is remembered and
  // not tried again.
  art.image("assets/terrain/grass_edge.png");
  art.image(AbilityIcons::path_of("boost"));
  // The folder name matches the id that add_character gives to the first character.
  art.image("assets/characters/test_0/token.png");
  board.get_tile({1, 0})->ability = TileAbility::BOOST;
  add_character(cast, "Alice", {-1, 1});
  const CanvasRecording frame = draw();

  // The icon fills the square of half-side 1.6 radius; no disc, no glyph.
  const float pulse = 1.0f + std::sin(FIRST_DRAW_TIME * 2.6f) * 0.11f;
  // 1.6 * 46 * 0.36 is about 26.50, and the pulse of 1.0048 makes it 26.62, so the icon is about
  // 53.24 wide.
  const float half = 1.6f * H * 0.36f * pulse;
  // The grass bands are TEXTURE calls as well, so the icon is recognised by being centred on its
  // tile.
  const std::size_t icon = frame.find([&](const Call& call) {
    return call.kind == Kind::TEXTURE && near(call.destination.centre(), centre({1, 0}));
  });
  // Asserted before the index is used, since a search without a match would read past the end of
  // the calls.
  ASSERT_LT(icon, frame.size());
  EXPECT_NEAR(frame.calls()[icon].destination.size.x, 2 * half, 1e-3);
  EXPECT_EQ(calls_of(frame, Kind::DISC, BoardPalette::ability_color("boost").with_alpha(0.95f)).size(), 0u);

  // The token art clipped to a 28-sided disc mapping the image's inscribed circle,
  // ringed in the player's colour; no initial.
  const auto art_discs = frame.of_kind(Kind::TEXTURED_POLYGON);
  ASSERT_EQ(art_discs.size(), 1u);
  ASSERT_EQ(art_discs[0]->points.size(), 28u);
  EXPECT_TRUE(near(art_discs[0]->points[0], centre({-1, 1}) + Vec2{0.4f * H, 0}));
  // The first vertex is the rightmost one. The image's inscribed circle has its rightmost point at
  // full width and half height, hence (1, 0.5).
  EXPECT_TRUE(near(art_discs[0]->uvs[0], {1.0f, 0.5f}));
  const auto rims = calls_of(frame, Kind::CIRCLE, BoardPalette::player_color(0));
  ASSERT_EQ(rims.size(), 1u);
  EXPECT_FLOAT_EQ(rims[0]->width, 3.5f);
  EXPECT_EQ(frame.count(Kind::TEXT), 0u) << "neither a glyph nor an initial";
}

TEST_F(HexBoardViewTest, BothTilesOfAnEdgeDrawItsTextureBandWithTheSamePixels) {
  art.image("assets/terrain/grass_edge.png");
  const CanvasRecording frame = draw();
  const auto bands = frame.of_kind(Kind::TEXTURE);
  // All edges of a fresh board take the grass texture, and each tile draws its own six: 19 * 6 =
  // 114 bands, with inner edges drawn twice.
  ASSERT_EQ(bands.size(), 19u * 6u);

  // The band of the edge between (0, 0) and its northern neighbour, in pixels.
  auto pixel_corners = [](const Call* band) {
    // Two opposite corners of the band, put through the band's own transform. Their midpoint is
    // the band's middle however it is rotated.
    const Rect& d = band->destination;
    return std::vector<Vec2>{band->to_pixels(d.position), band->to_pixels({d.right(), d.bottom()})};
  };
  // on_screen gives layout units while to_pixels gives pixels, so the layout scale is applied
  // before the two are compared.
  const Vec2 a = on_screen(corner({0, 0}, 4)) * harness.app().layout_scale();
  const Vec2 b = on_screen(corner({0, 0}, 5)) * harness.app().layout_scale();
  std::vector<const Call*> shared;
  for (const Call* band : bands) {
    const auto ends = pixel_corners(band);
    const Vec2 middle = (ends[0] + ends[1]) * 0.5f;
    // The middle of an edge belongs to that edge alone, so this match leaves exactly the bands
    // drawn by its two tiles.
    if (near(middle, (a + b) * 0.5f, 0.01f)) shared.push_back(band);
  }
  ASSERT_EQ(shared.size(), 2u);
  EXPECT_EQ(shared[0]->source, shared[1]->source);
  const auto first = pixel_corners(shared[0]);
  const auto second = pixel_corners(shared[1]);
  // The corners are compared in order, so the two bands must also run the same way. A band turned
  // by 180 degrees would have the same middle but swapped corners.
  EXPECT_TRUE(near(first[0], second[0], 1e-4f) && near(first[1], second[1], 1e-4f));
  // Drawn along the edge, left to right, with the highlight above and the shade below.
  EXPECT_TRUE(near(shared[0]->to_pixels({0, 0}), a, 0.01f));
  // Highlight and shade are counted per band, not per edge: both tiles of an inner edge draw them
  // again.
  EXPECT_EQ(calls_of(frame, Kind::LINE, Color(1, 1, 1, 0.35f)).size(), 19u * 6u);
  EXPECT_EQ(calls_of(frame, Kind::LINE, Color(0, 0, 0, 0.45f)).size(), 19u * 6u);
}

TEST_F(HexBoardViewTest, AMissingTextureOrIconIsLookedUpOnceForAllFramesAndViews) {
  board.get_tile({1, 0})->ability = TileAbility::BOOST;
  // Has to start before the first draw, since the warnings are logged when the images are first
  // looked for.
  LogCapture log;
  // The cache is shared by the whole process, so only the difference from this starting count says
  // anything about this test.
  const int before = TextureCache::shared().lookups();
  draw();
  const int after_first = TextureCache::shared().lookups();
  EXPECT_EQ(after_first - before, 2) << "the grass of every edge and the boost icon";
  for (int i = 0; i < 5; ++i) draw();
  // A second view on the same board finds the icon's miss already known.
  auto& second = camera->world().add<HexBoardView>("Second");
  // The new view shares the camera's world with the first, so each later draw() runs both in the
  // same frame.
  second.set_board(&board);
  for (int i = 0; i < 5; ++i) draw();
  EXPECT_EQ(TextureCache::shared().lookups(), after_first);
  EXPECT_EQ(log.count("[WARN ] Missing image assets/terrain/grass_edge.png"), 1);
  EXPECT_EQ(log.count("[WARN ] Missing image assets/icons/ability_boost.png"), 1);
}

// Tokens, pips and the ring ----------------------------------------------------------

TEST_F(HexBoardViewTest, PipsShowHealthThenShieldsInOneRowUnderTheToken) {
  Character& c = add_character(cast, "Kael", {1, 0}, 4, 2);
  // The first two hits use up the shields and the other three take health from 4 to 1. Restoring
  // two shields then leaves one full health pip, three empty ones and two full shields.
  for (int i = 0; i < 5; ++i) c.take_hit();
  c.restore_shield();
  c.restore_shield();
  const CanvasRecording frame = draw();

  const auto rects = frame.of_kind(Kind::FILL_RECT);
  ASSERT_EQ(rects.size(), 6u);
  const std::vector<Color> expected{BoardPalette::HEALTH_FULL,  BoardPalette::HEALTH_EMPTY,
                                    BoardPalette::HEALTH_EMPTY, BoardPalette::HEALTH_EMPTY,
                                    BoardPalette::SHIELD_FULL,  BoardPalette::SHIELD_FULL};
  // 0.9 * 46 / 6 = 6.9 units from one pip to the next, of which 5.4 is the pip and 1.5 the gap.
  const float pitch = 0.9f * H / 6.0f;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    EXPECT_EQ(rects[i]->color, expected[i]) << "pip " << i;
    EXPECT_NEAR(rects[i]->destination.left(), centre({1, 0}).x - 0.45f * H + pitch * static_cast<float>(i),
                1e-3);
    EXPECT_NEAR(rects[i]->destination.top(), centre({1, 0}).y + 0.5f * H, 1e-3);
    EXPECT_NEAR(rects[i]->destination.size.x, pitch - 1.5f, 1e-4);
    EXPECT_FLOAT_EQ(rects[i]->destination.size.y, 5.0f);
  }
  // The gap after the last pip counts towards the row, so it is added back before comparing with
  // the right end.
  EXPECT_NEAR(rects.back()->destination.right() + 1.5f, centre({1, 0}).x + 0.45f * H, 1e-3)
      << "six pips in a row 0.9 HEX_SIZE wide";
}

TEST_F(HexBoardViewTest, TheActiveRingMarksWhoseTurnItIsAndTheRingMarkerWaitsOverTheHoldersTile) {
  Character& holder = add_character(cast, "Malone", {0, 0});
  add_character(cast, "Fabe", {1, 1});
  Character& out = add_character(cast, "Zyxtal", {-1, 0});
  // take_hit returns true when the character is knocked out, so the loop ends however many shields
  // and health points there are.
  while (!out.take_hit()) {
  }
  give_ring(holder);
  view->active_coord = {1, 1};
  // Puts the tokens on their tiles before the holder is moved, so that its walk starts from {0,
  // 0}.
  view->snap_all();
  place(holder, {1, 0});
  view->queue_move(holder, {0, 0}, {1, 0});
  const CanvasRecording frame = draw();

  // A dashed white ring on a dark one: no character's colour can pass for it.
  const auto dashes = calls_of(frame, Kind::ARC, BoardPalette::TURN_RING);
  // The dashes are separate arcs around one centre, at a radius of 0.62 * 46, about 28.5.
  ASSERT_EQ(dashes.size(), 12u);
  for (const Call* dash : dashes) {
    EXPECT_TRUE(near(dash->centre, centre({1, 1})));
    EXPECT_FLOAT_EQ(dash->radius, 0.62f * H);
  }
  const auto edge = calls_of(frame, Kind::CIRCLE, BoardPalette::TOKEN_DARK);
  ASSERT_EQ(edge.size(), 1u);
  EXPECT_TRUE(near(edge[0]->centre, centre({1, 1})));
  EXPECT_EQ(edge[0]->segments, 32);
  EXPECT_TRUE(calls_of(frame, Kind::CIRCLE, BoardPalette::ACTIVE_RING).empty());
  // Three characters were added but one is out, so two token discs remain.
  EXPECT_EQ(calls_of(frame, Kind::DISC, BoardPalette::TOKEN_DARK).size(), 2u) << "the fallen are not drawn";

  // Mid-walk the token is between the tiles; the marker is already over the new one.
  const auto halo = calls_of(frame, Kind::DISC, BoardPalette::RING.with_alpha(0.28f));
  ASSERT_EQ(halo.size(), 1u);
  EXPECT_TRUE(near(halo[0]->centre, centre({1, 0}) - Vec2{0, 0.82f * H}));
  // The marker beats 1.6 times as fast as the badges and twice as strongly. At the first frame the
  // factor is about 1.015, which makes the radius about 21.44.
  const float pulse = 1.0f + std::sin(FIRST_DRAW_TIME * 2.6f * 1.6f) * 0.22f;
  EXPECT_NEAR(halo[0]->radius, 1.5f * H * 0.36f * 0.85f * pulse, 1e-3);
  EXPECT_EQ(calls_of(frame, Kind::DISC, BoardPalette::RING.with_alpha(0.95f)).size(), 1u);
  // Confirms that the walk was still going on; otherwise the marker being over the new tile would
  // prove nothing.
  EXPECT_FALSE(near(view->drawn_position(holder), centre({1, 0})));
}

// Routes and cost labels ------------------------------------------------------------

TEST_F(HexBoardViewTest, TheChosenRouteIsDrawnLastOnTopAndTheOthersThinAndTranslucent) {
  // Index 1 is chosen and the last route has a single tile, so the expected order is route 0,
  // route 2, then route 1.
  view->routes = {{{0, 0}, {1, -1}, {2, -1}},
                  {{0, 0}, {1, 0}, {2, -1}},
                  {{0, 0}, {0, -1}, {1, -2}, {2, -2}, {2, -1}},
                  {{0, 0}}};
  view->route_index = 1;
  const CanvasRecording frame = draw();

  std::vector<const Call*> lines;
  for (const Call* call : frame.of_kind(Kind::POLYLINE)) {
    // Tile outlines are closed polylines and routes are open ones, which is what separates them
    // here.
    if (!call->closed) lines.push_back(call);
  }
  ASSERT_EQ(lines.size(), 3u) << "a route of one tile is not drawn";
  EXPECT_EQ(lines[0]->color, BoardPalette::rgb(0x6fa8dc, 0.45f));
  EXPECT_FLOAT_EQ(lines[0]->width, 0.6f * HexBoardView::ROUTE_WIDTH);
  EXPECT_EQ(lines[1]->color, BoardPalette::rgb(0xb48ee0, 0.45f));
  EXPECT_FLOAT_EQ(lines[1]->width, 0.6f * HexBoardView::ROUTE_WIDTH);
  EXPECT_EQ(lines[2]->color, BoardPalette::rgb(0xffd34d));
  EXPECT_FLOAT_EQ(lines[2]->width, HexBoardView::ROUTE_WIDTH);
  // The smoothed line still runs through every tile centre, ends included.
  for (const HexCoord coord : view->routes[1]) {
    // Smoothing adds points between the tiles, so each centre is looked for among all the vertices
    // and not at a fixed index.
    const bool passes = std::any_of(lines[2]->points.begin(), lines[2]->points.end(),
                                    [&](Vec2 p) { return near(p, centre(coord)); });
    EXPECT_TRUE(passes) << coord.to_string();
  }
  const auto dots = calls_of(frame, Kind::DISC, BoardPalette::rgb(0xffd34d));
  // One dot per tile of the route: three for the chosen one, and five for the longer route checked
  // below.
  ASSERT_EQ(dots.size(), 3u);
  EXPECT_FLOAT_EQ(dots[0]->radius, 0.75f * HexBoardView::ROUTE_WIDTH);
  EXPECT_EQ(calls_of(frame, Kind::DISC, BoardPalette::rgb(0xb48ee0, 0.45f)).size(), 5u);
}

TEST_F(HexBoardViewTest, CostLabelsFollowHoverAndPreviewAndNeverMarkTheMoversTile) {
  struct Case {
    const char* what;
    HexCoord hovered;
    HexCoord previewed;
    std::vector<std::string> texts;  // in drawing order
    std::vector<float> sizes;
  };
  // The size also identifies the label: 22 for a tile that is only hovered, 26 for the previewed
  // one, which is drawn second.
  const std::vector<Case> cases{
      {"the mover's own tile, hovered and previewed", {0, 0}, {0, 0}, {}, {}},
      {"hovered alone", {1, 0}, NOWHERE, {"2"}, {22}},
      {"hovered and previewed on one tile: one label, emphasised", {0, 1}, {0, 1}, {"1.5"}, {26}},
      {"hovered and previewed apart", {1, 0}, {1, -1}, {"2", "0.75"}, {22, 26}},
      {"a tile out of reach", {2, 0}, {-2, 2}, {}, {}},
  };
  view->reachable = {{{0, 0}, 0.0}, {{1, 0}, 2.0}, {{0, 1}, 1.5}, {{1, -1}, 0.75}};
  for (const Case& c : cases) {
    // The same view serves all cases, so both fields are written every time; a leftover from the
    // case before would add a label.
    view->hovered = c.hovered;
    view->previewed = c.previewed;
    const CanvasRecording frame = draw();
    const auto texts = calls_of(frame, Kind::TEXT, BoardPalette::ACTIVE_RING);
    ASSERT_EQ(texts.size(), c.texts.size()) << c.what;
    const auto pills = frame.of_kind(Kind::STROKE_ROUNDED);
    ASSERT_EQ(pills.size(), c.texts.size()) << c.what;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i]->text, c.texts[i]) << c.what;
      EXPECT_FLOAT_EQ(texts[i]->style.size, c.sizes[i]) << c.what;
      // The frame of the pill follows the emphasis of its text: 3 wide at size 26, otherwise 2.
      EXPECT_FLOAT_EQ(pills[i]->width, c.sizes[i] > 22 ? 3.0f : 2.0f) << c.what;
      EXPECT_NEAR(pills[i]->destination.centre().y, texts[i]->centre.y, 1e-3) << c.what;
      EXPECT_EQ(pills[i]->color, BoardPalette::ACTIVE_RING);
    }
  }
}

// Animation --------------------------------------------------------------------------

// Frames of the fixed step until the board settles, with where the token was after each.
struct Walk {
  // Both lists get one entry per frame, so the same index refers to the same frame in each.
  std::vector<Vec2> drawn;
  std::vector<bool> animating;
};

TEST_F(HexBoardViewTest, AThreeTileWalkVisitsEachCentreWithAHopAndSettlesInTheFrameItArrives) {
  Character& c = add_character(cast, "Jin", {-2, 1});
  draw();
  // Takes the tokens to their tiles first, so the walk starts from a known place.
  view->snap_all();
  const std::vector<HexCoord> path{{-2, 1}, {-1, 0}, {0, 0}, {1, -1}};
  // The rules model is at the end of the path at once; the view learns of the way there only
  // through the steps queued next.
  place(c, path.back());
  for (std::size_t i = 1; i < path.size(); ++i) view->queue_move(c, path[i - 1], path[i]);
  EXPECT_TRUE(view->is_animating());

  Walk walk;
  // At 380 / 60, about 6.33 units a frame, one step takes 12.58 frames, rounded up to 13, so three
  // steps make 39. If the unused part of a frame were carried over, 38 would do. The limit of 200
  // only stops a walk that never settles.
  for (int frame = 0; frame < 200 && view->is_animating(); ++frame) {
    harness.step();
    walk.drawn.push_back(view->drawn_position(c));
    walk.animating.push_back(view->is_animating());
  }
  ASSERT_FALSE(view->is_animating());
  EXPECT_TRUE(near(walk.drawn.back(), centre(path.back())));
  EXPECT_TRUE(walk.animating[walk.animating.size() - 2]) << "still walking the frame before it arrives";

  // Each step: the token reaches the next centre, and on the way it is lifted off the
  // straight line between the two centres, highest near the middle.
  std::size_t frame = 0;
  for (std::size_t step = 1; step < path.size(); ++step) {
    const Vec2 from = centre(path[step - 1]);
    const Vec2 to = centre(path[step]);
    float highest = 0.0f;
    // The frame index is kept across steps, so each step goes on from where the one before arrived
    // and the centres must be reached in order.
    for (; frame < walk.drawn.size() && !near(walk.drawn[frame], to); ++frame) {
      const Vec2 p = walk.drawn[frame];
      // Progress is measured along x, which works because every step of this path changes column.
      // A step straight up or down would divide by zero.
      const float t = (p.x - from.x) / (to.x - from.x);
      // y grows downwards, so a lifted token has a smaller y than the straight line, and the
      // difference is its height.
      highest = std::max(highest, (from.y + (to.y - from.y) * t) - p.y);
    }
    ASSERT_LT(frame, walk.drawn.size()) << "never reached step " << step;
    // Frames sample the hop at intervals and may miss its very top, so 0.8 of the height is
    // enough.
    EXPECT_GT(highest, 0.8f * HexBoardView::HOP_HEIGHT) << "hop of step " << step;
    EXPECT_LE(highest, HexBoardView::HOP_HEIGHT + 0.01f);
    // Skips the frame of arrival, which belongs to the step just finished.
    ++frame;
  }
  // About 79.67 units at 380 per second: 13 frames of 1/60 s a step.
  EXPECT_EQ(walk.drawn.size(), 39u);
}

TEST_F(HexBoardViewTest, AJumpDropsTheRestOfTheWalkAndStepsQueuedLaterFollowInOrder) {
  Character& c = add_character(cast, "Moriarty", {0, 0});
  draw();
  view->snap_all();
  view->queue_move(c, {0, 0}, {1, 0});
  view->queue_move(c, {1, 0}, {2, 0});
  // Three frames cover about 19 of the 79.67 units, so the jump below interrupts the first step
  // with the second still waiting.
  harness.step(3);
  // A teleport mid-walk: the token is at the destination at once.
  place(c, {-2, 2});
  // The two tiles are four steps apart. A move between tiles that are not neighbours is not
  // walked: it clears the queue and places the token.
  view->queue_move(c, {2, 0}, {-2, 2});
  EXPECT_FALSE(view->is_animating());
  EXPECT_TRUE(near(view->drawn_position(c), centre({-2, 2})));
  // Half a second more would show any dropped step that was still being walked.
  harness.step(30);
  EXPECT_TRUE(near(view->drawn_position(c), centre({-2, 2})));

  // A step queued while another is walked comes after it.
  place(c, {-1, 1});
  view->queue_move(c, {-2, 2}, {-1, 1});
  // Five frames cover about 32 units, so the first step is still under way when the next one is
  // queued.
  harness.step(5);
  place(c, {-1, 2});
  view->queue_move(c, {-1, 1}, {-1, 2});
  bool reached_first = false;
  while (view->is_animating()) {
    harness.step();
    // Checked before the second centre, so arriving there without having passed the first one
    // fails.
    if (near(view->drawn_position(c), centre({-1, 1}))) reached_first = true;
    if (near(view->drawn_position(c), centre({-1, 2}))) {
      EXPECT_TRUE(reached_first);
    }
  }
  EXPECT_TRUE(reached_first);
  EXPECT_TRUE(near(view->drawn_position(c), centre({-1, 2})));
}

TEST_F(HexBoardViewTest, WhenNothingElseHappensThePulseEndsItsBeatAndTheBoardRestsUntilSomethingDoes) {
  board.get_tile({1, 0})->ability = TileAbility::BOOST;
  // Each call draws a frame and so moves the pulse on; calling it twice compares two successive
  // frames. It returns 0 when the tile shows no text.
  auto glyph_size = [&] {
    const CanvasRecording frame = draw();
    for (const Call* text : frame.of_kind(Kind::TEXT)) {
      if (near(text->centre, centre({1, 0}))) return text->style.size;
    }
    return 0.0f;
  };
  // Clears the request first and then advances one frame, so the answer reflects only what that
  // frame asked for.
  auto asks_to_be_drawn = [&] {
    harness.tree().mark_drawn();
    harness.tree().advance(AppHarness::FRAME);
    return harness.tree().redraw_requested();
  };
  // The result is not needed: this call hands over the board and draws the first frame, without
  // which there would be nothing to pulse.
  glyph_size();
  EXPECT_TRUE(asks_to_be_drawn()) << "the badges pulse from frame to frame";
  // sin(2.6 t) returns to zero about every 1.21 seconds, so the extra 1.5 seconds give the pulse
  // time to come back to the badge's own size after the rest period ends.
  harness.run_for(HexBoardView::AMBIENT_REST_SECONDS + 1.5);
  EXPECT_FALSE(asks_to_be_drawn()) << "nothing moves once the board rests";
  EXPECT_FLOAT_EQ(glyph_size(), 28.0f) << "a badge rests at its own size";
  EXPECT_FLOAT_EQ(glyph_size(), 28.0f);

  // The press lands near the corner of the layout and not on a tile, so a touch need not hit the
  // board to wake it.
  harness.app().inject(InputEvent::press({5, 5}));
  std::vector<float> sizes;
  // Twenty frames are a third of a second, in which 2.6 t grows by about 0.87. That is enough to
  // move the rounded size by at least one step.
  for (int i = 0; i < 20; ++i) sizes.push_back(glyph_size());
  EXPECT_TRUE(asks_to_be_drawn()) << "a touch wakes the pulse";
  EXPECT_NE(*std::max_element(sizes.begin(), sizes.end()), *std::min_element(sizes.begin(), sizes.end()));
  // The size is rounded down, so a pulse that resumes downwards shows 27 in its first frame; hence
  // the tolerance of one.
  EXPECT_LE(std::fabs(sizes.front() - 28.0f), 1.0f) << "and it goes on from where it rested";
}

TEST_F(HexBoardViewTest, ALongFrameFinishesAStepButDoesNotCarryTheRestOn) {
  Character& c = add_character(cast, "Gemini", {0, 0});
  draw();
  view->snap_all();
  place(c, {2, 0});
  view->queue_move(c, {0, 0}, {1, 0});
  view->queue_move(c, {1, 0}, {2, 0});
  harness.step(1, 0.5);  // 190 units allowed, 79.67 needed
  // The 110 units left over would be enough for the second step as well, so stopping here shows
  // that they are dropped.
  EXPECT_TRUE(near(view->drawn_position(c), centre({1, 0})));
  EXPECT_TRUE(view->is_animating());
  harness.step(1, 0.5);
  EXPECT_TRUE(near(view->drawn_position(c), centre({2, 0})));
  EXPECT_FALSE(view->is_animating());
}

TEST_F(HexBoardViewTest, SnapAllPutsEveryTokenOnItsTileAtOnce) {
  Character& a = add_character(cast, "Alice", {0, 0});
  Character& b = add_character(cast, "Old Growth", {-1, 0});
  draw();
  view->queue_move(a, {0, 0}, {1, 0});
  place(a, {1, 0});
  // This character moves without queue_move, so the view is not told; snap_all has to take the new
  // tile from the character itself.
  place(b, {2, -2});
  harness.step(4);
  view->snap_all();
  EXPECT_FALSE(view->is_animating());
  EXPECT_TRUE(near(view->drawn_position(a), centre({1, 0})));
  EXPECT_TRUE(near(view->drawn_position(b), centre({2, -2})));
}

// Picking and input ------------------------------------------------------------------

TEST_F(HexBoardViewTest, ATapOnATileIsAReleaseThatDidNotDragAndOneOffTheBoardIsLeftToTheCamera) {
  // Hands over the board; without one no press would be taken.
  draw();
  std::vector<HexCoord> clicked;
  view->tile_clicked.connect([&](HexCoord coord) { clicked.push_back(coord); });

  // Between two centres, a little nearer the second.
  const Vec2 between = centre({0, 0}) * 0.45f + centre({1, 0}) * 0.55f;
  // The press is taken although it reports no tile yet, which keeps it from the camera while it
  // may still become a tap.
  EXPECT_TRUE(harness.app().inject(InputEvent::press(on_screen(between))));
  EXPECT_TRUE(clicked.empty()) << "a press alone is no tap: it may become a pan";
  harness.app().inject(InputEvent::release(on_screen(between)));
  EXPECT_EQ(clicked, std::vector<HexCoord>({{1, 0}}));
  // {4, 0} is outside the board, so the press is left for others, and its release must not report
  // a tile either.
  EXPECT_FALSE(harness.app().inject(InputEvent::press(on_screen(centre({4, 0})))));
  harness.app().inject(InputEvent::release(on_screen(centre({4, 0}))));
  EXPECT_FALSE(
      harness.app().inject(InputEvent::press(on_screen(centre({0, 0})), InputEvent::Button::SECONDARY)));
  harness.app().inject(InputEvent::release(on_screen(centre({0, 0})), InputEvent::Button::SECONDARY));
  EXPECT_EQ(clicked.size(), 1u);

  // A press that drags past the slop, or ends on another tile, taps nothing.
  const Vec2 from = on_screen(centre({0, 0}));
  harness.app().inject(InputEvent::press(from));
  harness.app().inject(InputEvent::motion(from + Vec2{HexBoardView::TAP_SLOP * 2.0f, 0.0f}, {}, 1u));
  // The pointer comes back to where it started before the release. Having once gone past the slop
  // still rules the tap out.
  harness.app().inject(InputEvent::motion(from, {}, 1u));
  harness.app().inject(InputEvent::release(from));
  harness.app().inject(InputEvent::press(from));
  harness.app().inject(InputEvent::release(on_screen(centre({1, 0}))));
  EXPECT_EQ(clicked.size(), 1u);

  // A finger: the touch itself goes on to the camera, its primary press and release are the board's.
  InputEvent touch;
  touch.type = InputEvent::Type::TOUCH_DOWN;
  touch.position = on_screen(centre({0, -1}));
  touch.from_touch = true;
  // The raw touch is not taken, while the primary press made from it below is. If the board took
  // both, the camera would never see the finger.
  EXPECT_FALSE(harness.app().inject(touch));
  InputEvent press = InputEvent::press(touch.position);
  press.from_touch = true;
  EXPECT_TRUE(harness.app().inject(press));
  InputEvent lift = InputEvent::release(touch.position);
  lift.from_touch = true;
  harness.app().inject(lift);
  ASSERT_FALSE(clicked.empty());
  EXPECT_EQ(clicked.back(), (HexCoord{0, -1}));

  // Through a moved and zoomed camera.
  camera->camera().position = {120, -40};
  // Position and zoom are both changed, so picking has to undo the whole camera transform and not
  // just a shift.
  camera->camera().zoom = 2.2f;
  harness.step();
  // The offsets stay well inside the hex, whose sides are about 39.8 from its centre.
  // coord_at_screen takes a layout position, while coord_at takes board units.
  EXPECT_EQ(view->coord_at_screen(on_screen(centre({-1, 2}) + Vec2{10, -12})), (HexCoord{-1, 2}));
  EXPECT_EQ(view->coord_at(centre({2, -1}) + Vec2{20, 5}), (HexCoord{2, -1}));
}

TEST_F(HexBoardViewTest, PointerMotionReportsTheTileUnderItAndNowhereEachTimeOffTheBoard) {
  draw();
  std::vector<HexCoord> hovered;
  view->tile_hovered.connect([&](HexCoord coord) { hovered.push_back(coord); });
  auto move_to = [&](Vec2 board_point) {
    EXPECT_FALSE(harness.app().inject(InputEvent::motion(on_screen(board_point), {})))
        << "motion is never taken";
  };
  // Two motions off the board give two reports of NOWHERE, whereas a second motion within {0, 1}
  // gives none. Five motions therefore make four reports.
  move_to(centre({5, 0}));
  move_to(centre({5, 0}) + Vec2{3, 0});
  move_to(centre({0, 1}));
  move_to(centre({0, 1}) + Vec2{6, 6});
  move_to(centre({1, 0}));
  EXPECT_EQ(hovered, std::vector<HexCoord>({NOWHERE, NOWHERE, {0, 1}, {1, 0}}));
  // The view also stores the tile in its own field, the one tests set by hand to draw the hover
  // outline.
  EXPECT_EQ(view->hovered, (HexCoord{1, 0}));
}

TEST(HexBoardViewBounds, AOneTileBoardIsA184Square) {
  // A board of radius 1 has seven tiles; without its outer ring only the middle one is left.
  Board one(1);
  one.remove_outer_ring();
  ASSERT_EQ(one.size(), 1);
  HexBoardView view;
  EXPECT_TRUE(view.board_bounds().empty()) << "no board";
  view.set_board(&one);
  // The bounds reach 2 * 46 = 92 from the outermost centres on each side, so a single tile at the
  // origin gives a square of 184.
  EXPECT_EQ(view.board_bounds(), Rect(-92, -92, 184, 184));
  Board none(0);
  view.set_board(&none);
  EXPECT_TRUE(view.board_bounds().empty()) << "a board without tiles";
  Board two(2);
  view.set_board(&two);
  const Rect bounds = view.board_bounds();
  // The leftmost centres are two columns out, at -2 * 69 = -138, and the margin of 92 takes the
  // edge to -230.
  EXPECT_FLOAT_EQ(bounds.left(), -2 * 1.5f * H - 2 * H);
  // The topmost centre is two tiles up, at about -159.35, so the top edge is near -251.35. The
  // square root makes this inexact, hence the tolerance.
  EXPECT_NEAR(bounds.top(), -2 * static_cast<float>(Hex::SQRT3) * H - 2 * H, 1e-3);
}

}  // namespace
}  // namespace quillon
