#include "ui/board/hex_board_view.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "core/rules/board.hpp"
#include "core/rules/character.hpp"
#include "core/hex/hex.hpp"
#include "core/rules/hex_tile.hpp"
#include "engine/canvas.hpp"
#include "engine/scene_tree.hpp"
#include "engine/texture.hpp"
#include "engine/texture_cache.hpp"
#include "ui/board/ability_icons.hpp"
#include "ui/board/board_palette.hpp"
#include "ui/cards/character_art.hpp"
#include "ui/board/format_cost.hpp"

namespace quillon {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr double STEP_LENGTH = HexBoardView::HEX_SIZE * Hex::SQRT3;
constexpr int RING_SEGMENTS = 32;
constexpr int TOKEN_ART_SIDES = 28;
constexpr int ROUTE_SMOOTHING = 8;  // points per step of a drawn route

// What the view reads of the rules model, gathered here so that a change in how the
// match exposes its characters and tiles is made in this one place.
struct TokenFacts {
  int index;
  HexCoord coord;
  bool alive;
  bool has_ring;
  int health;
  int max_health;
  int shields;
  int max_shields;
  const std::string& id;
  const std::string& display_name;
};

TokenFacts facts_of(const Character& c) {
  return {c.player_index(), c.coord(),   c.is_alive(),  c.has_ring(), c.health(),
          c.max_health(),   c.shields(), c.max_shields(), c.id(),       c.display_name()};
}

HexCoord coord_of(const HexTile& tile) { return tile.coord; }
std::optional<TileAbility> ability_of(const HexTile& tile) { return tile.ability; }
std::optional<Landmark> landmark_of(const HexTile& tile) { return tile.landmark; }
Terrain::Kind edge_of(const HexTile& tile, int direction) { return tile.edge(direction); }

std::string initial_of(const std::string& name) {
  if (name.empty()) return "?";
  const unsigned char first = static_cast<unsigned char>(name[0]);
  if (first < 0x80) return std::string(1, static_cast<char>(std::toupper(first)));
  // A name that opens with a letter beyond ASCII keeps it whole (all of its bytes).
  std::size_t length = 1;
  while (length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) ++length;
  return name.substr(0, length);
}

// Catmull-Rom through every point, so the line still passes each tile centre.
void smooth_through(const std::vector<Vec2>& points, std::vector<Vec2>& out) {
  out.clear();
  const std::size_t n = points.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Vec2 p0 = points[i == 0 ? 0 : i - 1];
    const Vec2 p1 = points[i];
    const Vec2 p2 = points[i + 1];
    const Vec2 p3 = points[std::min(i + 2, n - 1)];
    for (int s = 0; s < ROUTE_SMOOTHING; ++s) {
      const float t = static_cast<float>(s) / ROUTE_SMOOTHING;
      const float t2 = t * t;
      const float t3 = t2 * t;
      out.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                     (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                    0.5f);
    }
  }
  if (n > 0) out.push_back(points.back());
}

}  // namespace

HexBoardView::HexBoardView(std::string name) : Node(std::move(name)) {
  set_mouse_filter(MouseFilter::PASS);
  set_pivot({0, 0});
}

HexBoardView::~HexBoardView() = default;

void HexBoardView::set_board(const Board* board) { board_ = board; }

void HexBoardView::set_characters(const std::deque<Character>* characters) { characters_ = characters; }

Vec2 HexBoardView::centre_of(HexCoord coord) {
  const ScreenPoint p = Hex::to_pixel(coord, HEX_SIZE);
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

bool HexBoardView::on_board(HexCoord coord) const { return board_ != nullptr && board_->has(coord); }

// Animation ------------------------------------------------------------------------

void HexBoardView::queue_move(const Character& character, HexCoord from, HexCoord to) {
  const int index = facts_of(character).index;
  visual_.try_emplace(index, centre_of(from));
  if (Hex::distance(from, to) > 1) {
    // A relocation (teleport, engage, pull, withdrawal, revival) jumps, and whatever
    // walk was still queued is moot.
    waypoints_.erase(index);
    hop_progress_[index] = 0.0f;
    visual_[index] = centre_of(to);
    return;
  }
  waypoints_[index].push_back(centre_of(to));
}

void HexBoardView::snap_all() {
  visual_.clear();
  waypoints_.clear();
  hop_progress_.clear();
  if (characters_ == nullptr) return;
  for (const Character& character : *characters_) {
    const TokenFacts c = facts_of(character);
    visual_[c.index] = centre_of(c.coord);
  }
}

bool HexBoardView::is_animating() const {
  return std::any_of(waypoints_.begin(), waypoints_.end(),
                     [](const auto& entry) { return !entry.second.empty(); });
}

void HexBoardView::advance_pulse(double seconds) {
  const SceneTree* scene = tree();
  if (scene == nullptr || scene->quiet_time() < AMBIENT_REST_SECONDS) {
    pulse_time_ += seconds;
    request_ambient_redraw();
    return;
  }
  // A board nobody has touched while nothing else moved ends the badges' beat where
  // they are at their own size, and stays there without drawing until something happens.
  const double beat = std::numbers::pi / ABILITY_PULSE_SPEED;
  const double rest = std::ceil(pulse_time_ / beat - 1e-9) * beat;
  if (pulse_time_ >= rest) return;
  pulse_time_ = std::min(rest, pulse_time_ + seconds);
  request_ambient_redraw();
}

void HexBoardView::update(double seconds) {
  advance_pulse(seconds);
  if (waypoints_.empty()) return;
  request_redraw();
  const float step = MOVE_SPEED * walk_speed_ * static_cast<float>(seconds);
  std::vector<int> finished;
  for (auto& [index, queue] : waypoints_) {
    if (queue.empty()) {
      finished.push_back(index);
      continue;
    }
    const Vec2 target = queue.front();
    const auto known = visual_.find(index);
    const Vec2 current = known != visual_.end() ? known->second : target;
    const Vec2 offset = target - current;
    const float distance = offset.length();
    if (distance <= step) {
      // What is left of this frame's travel is not carried on: the token rests on the
      // centre it reached until the next frame.
      visual_[index] = target;
      queue.pop_front();
      hop_progress_[index] = 0.0f;
      if (queue.empty()) finished.push_back(index);
    } else {
      visual_[index] = current + offset * (step / distance);
      hop_progress_[index] = 1.0f - distance / static_cast<float>(STEP_LENGTH);
    }
  }
  for (int index : finished) {
    waypoints_.erase(index);
    hop_progress_.erase(index);
  }
}

Vec2 HexBoardView::drawn_position(const Character& character) const {
  const TokenFacts c = facts_of(character);
  const auto known = visual_.find(c.index);
  if (known == visual_.end()) return centre_of(c.coord);
  Vec2 at = known->second;
  if (const auto hop = hop_progress_.find(c.index); hop != hop_progress_.end() && hop->second > 0.0f) {
    at.y -= std::sin(hop->second * PI) * HOP_HEIGHT;
  }
  return at;
}

// Geometry and touch ---------------------------------------------------------------

Rect HexBoardView::board_bounds() const {
  if (board_ == nullptr || board_->tiles().empty()) return {};
  Vec2 low = centre_of(coord_of(board_->tiles().front()));
  Vec2 high = low;
  for (const HexTile& tile : board_->tiles()) {
    const Vec2 c = centre_of(coord_of(tile));
    low = {std::min(low.x, c.x), std::min(low.y, c.y)};
    high = {std::max(high.x, c.x), std::max(high.y, c.y)};
  }
  return Rect(low, high - low).grown(2.0f * HEX_SIZE);
}

HexCoord HexBoardView::coord_at(Vec2 local) const { return Hex::from_pixel({local.x, local.y}, HEX_SIZE); }

HexCoord HexBoardView::coord_at_screen(Vec2 screen) const { return coord_at(to_local(screen)); }

bool HexBoardView::has_point(Vec2 /*local*/) const { return board_ != nullptr; }

std::vector<Node::TapTarget> HexBoardView::tap_targets() const {
  std::vector<TapTarget> targets;
  for (const auto& [coord, cost] : reachable) {
    if (cost > 0.0 && on_board(coord)) targets.push_back({std::to_string(coord.q) + "," + std::to_string(coord.r), centre_of(coord)});
  }
  return targets;
}

void HexBoardView::set_hovered_from(Vec2 local) {
  const HexCoord under = coord_at(local);
  if (under == hovered) return;
  // Off the board the tile under the pointer never equals NOWHERE, so every motion out
  // there says NOWHERE again.
  hovered = on_board(under) ? under : NOWHERE;
  tile_hovered.emit(hovered);
}

bool HexBoardView::handle_input(const InputEvent& event) {
  if (board_ == nullptr) return false;
  using Type = InputEvent::Type;
  if (event.is_primary_press()) {
    const HexCoord coord = coord_at(to_local(event.position));
    // Off the board the press belongs to the camera behind.
    if (!on_board(coord)) return false;
    tap_coord_ = coord;
    tap_at_ = event.position;
    // A timer, not a count of frames: the idle loop sleeps while a finger rests and wakes
    // for a timer on time.
    const int press = ++presses_;
    after(LONG_PRESS, [this, press] {
      if (press != presses_ || tap_coord_ == NOWHERE) return;
      // Held: the release that follows is no tap.
      const HexCoord held = tap_coord_;
      tap_coord_ = NOWHERE;
      tile_inspected.emit(held);
    });
    return true;
  }
  if (event.type == Type::POINTER_UP && event.button == InputEvent::Button::PRIMARY) {
    const HexCoord pressed = tap_coord_;
    tap_coord_ = NOWHERE;
    if (pressed == NOWHERE || coord_at(to_local(event.position)) != pressed) return false;
    tile_clicked.emit(pressed);
    return true;
  }
  if (event.type == Type::POINTER_MOTION) {
    if (tap_coord_ != NOWHERE && (event.position - tap_at_).length() > TAP_SLOP) tap_coord_ = NOWHERE;
    set_hovered_from(to_local(event.position));
  }
  // A finger's small tremble is not a drag: only its travel past the slop above is.
  if (event.type == Type::PINCH || event.type == Type::PAN) tap_coord_ = NOWHERE;
  return false;
}

// Drawing --------------------------------------------------------------------------

const Texture* HexBoardView::terrain_texture(Terrain::Kind kind) {
  TextureCache& cache = TextureCache::shared();
  if (cache.generation() != terrain_generation_) {
    terrain_ = {};
    terrain_generation_ = cache.generation();
  }
  const auto i = static_cast<std::size_t>(kind);
  if (i >= terrain_.size() || cache.renderer() == nullptr) return nullptr;
  TerrainSlot& slot = terrain_[i];
  if (!slot.looked_up) {
    slot.texture = cache.get(BoardPalette::terrain_texture_path(kind));
    slot.looked_up = true;
  }
  return slot.texture.get();
}

void HexBoardView::draw(Canvas& canvas) {
  if (board_ == nullptr) return;
  corner_offsets_ = Hex::corners(HEX_SIZE);
  for (std::size_t i = 0; i < 6; ++i) {
    corners_[i] = {static_cast<float>(corner_offsets_[i].x), static_cast<float>(corner_offsets_[i].y)};
  }

  for (const HexTile& tile : board_->tiles()) draw_tile_body(canvas, tile);
  for (const HexTile& tile : board_->tiles()) draw_tile_marks(canvas, tile);

  for (const auto& [coord, cost] : reachable) {
    if (!on_board(coord)) continue;
    draw_hex(canvas, centre_of(coord), BoardPalette::REACHABLE_TINT);
    draw_inset_outline(canvas, centre_of(coord), 0.78f, BoardPalette::REACHABLE_OUTLINE, 2.5f);
  }
  for (const HexCoord coord : threat_tiles) {
    if (!on_board(coord)) continue;
    draw_hex(canvas, centre_of(coord), BoardPalette::ATTACK_TINT);
    draw_hatch(canvas, centre_of(coord), BoardPalette::ATTACK_HATCH);
  }
  for (const auto& [coord, rounds_left] : collapse_forecast) {
    if (on_board(coord)) draw_forecast(canvas, coord, rounds_left);
  }
  // A blaze on a tile the collapse took burns on in the rules but is not drawn.
  for (const HexCoord coord : burning) {
    if (on_board(coord)) draw_blaze(canvas, centre_of(coord));
  }
  for (const HexTile& tile : board_->tiles()) {
    if (ability_of(tile)) draw_badge(canvas, tile, centre_of(coord_of(tile)));
  }
  if (characters_ != nullptr) {
    for (const Character& character : *characters_) {
      const TokenFacts c = facts_of(character);
      if (!c.alive) continue;
      draw_token(canvas, character);
      if (c.has_ring) draw_ring_marker(canvas, character);
    }
  }
  draw_routes(canvas);
  draw_outline(canvas, hovered, BoardPalette::SELECTED_OUTLINE, 2.0f);
  draw_outline(canvas, selected, BoardPalette::SELECTED_OUTLINE, 3.0f);
  draw_outline(canvas, previewed, BoardPalette::ACTIVE_RING, 4.0f);
  if (hovered != previewed) draw_cost_label(canvas, hovered, false);
  draw_cost_label(canvas, previewed, true);
}

void HexBoardView::draw_hex(Canvas& canvas, Vec2 centre, Color color) {
  std::array<Vec2, 6> hex;
  for (std::size_t i = 0; i < 6; ++i) hex[i] = centre + corners_[i];
  canvas.fill_polygon(hex, color);
}

void HexBoardView::draw_inset_outline(Canvas& canvas, Vec2 centre, float fraction, Color color, float width) {
  std::array<Vec2, 6> hex;
  for (std::size_t i = 0; i < 6; ++i) hex[i] = centre + corners_[i] * fraction;
  canvas.polyline(hex, color, width, true);
}

void HexBoardView::draw_hatch(Canvas& canvas, Vec2 centre, Color color) {
  // Stripes rising to the right, cut to the hex inside its edge bands.
  constexpr float SPACING = 11.0f;
  constexpr float INSET = 0.86f;
  const Vec2 along = Vec2{1.0f, -1.0f} * (1.0f / std::sqrt(2.0f));
  const Vec2 across = Vec2{1.0f, 1.0f} * (1.0f / std::sqrt(2.0f));
  std::array<Vec2, 6> hex;
  for (std::size_t i = 0; i < 6; ++i) hex[i] = corners_[i] * INSET;
  for (float offset = -HEX_SIZE; offset <= HEX_SIZE; offset += SPACING) {
    const Vec2 through = across * offset;
    // The stretch of the stripe inside every edge of the (convex) hex.
    float from = -2.0f * HEX_SIZE;
    float to = 2.0f * HEX_SIZE;
    for (std::size_t i = 0; i < 6 && from < to; ++i) {
      const Vec2 a = hex[i];
      const Vec2 edge = hex[(i + 1) % 6] - a;
      // Corners run clockwise on screen, so the inside lies where this cross is positive.
      const float start = edge.x * (through.y - a.y) - edge.y * (through.x - a.x);
      const float rate = edge.x * along.y - edge.y * along.x;
      if (std::fabs(rate) < 1e-6f) {
        if (start < 0.0f) from = to;
        continue;
      }
      const float t = -start / rate;
      if (rate > 0.0f) {
        from = std::max(from, t);
      } else {
        to = std::min(to, t);
      }
    }
    if (to - from < 2.0f) continue;
    canvas.line(centre + through + along * from, centre + through + along * to, color, 3.0f);
  }
}

void HexBoardView::draw_landmark_mark(Canvas& canvas, Landmark landmark, Vec2 centre) {
  // Landmark fills differ in hue more than in lightness; each also has a mark of its own.
  switch (landmark) {
    case Landmark::SANCTUARY:
      canvas.circle(centre, 0.56f * HEX_SIZE, BoardPalette::LANDMARK_MARK, 3.0f, RING_SEGMENTS);
      break;
    case Landmark::FORTRESS:
      draw_inset_outline(canvas, centre, 0.74f, BoardPalette::TERRAIN_MARK, 6.0f);
      break;
    case Landmark::CROSSROADS:
      for (std::size_t i = 0; i < 3; ++i) {
        canvas.line(centre + corners_[i] * 0.72f, centre + corners_[i + 3] * 0.72f, BoardPalette::LANDMARK_MARK, 3.0f);
      }
      break;
  }
}

void HexBoardView::draw_tile_marks(Canvas& canvas, const HexTile& tile) {
  const ScreenPoint c = Hex::to_pixel(coord_of(tile), HEX_SIZE);
  std::array<Vec2, 6> hex;
  for (std::size_t i = 0; i < 6; ++i) {
    hex[i] = {static_cast<float>(c.x + corner_offsets_[i].x), static_cast<float>(c.y + corner_offsets_[i].y)};
  }
  if (const std::optional<Landmark> landmark = landmark_of(tile)) {
    draw_landmark_mark(canvas, *landmark, {static_cast<float>(c.x), static_cast<float>(c.y)});
  }
  for (int d = 0; d < Hex::SIDES; ++d) {
    const Terrain::Kind kind = edge_of(tile, d);
    if (kind != Terrain::Kind::ROAD && kind != Terrain::Kind::ROCKS && kind != Terrain::Kind::WALLS) continue;
    // A shared edge is marked once, by the tile it lies north or east of; an edge on the
    // board's rim by its only tile.
    if (d >= Hex::S && board_->get_tile(Hex::neighbor(coord_of(tile), d)) != nullptr) continue;
    Vec2 start = hex[static_cast<std::size_t>((d + 4) % 6)];
    const Vec2 end = hex[static_cast<std::size_t>((d + 5) % 6)];
    const float length = (end - start).length();
    if (length <= 0.0f) continue;
    Vec2 dir = (end - start) / length;
    // The same walk as the band's, so both tiles of the edge mark the same pixels.
    if (dir.x < -0.0001f || (std::fabs(dir.x) < 0.0001f && dir.y < 0.0f)) {
      dir = -dir;
      start = end;
    }
    canvas.push(Transform2D::frame(start, dir));
    draw_band_marks(canvas, length, kind);
    canvas.pop();
  }
}

void HexBoardView::draw_band_marks(Canvas& canvas, float length, Terrain::Kind kind) {
  constexpr float PITCH = 8.0f;
  const float half = EDGE_BAND_WIDTH * 0.5f;
  switch (kind) {
    case Terrain::Kind::ROAD:
      // A dashed middle line.
      for (float x = PITCH * 0.25f; x + PITCH * 0.5f <= length; x += PITCH) {
        canvas.line({x, 0.0f}, {x + PITCH * 0.5f, 0.0f}, BoardPalette::TERRAIN_MARK, 2.0f);
      }
      break;
    case Terrain::Kind::ROCKS:
      // Stones.
      for (float x = PITCH * 0.5f; x + 1.5f <= length; x += PITCH) {
        canvas.fill_rect({x - 1.5f, -1.5f, 3.0f, 3.0f}, BoardPalette::TERRAIN_MARK);
      }
      break;
    case Terrain::Kind::WALLS:
      // Courses of bricks.
      for (float x = PITCH * 0.5f; x <= length - 1.0f; x += PITCH) {
        canvas.line({x, -half}, {x, half}, BoardPalette::TERRAIN_MARK, 2.0f);
      }
      break;
    default:
      break;
  }
}

void HexBoardView::draw_turn_ring(Canvas& canvas, Vec2 at) {
  constexpr int DASHES = 12;
  const float radius = 0.62f * HEX_SIZE;
  canvas.circle(at, radius, BoardPalette::TOKEN_DARK, 7.0f, RING_SEGMENTS);
  for (int i = 0; i < DASHES; ++i) {
    const float from = 2.0f * PI * static_cast<float>(i) / static_cast<float>(DASHES);
    canvas.arc(at, radius, from, from + 2.0f * PI * 0.62f / static_cast<float>(DASHES), BoardPalette::TURN_RING, 3.5f);
  }
}

void HexBoardView::draw_tile_body(Canvas& canvas, const HexTile& tile) {
  // Corners are summed in double precision, so that the two tiles of a shared edge
  // arrive at the very same float corners and their bands match pixel for pixel.
  const ScreenPoint c = Hex::to_pixel(coord_of(tile), HEX_SIZE);
  std::array<Vec2, 6> hex;
  for (std::size_t i = 0; i < 6; ++i) {
    hex[i] = {static_cast<float>(c.x + corner_offsets_[i].x), static_cast<float>(c.y + corner_offsets_[i].y)};
  }
  canvas.fill_polygon(hex, BoardPalette::landmark_fill(landmark_of(tile)));
  for (int d = 0; d < Hex::SIDES; ++d) {
    draw_band(canvas, hex[static_cast<std::size_t>((d + 4) % 6)], hex[static_cast<std::size_t>((d + 5) % 6)],
              edge_of(tile, d));
  }
  canvas.polyline(hex, BoardPalette::TILE_OUTLINE, 1.5f, true);
}

void HexBoardView::draw_band(Canvas& canvas, Vec2 a, Vec2 b, Terrain::Kind kind) {
  const Texture* texture = terrain_texture(kind);
  const float length = (b - a).length();
  if (length <= 0.0f) return;
  Vec2 dir = (b - a) / length;
  Vec2 start = a;
  // Both tiles of an edge walk it the same way (rightward, or downward when upright),
  // so the texture starts at the same point from either side.
  if (dir.x < -0.0001f || (std::fabs(dir.x) < 0.0001f && dir.y < 0.0f)) {
    dir = -dir;
    start = b;
  }
  if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0) {
    canvas.line(a, b, BoardPalette::terrain_color(kind), EDGE_BAND_WIDTH);
    return;
  }
  const float width = static_cast<float>(texture->width());
  float phase = std::fmod(start.dot(dir), width);
  if (phase < 0.0f) phase += width;
  if (phase + length > width) phase = 0.0f;  // never wrapped
  // An edge longer than the whole texture stretches it rather than reading past it.
  const float span = std::min(length, width);
  const float half = EDGE_BAND_WIDTH * 0.5f;
  canvas.push(Transform2D::frame(start, dir));
  canvas.texture_region(*texture, {phase, 0.0f, span, static_cast<float>(texture->height())},
                        {0.0f, -half, length, EDGE_BAND_WIDTH});
  canvas.line({0.0f, -half}, {length, -half}, Color(1, 1, 1, 0.35f), 1.5f);
  canvas.line({0.0f, half}, {length, half}, Color(0, 0, 0, 0.45f), 1.5f);
  canvas.pop();
}

void HexBoardView::draw_blaze(Canvas& canvas, Vec2 c) {
  draw_hex(canvas, c, BoardPalette::BLAZE_TINT);
  // Neighbouring tiles flicker out of step.
  const float seed = 0.37f * c.x + 0.11f * c.y;
  const float time = static_cast<float>(pulse_time_);
  for (int i = 0; i < BLAZE_TONGUES; ++i) {
    const float angle = 2.0f * PI * static_cast<float>(i) / static_cast<float>(BLAZE_TONGUES);
    const Vec2 u{std::cos(angle), std::sin(angle)};
    const float flicker = std::sin(time * BLAZE_FLICKER_SPEED + seed + 1.7f * static_cast<float>(i));
    const float reach = HEX_SIZE * (0.3f + 0.1f * flicker);
    const Vec2 base = c + u * (0.34f * HEX_SIZE);
    Vec2 tip = c + u * reach;
    tip.y -= HEX_SIZE * (0.22f + 0.08f * flicker);
    canvas.line(base, tip, BoardPalette::BLAZE_OUTER, 5.0f);
    canvas.line(base, tip + (base - tip) * 0.35f, BoardPalette::BLAZE_INNER, 2.5f);
  }
}

void HexBoardView::draw_badge(Canvas& canvas, const HexTile& tile, Vec2 c) {
  // The palette and the icons are looked up by the name the art is filed under.
  const std::string ability(TileAbilities::name_or_empty(ability_of(tile)));
  const Color color = BoardPalette::ability_color(ability);
  const float pulse =
      1.0f + std::sin(static_cast<float>(pulse_time_) * ABILITY_PULSE_SPEED) * ABILITY_PULSE_DEPTH;
  const float radius = HEX_SIZE * ABILITY_BADGE_RADIUS * pulse;
  canvas.disc(c, radius * 1.3f, color.with_alpha(0.18f));
  if (const std::shared_ptr<Texture> icon = AbilityIcons::icon(ability)) {
    const float half = 1.6f * radius;
    canvas.texture(*icon, {c - Vec2{half, half}, Vec2{2 * half, 2 * half}});
    return;
  }
  canvas.disc(c, radius, color.with_alpha(0.95f));
  const TextStyle glyph{FontFace::BOLD, std::floor(ABILITY_GLYPH_SIZE * pulse), BoardPalette::TILE_OUTLINE};
  canvas.text(BoardPalette::ability_glyph(ability), glyph, c, HAlign::CENTRE, VAlign::CENTRE);
}

void HexBoardView::draw_token(Canvas& canvas, const Character& character) {
  const TokenFacts c = facts_of(character);
  const Vec2 at = drawn_position(character);
  const Color own = BoardPalette::player_color(c.index);
  // How the player finds whose turn it is.
  if (c.coord == active_coord) draw_turn_ring(canvas, at);
  const float radius = 0.4f * HEX_SIZE;
  canvas.disc(at, radius + 3.0f, BoardPalette::TOKEN_DARK);
  if (const CharacterArt::Image art = CharacterArt::token(c.id)) {
    std::array<Vec2, TOKEN_ART_SIDES> points;
    std::array<Vec2, TOKEN_ART_SIDES> uvs;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const float angle = 2.0f * PI * static_cast<float>(i) / static_cast<float>(TOKEN_ART_SIDES);
      const Vec2 u{std::cos(angle), std::sin(angle)};
      points[i] = at + u * radius;
      uvs[i] = Vec2{0.5f, 0.5f} + u * 0.5f;  // the image's inscribed circle
    }
    canvas.fill_polygon_textured(points, uvs, *art);
    canvas.circle(at, radius + 1.5f, own, 3.5f);
  } else {
    canvas.disc(at, radius, own);
    const TextStyle letter{FontFace::BOLD, TOKEN_TEXT_SIZE, BoardPalette::TOKEN_DARK};
    canvas.text(initial_of(c.display_name.empty() ? c.id : c.display_name), letter, at, HAlign::CENTRE,
                VAlign::CENTRE);
  }

  const int total = c.max_health + c.max_shields;
  if (total <= 0) return;
  const float pitch = 0.9f * HEX_SIZE / static_cast<float>(total);
  const Vec2 row = at + Vec2{-0.45f * HEX_SIZE, 0.5f * HEX_SIZE};
  for (int i = 0; i < total; ++i) {
    const bool health = i < c.max_health;
    const bool full = health ? i < c.health : i - c.max_health < c.shields;
    const Color color = health ? (full ? BoardPalette::HEALTH_FULL : BoardPalette::HEALTH_EMPTY)
                               : (full ? BoardPalette::SHIELD_FULL : BoardPalette::SHIELD_EMPTY);
    canvas.fill_rect({row.x + pitch * static_cast<float>(i), row.y, pitch - 1.5f, 5.0f}, color);
  }
}

void HexBoardView::draw_ring_marker(Canvas& canvas, const Character& holder) {
  // Over the holder's tile, not its token: during a walk it waits at the destination.
  const Vec2 c = centre_of(facts_of(holder).coord) - Vec2{0.0f, 0.82f * HEX_SIZE};
  const float pulse = 1.0f + std::sin(static_cast<float>(pulse_time_) * ABILITY_PULSE_SPEED * 1.6f) * 0.22f;
  const float radius = HEX_SIZE * ABILITY_BADGE_RADIUS * 0.85f * pulse;
  canvas.disc(c, 1.5f * radius, BoardPalette::RING.with_alpha(0.28f));
  if (const std::shared_ptr<Texture> icon = AbilityIcons::icon("ring")) {
    const float half = 1.6f * radius;
    canvas.texture(*icon, {c - Vec2{half, half}, Vec2{2 * half, 2 * half}});
    return;
  }
  canvas.disc(c, radius, BoardPalette::RING.with_alpha(0.95f));
}

void HexBoardView::draw_routes(Canvas& canvas) {
  const int count = static_cast<int>(routes.size());
  for (int i = 0; i < count; ++i) {
    if (i == route_index) continue;
    const Color color = BoardPalette::rgb(ROUTE_COLORS[std::min(i + 1, 2)], 0.45f);
    draw_route(canvas, routes[static_cast<std::size_t>(i)], color, 0.6f * ROUTE_WIDTH);
  }
  // The chosen route last, on top of the others.
  if (route_index >= 0 && route_index < count) {
    draw_route(canvas, routes[static_cast<std::size_t>(route_index)], BoardPalette::rgb(ROUTE_COLORS[0]),
               ROUTE_WIDTH);
  }
}

void HexBoardView::draw_route(Canvas& canvas, const std::vector<HexCoord>& route, Color color, float width) {
  if (route.size() < 2) return;
  std::vector<Vec2> centres;
  centres.reserve(route.size());
  for (const HexCoord coord : route) centres.push_back(centre_of(coord));
  smooth_through(centres, scratch_);
  canvas.polyline(scratch_, color, width);
  for (const Vec2 centre : centres) canvas.disc(centre, 0.75f * width, color);
}

void HexBoardView::draw_outline(Canvas& canvas, HexCoord coord, Color color, float width) {
  if (!on_board(coord)) return;
  const Vec2 c = centre_of(coord);
  std::array<Vec2, 6> hex;
  for (std::size_t i = 0; i < 6; ++i) hex[i] = c + corners_[i];
  canvas.polyline(hex, color, width, true);
}

void HexBoardView::draw_cost_label(Canvas& canvas, HexCoord coord, bool emphasised) {
  if (!on_board(coord)) return;
  const auto entry = reachable.find(coord);
  // The mover's own tile costs nothing and is never labelled.
  if (entry == reachable.end() || !(entry->second > 0.0)) return;
  const std::string text = format_cost(entry->second);
  const TextStyle style{FontFace::BOLD, emphasised ? COST_TEXT_SIZE_EMPHASISED : COST_TEXT_SIZE,
                        BoardPalette::ACTIVE_RING};
  const Vec2 anchor = centre_of(coord) - Vec2{0.0f, 0.4f * HEX_SIZE};
  const Vec2 box = canvas.measure_text(text, style) + Vec2{22.0f, 10.0f};
  const Rect pill{anchor - box * 0.5f, box};
  canvas.fill_rounded_rect(pill, box.y * 0.5f, Color(0.05f, 0.06f, 0.08f, emphasised ? 0.95f : 0.92f));
  canvas.stroke_rounded_rect(pill, box.y * 0.5f, BoardPalette::ACTIVE_RING, emphasised ? 3.0f : 2.0f);
  canvas.text(text, style, anchor, HAlign::CENTRE, VAlign::CENTRE);
}

void HexBoardView::draw_forecast(Canvas& canvas, HexCoord coord, int rounds_left) {
  // The nearer the fall, the darker the tile; the number sits high, clear of a token's pips.
  draw_hex(canvas, centre_of(coord), rounds_left <= 1 ? FORECAST_NEAR_TINT : FORECAST_FAR_TINT);
  const std::string text = std::to_string(rounds_left);
  const TextStyle style{FontFace::BOLD, FORECAST_TEXT_SIZE, FORECAST_TEXT};
  const Vec2 anchor = centre_of(coord) - Vec2{0.0f, 0.6f * HEX_SIZE};
  const float radius = 0.5f * FORECAST_TEXT_SIZE + 3.0f;
  canvas.disc(anchor, radius, Color(0.05f, 0.06f, 0.08f, 0.9f));
  canvas.circle(anchor, radius, FORECAST_TEXT, 2.0f);
  canvas.text(text, style, anchor, HAlign::CENTRE, VAlign::CENTRE);
}

}  // namespace quillon
