// The player's side of the match screen: previews, routes, board powerups, the action
// buttons, the notices, hints and whole matches played through taps.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ai/computer_fight_chooser.hpp"
#include "core/account/user_session.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/hex/hex.hpp"
#include "core/rules/powerup_data.hpp"
#include "core/rules/tile_abilities.hpp"
#include "core/base/format.hpp"
#include "core/match/game_state.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/settings/user_prefs.hpp"
#include "engine/button.hpp"
#include "engine/check_button.hpp"
#include "engine/label.hpp"
#include "engine/rich_text.hpp"
#include "engine/rich_text_label.hpp"
#include "support/app_harness.hpp"
#include "support/match_handoffs.hpp"
#include "support/fight_setup.hpp"
#include "support/log_capture.hpp"
#include "support/match_setup.hpp"
#include "ui/combat/combat_screen.hpp"
#include "ui/widgets/confirm_panel.hpp"
#include "ui/match/elimination_screen.hpp"
#include "ui/match/end_screen.hpp"
#include "ui/match/event_log_panel.hpp"
#include "ui/board/format_cost.hpp"
#include "engine/ui_theme.hpp"
#include "ui/match/game_screen.hpp"
#include "ui/match/match_hud.hpp"
#include "ui/match/board_camera.hpp"
#include "ui/match/combat_banner.hpp"
#include "ui/board/hex_board_view.hpp"
#include "ui/match/magnet_notice.hpp"
#include "ui/cards/powerup_hand_panel.hpp"
#include "ui/cards/powerup_reveal_panel.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using testing::player_match;

// Drives the match screen frame by frame with taps and checks both what it shows and what became
// of the match behind it. Most tests open seeded matches until one settles on the player's turn,
// then arrange hands, tiles or credits through MatchSetup; since that bypasses the screen, a
// refresh must follow before its controls agree. Helpers look the state and the player up afresh
// because each open replaces the screen. The last test plays whole matches through a scripted
// player that chooses from the screen's own options.
class GameScreenMovesTest : public ::testing::Test {
 protected:
  GameScreen& open(HandoffRecord record) {
    GameHandoff::put(std::move(record));
    screen = &harness.open<GameScreen>();
    return *screen;
  }
  // The condition is asked before each frame and once more after the last, so one that already
  // holds costs no frame. It may act as well as look: some callers close reveal panels inside it.
  bool advance_until(const std::function<bool()>& done, double limit_seconds) {
    const int frames = static_cast<int>(limit_seconds / AppHarness::FRAME);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      harness.step();
    }
    return done();
  }
  // There is no null check here, so a test must know that the match opened before it calls this or
  // me().
  GameState& state() { return *screen->state(); }
  // Finds the first character not run by the computer. With twins that need not be the one whose
  // turn it is, so tests about them ask for the active character instead. The fallback to the
  // front keeps the reference valid when there is no such character.
  Character& me() {
    for (Character& c : MatchSetup(state()).characters()) {
      if (!c.is_ai()) return c;
    }
    return MatchSetup(state()).characters().front();
  }
  // True when a tap on the board would be taken as the player's own: a live match, the player's
  // turn, no fight pending, nothing moving and no overlay on top. An open reveal or prompt keeps
  // it false until it is closed, and a finished match never settles, so waiting on one runs to its
  // limit.
  bool settled() {
    const GameState* s = screen->state();
    return s != nullptr && !s->finished() && !screen->is_busy() && !screen->view().is_animating() &&
           s->active_character() != nullptr && !s->active_character()->is_ai() && s->pending_combat() == nullptr &&
           !screen->camera_animating() && harness.tree().top_overlay() == nullptr;
  }
  // Opens seeds from `first` until the player's turn settles on a board where `fits` holds.
  bool open_until(const std::function<HandoffRecord(std::int64_t)>& make, const std::function<bool()>& fits,
                  std::int64_t first = 1) {
    // Tries up to 30 seeds, for example 1 to 30. A match that does not settle within 8 seconds is
    // passed over, but one that does not open at all ends the search. On success the screen is
    // left on the match that fitted, and `fits` reads it through the fixture.
    for (std::int64_t seed = first; seed < first + 30; ++seed) {
      open(make(seed));
      if (screen->state() == nullptr) return false;
      if (!advance_until([&] { return settled(); }, 8.0)) continue;
      if (fits()) return true;
    }
    return false;
  }
  std::vector<std::string> strip_lines() {
    std::vector<std::string> lines;
    EventLogPanel& strip = screen->event_log();
    for (std::size_t i = 0; i < strip.line_count(); ++i) lines.push_back(strip.line(i));
    return lines;
  }
  // The markup of the strip's line with this text, or "".
  std::string strip_line(const std::string& plain) {
    // Compares the whole text without its markup but returns the line with it, so that a caller
    // can look for a colour. A missing line gives "", in which no colour is found, so the colour
    // check fails for a missing line too.
    for (const std::string& line : strip_lines()) {
      if (RichText::plain(line) == plain) return line;
    }
    return "";
  }
  // Lays the screen out first, so that a bar shown just now is where the finger lands.
  void tap(const std::string& name) {
    harness.step();
    EXPECT_TRUE(harness.tap(name)) << name;
  }
  Button& button(const std::string& name) {
    harness.step();  // controls made by a refresh join the tree at the end of the frame
    auto* found = dynamic_cast<Button*>(harness.find(name));
    EXPECT_NE(found, nullptr) << name;
    // ASSERT_NE cannot be used in a function that returns a value, so a missing button is recorded
    // as a failure and this spare one is returned in its place. The test then goes on without
    // following a null pointer.
    static Button none;
    return found != nullptr ? *found : none;
  }
  // Looks for an exact number of routes, so asking for 2 passes over a tile with 3. The player's
  // own tile, at cost 0, is left out. On an unchanged board the search gives the same tile again,
  // which lets a test use it first as a condition and then to fetch the tile.
  HexCoord tile_with_routes(std::size_t routes) {
    const Board& board = state().board();
    const Character& c = *state().active_character();
    for (const auto& [coord, cost] : screen->view().reachable) {
      if (cost <= 0.0) continue;
      if (board.alternative_paths(c.coord(), coord, state().movement_left(), c, 3).size() == routes) return coord;
    }
    return NOWHERE;
  }

  void place_on(std::string_view picture);

  AppHarness harness{540, 960};
  GameScreen* screen = nullptr;
};

// The names count the players: TWO seats the player and one rival, SIX the player and five. Only
// the seed varies, which is the form open_until expects.
const auto TWO = [](std::int64_t seed) { return player_match("wild_bill", {"alice"}, seed); };
const auto SIX = [](std::int64_t seed) {
  return player_match("wild_bill", {"alice", "nyx_9", "old_growth", "fabe", "malone"}, seed);
};

TEST_F(GameScreenMovesTest, APreviewShowsCostAndRoutesAndTheRouteDrawnIsTheOneWalked) {
  // Three routes are needed to see the button count up to 3/3 and wrap round to 1/3.
  ASSERT_TRUE(open_until(TWO, [&] { return tile_with_routes(3) != NOWHERE; }));
  ASSERT_TRUE(UserPrefs::confirm_moves()) << "on by default";
  const HexCoord start = me().coord();
  const HexCoord target = tile_with_routes(3);
  HexCoord other = NOWHERE;
  for (const auto& [coord, cost] : screen->view().reachable) {
    if (coord != target && coord != start) other = coord;
  }
  ASSERT_NE(other, NOWHERE);

  // A first tap previews; a tap elsewhere moves the preview there, unticked again.
  screen->press_tile(other);
  EXPECT_EQ(screen->preview_coord(), other);
  EXPECT_TRUE(harness.visible("MoveConfirmBar"));
  EXPECT_EQ(me().coord(), start) << "a preview moves nothing";
  // The box is ticked on the first preview and never confirmed there. Had the tick carried over to
  // the next tile, the move at the end would have turned confirmations off, which the last line of
  // the test rules out.
  tap("DontAskAgainCheck");
  ASSERT_TRUE(harness.find_as<CheckButton>("DontAskAgainCheck")->checked());
  screen->press_tile(target);
  EXPECT_EQ(screen->preview_coord(), target);
  EXPECT_EQ(screen->view().previewed, target);
  EXPECT_FALSE(harness.find_as<CheckButton>("DontAskAgainCheck")->checked());

  // Cycling: 1/3, 2/3, 3/3, 1/3, the cost in the line following the route.
  const auto routes = screen->view().routes;
  // The routes were copied out of the view, since cancelling empties the view's own list and the
  // walk is compared with them afterwards.
  ASSERT_EQ(routes.size(), 3u);
  const double left = state().movement_left();
  // The index shown runs 0, 1, 2, 0 and each pass ends with a tap, so after four taps the route
  // stands at 4 % 3 = 1.
  for (int step = 0; step < 4; ++step) {
    const int index = step % 3;
    EXPECT_EQ(harness.text("RouteButton"), format("Route %d/3", index + 1));
    EXPECT_EQ(screen->view().route_index, index);
    const double cost = state().board().path_cost(routes[static_cast<std::size_t>(index)], me());
    const std::string line = harness.text("PreviewLabel");
    // rfind with position 0 can match only at the very start, so this asks whether the line begins
    // with the cost; the text after it depends on the route.
    EXPECT_EQ(line.rfind(format("Move here for %s of %s movement", format_cost(cost).c_str(),
                                format_cost(left).c_str()),
                         0),
              0u)
        << line;
    EXPECT_NE(line.find("  Tap Route to take a different way round."), std::string::npos);
    tap("RouteButton");
  }
  ASSERT_EQ(screen->view().route_index, 1);

  // "Cancel" drops it; a new preview starts again at the first route.
  tap("CancelMoveButton");
  EXPECT_EQ(screen->preview_coord(), NOWHERE);
  EXPECT_FALSE(harness.visible("MoveConfirmBar"));
  EXPECT_TRUE(screen->view().routes.empty());
  screen->press_tile(target);
  EXPECT_EQ(harness.text("RouteButton"), "Route 1/3");
  // One tap moves on to the second route, so that the walk below is checked against a route the
  // player picked and not the one offered first.
  tap("RouteButton");

  // The list starts with the starting tile because a route includes it, while the signal reports
  // only the tile each step arrives on.
  std::vector<HexCoord> walked{start};
  auto watch = state().character_moved.connect_scoped(
      [&](const Character& c, HexCoord, HexCoord to) {
        if (&c == &me()) walked.push_back(to);
      });
  // A second tap on the previewed tile goes, like "Move".
  screen->press_tile(target);
  EXPECT_EQ(walked, routes[1]) << "the route drawn is the route walked";
  EXPECT_EQ(screen->preview_coord(), NOWHERE);
  EXPECT_TRUE(UserPrefs::confirm_moves()) << "the box was unticked by the new preview";
}

TEST_F(GameScreenMovesTest, DontAskAgainTurnsConfirmationOffForGoodAndTheNextTapMovesAtOnce) {
  ASSERT_TRUE(open_until(TWO, [&] {
    // Two moves in a row: a cheap first step with movement left after it.
    for (const auto& [coord, cost] : screen->view().reachable) {
      if (cost > 0.0 && cost < state().movement_left() && screen->view().threat_tiles.count(coord) == 0) return true;
    }
    return false;
  }));
  // The same conditions as in the search above, so a tile is sure to be found. Tiles where a fight
  // would start are left out, and the cost stays below the movement left so that a second move is
  // possible.
  HexCoord first = NOWHERE;
  for (const auto& [coord, cost] : screen->view().reachable) {
    if (cost > 0.0 && cost < state().movement_left() && screen->view().threat_tiles.count(coord) == 0) first = coord;
  }
  screen->press_tile(first);
  tap("DontAskAgainCheck");
  tap("ConfirmMoveButton");
  EXPECT_EQ(me().coord(), first);
  EXPECT_FALSE(UserPrefs::confirm_moves());
  const std::string line = strip_line("Move confirmations off. Turn them back on in Settings.");
  EXPECT_NE(line.find(UiTheme::TEXT_DIM.to_hex()), std::string::npos) << line;
  // Dropping the cache makes the next read come from storage, which is the difference between a
  // saved choice and one that lasts only as long as the process.
  UserPrefs::forget_cache();
  EXPECT_FALSE(UserPrefs::confirm_moves()) << "stored, not only remembered";

  ASSERT_TRUE(advance_until([&] { return settled(); }, 5.0));
  // The first move may have ended the turn or used up the movement. The second half then has
  // nothing to try, so the test is skipped rather than failed.
  if (state().active_character() != &me() || state().movement_left() <= 0.0) GTEST_SKIP() << "the turn ended";
  HexCoord next = NOWHERE;
  for (const auto& [coord, cost] : screen->view().reachable) {
    if (cost > 0.0 && screen->view().threat_tiles.count(coord) == 0) next = coord;
  }
  ASSERT_NE(next, NOWHERE);
  screen->press_tile(next);
  EXPECT_EQ(me().coord(), next) << "one tap moves now";
  EXPECT_FALSE(harness.visible("MoveConfirmBar"));
}

TEST_F(GameScreenMovesTest, TheOwnTileIsPreviewedAtNoCostAndMoveBringsTheOptionsBack) {
  // The preview line is compared whole here, and a tile's ability can add a sentence to it, as
  // quicksand does in a later test.
  ASSERT_TRUE(open_until(TWO, [&] { return !state().board().get_tile(me().coord())->has_ability(); }));
  const HexCoord start = me().coord();
  const std::string left = format_cost(state().movement_left());
  screen->press_tile(start);
  // Both numbers are the same because the move costs nothing: with 5 movement it reads 0 of 5,
  // leaving 5.
  EXPECT_EQ(harness.text("PreviewLabel"),
            format("Move here for 0 of %s movement, leaving %s.", left.c_str(), left.c_str()));
  EXPECT_FALSE(harness.visible("RouteButton"));
  tap("ConfirmMoveButton");
  EXPECT_EQ(me().coord(), start);
  // Confirming the own tile does not count as the move a turn requires, so it is no way round that
  // rule.
  EXPECT_FALSE(state().moved_this_turn());
  EXPECT_FALSE(screen->view().reachable.empty()) << "the options are back";
  EXPECT_FALSE(harness.visible("MoveConfirmBar"));

  // A tile that is not reachable does nothing; "Move" on a tile no longer reachable drops it.
  screen->press_tile({50, 50});
  EXPECT_EQ(screen->preview_coord(), NOWHERE);
  HexCoord some = NOWHERE;
  for (const auto& [coord, cost] : screen->view().reachable) {
    if (cost > 0.0) some = coord;
  }
  screen->press_tile(some);
  // Takes the tile out of reach behind the open preview, so that "Move" has to check again instead
  // of relying on what held when the preview was made.
  screen->view().reachable.erase(some);
  tap("ConfirmMoveButton");
  EXPECT_EQ(me().coord(), start);
  EXPECT_EQ(screen->preview_coord(), NOWHERE);
}

TEST_F(GameScreenMovesTest, EndTurnWaitsForAMoveAndTheActionButtonsFollowTheRules) {
  ASSERT_TRUE(open_until(TWO, [] { return true; }));
  ASSERT_TRUE(state().must_still_move());
  EXPECT_TRUE(button("EndTurnButton").disabled());
  // Calls the screen directly, since a disabled button would not show whether the screen itself
  // refuses. The refusal has to leave a line in the strip and the turn with the player.
  screen->press_end_turn();
  const std::string refused = strip_line("Move at least one tile before ending your turn.");
  EXPECT_NE(refused.find(UiTheme::ACCENT.to_hex()), std::string::npos);
  EXPECT_EQ(state().active_character(), &me());

  // The ring: shown while held, asked about, kept on "Keep it", dropped on "Drop it".
  EXPECT_FALSE(harness.visible("DropRingButton"));
  EXPECT_FALSE(harness.visible("SwitchTwinButton")) << "no twin here";
  // The ring is set behind the screen's back, so the button appears only after the refresh.
  MatchSetup::set_has_ring(me(), true);
  screen->refresh();
  ASSERT_TRUE(harness.visible("DropRingButton"));
  tap("DropRingButton");
  auto* prompt = dynamic_cast<ConfirmPanel*>(harness.tree().top_overlay());
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(harness.text("ConfirmButton"), "Drop it");
  EXPECT_EQ(harness.text("CancelButton"), "Keep it");
  tap("CancelButton");
  EXPECT_TRUE(me().has_ring());
  tap("DropRingButton");
  tap("ConfirmButton");
  EXPECT_FALSE(me().has_ring());
}

TEST_F(GameScreenMovesTest, TheOtherTwinTakesOverWithHerOwnTile) {
  ASSERT_TRUE(open_until([](std::int64_t seed) { return player_match("gemini", {"alice"}, seed); },
                         [] { return true; }));
  ASSERT_TRUE(harness.visible("SwitchTwinButton"));
  EXPECT_EQ(harness.text("SwitchTwinButton"), "Other Twin");
  // Both reads use the active character and not me(), which would give the first twin before and
  // after the switch.
  const Character* first = state().active_character();
  tap("SwitchTwinButton");
  const Character* second = state().active_character();
  ASSERT_NE(second, first);
  // The view has to follow the switch as well as the match: its marked tile and its options must
  // belong to the second twin, or taps would be judged by the first one's reach.
  EXPECT_EQ(screen->view().active_coord, second->coord());
  EXPECT_NE(screen->view().reachable.count(second->coord()), 0u) << "the options are hers";
}

TEST_F(GameScreenMovesTest, TheBarHoldsOneChipPerCardAfterARevealABoardCardAndTheNextTurns) {
  ASSERT_TRUE(open_until(TWO, [] { return true; }));
  screen->set_combat_screen_factory(nullptr);  // fights on the way settle at once
  // Steps a frame before reading, because chips made by a refresh join the tree only at the
  // frame's end. Names are gathered in order, so the comparison catches a chip that is doubled,
  // missing or out of place.
  auto chips = [&] {
    harness.step();
    std::vector<std::string> names;
    for (const auto& chip : harness.find("BoardPowerupChips")->children()) names.push_back(chip->name());
    return names;
  };
  // Several refreshes in one frame, as one action makes.
  MatchSetup::set_hand(me(), {"sprint", "ford", "second_wind"});
  screen->refresh();
  screen->refresh();
  screen->refresh();
  EXPECT_EQ(chips(), (std::vector<std::string>{"BoardPowerup_sprint", "BoardPowerup_ford", "BoardPowerup_second_wind"}));

  // A card found at a gold mine is shown first, then joins the bar once.
  MatchSetup::set_hand(me(), {"sprint", "ford", "second_wind", "trailblazer"});
  screen->moments().add_reveal("trailblazer");
  ASSERT_TRUE(advance_until([&] { return dynamic_cast<PowerupRevealPanel*>(harness.tree().top_overlay()); }, 2.0));
  dynamic_cast<PowerupRevealPanel*>(harness.tree().top_overlay())->close();
  ASSERT_TRUE(advance_until([&] { return settled(); }, 4.0));
  EXPECT_EQ(chips().size(), 4u);

  // A board card played from its chip leaves one chip for each card left.
  tap("BoardPowerup_sprint");
  EXPECT_EQ(chips(), (std::vector<std::string>{"BoardPowerup_ford", "BoardPowerup_second_wind", "BoardPowerup_trailblazer"}));

  // And so at the start of each later turn.
  for (int turn = 0; turn < 2; ++turn) {
    // The round is noted first because settled() alone could be true of the turn just played; only
    // a later round proves that the others had theirs.
    const int round = state().round_number();
    // Picks a tile that starts no fight, or the player's own when there is none. Confirmation is
    // on by default, so the press only previews and confirm_preview has to follow before the turn
    // can be ended.
    screen->press_tile([&] {
      for (const auto& [coord, cost] : screen->view().reachable) {
        if (cost > 0.0 && screen->view().threat_tiles.count(coord) == 0) return coord;
      }
      return me().coord();
    }());
    screen->confirm_preview();
    screen->press_end_turn();
    ASSERT_TRUE(advance_until(
        [&] {
          // Cards found on the way are shown and put away.
          if (auto* reveal = dynamic_cast<PowerupRevealPanel*>(harness.tree().top_overlay())) reveal->close();
          return settled() && state().round_number() > round;
        },
        30.0));
    // Compared with the hand as it is now, not with a fixed number, since the turns between may
    // have added or used cards.
    EXPECT_EQ(chips().size(), me().hand().size()) << "turn " << turn;
  }
}

TEST_F(GameScreenMovesTest, AMoveThatRevealedNothingIsTakenBackAndOneThatDrewACardIsNot) {
  // A tile with no ability and no fight, and a gold mine, both in reach.
  auto plain_tile = [&] {
    for (const auto& [coord, cost] : screen->view().reachable) {
      const HexTile* tile = state().board().get_tile(coord);
      if (cost > 0.0 && screen->view().threat_tiles.count(coord) == 0 && tile != nullptr && !tile->ability &&
          !tile->landmark) {
        return coord;
      }
    }
    return NOWHERE;
  };
  ASSERT_TRUE(open_until(TWO, [&] { return plain_tile() != NOWHERE; }));
  UserPrefs::set_confirm_moves(false);
  EXPECT_FALSE(harness.visible("UndoButton")) << "nothing to take back before a move";
  const HexCoord start = me().coord();
  const double movement = state().movement_left();
  const HexCoord target = plain_tile();
  screen->press_tile(target);
  ASSERT_TRUE(advance_until([&] { return settled(); }, 4.0));
  ASSERT_EQ(me().coord(), target);
  // The move can also end the turn, and then there is nothing to take back; the undo is checked
  // only while the player still has the turn.
  if (state().active_character() == &me()) {
    ASSERT_TRUE(harness.visible("UndoButton"));
    EXPECT_FALSE(button("UndoButton").disabled()) << button("UndoButton").refusal();
    tap("UndoButton");
    EXPECT_EQ(me().coord(), start);
    EXPECT_DOUBLE_EQ(state().movement_left(), movement);
    EXPECT_FALSE(harness.visible("UndoButton"));
    EXPECT_FALSE(strip_line("Move taken back.").empty());
  }

  // A card drawn at a gold mine stays drawn.
  HexCoord mine = NOWHERE;
  for (const auto& [coord, cost] : screen->view().reachable) {
    const HexTile* tile = state().board().get_tile(coord);
    if (cost > 0.0 && screen->view().threat_tiles.count(coord) == 0 && tile != nullptr &&
        tile->ability == TileAbility::GOLD_MINE) {
      mine = coord;
    }
  }
  // Not every board has a mine in reach. In that case the tile of the first move is turned into
  // one, since it is known to be reachable and to start no fight.
  if (mine == NOWHERE) {
    MatchSetup(state()).tile(target).ability = TileAbility::GOLD_MINE;
    mine = target;
  }
  // Counts panels as they join the tree instead of looking at the top overlay, so a panel is
  // counted once however quickly it is closed.
  int reveals = 0;
  ScopedConnection counted = harness.tree().node_added.connect_scoped([&](Node& node) {
    if (dynamic_cast<PowerupRevealPanel*>(&node) != nullptr) ++reveals;
  });
  const std::size_t cards_before = me().hand().size();
  screen->press_tile(mine);
  ASSERT_TRUE(advance_until(
      [&] {
        if (auto* reveal = dynamic_cast<PowerupRevealPanel*>(harness.tree().top_overlay())) reveal->close();
        return settled();
      },
      4.0));
  // Every card the mine gave is shown first.
  for (int i = 0; i < 10; ++i) {
    harness.step();
    if (auto* reveal = dynamic_cast<PowerupRevealPanel*>(harness.tree().top_overlay())) reveal->close();
  }
  ASSERT_TRUE(advance_until([&] { return settled(); }, 2.0));
  EXPECT_EQ(static_cast<std::size_t>(reveals), me().hand().size() - cards_before) << "one reveal per card found";
  if (state().active_character() == &me() && me().coord() == mine) {
    ASSERT_TRUE(harness.visible("UndoButton"));
    // The button stays visible but carries a reason for refusing, and tapping it writes that same
    // reason to the strip instead of doing nothing.
    EXPECT_EQ(button("UndoButton").refusal(), "The gold mine has dealt you a card.");
    tap("UndoButton");
    EXPECT_EQ(me().coord(), mine);
    EXPECT_FALSE(strip_line("The gold mine has dealt you a card.").empty()) << "the tap says why";
  }
}

TEST_F(GameScreenMovesTest, ADragOrAPinchThatStartsOnAReachableTileNeitherPreviewsNorMoves) {
  ASSERT_TRUE(open_until(TWO, [] { return true; }));
  // Both settings are needed because a gesture mistaken for a tap shows differently in each: with
  // confirmation on it would open a preview, with it off the character would walk.
  for (const bool confirm : {true, false}) {
    UserPrefs::set_confirm_moves(confirm);
    HexCoord tile = NOWHERE;
    for (const auto& [coord, cost] : screen->view().reachable) {
      if (cost > 0.0) tile = coord;
    }
    ASSERT_NE(tile, NOWHERE);
    const HexCoord start = me().coord();
    const Vec2 at = screen->camera().to_view(HexBoardView::centre_of(tile), harness.tree().size());
    harness.drag(at, at + Vec2{220.0f, 140.0f});
    EXPECT_EQ(screen->preview_coord(), NOWHERE) << "confirm " << confirm;
    EXPECT_EQ(me().coord(), start) << "confirm " << confirm;

    // Two fingers: the first lands on the tile, the second makes it a pinch.
    const Vec2 now = screen->camera().to_view(HexBoardView::centre_of(tile), harness.tree().size());
    auto touch = [&](InputEvent::Type type, std::int64_t finger, Vec2 where) {
      InputEvent event;
      event.type = type;
      event.finger = finger;
      event.position = where;
      event.from_touch = true;
      harness.app().inject(event);
    };
    // A finger arrives as two events, a TOUCH_DOWN and a press marked from_touch. Press and
    // release fall on the same spot, which alone would be a tap on the tile; only the second
    // finger and the pinch between them make it something else.
    touch(InputEvent::Type::TOUCH_DOWN, 1, now);
    InputEvent press = InputEvent::press(now);
    press.from_touch = true;
    harness.app().inject(press);
    touch(InputEvent::Type::TOUCH_DOWN, 2, now + Vec2{300.0f, 0.0f});
    InputEvent pinch;
    pinch.type = InputEvent::Type::PINCH;
    pinch.position = now;
    pinch.factor = 1.1f;
    harness.app().inject(pinch);
    // The second finger lifts first, so the release of the first one comes when only a single
    // finger is left, the moment at which it could most easily pass for a tap.
    touch(InputEvent::Type::TOUCH_UP, 2, now + Vec2{300.0f, 0.0f});
    InputEvent lift = InputEvent::release(now);
    lift.from_touch = true;
    harness.app().inject(lift);
    touch(InputEvent::Type::TOUCH_UP, 1, now);
    harness.step();
    EXPECT_EQ(screen->preview_coord(), NOWHERE) << "confirm " << confirm;
    EXPECT_EQ(me().coord(), start) << "confirm " << confirm;
  }
}

TEST_F(GameScreenMovesTest, TurningThePhoneLaysTheScreenOutAgainAndBackAgain) {
  // A card in hand and an open preview bring up the powerup bar and the confirm bar, so that the
  // parts measured below include the two that are shown only at times.
  ASSERT_TRUE(open_until(TWO, [&] { return tile_with_routes(2) != NOWHERE; }));
  MatchSetup::set_hand(me(), {"sprint"});
  screen->refresh();
  screen->press_tile(tile_with_routes(2));
  harness.step();
  const std::vector<std::string> parts{"TopPanel", "RosterPanel", "SettingsButton", "EventLogPanel",
                                       "BoardPowerupBar", "MoveConfirmBar", "ConfirmMoveButton", "EndTurnButton"};
  // Returns copies taken after a full frame, so the upright layout can still be compared once the
  // screen has been turned twice.
  auto rects = [&] {
    harness.step();
    std::vector<Rect> out;
    for (const std::string& name : parts) out.push_back(harness.find(name)->global_rect());
    return out;
  };
  const std::vector<Rect> upright = rects();
  harness.app().resize(960, 540);
  harness.step();
  ASSERT_TRUE(screen->is_landscape());
  const Vec2 wide = harness.tree().size();
  for (const std::string& name : parts) {
    const Rect r = harness.find(name)->global_rect();
    // Half a unit of slack allows for rounding at the edges while still catching a part that lies
    // off the wide screen.
    EXPECT_GE(r.position.x, -0.5f) << name;
    EXPECT_LE(r.position.x + r.size.x, wide.x + 0.5f) << name;
    EXPECT_LE(r.position.y + r.size.y, wide.y + 0.5f) << name;
  }
  harness.app().resize(540, 960);
  harness.step();
  ASSERT_FALSE(screen->is_landscape());
  // The way back must give exactly the first positions and widths. A layout that adjusted the
  // previous one instead of starting afresh would drift here. Heights are not compared.
  const std::vector<Rect> again = rects();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(again[i].position.x, upright[i].position.x) << parts[i];
    EXPECT_EQ(again[i].position.y, upright[i].position.y) << parts[i];
    EXPECT_EQ(again[i].size.x, upright[i].size.x) << parts[i];
  }
}

TEST_F(GameScreenMovesTest, TheMoveButtonKeepsItsPlaceWhateverThePreviewSays) {
  ASSERT_TRUE(open_until(TWO, [&] { return tile_with_routes(2) != NOWHERE; }));
  // A set keeps each distinct height once, so it ends with a single entry only if the button stood
  // at the same place for every tile's preview, whatever the length of its line.
  std::set<float> tops;
  for (const auto& [coord, cost] : screen->view().reachable) {
    if (cost <= 0.0) continue;
    screen->press_tile(coord);
    harness.step();
    tops.insert(harness.find("ConfirmMoveButton")->global_rect().position.y);
    screen->cancel_preview();
  }
  EXPECT_EQ(tops.size(), 1u) << "a line of any length leaves Move where it was";
}

// The player's character (index 0) on a pictured board, its options shown again for it.
void GameScreenMovesTest::place_on(std::string_view picture) {
  // The ASSERT leaves only this helper and not the test that called it. A digit in the picture is
  // the character of that index, which is why the player has to be number 0.
  ASSERT_EQ(me().player_index(), 0);
  MatchSetup setup(state());
  setup.install_picture(picture);
  // A fixed allowance makes the reach depend on the picture and not on the seed that opened the
  // match.
  setup.set_movement_left(6.0);
  MatchSetup::set_hand(me(), {"sprint"});
  // The characters have just been put elsewhere, so the view is snapped to their new tiles first.
  // The refresh then makes the chip that the tap needs.
  screen->view().snap_all();
  screen->refresh();
  tap("BoardPowerup_sprint");  // a played card shows the options again
  ASSERT_FALSE(screen->view().reachable.empty());
}

TEST_F(GameScreenMovesTest, APreviewSaysWhatTheRouteDoesAndTheBoardSaysWhenItHappens) {
  ASSERT_TRUE(open_until(TWO, [] { return true; }));
  place_on(R"(
       0  .  .  .
     .  Q  .  .  .
   .  .  .  .  .  .
 .  .  .  .  .  .  .
   .  .  .  .  .  .
     .  .  .  .  .
       .  .  .  1
)");
  // The middle of the picture is {0, 0} and rows count from there. The Q lies two rows up, in a
  // row that begins at -1, and is second in it, which gives {0, -2}, right beside the player.
  const HexCoord sand{0, -2};
  screen->press_tile(sand);
  ASSERT_EQ(screen->preview_coord(), sand);
  const std::string line = harness.text("PreviewLabel");
  EXPECT_NE(line.find("  Quicksand stops you here — you lose your next turn."), std::string::npos) << line;
  // Stopping there already tells of the lost turn, so the general sentence about it must not be
  // added as well.
  EXPECT_EQ(line.find("This move costs you your next turn"), std::string::npos) << "said once: " << line;
  EXPECT_FALSE(harness.visible("FightOddsLabel")) << "no fight on this route";

  tap("ConfirmMoveButton");
  EXPECT_EQ(me().coord(), sand);
  EXPECT_TRUE(harness.visible("CombatBanner"));
  EXPECT_NE(harness.text("CombatBannerText").find("caught in quicksand"), std::string::npos);
  // The next turn is passed over by the match at once; the board says so.
  const int round = state().round_number();
  // Visibility is asked along with the text, because a hidden banner may still hold its last
  // words.
  const auto told = [&] {
    return harness.visible("CombatBanner") &&
           harness.text("CombatBannerText") == "Wild Bill is held fast by quicksand — this turn is lost";
  };
  // Also stops once more than one round has gone by, since the lost turn is past by then. A
  // missing banner thus fails at the next line without waiting out the 30 seconds.
  EXPECT_TRUE(advance_until([&] { return told() || state().round_number() > round + 1; }, 30.0));
  EXPECT_TRUE(told()) << harness.text("CombatBannerText");
}

TEST_F(GameScreenMovesTest, AFightPreviewNamesTheOpponentAndItsOddsGrowWithinTheFrameBudget) {
  ASSERT_TRUE(open_until(TWO, [] { return true; }));
  constexpr std::string_view BESIDE = R"(
      .  .  .
    .  1  .  .
  .  .  .  .  .
    .  .  0  .
      .  .  .
)";
  place_on(BESIDE);
  const Character& rival = state().characters()[1];
  // The rival stands one row above the middle and the player one row below, so {0, 0} touches
  // both: one step takes the player there and into the rival's reach.
  const HexCoord beside{0, 0};
  screen->press_tile(beside);
  const std::string line = harness.text("PreviewLabel");
  EXPECT_NE(line.find(format("You must fight %s here — %d health", rival.display_name().c_str(), rival.health())),
            std::string::npos)
      << line;
  ASSERT_NE(screen->fight_odds(), nullptr);

  // Each read of the clock is a millisecond on: a frame plays what fits in its budget and
  // no more, and the estimate shows and grows over frames.
  std::int64_t ticks = 0;
  // The clock is replaced so that the speed of the machine plays no part: time passes only when
  // the screen reads it, one millisecond per read.
  screen->set_odds_clock([&ticks] { return std::chrono::nanoseconds(std::chrono::milliseconds(++ticks)); });
  // The budget divided by one millisecond is the number of reads that fit in a frame; a budget of
  // 4 milliseconds, for instance, would allow at most 4 samples.
  const int most = static_cast<int>(GameScreen::ODDS_BUDGET / std::chrono::milliseconds(1));
  int before = 0;
  for (int frame = 0; frame < 20; ++frame) {
    harness.step();
    const int now = screen->fight_odds()->estimate().samples;
    // Each frame has to add at least one sample, or the estimate would stall, and no more than the
    // budget allows, or it would hold up the drawing.
    EXPECT_GT(now, before) << frame;
    EXPECT_LE(now - before, most) << frame;
    before = now;
  }
  EXPECT_TRUE(harness.visible("FightOddsLabel"));
  EXPECT_EQ(harness.text("FightOddsLabel"), screen->fight_odds()->estimate().text());
  EXPECT_EQ(harness.text("FightOddsLabel").rfind("Win about ", 0), 0u);

  // Cancelled, the work stops; with the setting off the preview shows no odds.
  tap("CancelMoveButton");
  // Cancelling has to drop the estimate itself and not only hide its label; otherwise it would go
  // on using frame time for a preview that is gone.
  EXPECT_EQ(screen->fight_odds(), nullptr);
  UserPrefs::set_show_fight_odds(false);
  screen->press_tile(beside);
  EXPECT_EQ(screen->fight_odds(), nullptr);
  harness.step();
  EXPECT_FALSE(harness.visible("FightOddsLabel"));
  EXPECT_NE(harness.text("PreviewLabel").find("You must fight"), std::string::npos);
  UserPrefs::set_show_fight_odds(true);
}

TEST_F(GameScreenMovesTest, ALongPressOrASecondaryClickInspectsAndNeverActs) {
  ASSERT_TRUE(open_until(TWO, [] { return true; }));
  place_on(R"(
      .  .  .
    .  1  .  .
  .  .  G  .  .
    .  .  0  .
      .  .  .
)");
  Character& rival = MatchSetup(state()).character(1);
  // The two hands differ so that one card name can be looked for on each side: the rival's must
  // not appear, the player's must.
  MatchSetup::set_hand(rival, {"sprint"});
  MatchSetup::set_hand(me(), {"ford"});
  const HexCoord mine{0, 0};
  const HexCoord start = me().coord();
  ASSERT_GT(screen->view().reachable.count(mine), 0u);
  const auto at = [&](HexCoord coord) {
    return screen->camera().to_view(HexBoardView::centre_of(coord), harness.tree().size());
  };
  // Holds for a tenth of a second past the long press limit and only then lets go. The release
  // comes after the card has opened and must not count as a tap on the tile.
  const auto hold = [&](HexCoord coord) {
    harness.app().inject(InputEvent::press(at(coord)));
    for (double held = 0.0; held < HexBoardView::LONG_PRESS + 0.1; held += AppHarness::FRAME) harness.step();
    harness.app().inject(InputEvent::release(at(coord)));
    harness.step();
  };
  const auto body = [&] { return harness.text("InspectBody"); };

  // A tile: its edges and costs, what its ability does, who is on it; nothing moves.
  hold(mine);
  ASSERT_TRUE(harness.visible("InspectCard"));
  EXPECT_EQ(harness.text("InspectTitle"), "Gold Mine");
  EXPECT_NE(body().find(TileAbilities::description(TileAbility::GOLD_MINE)), std::string::npos) << body();
  EXPECT_NE(body().find("  N  grass  "), std::string::npos) << body();
  EXPECT_NE(body().find("Nobody stands on it."), std::string::npos) << body();
  EXPECT_EQ(screen->preview_coord(), NOWHERE) << "a long press is no tap";
  EXPECT_EQ(me().coord(), start);
  tap("InspectCloseButton");
  EXPECT_FALSE(harness.visible("InspectCard"));

  // An opponent, by a secondary click: its numbers, how many cards, never which.
  harness.app().inject(InputEvent::press(at(rival.coord()), InputEvent::Button::SECONDARY));
  harness.app().inject(InputEvent::release(at(rival.coord()), InputEvent::Button::SECONDARY));
  harness.step();
  ASSERT_TRUE(harness.visible("InspectCard"));
  EXPECT_EQ(harness.text("InspectTitle"), rival.display_name());
  EXPECT_EQ(body().rfind(format("Health %d/%d   Shields %d/%d   Attack %d   Range %d   Movement %d", rival.health(),
                                rival.max_health(), rival.shields(), rival.max_shields(), rival.attack_stat(),
                                rival.range_stat(), rival.move_stat()),
                         0),
            0u)
      << body();
  EXPECT_NE(body().find("1 card in hand."), std::string::npos) << body();
  EXPECT_EQ(body().find(PowerupData::display_name("sprint")), std::string::npos) << "their cards stay hidden";
  // Not every character has a signature, so the line is asked for only when there is one.
  if (!rival.signature().empty()) {
    EXPECT_NE(body().find("Signature: " + PowerupData::display_name(rival.signature())), std::string::npos) << body();
  }

  // The player's own character names its cards.
  tap("InspectCloseButton");
  hold(start);
  EXPECT_EQ(harness.text("InspectTitle"), me().display_name());
  EXPECT_NE(body().find(format("In hand: %s.", PowerupData::display_name("ford").c_str())), std::string::npos)
      << body();
  // Inspecting must leave the hand as it was; naming a card is not playing it.
  EXPECT_EQ(me().hand(), (Character::CardList{"ford"}));

  // A tap on the board beside the card puts it away; a short tap keeps its meaning.
  HexCoord beside = NOWHERE;
  // Any tile out of reach will do, since a tap there cannot open a preview of its own. The click
  // is emitted on the view directly because such a tile may lie off the screen.
  for (const HexCoord coord : state().board().all_coords()) {
    if (screen->view().reachable.count(coord) == 0) beside = coord;
  }
  ASSERT_NE(beside, NOWHERE);
  screen->view().tile_clicked.emit(beside);
  EXPECT_FALSE(harness.visible("InspectCard"));
  EXPECT_EQ(screen->preview_coord(), NOWHERE);
  harness.tap_at(at(mine));
  EXPECT_FALSE(harness.visible("InspectCard"));
  EXPECT_EQ(screen->preview_coord(), mine);
}

TEST_F(GameScreenMovesTest, PowerupChipsSayWhyTheyCannotBePlayedAndEngageGoesAnywhere) {
  ASSERT_TRUE(open_until(TWO, [] { return true; }));
  EXPECT_FALSE(harness.visible("BoardPowerupBar")) << "an empty hand shows no bar";
  MatchSetup::set_hand(me(), {"second_wind"});
  screen->refresh();
  EXPECT_EQ(harness.text("BoardPowerupHeader"), "Powerups — these are played during a fight");
  MatchSetup::set_hand(me(), {"sprint", "second_wind"});
  screen->refresh();
  ASSERT_TRUE(harness.visible("BoardPowerupBar"));
  EXPECT_TRUE(harness.visible("PowerupManageButton"));
  EXPECT_EQ(harness.text("BoardPowerupHeader"), "Powerups — tap one to use it now");
  // Both references are read before the next refresh, which makes new chips.
  Button& sprint = button("BoardPowerup_sprint");
  Button& wind = button("BoardPowerup_second_wind");
  EXPECT_FALSE(sprint.disabled());
  EXPECT_TRUE(wind.disabled());
  EXPECT_FLOAT_EQ(wind.opacity(), 0.4f);
  const std::string tip = wind.tooltip();
  const std::string tail = "\n(Played during a fight, not here)";
  // The length is checked first because the sizes are unsigned: with a shorter tip the subtraction
  // below would wrap to a huge number and substr would throw.
  ASSERT_GE(tip.size(), tail.size());
  EXPECT_EQ(tip.substr(tip.size() - tail.size()), tail) << tip;
  // The reason for a refusal is given in brackets, so a card that can be played must have none in
  // its tip.
  EXPECT_EQ(sprint.tooltip().find('('), std::string::npos);

  // The sprint is played from its chip; the second wind stays.
  const double before = state().movement_left();
  tap("BoardPowerup_sprint");
  EXPECT_GT(state().movement_left(), before);
  EXPECT_EQ(me().hand(), (Character::CardList{"second_wind"}));

  // Money grab with nobody carrying credits.
  for (Character& c : MatchSetup(state()).characters()) MatchSetup::set_credits_found(c, 0);
  MatchSetup::set_hand(me(), {"money_grab"});
  screen->refresh();
  EXPECT_TRUE(button("BoardPowerup_money_grab").disabled());
  EXPECT_NE(button("BoardPowerup_money_grab").tooltip().find("(Nobody is carrying credits yet)"), std::string::npos);
  // A rival carrying a single credit has too little to take a share of: the chip says so
  // rather than looking playable and failing.
  for (Character& c : MatchSetup(state()).characters()) {
    if (&c != &me()) MatchSetup::set_credits_found(c, 1);
  }
  screen->refresh();
  EXPECT_TRUE(button("BoardPowerup_money_grab").disabled());
  EXPECT_EQ(button("BoardPowerup_money_grab").refusal(), "Nobody is carrying enough credits yet");

  // Engage: every free tile at no cost, the status line, and a first tap goes there.
  MatchSetup::set_hand(me(), {"engage"});
  screen->refresh();
  tap("BoardPowerup_engage");
  ASSERT_TRUE(screen->is_engage_armed());
  EXPECT_EQ(harness.text("StatusLabel"), "Engage — tap any tile, or tap the card again to cancel");
  EXPECT_TRUE(screen->view().threat_tiles.empty());
  // Counts the tiles by the match's own rule and compares it with what the view offers, so that
  // the screen neither hides a legal tile nor shows an illegal one.
  std::size_t free_tiles = 0;
  for (const HexCoord coord : state().board().all_coords()) {
    if (state().can_engage_to(me(), coord)) ++free_tiles;
  }
  EXPECT_EQ(screen->view().reachable.size(), free_tiles);
  for (const auto& [coord, cost] : screen->view().reachable) EXPECT_EQ(cost, 0.0);
  // The chip again disarms.
  tap("BoardPowerup_engage");
  EXPECT_FALSE(screen->is_engage_armed());
  // Armed again, because the tap before took it back and the card must still be in hand for the
  // jump.
  tap("BoardPowerup_engage");
  HexCoord far = NOWHERE;
  // Starting at -1 lets even the player's own tile, at distance 0, be taken as the first
  // candidate. The farthest one is then used to show that the jump does not depend on movement.
  int distance = -1;
  for (const auto& [coord, cost] : screen->view().reachable) {
    if (Hex::distance(coord, me().coord()) > distance) {
      distance = Hex::distance(coord, me().coord());
      far = coord;
    }
  }
  screen->press_tile(far);
  EXPECT_FALSE(screen->is_engage_armed());
  EXPECT_EQ(me().coord(), far) << "no preview for an engage";
}

TEST_F(GameScreenMovesTest, DiscardingFromTheHandPanelRemovesTheCardOnce) {
  ASSERT_TRUE(open_until(TWO, [] { return true; }));
  MatchSetup::set_hand(me(), {"sprint", "second_wind", "sprint"});
  screen->refresh();
  tap("PowerupManageButton");
  ASSERT_NE(harness.tree().top_overlay(), nullptr);
  auto* panel = dynamic_cast<PowerupHandPanel*>(harness.tree().top_overlay());
  ASSERT_NE(panel, nullptr);
  // The signal is emitted as the panel itself would on a discard. With two sprints in hand only
  // the first may go, which leaves second_wind and sprint in that order.
  panel->discard_requested.emit("sprint");
  EXPECT_EQ(me().hand(), (Character::CardList{"second_wind", "sprint"}));
  const std::string line = strip_line(format("Discarded %s.", PowerupData::display_name("sprint").c_str()));
  EXPECT_NE(line.find(UiTheme::TEXT_DIM.to_hex()), std::string::npos);
  // A card no longer held changes nothing.
  panel->discard_requested.emit("engage");
  EXPECT_EQ(me().hand(), (Character::CardList{"second_wind", "sprint"}));
}

TEST_F(GameScreenMovesTest, ATilePreviewedUnderTheConfirmBarIsBroughtAboveIt) {
  ASSERT_TRUE(open_until(TWO, [] { return true; }));
  // The board dragged down, so that the tiles around the player lie under the bar.
  const std::uint32_t held = 1u << static_cast<unsigned>(InputEvent::Button::SECONDARY);
  harness.app().inject(InputEvent::press({540, 600}, InputEvent::Button::SECONDARY));
  // Moves 400 down with the button held, from 600 to 1000, and the board goes with it.
  harness.app().inject(InputEvent::motion({540, 1000}, {0, 400}, held));
  harness.app().inject(InputEvent::release({540, 1000}, InputEvent::Button::SECONDARY));
  const Vec2 size = harness.tree().size();
  const float bar_top = size.y - MatchHud::BOTTOM_CHROME_HEIGHT;
  HexCoord low = NOWHERE;
  for (const auto& [coord, cost] : screen->view().reachable) {
    const Vec2 at = screen->camera().to_view(HexBoardView::centre_of(coord), size);
    // A tile counts only if it lies clearly below the bar's top edge and within the width of the
    // screen. Whether there is one depends on the board, hence the skip below.
    if (cost > 0.0 && at.y > bar_top + 20.0f && at.y < size.y - 480.0f && at.x > 0.0f && at.x < size.x) low = coord;
  }
  if (low == NOWHERE) GTEST_SKIP() << "no reachable tile under the bar here";
  screen->press_tile(low);
  // Waits out the camera's movement with a little to spare before measuring. Heights grow
  // downwards, so a smaller y than the bar's top means above it.
  harness.run_for(BoardCamera::CENTRE_TIME + 0.1);
  const Vec2 at = screen->camera().to_view(HexBoardView::centre_of(low), size);
  EXPECT_LT(at.y, bar_top);
  EXPECT_EQ(screen->preview_coord(), low) << "still previewed, ready for the second tap";
}

// Notices --------------------------------------------------------------------------------

TEST_F(GameScreenMovesTest, BannersTellComputerFightsAndTheFirstTimerHidesTheSecond) {
  open(player_match("wild_bill", {"alice", "nyx_9"}, 3));
  ASSERT_NE(screen->state(), nullptr);
  Character* a = nullptr;
  Character* b = nullptr;
  // With the player and two rivals exactly two characters are the computer's: the first goes to a
  // and the second to b.
  for (Character& c : MatchSetup(state()).characters()) {
    if (!c.is_ai()) continue;
    (a == nullptr ? a : b) = &c;
  }
  ComputerFightChooser chooser;
  Combat fight(*a, *b, nullptr, 9);
  // The fight is really played, so that it has a true winner and loser. Its outcome flags are then
  // overwritten to choose which of the banner's wordings is shown.
  fight.auto_resolve(chooser);
  ASSERT_NE(fight.winner(), nullptr);
  FightSetup::set_was_fatal(fight, false);
  FightSetup::set_damage_prevented(fight, true);
  const std::string winner = fight.winner()->character->short_name();
  const std::string loser = fight.loser()->character->short_name();

  state().combat_finished.emit(fight);
  ASSERT_TRUE(harness.visible("CombatBanner"));
  const auto* text = harness.find_as<RichTextLabel>("CombatBannerText");
  const std::string plain = text->plain_text();
  EXPECT_NE(plain.find(winner + " defeats " + loser), std::string::npos) << plain;
  EXPECT_NE(plain.find("  over  "), std::string::npos);
  EXPECT_NE(text->markup().find("[i]Counterpunch — no damage[/i]"), std::string::npos);

  harness.run_for(1.0);
  FightSetup::set_damage_prevented(fight, false);
  state().combat_finished.emit(fight);
  EXPECT_NE(harness.find_as<RichTextLabel>("CombatBannerText")->plain_text().find(loser + " takes a hit"),
            std::string::npos);
  // The first banner came at 0 and the second at 1.0 second. This runs to SHOW_TIME plus two
  // frames counted from the first, so the second has been up a second less than SHOW_TIME when it
  // goes.
  harness.run_for(CombatBanner::SHOW_TIME - 1.0 + 2 * AppHarness::FRAME);
  EXPECT_FALSE(harness.visible("CombatBanner")) << "the first banner's timer hides the second";

  FightSetup::set_was_fatal(fight, true);
  state().combat_finished.emit(fight);
  const std::string fatal = harness.find_as<RichTextLabel>("CombatBannerText")->markup();
  EXPECT_NE(fatal.find(format("[b][color=#%s]%s is eliminated[/color][/b]", UiTheme::DANGER.to_hex().c_str(), loser.c_str())),
            std::string::npos)
      << fatal;
}

TEST_F(GameScreenMovesTest, AMagnetNoticeComesBeforeTheFightItsPullStartedAndIsDroppedWithoutOne) {
  bool fight_opened = false;
  UserPrefs::set_confirm_moves(false);
  Character* rival = nullptr;
  // Turns are played until a move of the player's starts a fight.
  for (std::int64_t seed = 1; seed < 6 && (screen == nullptr || state().pending_combat() == nullptr); ++seed) {
    open(SIX(seed));
    // Stands in for the combat screen: it notes that the fight was reached, reports it closed at
    // once and returns no node to show.
    screen->set_combat_screen_factory([&](MatchFlow&, std::function<void()> closed) {
      fight_opened = true;
      closed();
      return std::unique_ptr<Node>();
    });
    for (int turn = 0; turn < 12 && state().pending_combat() == nullptr; ++turn) {
      // Waits for a turn in which nothing has been moved yet, so that each pass of the loop is one
      // fresh turn.
      if (!advance_until([&] { return settled() && !state().moved_this_turn(); }, 20.0)) break;
      HexCoord into = NOWHERE;
      HexCoord calm = NOWHERE;
      for (const auto& [coord, cost] : screen->view().reachable) {
        if (screen->view().threat_tiles.count(coord) > 0) {
          into = coord;
        } else if (cost > 0.0) {
          calm = coord;
        }
      }
      // Without a threatened tile the player walks somewhere calm and tries again next turn.
      // Confirmation is off, so one press is the whole move.
      if (into == NOWHERE) {
        screen->press_tile(calm);
        continue;
      }
      // Any living rival will serve, as the notice names whoever the signal named and not the
      // opponent of the fight. The last one chosen is the name expected below.
      rival = &*std::find_if(MatchSetup(state()).characters().begin(), MatchSetup(state()).characters().end(),
                             [](const Character& c) { return c.is_ai() && c.is_alive(); });
      // As a magnet tile announces it: the pull first, then the fight it starts.
      state().magnet_pulled.emit(*rival, me(), me().coord(), me().coord());
      EXPECT_TRUE(screen->magnet_waiting());
      screen->press_tile(into);
    }
  }
  ASSERT_NE(state().pending_combat(), nullptr);
  // Reveals of what the walk found come before the fight and its notice.
  ASSERT_TRUE(advance_until(
      [&] {
        if (auto* reveal = dynamic_cast<PowerupRevealPanel*>(harness.tree().top_overlay())) reveal->close();
        return dynamic_cast<MagnetNotice*>(harness.tree().top_overlay()) != nullptr;
      },
      8.0));
  // The pending fight has to wait behind the notice; the flag shows that its screen was not even
  // asked for yet.
  EXPECT_FALSE(fight_opened) << "the notice comes first";
  EXPECT_EQ(harness.text("MagnetBody"),
            format("A magnet tile hauled you across the board into %s's reach. Combat is compulsory.",
                   rival->short_name().c_str()));
  harness.tap_at({540, 960});
  harness.step();
  EXPECT_TRUE(fight_opened) << "a tap closes it and the fight follows";
  EXPECT_FALSE(screen->magnet_waiting());
}

TEST_F(GameScreenMovesTest, TheMagnetNoticeClosesByItself) {
  MagnetNotice& notice = harness.open<MagnetNotice>("Alice");
  bool closed = false;
  notice.closed.connect([&] { closed = true; });
  EXPECT_FLOAT_EQ(notice.glyph_scale(), MagnetNotice::GLYPH_START_SCALE);
  harness.run_for(MagnetNotice::GLYPH_SHRINK_TIME + 0.05);
  EXPECT_NEAR(notice.glyph_scale(), 1.0f, 1e-3f);
  // Together the two waits come to 0.15 seconds short of MAGNET_NOTICE_TIME: the glyph's time
  // cancels out and 0.05 - 0.2 remains. The notice must still be open then, and the next 0.3
  // seconds carry it 0.15 past the limit.
  harness.run_for(MagnetNotice::MAGNET_NOTICE_TIME - MagnetNotice::GLYPH_SHRINK_TIME - 0.2);
  EXPECT_FALSE(closed);
  harness.run_for(0.3);
  EXPECT_TRUE(closed);
}

TEST_F(GameScreenMovesTest, AStaleMagnetPullIsDroppedWhenNoFightFollows) {
  ASSERT_TRUE(open_until(TWO, [&] {
    for (const auto& [coord, cost] : screen->view().reachable) {
      if (cost > 0.0 && screen->view().threat_tiles.count(coord) == 0) return true;
    }
    return false;
  }));
  UserPrefs::set_confirm_moves(false);
  Character& rival = *std::find_if(MatchSetup(state()).characters().begin(), MatchSetup(state()).characters().end(),
                                   [](const Character& c) { return c.is_ai(); });
  HexCoord calm = NOWHERE;
  for (const auto& [coord, cost] : screen->view().reachable) {
    if (cost > 0.0 && screen->view().threat_tiles.count(coord) == 0) calm = coord;
  }
  // Announces a pull and then moves to a tile where no fight can start. Were the pull kept, its
  // notice would turn up before some later fight that it had nothing to do with.
  state().magnet_pulled.emit(rival, me(), me().coord(), me().coord());
  screen->press_tile(calm);
  harness.run_for(1.5);
  EXPECT_FALSE(screen->magnet_waiting());
}

TEST_F(GameScreenMovesTest, HintsComeInTheirOrderOnceEachAndGotItLastsIntoTheNextMatch) {
  ASSERT_TRUE(open_until(TWO, [] { return true; }));
  ASSERT_TRUE(UserPrefs::hints_enabled());
  std::vector<std::string> shown;
  // Each pass notes the hint on show and then refreshes, which has to bring on the next one. A
  // hint that stayed for two passes would be noted twice and fail the check for doubles. Six
  // passes are enough to run out of hints.
  for (int i = 0; i < 6; ++i) {
    if (!screen->hint_key().empty()) {
      EXPECT_TRUE(harness.visible("HintPanel"));
      shown.push_back(screen->hint_key());
    }
    MatchSetup::set_hand(me(), {"second_wind"});  // the powerup hint applies from now on
    harness.step();
    screen->refresh();
  }
  ASSERT_FALSE(shown.empty());
  std::vector<std::string> unique = shown;
  // std::unique finds only equal neighbours, so the copy is sorted first and the original order is
  // left alone.
  std::sort(unique.begin(), unique.end());
  EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "never twice in a match";
  EXPECT_NE(std::find(shown.begin(), shown.end(), "powerup"), shown.end());
  EXPECT_TRUE(screen->hint_key().empty()) << "every hint that applies was seen";
  EXPECT_FALSE(harness.visible("HintPanel"));

  // The first turn of a fresh match shows the first hint that applies; "Got it" ends them.
  open(TWO(2));
  ASSERT_TRUE(advance_until([&] { return settled(); }, 8.0));
  // A threat in reach comes before the hint about moving, and the hint about moving is expected
  // only while there is movement left.
  const std::string first = screen->view().threat_tiles.empty() ? "move" : "threat";
  if (state().movement_left() > 0.0 || first == "threat") {
    EXPECT_EQ(screen->hint_key(), first);
  }
  tap("DismissHintsButton");
  EXPECT_FALSE(harness.visible("HintPanel"));
  EXPECT_FALSE(UserPrefs::hints_enabled());
  EXPECT_NE(strip_line("Hints off. How to Play is on the main menu.").find(UiTheme::TEXT_DIM.to_hex()), std::string::npos);
  // Opens yet another match, because the hints seen are counted for each match anew and only the
  // stored setting can keep them away here.
  open(TWO(3));
  ASSERT_TRUE(advance_until([&] { return settled(); }, 8.0));
  EXPECT_TRUE(screen->hint_key().empty());
  EXPECT_FALSE(harness.visible("HintPanel"));
}

// Whole matches --------------------------------------------------------------------------

// Plays the player's seat through taps only: the cheapest reachable tile with an enemy in
// range or else the farthest, confirmed with "Move"; fights on "Auto" then "Continue";
// every other overlay continued. Stops at the offer of another match.
class ScriptedPlayer {
 public:
  ScriptedPlayer(AppHarness& harness, GameScreen& screen) : harness_(harness), screen_(screen) {}

  // False when nothing could be tapped.
  bool act() {
    // An overlay covers the board, so it is dealt with first. Waiting for an animation or a rival
    // counts as success, because only a turn with nothing left to tap should be reported as stuck.
    Node* top = harness_.tree().top_overlay();
    if (top != nullptr) return continue_overlay(*top);
    GameState* s = screen_.state();
    if (s == nullptr || s->finished() || screen_.is_busy() || screen_.view().is_animating() ||
        screen_.camera_animating() || screen_.is_auto_ending()) {
      return true;
    }
    const Character* active = s->active_character();
    if (active == nullptr || active->is_ai() || s->pending_combat() != nullptr || s->engagement_waiting()) return true;
    // The board tap of an earlier call only opened the preview; this call confirms it.
    if (screen_.preview_coord() != NOWHERE) return tap_named(screen_, "ConfirmMoveButton");
    const HexCoord target = choose(*s, true);
    if (target != NOWHERE) {
      harness_.tap_at(point_of(target));
      return true;
    }
    if (!s->must_still_move()) return tap_named(screen_, "EndTurnButton");
    // The turn cannot end without a move, yet no tile on screen can be tapped. One out of view is
    // dragged into sight, and the next call can then tap it.
    const HexCoord hidden = choose(*s, false);
    if (hidden == NOWHERE) return false;
    pan_to(hidden);
    return true;
  }

  bool offered() const {
    // The name is checked as well as the type, because other questions, such as the one about
    // dropping the ring, use the same panel.
    auto* prompt = dynamic_cast<ConfirmPanel*>(harness_.tree().top_overlay());
    return prompt != nullptr && prompt->name() == "PlayAgainPrompt";
  }
  bool saw_end_screen = false;

 private:
  bool continue_overlay(Node& top) {
    if (dynamic_cast<MagnetNotice*>(&top) != nullptr) {
      harness_.tap_at(top.global_rect().centre());
      return true;
    }
    if (dynamic_cast<EndScreen*>(&top) != nullptr) saw_end_screen = true;
    if (dynamic_cast<CombatScreen*>(&top) != nullptr) {
      // "Auto" is pressed while it can be, and the primary button after that. The result is true
      // either way, since a fight in the middle of its animation may have neither ready.
      auto* automatic = top.find_as<Button>("AutoButton");
      if (automatic != nullptr && automatic->is_visible_in_tree() && !automatic->disabled()) {
        return tap_named(top, "AutoButton");
      }
      return tap_named(top, "PrimaryButton") || true;
    }
    // The names are tried in this order and the first usable button is taken. A panel whose
    // buttons are not ready yet is simply tried again on the next frame.
    for (const char* name : {"ContinueButton", "CloseButton", "CancelButton", "DoneButton"}) {
      if (tap_named(top, name)) return true;
    }
    return true;
  }
  bool tap_named(Node& root, const std::string& name) {
    // A hidden or disabled button is treated as missing, so the script cannot do what a player
    // could not. The tap goes to the button's place on the screen, not to the button itself.
    auto* target = root.find_as<Button>(name);
    if (target == nullptr || !target->is_visible_in_tree() || target->disabled()) return false;
    harness_.tap_at(target->global_rect().centre());
    return true;
  }
  Vec2 point_of(HexCoord coord) const {
    return screen_.camera().to_view(HexBoardView::centre_of(coord), harness_.tree().size());
  }
  // Only tiles the finger can reach: on screen, clear of the top panel, the bars at the
  // bottom and every HUD control or hint that would take the tap.
  bool in_view(HexCoord coord) const {
    const Vec2 at = point_of(coord);
    const Vec2 size = harness_.tree().size();
    if (at.x < 30.0f || at.x > size.x - 30.0f || at.y < MatchHud::TOP_PANEL_HEIGHT + 30.0f ||
        at.y > size.y - MatchHud::BOTTOM_CHROME_HEIGHT - 30.0f) {
      return false;
    }
    // A control that is missing or hidden covers nothing and is passed over; a visible one would
    // take the tap meant for the tile beneath it.
    for (const char* name : {"HintPanel", "RosterPanel", "SettingsButton", "RecentreButton", "MoveConfirmBar"}) {
      Node* node = screen_.find(name);
      if (node != nullptr && node->is_visible_in_tree() && node->global_rect().contains(at)) return false;
    }
    return true;
  }
  // Drags the board with the secondary button so that the tile comes to the screen's centre.
  void pan_to(HexCoord coord) {
    const Vec2 size = harness_.tree().size();
    const Vec2 from = point_of(coord);
    // Halfway across and two fifths down, which keeps the tile off the bars at the bottom: on a
    // screen of 1000 by 2000 that is (500, 800).
    const Vec2 to{size.x * 0.5f, size.y * 0.4f};
    const std::uint32_t held = 1u << static_cast<unsigned>(InputEvent::Button::SECONDARY);
    harness_.app().inject(InputEvent::press(from, InputEvent::Button::SECONDARY));
    harness_.app().inject(InputEvent::motion(to, to - from, held));
    harness_.app().inject(InputEvent::release(to, InputEvent::Button::SECONDARY));
    harness_.step();
  }
  HexCoord choose(const GameState& s, bool visible_only) const {
    const HexBoardView& view = screen_.view();
    HexCoord fight = NOWHERE;
    HexCoord far = NOWHERE;
    double fight_cost = 1e9;
    double far_cost = -1.0;
    for (const auto& [coord, cost] : view.reachable) {
      // The player's own tile is listed at cost 0 and would be no move, so it is left out.
      if (cost <= 0.0 || (visible_only && !in_view(coord))) continue;
      // With costs 1, 2 and 3 and enemies in range at 2 and 3, the tile at 2 is chosen; with no
      // enemies it is the one at 3. Equal costs keep the tile found first.
      if (view.threat_tiles.count(coord) > 0 && cost < fight_cost) {
        fight = coord;
        fight_cost = cost;
      }
      if (cost > far_cost) {
        far = coord;
        far_cost = cost;
      }
    }
    (void)s;
    return fight != NOWHERE ? fight : far;
  }

  AppHarness& harness_;
  GameScreen& screen_;
};

TEST_F(GameScreenMovesTest, WholeMatchesPlayedByTapsEndOnTheOfferAndBankWhatTheyFound) {
  constexpr int DRAWN_EVERY = 8;
  struct Case {
    std::vector<std::string> rivals;
    std::int64_t seed;
  };
  const Case cases[] = {
      {{"alice"}, 4},
      {{"alice"}, 9},
      {{"alice", "nyx_9", "old_growth"}, 5},
      {{"alice", "nyx_9", "old_growth"}, 12},
      {{"alice", "nyx_9", "old_growth", "fabe", "malone"}, 7},
      {{"alice", "nyx_9", "old_growth", "fabe", "malone"}, 21},
  };
  ASSERT_TRUE(UserSession::adopt({{"id", "g-tapper"}, {"kind", "play_games"}, {"display_name", "Tap"}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(format("%zu players, seed %lld", c.rivals.size() + 1, static_cast<long long>(c.seed)));
    // Read anew for each match, because the earlier ones have already paid into the wallet.
    const int before = CreditWallet::balance();
    // Made for each match and before it opens, so that only the rewards of this one are added up.
    testing::LogCapture log;
    open(player_match("wild_bill", c.rivals, c.seed));
    ASSERT_NE(screen->state(), nullptr);
    // Starts at -1 so that a match that banked nothing, which reports 0, can be told from one that
    // never reported at all.
    int banked = -1;
    auto bank = state().credits_banked.connect_scoped([&](int, int kept) { banked = kept; });
    ScriptedPlayer player(harness, *screen);
    int stuck = 0;
    // 108000 frames, or half an hour at sixty a second, so a match that never ends fails instead
    // of running on.
    const int limit = 60 * 60 * 30;
    int frame = 0;
    for (; frame < limit && !player.offered(); ++frame) {
      // Counts failures in a row only; a single tap or a justified wait sets it back to 0.
      stuck = player.act() ? 0 : stuck + 1;
      ASSERT_LT(stuck, 600) << "nothing left to tap";
      // Every frame runs; the frames of a tap and one in DRAWN_EVERY of the rest are drawn
      // too, so the whole match still passes through the drawing code at a fraction of the
      // cost of painting every frame of the computer's turns.
      if (frame % DRAWN_EVERY == 0) {
        harness.step();
      } else {
        harness.tree().advance(AppHarness::FRAME);
      }
    }
    ASSERT_TRUE(player.offered()) << "the offer of another match after " << frame << " frames";
    EXPECT_TRUE(player.saw_end_screen);
    EXPECT_TRUE(state().finished());
    ASSERT_GE(banked, 0);
    // Achievements earned on the way pay their own rewards into the same wallet.
    int rewards = 0;
    for (const std::string& line : log.lines()) {
      // The words may stand anywhere in the line, so reading starts where they are found; a line
      // without a number after them adds nothing.
      const auto at = line.find("Rewarded ");
      int amount = 0;
      if (at != std::string::npos && std::sscanf(line.c_str() + at, "Rewarded %d credits", &amount) == 1) {
        rewards += amount;
      }
    }
    // For example, 100 before the match, 40 banked and 25 in rewards must leave 165. Without the
    // rewards a match that earned an achievement would seem to have banked too much.
    EXPECT_EQ(CreditWallet::balance(), before + banked + rewards);
  }
}

}  // namespace
}  // namespace quillon
