#pragma once
// The board as the player sees it, redrawn every frame: tiles, blazes, tokens, tints, routes
// and labels; tokens walk tile by tile, presses and pointer motion become tile events. Reads the
// match's board and characters, never writes them; sits at the origin, so local points are board units.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/hex/hex_coord.hpp"
#include "core/hex/screen_point.hpp"
#include "core/base/signal.hpp"
#include "core/rules/landmarks.hpp"
#include "core/rules/terrain.hpp"
#include "engine/color.hpp"
#include "engine/node.hpp"
#include "engine/rect.hpp"
#include "engine/vec2.hpp"

namespace quillon {

class Board;
class Character;
class HexTile;
class Texture;

class HexBoardView : public Node {
 public:
  static constexpr float HEX_SIZE = 46.0f;
  static constexpr float EDGE_BAND_WIDTH = 9.0f;
  static constexpr float ABILITY_BADGE_RADIUS = 0.36f;  // of HEX_SIZE
  static constexpr float ABILITY_GLYPH_SIZE = 28.0f;    // at pulse 1
  static constexpr float ABILITY_PULSE_SPEED = 2.6f;    // radians per second
  static constexpr float ABILITY_PULSE_DEPTH = 0.11f;
  static constexpr int BLAZE_TONGUES = 6;
  static constexpr float BLAZE_FLICKER_SPEED = 7.0f;  // radians per second
  // With nothing but the pulse moving for this long, the pulse ends its beat and rests.
  static constexpr double AMBIENT_REST_SECONDS = 10.0;
  static constexpr std::uint32_t ROUTE_COLORS[3] = {0xffd34d, 0x6fa8dc, 0xb48ee0};
  static constexpr float ROUTE_WIDTH = 7.0f;
  static constexpr float MOVE_SPEED = 380.0f;  // board units per second
  static constexpr float HOP_HEIGHT = 9.0f;    // at mid-step
  static constexpr float TOKEN_TEXT_SIZE = 22.0f;
  static constexpr float COST_TEXT_SIZE = 22.0f;
  static constexpr float COST_TEXT_SIZE_EMPHASISED = 26.0f;
  static constexpr float FORECAST_TEXT_SIZE = 20.0f;
  static constexpr Color FORECAST_NEAR_TINT{0.0f, 0.0f, 0.0f, 0.5f};
  static constexpr Color FORECAST_FAR_TINT{0.0f, 0.0f, 0.0f, 0.28f};
  static constexpr Color FORECAST_TEXT{1.0f, 0.42f, 0.36f, 1.0f};

  explicit HexBoardView(std::string name = "HexBoardView");
  ~HexBoardView() override;

  // Both are the match's own and must outlive the view (or be replaced first);
  // null draws nothing.
  void set_board(const Board* board);
  void set_characters(const std::deque<Character>* characters);
  const Board* board() const { return board_; }

  // Display fields, written by the match screen. Coordinates off the board (NOWHERE
  // included) are simply not drawn.
  // Tiles tinted as reachable with the movement each costs; the mover's tile at 0.
  std::map<HexCoord, double> reachable;
  std::set<HexCoord> threat_tiles;
  std::set<HexCoord> burning;
  // Tiles about to fall away, with the round starts left before they go.
  std::map<HexCoord, int> collapse_forecast;
  HexCoord selected = NOWHERE;
  HexCoord hovered = NOWHERE;
  HexCoord active_coord = NOWHERE;
  HexCoord previewed = NOWHERE;
  // The previewed move's alternatives, each from the mover's tile to the destination.
  std::vector<std::vector<HexCoord>> routes;
  int route_index = 0;

  // For every character_moved of the match, in the order received.
  void queue_move(const Character& character, HexCoord from, HexCoord to);
  // Every token at once on its character's tile, with no walk left.
  void snap_all();
  bool is_animating() const;
  // Tokens walk this many times faster than MOVE_SPEED (the computer's turns played faster).
  void set_walk_speed(float factor) { walk_speed_ = factor; }
  // Every tile centre, grown by two hex radii on each side; empty without tiles.
  Rect board_bounds() const;
  // The tile under a point in board units (it need not be on the board).
  HexCoord coord_at(Vec2 local) const;
  // The tile under a point of the layout space, through whatever shows the view (the
  // match screen's camera).
  HexCoord coord_at_screen(Vec2 screen) const;
  // Where a tile's centre lies in board units.
  static Vec2 centre_of(HexCoord coord);
  // Where a character's token is drawn now: its walk, hop included, or its tile.
  Vec2 drawn_position(const Character& character) const;

  // A tap on a board tile: a press and its release on the same tile, with no drag between
  // them and no second finger down. The press is taken so its release comes back here.
  Signal<HexCoord> tile_clicked;
  // How far a pointer may travel, in layout units, and still tap.
  static constexpr float TAP_SLOP = 24.0f;
  // A pan or a pinch has begun: the press under way is no tap.
  void cancel_tap() { tap_coord_ = NOWHERE; }
  // The tile under the pointer changed; NOWHERE off the board.
  Signal<HexCoord> tile_hovered;
  // A press held this long on one tile without travelling asks what is there instead of
  // tapping it.
  static constexpr double LONG_PRESS = 0.4;
  Signal<HexCoord> tile_inspected;

  // The pointer reaches the view wherever nothing above it takes it, so that leaving the
  // board is seen too.
  bool has_point(Vec2 local) const override;
  // The tiles the player may move to (the tinted ones with a cost), named "q,r".
  std::vector<TapTarget> tap_targets() const override;

 protected:
  void update(double seconds) override;
  void draw(Canvas& canvas) override;
  bool handle_input(const InputEvent& event) override;
  void on_pointer_cancel() override { tap_coord_ = NOWHERE; }

 private:
  struct TerrainSlot {
    bool looked_up = false;
    std::shared_ptr<Texture> texture;
  };

  const Texture* terrain_texture(Terrain::Kind kind);
  void draw_tile_body(Canvas& canvas, const HexTile& tile);
  // What tells landmarks and terrain apart without their hue, over every tile's body.
  void draw_tile_marks(Canvas& canvas, const HexTile& tile);
  void draw_band(Canvas& canvas, Vec2 a, Vec2 b, Terrain::Kind kind);
  void draw_hex(Canvas& canvas, Vec2 centre, Color color);
  // The hex at `fraction` of its radius, as a closed outline.
  void draw_inset_outline(Canvas& canvas, Vec2 centre, float fraction, Color color, float width);
  void draw_hatch(Canvas& canvas, Vec2 centre, Color color);
  void draw_landmark_mark(Canvas& canvas, Landmark landmark, Vec2 centre);
  // Marks along a band in the band's own frame (x along it from its start), where
  // either tile of the edge would put them.
  void draw_band_marks(Canvas& canvas, float length, Terrain::Kind kind);
  void draw_turn_ring(Canvas& canvas, Vec2 at);
  void draw_blaze(Canvas& canvas, Vec2 centre);
  void draw_badge(Canvas& canvas, const HexTile& tile, Vec2 centre);
  void draw_token(Canvas& canvas, const Character& character);
  void draw_ring_marker(Canvas& canvas, const Character& holder);
  void draw_routes(Canvas& canvas);
  void draw_route(Canvas& canvas, const std::vector<HexCoord>& route, Color color, float width);
  void draw_outline(Canvas& canvas, HexCoord coord, Color color, float width);
  void draw_cost_label(Canvas& canvas, HexCoord coord, bool emphasised);
  void draw_forecast(Canvas& canvas, HexCoord coord, int rounds_left);
  bool on_board(HexCoord coord) const;
  void set_hovered_from(Vec2 local);

  const Board* board_ = nullptr;
  const std::deque<Character>* characters_ = nullptr;

  // Moves the pulse on, unless the board has come to rest; asks for the drawing.
  void advance_pulse(double seconds);

  // Animation, by player index.
  std::map<int, Vec2> visual_;
  std::map<int, std::deque<Vec2>> waypoints_;
  std::map<int, float> hop_progress_;
  double pulse_time_ = 0.0;
  float walk_speed_ = 1.0f;
  HexCoord tap_coord_ = NOWHERE;
  Vec2 tap_at_;
  // Counts presses, so a long-press timer knows whether its press is still the one down.
  int presses_ = 0;


  // The six corners around a centre, worked out once per redraw.
  std::array<ScreenPoint, 6> corner_offsets_{};
  std::array<Vec2, 6> corners_{};
  // Terrain textures of this view, by kind; the renderer generation they belong to.
  std::array<TerrainSlot, 5> terrain_;
  std::uint64_t terrain_generation_ = 0;
  std::vector<Vec2> scratch_;
};

}  // namespace quillon
