#include "showcase/board_preview_screen.hpp"

#include <algorithm>
#include <vector>

#include "ai/ai_player.hpp"
#include "core/base/format.hpp"
#include "core/match/game_state.hpp"
#include "showcase/match_scenario.hpp"
#include "core/hex/hex.hpp"
#include "engine/camera_view.hpp"
#include "engine/label.hpp"
#include "engine/ui_theme.hpp"
#include "ui/board/hex_board_view.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {

// Five roster entries, the twins among them, make six characters.
const std::vector<std::string> CAST{"wild_bill", "nyx_9", "gemini", "alice", "jin_rhee"};
constexpr float CAPTION_HEIGHT = 160.0f;

// What the screen reads of the match, gathered here so that a change in how the match
// exposes its state is made in this one place.
int round_of(const GameState& state) { return state.round_number(); }
bool is_over(const GameState& state) { return state.finished(); }
double movement_left_of(const GameState& state) { return state.movement_left(); }
const Board& board_of(const GameState& state) { return state.board(); }
const std::deque<Character>& characters_of(const GameState& state) { return state.characters(); }
bool fight_pending(const GameState& state) { return state.pending_combat() != nullptr; }
bool holds_ring(const Character& c) { return c.has_ring(); }
int index_of(const Character& c) { return c.player_index(); }
int range_of(const Character& c) { return c.range_stat(); }
HexCoord coord_of(const Character& c) { return c.coord(); }
const std::string& name_of(const Character& c) { return c.display_name(); }
std::size_t trail_length(const Character& c) { return c.trail().size(); }
int occupant_at(const Board& board, HexCoord coord) {
  const HexTile* tile = board.get_tile(coord);
  return tile != nullptr ? tile->occupant : -1;
}

bool ring_is_carried(GameState& state) {
  const Character* holder = state.ring_holder();
  return holder != nullptr && holder->is_alive();
}

// The threat preview of the match screen: a reachable tile from which another
// character stands within the mover's range.
bool starts_a_fight(const Board& board, const Character& mover, HexCoord tile) {
  for (const HexCoord other : board.occupied_within(tile, range_of(mover))) {
    const int occupant = occupant_at(board, other);
    if (occupant >= 0 && occupant != index_of(mover)) return true;
  }
  return false;
}

// Whether some tile in reach can be got to by three different routes.
bool has_three_ways(const GameState& state, const Character& mover) {
  const Board& board = board_of(state);
  for (const ReachMap::Entry& entry : state.legal_moves()) {
    if (entry.cost > 0.0 &&
        board.alternative_paths(coord_of(mover), entry.coord, movement_left_of(state), mover).size() >= 3) {
      return true;
    }
  }
  return false;
}

}  // namespace

BoardPreviewScreen::BoardPreviewScreen(std::uint64_t seed)
    : Node("BoardPreviewScreen"), state_(std::make_unique<GameState>()) {
  set_mouse_filter(MouseFilter::IGNORE);
  state_->set_computer_chooser(fight_chooser_);
  state_->set_engagement_chooser(engagement_chooser_);
  camera_ = &add<CameraView>("BoardCamera");
  camera_->set_full_rect();
  view_ = &camera_->world().add<HexBoardView>("HexBoardView");
  caption_ = &add<Label>("BoardCaption");
  caption_->set_anchors(0, 0, 1, 0);
  caption_->set_offsets(40, 30, -40, CAPTION_HEIGHT);
  caption_->set_font_size(UIScale::f(13));
  caption_->set_color(UiTheme::TEXT_DIM);
  caption_->set_wrap(true);

  HexBoardView* view = view_;
  state_->character_moved.connect(
      [view](const Character& character, HexCoord from, HexCoord to) { view->queue_move(character, from, to); });

  std::vector<GameState::Selection> seats;
  for (const std::string& id : CAST) seats.push_back({id, true});
  if (!state_->start_match(seats, seed)) {
    failure_ = "The match could not start (see the log).";
    caption_->set_text(failure_);
    return;
  }
  view_->set_board(&board_of(*state_));
  view_->set_characters(&characters_of(*state_));
  play_into_middle(state_->seed());
  light_a_trail_if_none();
  show_active_preview();
  // The walks the match raised are over by the time anyone looks.
  view_->snap_all();
}

BoardPreviewScreen::~BoardPreviewScreen() = default;

void BoardPreviewScreen::play_into_middle(std::uint64_t seed) {
  AIPlayer ai(seed);
  for (int turn = 0; turn < MAX_TURNS && !is_over(*state_); ++turn) {
    const Character* active = state_->active_character();
    const bool can_show = active != nullptr && active->is_alive() && !holds_ring(*active) &&
                          state_->legal_moves().size() > 1;
    const int round = round_of(*state_);
    // Someone carries the ring, or it is lying about for too long to wait for it.
    if (can_show && round >= FIRST_ROUND_SHOWN && (ring_is_carried(*state_) || round >= LAST_ROUND_SHOWN) &&
        has_three_ways(*state_, *active)) {
      return;
    }
    if (walk_for_the_ring()) continue;
    ai.take_turn(*state_);
    // Fights between computer characters are settled inside the turn; nothing waits.
    if (fight_pending(*state_)) state_->resolve_pending_combat(true);
  }
}

bool BoardPreviewScreen::walk_for_the_ring() {
  // The computer steers clear of the ring, which weighs on its holder; the picture
  // wants a holder, so while it lies about everyone heads for it.
  if (ring_is_carried(*state_)) return false;
  const std::vector<HexCoord> sites = board_of(*state_).tiles_with_ability(TileAbility::RING);
  const Character* active = state_->active_character();
  if (sites.empty() || active == nullptr) return false;
  HexCoord target = coord_of(*active);
  int nearest = Hex::distance(target, sites.front());
  for (const ReachMap::Entry& entry : state_->legal_moves()) {
    const int distance = Hex::distance(entry.coord, sites.front());
    if (distance < nearest) {
      nearest = distance;
      target = entry.coord;
    }
  }
  if (target == coord_of(*active) || !state_->move_active_to(target)) return false;
  if (fight_pending(*state_)) state_->resolve_pending_combat(true);
  if (!is_over(*state_)) state_->end_turn();
  return true;
}

void BoardPreviewScreen::light_a_trail_if_none() {
  if (!state_->burning_tiles().empty()) return;
  // The computer rarely holds a trailblazer just then, so one is handed to a rival of
  // the active character and played through the match's own operation.
  const Character* active = state_->active_character();
  for (const Character& c : characters_of(*state_)) {
    if (&c == active || !c.is_alive() || trail_length(c) < 3 || c.hand().size() >= 3) continue;
    MatchScenario(*state_).character(c)->receive_card("trailblazer");
    if (state_->play_movement_powerup(c, "trailblazer")) return;
  }
}

void BoardPreviewScreen::show_active_preview() {
  view_->burning.clear();
  for (const HexCoord coord : state_->burning_tiles()) view_->burning.insert(coord);
  const Character* active = state_->active_character();
  if (active == nullptr) return;
  const Board& board = board_of(*state_);
  const HexCoord from = coord_of(*active);
  view_->active_coord = from;

  // The preview goes to the farthest tile that has three ways there.
  const ReachMap moves = state_->legal_moves();
  HexCoord destination = NOWHERE;
  HexCoord other = NOWHERE;
  std::size_t best_routes = 0;
  int best_distance = 0;
  for (const ReachMap::Entry& entry : moves) {
    view_->reachable[entry.coord] = entry.cost;
    if (starts_a_fight(board, *active, entry.coord)) view_->threat_tiles.insert(entry.coord);
    if (entry.cost <= 0.0) continue;
    const auto routes = board.alternative_paths(from, entry.coord, movement_left_of(*state_), *active);
    const int distance = Hex::distance(from, entry.coord);
    if (routes.size() > best_routes || (routes.size() == best_routes && distance > best_distance)) {
      if (destination != NOWHERE) other = destination;
      destination = entry.coord;
      best_routes = routes.size();
      best_distance = distance;
      view_->routes = routes;
    } else if (other == NOWHERE) {
      other = entry.coord;
    }
  }
  view_->previewed = destination;
  // The pointer rests on another reachable tile, so both kinds of cost label show.
  view_->hovered = other;
  view_->route_index = 0;

  const Character* holder = state_->ring_holder();
  caption_->set_text(format("Seed %llu   •   Round %d   •   %s to move%s%s",
                            static_cast<unsigned long long>(state_->seed()), round_of(*state_),
                            name_of(*active).c_str(), holder != nullptr ? "   •   Ring: " : "",
                            holder != nullptr ? name_of(*holder).c_str() : ""));
}

void BoardPreviewScreen::layout_children() {
  Node::layout_children();
  const Rect bounds = view_->board_bounds();
  if (bounds.empty()) return;
  if (fixed_zoom_ > 0.0f) {
    camera_->camera().zoom = fixed_zoom_;
    camera_->camera().position = bounds.centre();
    return;
  }
  // The whole board in the room under the caption.
  const Vec2 room{size().x, std::max(1.0f, size().y - CAPTION_HEIGHT)};
  camera_->camera().zoom = std::min(room.x / bounds.size.x, room.y / bounds.size.y);
  camera_->camera().position = bounds.centre() - Vec2{0.0f, CAPTION_HEIGHT * 0.5f / camera_->camera().zoom};
}

}  // namespace quillon
