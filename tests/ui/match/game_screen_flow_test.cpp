// The match screen's frame loop at its edges: the camera while the opening plays, the
// placement across a resize, fights with the player, automatic ends of turn, reveals and
// quicksand, all driven frame by frame with a fixed step and read back from GameState.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/scoped_connection.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/match/game_state.hpp"
#include "core/settings/user_prefs.hpp"
#include "engine/rich_text.hpp"
#include "support/app_harness.hpp"
#include "support/match_handoffs.hpp"
#include "support/match_setup.hpp"
#include "support/computer_play.hpp"
#include "ui/match/event_log_panel.hpp"
#include "engine/ui_theme.hpp"
#include "ui/match/game_screen.hpp"
#include "ui/match/match_hud.hpp"
#include "ui/match/board_camera.hpp"
#include "ui/board/hex_board_view.hpp"
#include "ui/match/hud_layout.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using testing::FakeFights;
using testing::player_match;

// Waits and tolerances below are measured in this fixed step, so a run does not depend on the
// speed of the machine.
constexpr double FRAME = AppHarness::FRAME;

// The same match without a screen, to pick seeds before any screen plays them.
struct Probe {
  GameState state;
  // Starts from the same seats and seed as the record a screen would be given, so a move tried
  // here should turn out the same when the screen plays it.
  explicit Probe(const HandoffRecord& record) {
    // The computer answers for its own characters, as it does on the screen.
    testing::let_computer_decide(state);
    std::vector<GameState::Selection> seats;
    for (const HandoffSeat& seat : record.selections) seats.push_back({seat.id, seat.is_ai});
    started = state.start_match(seats, static_cast<std::uint64_t>(record.seed));
  }
  // Stays false when start_match turns the seats down, and the search then passes over that seed.
  bool started = false;
};

// A probe move that leaves the player's turn quiet: no fight, no question, no end of match.
bool quiet_after(GameState& s, const Character& mover) {
  // The mover is compared by address, so it has to be a character of this very state and not its
  // counterpart in another probe.
  return !s.finished() && s.pending_combat() == nullptr && !s.engagement_waiting() && s.active_character() == &mover;
}

// The first seed and tile (of a first turn that is the player's) where moving there leaves
// `wanted` true of the probe; seeds are tried in order, so the pick is the same every run.
struct Pick {
  HandoffRecord record;
  // NOWHERE means that no seed and tile matched. Callers assert on it before they open the record.
  HexCoord tile = NOWHERE;
};
// For each seed, `look` stays at the start of the match and supplies both the list of moves and
// the `before` state, while each tile is tried on a match of its own. The result carries the
// record as well as the tile, because the tile means something only on the board of that seed.
Pick find_first_move(const std::string& player, const std::vector<std::string>& others, int seeds,
                     const std::function<bool(const GameState& before, GameState& after, const Character& me, HexCoord tile)>& wanted) {
  for (std::int64_t seed = 1; seed <= seeds; ++seed) {
    const HandoffRecord record = player_match(player, others, seed);
    Probe look(record);
    // Checked in this order so that active_character() is asked only of a match that started. A
    // seed where a computer opens has no first move for the player.
    if (!look.started || look.state.active_character()->is_ai()) continue;
    for (const ReachMap::Entry& entry : look.state.legal_moves()) {
      if (entry.cost <= 0.0) continue;
      // A move changes the match for good, with its draws and hazards, so each tile needs a newly
      // started one.
      Probe trial(record);
      // Taken before the move, so quiet_after can tell whether the turn is still with the
      // character who made it.
      Character& me = MatchSetup(trial.state).character(*trial.state.active_character());
      if (!trial.state.move_active_to(entry.coord)) continue;
      // quiet_after comes first, so `wanted` is asked only about states where the same turn is
      // still running undisturbed.
      if (quiet_after(trial.state, me) && wanted(look.state, trial.state, me, entry.coord)) return {record, entry.coord};
    }
  }
  return {};
}

// count_lines compares whole lines with these, so they have to match the log's wording to the
// letter, dash included.
const std::string OUT_OF_MOVEMENT = "Out of movement — ending turn.";
const std::string NOWHERE_TO_GO = "Nowhere left to go — ending turn.";

class GameScreenFlowTest : public ::testing::Test {
 protected:
  // These tests are about the turn's flow, not the move preview: one tap moves.
  void SetUp() override { UserPrefs::set_confirm_moves(false); }

  // The record has to be handed over before the screen is opened, since the screen starts its
  // match from it. A later call moves `screen` on to a new match, so references into the earlier
  // one must be taken again.
  GameScreen& open(HandoffRecord record) {
    GameHandoff::put(std::move(record));
    screen = &harness.open<GameScreen>();
    return *screen;
  }
  void advance(double seconds) {
    // Rounded to the nearest frame: a wait worth 2.6 frames runs 3. A negative wait runs none,
    // which the sweep test relies on when the time has already gone by.
    const int frames = static_cast<int>(seconds / FRAME + 0.5);
    for (int i = 0; i < frames; ++i) harness.tree().advance(FRAME);
  }
  // The condition is asked before each frame and once more after the last, so one that already
  // holds costs no time. It may also act on the match, as the one that plays a match to its end
  // does.
  bool advance_until(const std::function<bool()>& done, double limit_seconds) {
    const int frames = static_cast<int>(limit_seconds / FRAME);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      harness.tree().advance(FRAME);
    }
    return done();
  }
  // Needs a screen with a running match, so the tests assert that screen->state() is not null
  // before they use it.
  GameState& state() { return *screen->state(); }
  Character& player() {
    for (Character& c : MatchSetup(state()).characters()) {
      if (!c.is_ai()) return c;
    }
    // Reached only when all the seats are the computer's, so that there is still a character to
    // return.
    return MatchSetup(state()).characters().front();
  }
  // True when the player could act right now: it is their turn, no panel holds the screen, the
  // tokens stand still, and neither a fight nor an engagement is waiting. It copes with a missing
  // state, so it can be polled from the moment the screen opens.
  bool players_turn_settled() {
    const GameState* s = screen->state();
    return s != nullptr && !s->finished() && !screen->is_busy() && !screen->view().is_animating() &&
           s->active_character() != nullptr && !s->active_character()->is_ai() && s->pending_combat() == nullptr &&
           !s->engagement_waiting();
  }
  int count_lines(const std::string& text) {
    int n = 0;
    EventLogPanel& strip = screen->event_log();
    // Markup is stripped from each line before comparing, so colours in the log do not matter. The
    // whole line has to match, not a part of it.
    for (std::size_t i = 0; i < strip.line_count(); ++i) n += RichText::plain(strip.line(i)) == text ? 1 : 0;
    return n;
  }
  // A tile of the player's options that spends exactly the movement left and starts no fight.
  HexCoord tile_spending_everything() {
    for (const ReachMap::Entry& entry : state().legal_moves()) {
      // The cost is compared exactly, not within a tolerance: a tile that left even a sliver of
      // movement would not set off the end of turn these tests wait for.
      if (entry.cost > 0.0 && entry.cost == state().movement_left() && screen->view().threat_tiles.count(entry.coord) == 0)
        return entry.coord;
    }
    return NOWHERE;
  }

  AppHarness harness{540, 960};
  // Borrowed from the harness, and replaced by each call to open().
  GameScreen* screen = nullptr;
};

TEST_F(GameScreenFlowTest, ATurnBeginningDuringTheOpeningSweepLeavesTheCameraToTheSweep) {
  open(player_match("wild_bill", {"alice"}, 5));
  ASSERT_NE(screen->state(), nullptr);
  Character& me = player();
  ASSERT_EQ(state().active_character(), &me) << "the player opens";
  // Taken as the screen opens, as the base for working out when the first turn's centring is over.
  const double opened = harness.tree().time();
  // Where the player stands before moving. The sweep is expected to end here even though the
  // player has walked away by then.
  const Vec2 focus = HexBoardView::centre_of(me.coord());
  bool began_in_sweep = false;
  int began = 0;
  // The player's first turn has already begun when this connects, so `began` reaching 1 means
  // their second turn.
  ScopedConnection turns = state().turn_began.connect_scoped([&](const Character& c) {
    if (&c != &me) return;
    ++began;
    began_in_sweep = screen->opening_sweep_running();
  });
  // A short first move and an early end, so the player's second turn begins within the sweep.
  ASSERT_TRUE(advance_until([&] { return players_turn_settled(); }, 1.0));
  // The cheapest step that starts no fight is the shortest walk, which leaves the most of the
  // sweep still to run when the next turn begins.
  HexCoord step = NOWHERE;
  double cheapest = 1e9;
  for (const auto& [coord, cost] : screen->view().reachable) {
    if (cost > 0.0 && cost < cheapest && screen->view().threat_tiles.count(coord) == 0) {
      step = coord;
      cheapest = cost;
    }
  }
  ASSERT_NE(step, NOWHERE);
  screen->press_tile(step);
  ASSERT_TRUE(advance_until([&] { return players_turn_settled(); }, 1.0));
  screen->press_end_turn();
  ASSERT_TRUE(advance_until([&] { return began == 1; }, 1.0));
  ASSERT_TRUE(began_in_sweep) << "the player's second turn began after the sweep; pick another seed";
  // If the player were back on the starting tile, a camera that wrongly followed them would look
  // the same as one left to the sweep.
  ASSERT_NE(HexBoardView::centre_of(me.coord()), focus) << "the player stands elsewhere now";
  // Once the first turn's centring has arrived, the sweep alone moves the camera: it still
  // ends where it was going, and nothing runs behind it.
  advance(opened + BoardCamera::CENTRE_TIME + FRAME - harness.tree().time());
  ASSERT_TRUE(screen->opening_sweep_running());
  while (screen->opening_sweep_running()) {
    EXPECT_NEAR((screen->camera().position - focus).length(), 0.0f, 0.5f) << "t=" << harness.tree().time();
    harness.tree().advance(FRAME);
  }
  EXPECT_FALSE(screen->camera_animating());
  EXPECT_NEAR((screen->camera().position - focus).length(), 0.0f, 0.5f);
  // The default zoom, unless the board's fit on this window asks for a larger one. Then the
  // smallest zoom allowed wins.
  EXPECT_NEAR(screen->camera().zoom, std::max(BoardCamera::DEFAULT_ZOOM, screen->min_zoom()), 1e-3f);
}

TEST_F(GameScreenFlowTest, AResizeLaysThePanelsOutForTheNewShapeAndKeepsTheZoomWithinTheFit) {
  struct Case {
    int width, height;
    int to_width, to_height;
  };
  // Each case starts in one shape and turns to the other: 540 by 960 is upright and becomes 960 by
  // 540, then the reverse.
  for (const Case c : {Case{540, 960, 960, 540}, Case{960, 540, 540, 960}}) {
    const bool turned_to_landscape = c.to_width > c.to_height;
    SCOPED_TRACE(turned_to_landscape ? "turned to landscape" : "turned upright");
    // Resized before the screen opens, so the panels are first laid out for the starting shape and
    // the later resize is a real change.
    harness.app().resize(c.width, c.height);
    open(player_match("wild_bill", {"alice"}, 7));
    ASSERT_NE(screen->state(), nullptr);
    ASSERT_EQ(screen->is_landscape(), !turned_to_landscape);
    advance(1.5);
    const Vec2 before = harness.tree().size();

    harness.app().resize(c.to_width, c.to_height);
    harness.step();
    const Vec2 after = harness.tree().size();
    // If the size had not changed, the checks below would be measuring the old layout.
    ASSERT_NE(after.x, before.x) << "the target took the new size";
    EXPECT_EQ(screen->is_landscape(), turned_to_landscape) << "the panels follow the phone";
    const Rect strip = harness.find("EventLogPanel")->global_rect();
    if (turned_to_landscape) {
      // The landscape column, its right edge standing in from the window's.
      EXPECT_NEAR(strip.size.x, MatchHud::LANDSCAPE_COLUMN_WIDTH, 0.5f);
      // The constant is an offset from the window's right edge and is negative, so its sign is
      // turned to get the gap: an offset of -8 would be a gap of 8.
      EXPECT_NEAR(after.x - (strip.position.x + strip.size.x), -MatchHud::LANDSCAPE_COLUMN_RIGHT, 0.5f);
    } else {
      // The portrait strip, across the whole width.
      EXPECT_NEAR(strip.size.x, after.x - 2.0f * MatchHud::EDGE_INSET, 0.5f);
    }
    // Worked out again from the new size and the board's bounds, so the screen's own limit is
    // checked against a separate calculation and not against itself.
    const float fit = HUDLayout::fit_zoom(
        HUDLayout::usable_board_size(after, MatchHud::TOP_PANEL_HEIGHT, MatchHud::BOTTOM_CHROME_HEIGHT,
                                     MatchHud::SIDE_CHROME_WIDTH),
        screen->view().board_bounds().size, BoardCamera::MIN_ZOOM_FALLBACK);
    EXPECT_NEAR(screen->min_zoom(), fit, 1e-5f);
    EXPECT_GE(screen->camera().zoom, fit - 1e-5f);
    // A factor of 0.001 asks for far less than the fit, so ending exactly on it shows that the
    // zoom is clamped.
    screen->zoom_by(0.001f);
    EXPECT_NEAR(screen->camera().zoom, fit, 1e-5f);
  }
}

TEST_F(GameScreenFlowTest, SpendingTheLastMovementEndsTheTurnAfterTheDelayUnlessASprintComesFirst) {
  open(player_match("wild_bill", {"alice"}, 21));
  ASSERT_NE(screen->state(), nullptr);
  ASSERT_TRUE(advance_until([&] { return players_turn_settled(); }, 5.0));
  Character& me = player();
  const HexCoord all_of_it = tile_spending_everything();
  ASSERT_NE(all_of_it, NOWHERE) << "a tile that costs all the movement";
  // No public way puts a sprint in a starting hand, so it is dealt here.
  me.receive_card("sprint");
  // The tap spends the movement at once in the state, but the announcement waits for the token,
  // which is why the log is polled here.
  screen->press_tile(all_of_it);
  ASSERT_TRUE(advance_until([&] { return count_lines(OUT_OF_MOVEMENT) == 1; }, 3.0));
  EXPECT_NE(screen->log_history().back().find(UiTheme::TEXT_DIM.to_hex()), std::string::npos) << screen->log_history().back();
  EXPECT_FALSE(screen->view().is_animating()) << "announced once the token has arrived";
  EXPECT_EQ(state().movement_left(), 0.0);

  // Half way through the wait a sprint gives movement back: the turn goes on.
  advance(GameScreen::AUTO_END_DELAY / 2);
  ASSERT_TRUE(state().play_movement_powerup(me, "sprint")) << state().why_not_play_movement_powerup(me, "sprint");
  ASSERT_GT(state().movement_left(), 0.0);
  // Half a delay and then a whole one: the clock now stands at 1.5 delays after the announcement,
  // so an end of turn left running from before the sprint would have happened by now.
  advance(GameScreen::AUTO_END_DELAY);
  EXPECT_EQ(state().active_character(), &me) << "the sprint kept the turn";
  EXPECT_FALSE(screen->is_auto_ending());
  EXPECT_EQ(count_lines(OUT_OF_MOVEMENT), 1) << "no second announcement while movement is left";

  // Spent again: announced again, and the next turn begins 0.9 s after the announcement.
  const HexCoord again = tile_spending_everything();
  ASSERT_NE(again, NOWHERE) << "a tile that costs the sprint's movement";
  // Moved through the state and not by a tap, so the screen has to notice the spent movement by
  // itself.
  ASSERT_TRUE(state().move_active_to(again));
  ASSERT_TRUE(advance_until([&] { return count_lines(OUT_OF_MOVEMENT) == 2; }, 3.0));
  const double announced = harness.tree().time();
  ASSERT_TRUE(advance_until([&] { return state().active_character() != &me; }, 3.0));
  // Both moments are read at the end of a frame, so the measured wait can be off by about a frame
  // either way.
  EXPECT_NEAR(harness.tree().time() - announced, GameScreen::AUTO_END_DELAY, 1.5 * FRAME);
}

// Plays seeds until a computer walks into a fight with the player. Fights are replaced by fakes
// that stay open until finish() is called, which lets the test look at the match while one is up.
// Other fights on the way are finished at once, and the player does as little as the rules allow,
// so that the fight comes from the computer's walk.
TEST_F(GameScreenFlowTest, AComputerWalkingIntoRangeFightsOnceItsTokenHasArrivedThenItsTurnEnds) {
  bool seen = false;
  for (std::int64_t seed = 1; seed <= 30 && !seen; ++seed) {
    open(player_match("zyxtal", {"alice", "nyx_9", "wild_bill"}, seed));
    ASSERT_NE(screen->state(), nullptr);
    FakeFights fights;
    // Set on each new screen, since every seed opens another one and the fakes belong to this
    // seed's match.
    screen->set_combat_screen_factory(fights.factory(*screen));
    bool walked_into_fight = false;
    // Runs at the moment the computer's turn is taken, when the state already has the fight but
    // the token is still on its way. The fight itself opens in a later part of the frame loop.
    ScopedConnection turns = screen->computer_turn_taken.connect_scoped([&] {
      walked_into_fight = state().pending_combat() != nullptr && state().pending_combat_needs_player();
      if (walked_into_fight) {
        EXPECT_TRUE(screen->view().is_animating()) << "seed " << seed << ": the computer walked to the fight";
      }
    });
    for (int frame = 0; frame < 6000 && !state().finished() && !seen; ++frame) {
      harness.tree().advance(FRAME);
      if (fights.close) {
        // A copy of what was noted when the fight opened, so it can still be compared after the
        // match has moved on.
        const FakeFights::Opened at = fights.opened.back();
        if (!at.computer_turn || !walked_into_fight) {
          fights.finish();
          continue;
        }
        SCOPED_TRACE(seed);
        seen = true;
        EXPECT_FALSE(at.tokens_walking) << "the fight waits for the token";
        // Nothing moves on while the fight is open.
        advance(1.0);
        EXPECT_EQ(state().active_character()->player_index(), at.active_index);
        EXPECT_TRUE(screen->is_busy());
        fights.finish();
        // The fight may have decided the match, and then there is no next turn to check.
        if (state().finished()) break;
        const Character* now = state().active_character();
        // Either the turn has passed on or another fight is already waiting. Both show that the
        // computer did not go on walking.
        EXPECT_TRUE(state().pending_combat() != nullptr || now->player_index() != at.active_index)
            << "the rest of the computer's turn is not played";
        EXPECT_DOUBLE_EQ(screen->ai_cooldown(), GameScreen::AI_TURN_DELAY);
        continue;
      }
      if (!players_turn_settled() || screen->is_auto_ending()) continue;
      // The player keeps out of fights: the cheapest step that starts none, then ends.
      if (state().must_still_move()) {
        HexCoord step = NOWHERE;
        double cheapest = 1e9;
        for (const auto& [coord, cost] : screen->view().reachable) {
          if (cost > 0.0 && cost < cheapest && screen->view().threat_tiles.count(coord) == 0) {
            step = coord;
            cheapest = cost;
          }
        }
        // With no step free of fights this seed cannot be played as intended, so the next one is
        // tried.
        if (step == NOWHERE) break;
        screen->press_tile(step);
      } else {
        screen->press_end_turn();
      }
    }
  }
  EXPECT_TRUE(seen) << "no computer walked into range of the player in seeds 1..30";
}

TEST_F(GameScreenFlowTest, AfterThePlayersOwnFightTheTurnGoesOnWithTheMovementLeft) {
  bool seen = false;
  for (std::int64_t seed = 1; seed <= 20 && !seen; ++seed) {
    open(player_match("zyxtal", {"alice", "nyx_9", "wild_bill"}, seed));
    ASSERT_NE(screen->state(), nullptr);
    FakeFights fights;
    screen->set_combat_screen_factory(fights.factory(*screen));
    Character& me = player();
    // The movement expected to be left once the walk is done, or -1 while no walk into a fight is
    // being followed.
    double movement_after_walk = -1.0;
    for (int frame = 0; frame < 6000 && !state().finished() && !seen && me.is_alive(); ++frame) {
      harness.tree().advance(FRAME);
      if (fights.close) {
        const FakeFights::Opened at = fights.opened.back();
        const bool mine = !at.computer_turn && movement_after_walk > 0.0;
        fights.finish();
        // Finishing the fight may end the match, knock the player out or bring up the elimination
        // screen. None of these lets the turn simply go on, so the search continues.
        if (!mine || state().finished() || !me.is_alive() || harness.find("EliminationScreen") != nullptr) continue;
        SCOPED_TRACE(seed);
        seen = true;
        EXPECT_FALSE(at.tokens_walking);
        // The fight opened with what the walk had left over, and the check after it shows that
        // fighting itself cost no movement.
        EXPECT_DOUBLE_EQ(at.movement_left, movement_after_walk);
        EXPECT_EQ(state().active_character(), &me) << "the player's turn goes on";
        EXPECT_DOUBLE_EQ(state().movement_left(), movement_after_walk);
        EXPECT_FALSE(screen->is_busy());
        EXPECT_FALSE(screen->view().reachable.empty()) << "the options are shown again";
        // A single entry among the legal moves means there is nowhere to go, and then the turn
        // would rightly end by itself.
        if (state().legal_moves().size() > 1) {
          advance(GameScreen::AUTO_END_DELAY + 0.3);
          EXPECT_EQ(state().active_character(), &me) << "movement is left, so nothing ends the turn";
          EXPECT_FALSE(screen->is_auto_ending());
        }
        continue;
      }
      if (!players_turn_settled() || screen->is_auto_ending()) continue;
      // Into a fight with movement to spare when one is in reach, else as far as it goes.
      HexCoord best = NOWHERE;
      double best_worth = -1.0;
      for (const auto& [coord, cost] : screen->view().reachable) {
        // The cost must be strictly below the movement left, otherwise the turn would end after
        // the fight for want of movement.
        const bool fight = screen->view().threat_tiles.count(coord) > 0 && cost < state().movement_left();
        // A fight in reach outranks any plain walk as long as costs stay below 100. With 6 to
        // spend, a fight tile at cost 4 is worth 100 and beats a quiet tile at cost 6, and 6 - 4 =
        // 2 is then the movement to expect afterwards.
        const double worth = fight ? 100.0 : cost;
        if (cost > 0.0 && worth > best_worth) {
          best = coord;
          best_worth = worth;
        }
      }
      // One walk a turn: once the player has moved, later frames go on to end the turn unless a
      // move is still owed.
      if (best != NOWHERE && !state().moved_this_turn()) {
        const double cost = screen->view().reachable.at(best);
        movement_after_walk = best_worth == 100.0 ? state().movement_left() - cost : -1.0;
        screen->press_tile(best);
      } else if (!state().must_still_move()) {
        movement_after_walk = -1.0;
        screen->press_end_turn();
      }
    }
  }
  EXPECT_TRUE(seen) << "the player never walked into a fight with movement to spare in seeds 1..20";
}

TEST_F(GameScreenFlowTest, BoxedInWithMovementLeftTheTurnEndsAfterTheDelay) {
  const Pick pick = find_first_move("wild_bill", {"alice"}, 60, [](const GameState&, GameState& s, const Character&, HexCoord) {
    // The tile stood on is listed at cost 0, so one entry or none means the player is boxed in.
    return s.movement_left() > 0.0 && s.legal_moves().size() <= 1;
  });
  ASSERT_NE(pick.tile, NOWHERE) << "no seed in 1..60 strands the player with movement left";
  SCOPED_TRACE(pick.record.seed);
  open(pick.record);
  screen->set_combat_screen_factory(nullptr);
  ASSERT_TRUE(advance_until([&] { return players_turn_settled(); }, 3.0));
  Character& me = player();
  screen->press_tile(pick.tile);
  // The line differs from the one for spent movement, so the log shows which of the two reasons
  // ended the turn.
  ASSERT_TRUE(advance_until([&] { return count_lines(NOWHERE_TO_GO) == 1; }, 3.0));
  EXPECT_GT(state().movement_left(), 0.0);
  EXPECT_EQ(count_lines(OUT_OF_MOVEMENT), 0);
  EXPECT_NE(screen->log_history().back().find(UiTheme::TEXT_DIM.to_hex()), std::string::npos);
  const double announced = harness.tree().time();
  ASSERT_TRUE(advance_until([&] { return state().active_character() != &me; }, 3.0));
  EXPECT_NEAR(harness.tree().time() - announced, GameScreen::AUTO_END_DELAY, 1.5 * FRAME);
}

TEST_F(GameScreenFlowTest, APowerupDrawnOnTheWayIsRevealedAfterTheTokenArrivesAndHoldsTheAutomaticEnd) {
  // A gold mine that takes the last of the movement, so only the reveal keeps the turn open.
  const Pick pick = find_first_move("wild_bill", {"alice"}, 80, [](const GameState& before, GameState& s, const Character& me, HexCoord) {
    // `before` belongs to another match with the same seed, still at its start, so its active
    // character is the same player with the hand they had before moving. A larger hand means a
    // card was drawn on the way.
    return me.hand().size() > before.active_character()->hand().size() && s.movement_left() == 0.0;
  });
  ASSERT_NE(pick.tile, NOWHERE) << "no seed in 1..80 puts a gold mine at the end of the player's movement";
  SCOPED_TRACE(pick.record.seed);
  open(pick.record);
  screen->set_combat_screen_factory(nullptr);
  ASSERT_TRUE(advance_until([&] { return players_turn_settled(); }, 3.0));
  Character& me = player();
  const std::size_t hand_before = me.hand().size();
  screen->press_tile(pick.tile);
  // The state settles the whole move at once, while the token is still walking on the board. The
  // card is therefore in the hand before the player may be shown it.
  ASSERT_GT(me.hand().size(), hand_before) << "the powerup was drawn with the move";
  EXPECT_TRUE(screen->view().is_animating());
  while (screen->view().is_animating()) {
    EXPECT_EQ(harness.find("PowerupRevealPanel"), nullptr) << "the reveal waits for the token";
    harness.tree().advance(FRAME);
  }
  harness.step();
  ASSERT_NE(harness.find("PowerupRevealPanel"), nullptr);
  EXPECT_TRUE(screen->is_busy());
  // Twice the delay, with no movement left: without the reveal the turn would have been announced
  // and ended by now.
  advance(GameScreen::AUTO_END_DELAY * 2);
  EXPECT_EQ(state().active_character(), &me) << "the reveal holds the end of the turn";
  EXPECT_EQ(count_lines(OUT_OF_MOVEMENT), 0);
  EXPECT_FALSE(screen->is_auto_ending());

  ASSERT_TRUE(harness.tap("ContinueButton"));
  ASSERT_TRUE(advance_until([&] { return harness.find("PowerupRevealPanel") == nullptr; }, 2.0));
  // The wait for the end of turn starts afresh after the panel has gone, so the player still gets
  // the full delay once they have read the card.
  ASSERT_TRUE(advance_until([&] { return count_lines(OUT_OF_MOVEMENT) == 1; }, 2.0));
  const double announced = harness.tree().time();
  ASSERT_TRUE(advance_until([&] { return state().active_character() != &me; }, 3.0));
  EXPECT_NEAR(harness.tree().time() - announced, GameScreen::AUTO_END_DELAY, 1.5 * FRAME);
}

TEST_F(GameScreenFlowTest, APlayerHeldByQuicksandLosesTheNextTurnAndTheMatchGoesOn) {
  const Pick pick = find_first_move("wild_bill", {"alice", "nyx_9"}, 80, [](const GameState&, GameState&, const Character& me, HexCoord) {
    // Held turns are counted up by the move itself, so the probe can tell right after it that the
    // tile was quicksand.
    return me.held_turns() > 0;
  });
  ASSERT_NE(pick.tile, NOWHERE) << "no seed in 1..80 has quicksand within the player's first move";
  SCOPED_TRACE(pick.record.seed);
  open(pick.record);
  screen->set_combat_screen_factory(nullptr);
  ASSERT_TRUE(advance_until([&] { return players_turn_settled(); }, 3.0));
  Character& me = player();
  const int round = state().round_number();
  screen->press_tile(pick.tile);
  ASSERT_GT(me.held_turns(), 0);
  // Being caught takes whatever movement the step had not used, so the turn ends for the same
  // reason as one walked to its limit.
  EXPECT_EQ(state().movement_left(), 0.0);
  // Caught: the turn runs out as any spent turn does.
  ASSERT_TRUE(advance_until([&] { return count_lines(OUT_OF_MOVEMENT) == 1; }, 3.0));
  ASSERT_TRUE(advance_until([&] { return state().active_character() != &me; }, 2.0));

  // The next round's turn of the player begins and ends at once, and the next character's follows.
  const std::string held = me.display_name() + " is held fast by quicksand";
  std::vector<const Character*> began;
  // Connected after the player's own turn has passed, so the player's first entry in this list is
  // the held turn.
  ScopedConnection turns = state().turn_began.connect_scoped([&](const Character& c) { began.push_back(&c); });
  // Stops in the frame where the line appears, so the turns recorded by then show what that same
  // frame did after the held turn began.
  ASSERT_TRUE(advance_until([&] { return count_lines(held) == 1 || state().finished(); }, 30.0));
  ASSERT_FALSE(state().finished());
  EXPECT_GT(state().round_number(), round);
  const auto mine = std::find(began.begin(), began.end(), &me);
  ASSERT_NE(mine, began.end());
  // Looked up before it is read below: an entry after the player's means the next turn had begun
  // by the time the line was seen.
  ASSERT_NE(mine + 1, began.end()) << "the held turn ended at once";
  EXPECT_NE(*(mine + 1), &me);
  // The one line counted is from the turn in which the player was caught.
  EXPECT_EQ(count_lines(OUT_OF_MOVEMENT), 1) << "a held turn is not announced as an automatic end";
  EXPECT_FALSE(screen->is_auto_ending());
  ASSERT_TRUE(state().active_character()->is_ai());
  EXPECT_TRUE(screen->view().reachable.empty()) << "no options tinted during the computer's turn";
  // And the round after, the player moves again.
  ASSERT_TRUE(advance_until([&] { return players_turn_settled() || state().finished(); }, 30.0));
  ASSERT_FALSE(state().finished());
  EXPECT_EQ(me.held_turns(), 0);
  EXPECT_GT(state().movement_left(), 0.0);
  EXPECT_GT(screen->view().reachable.size(), 1u);
}

TEST_F(GameScreenFlowTest, AbandoningAPlayersMatchAfterItsEndLeavesAtOnce) {
  open(player_match("wild_bill", {"alice"}, 3));
  ASSERT_NE(screen->state(), nullptr);
  screen->set_combat_screen_factory(nullptr);
  // The player walks as far as it can every turn until the match is decided.
  const bool ended = advance_until(
      [&] {
        if (harness.find("VictoryScreen") != nullptr || harness.find("DefeatScreen") != nullptr) return true;
        // Every overlay on the way is answered the plain way.
        const char* answer = harness.find("EliminationScreen") != nullptr    ? "CloseButton"
                             : harness.find("PowerupRevealPanel") != nullptr ? "ContinueButton"
                             : harness.find("RefusalPrompt") != nullptr || harness.find("RingPrompt") != nullptr
                                 ? "CancelButton"
                                 : nullptr;
        if (answer != nullptr) {
          harness.tap(answer);
          return false;
        }
        if (!players_turn_settled() || screen->is_auto_ending()) return false;
        HexCoord farthest = NOWHERE;
        // Starting from 0 leaves out the tile the player stands on, so with nowhere to go
        // `farthest` stays NOWHERE and the turn is ended instead.
        double most = 0.0;
        for (const auto& [coord, cost] : screen->view().reachable) {
          if (cost > most) {
            farthest = coord;
            most = cost;
          }
        }
        if (farthest != NOWHERE && !state().moved_this_turn()) {
          screen->press_tile(farthest);
        } else {
          screen->press_end_turn();
        }
        return false;
      },
      1800.0);
  ASSERT_TRUE(ended) << "the match was not decided within half an hour: round " << state().round_number()
                     << ", busy " << screen->is_busy() << ", active " << state().active_character()->display_name();
  ASSERT_TRUE(state().finished());
  // Through the in-match settings: no question, straight to the menu.
  screen->open_settings();
  harness.step();
  ASSERT_TRUE(harness.tap("AbandonButton"));
  // Nothing is lost by leaving a decided match, so the tap on AbandonButton must not bring up the
  // question.
  EXPECT_EQ(harness.find("AbandonPrompt"), nullptr);
  harness.step();
  EXPECT_EQ(harness.tree().screen()->name(), "MainMenu");
}

}  // namespace
}  // namespace quillon
