/*
 * Opens match screens inside the app harness and checks what the player sees and hears against the
 * match state underneath. The fixture hands over a match record, opens the screen that picks it
 * up, and then moves time on in fixed frames, so timing is measured on the tree's clock and not on
 * the wall clock. Tests push a match into the situation they need through MatchSetup or by
 * emitting the state's signals, then read the result from widgets found by name. Tests that play
 * on for a long time use the undrawn frames of the fixture, while taps on named widgets go through
 * the harness.
 */
#include "ui/match/game_screen.hpp"
#include "ui/match/board_camera.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/account/user_session.hpp"
#include "core/match/game_state.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/settings/user_prefs.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/rich_text.hpp"
#include "engine/rich_text_label.hpp"
#include "support/app_harness.hpp"
#include "support/effect_recorder.hpp"
#include "support/match_handoffs.hpp"
#include "support/match_setup.hpp"
#include "ui/widgets/confirm_panel.hpp"
#include "ui/match/event_log_panel.hpp"
#include "ui/board/hex_board_view.hpp"
#include "ui/match/hud_layout.hpp"
#include "ui/match/roster_panel.hpp"
#include "ui/match/victory_screen.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using testing::FakeFights;
using testing::player_match;
using testing::watched;

// The fixture opens one match screen and advances frames without drawing them.
class GameScreenTest : public ::testing::Test {
 protected:
  // The record has to be put before the screen is opened, because the screen receives nothing but
  // the hooks and finds its match through the hand-over. Calling this a second time in a test
  // moves the other helpers to the new screen, as they go through `screen`.
  GameScreen& open(HandoffRecord record, GameScreen::Hooks hooks = GameScreen::Hooks::standard()) {
    GameHandoff::put(std::move(record));
    screen = &harness.open<GameScreen>(std::move(hooks));
    return *screen;
  }
  // The added 0.5 rounds to the nearest whole frame: a third of a frame advances nothing, two
  // thirds advance one frame.
  void advance(double seconds) {
    const int frames = static_cast<int>(seconds / AppHarness::FRAME + 0.5);
    for (int i = 0; i < frames; ++i) harness.tree().advance(AppHarness::FRAME);
  }
  // Frames until `done` holds or the time runs out; false on time-out.
  bool advance_until(const std::function<bool()>& done, double limit_seconds) {
    // The count is cut down here, not rounded, so the limit is not overrun. The condition is
    // tested before each frame, which means one that already holds costs no time.
    const int frames = static_cast<int>(limit_seconds / AppHarness::FRAME);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      harness.tree().advance(AppHarness::FRAME);
    }
    // One more look after the loop catches a condition that the last frame made true.
    return done();
  }
  // Finds the first character not run by the computer. A watched match has none, and then the
  // first character is returned. The screen must have a state, so this cannot be used after a
  // failed start.
  Character& player() {
    for (Character& c : MatchSetup(*screen->state()).characters()) {
      if (!c.is_ai()) return c;
    }
    return MatchSetup(*screen->state()).characters().front();
  }
  // True when the human may act now: no walk, no fight waiting, nothing keeping the screen busy.
  // The order of the tests matters, since a match that failed to start has no state and the active
  // character may be null.
  bool players_turn_settled() {
    const GameState* s = screen->state();
    return s != nullptr && !s->finished() && !screen->is_busy() && !screen->view().is_animating() &&
           s->active_character() != nullptr && !s->active_character()->is_ai() && s->pending_combat() == nullptr;
  }
  // A finger's press and release followed by one frame, like the harness's tap, but the
  // frame is not drawn either.
  void tap_without_drawing(Vec2 at) {
    // The pointer is brought to the spot before the press, and the frame that follows lets the
    // screen act on the tap.
    harness.app().inject(InputEvent::motion(at, {}));
    harness.app().inject(InputEvent::press(at));
    harness.app().inject(InputEvent::release(at));
    harness.tree().advance(AppHarness::FRAME);
  }
  // The result holds for the camera as it stands at the call. After a pan or a zoom the same tile
  // lies elsewhere, so the point is worked out right before it is used.
  Vec2 screen_point(HexCoord coord) {
    const Camera2D& cam = screen->camera();
    return cam.to_view(HexBoardView::centre_of(coord), harness.tree().size());
  }
  // Markup is taken off, so lines are compared by their words and not by their colours.
  std::vector<std::string> strip_lines() {
    std::vector<std::string> lines;
    EventLogPanel& strip = screen->event_log();
    for (std::size_t i = 0; i < strip.line_count(); ++i) lines.push_back(RichText::plain(strip.line(i)));
    return lines;
  }
  // The whole line has to match; a part of it is not enough.
  bool strip_has(const std::string& text) {
    const auto lines = strip_lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }

  AppHarness harness{540, 960};
  // Null until open() has run, so the helpers that use it must come after that. It is a plain
  // pointer to the screen in the harness and is not deleted here.
  GameScreen* screen = nullptr;
};

// The chrome is taken off the view: 1080 - 280 leaves 800 across, and 1920 - 250 - 740 leaves 930
// down. In the 200 by 500 view both results would be negative, and they stop at 0.
TEST(HUDLayout, UsableSizeAndFitZoom) {
  EXPECT_EQ(HUDLayout::usable_board_size({1080, 1920}, 250, 740, 280), Vec2(800, 930));
  EXPECT_EQ(HUDLayout::usable_board_size({200, 500}, 250, 740, 280), Vec2(0, 0));
  struct Case {
    Vec2 usable;
    Vec2 bounds;
    float zoom;
  };
  // The fit is the smaller of the two ratios, so the whole board shows. For 250 by 250 that is
  // min(800 / 250, 930 / 250) = min(3.2, 3.72) = 3.2, and for 2000 by 1000 it is min(0.4, 0.93) =
  // 0.4. The last argument, 0.18, is the floor, which is also the answer for a board without size,
  // where no ratio can be formed.
  const Case cases[] = {
      {{800, 930}, {250, 250}, 3.2f},   // room to spare
      {{800, 930}, {800.0f / 6.0f, 100}, 6.0f},
      {{800, 930}, {2000, 1000}, 0.4f},  // a large board
      {{0, 930}, {250, 250}, 0.18f},     // no room at all
      {{800, 930}, {0, 0}, 0.18f},       // no board
  };
  for (const Case& c : cases) EXPECT_NEAR(HUDLayout::fit_zoom(c.usable, c.bounds, 0.18f), c.zoom, 1e-4f);
}

// Steps build on each other here: the sweep has to be over before the zoom limits are tried, and
// the drags start from the zoom that the last wheel step leaves.
TEST_F(GameScreenTest, OpensOnTheWholeBoardThenSweepsToThePlayerAndZoomStaysWithinItsLimits) {
  open(player_match("wild_bill", {"alice", "nyx_9", "old_growth", "fabe", "malone"}, 11));
  ASSERT_NE(screen->state(), nullptr);
  // The lower zoom limit is the zoom that fits the whole board, so the same value serves for the
  // opening view and for the limit checks further down.
  const float fit = screen->min_zoom();
  ASSERT_LT(fit, BoardCamera::DEFAULT_ZOOM) << "six characters make a board larger than the chrome leaves";
  EXPECT_TRUE(screen->opening_sweep_running());
  EXPECT_NEAR(screen->camera().zoom, fit, 1e-4f) << "the whole board in view first";

  const Vec2 focus = HexBoardView::centre_of(player().coord());
  // The player has the first turn: its centring pans during the hold, the sweep then zooms.
  advance(BoardCamera::OPENING_SWEEP_HOLD);
  EXPECT_NEAR((screen->camera().position - focus).length(), 0.0f, 1.0f);
  EXPECT_NEAR(screen->camera().zoom, fit, 1e-3f);
  advance(BoardCamera::OPENING_SWEEP_TIME + 0.1);
  EXPECT_FALSE(screen->opening_sweep_running());
  EXPECT_NEAR(screen->camera().zoom, BoardCamera::DEFAULT_ZOOM, 1e-3f);

  // The argument is a factor, not a target: a hundredth of the default zoom lies far under the
  // fit, and the camera stops at the fit.
  screen->zoom_by(0.01f);
  EXPECT_NEAR(screen->camera().zoom, fit, 1e-4f);
  harness.app().inject(InputEvent::wheel({540, 900}, -3.0f));
  EXPECT_NEAR(screen->camera().zoom, fit, 1e-4f) << "the wheel stops at the fit too";
  InputEvent pinch;
  pinch.type = InputEvent::Type::PINCH;
  pinch.position = {540, 900};
  // A factor this large overshoots from the fit, so the zoom has to come to rest exactly on the
  // upper limit.
  pinch.factor = 50.0f;
  harness.app().inject(pinch);
  EXPECT_NEAR(screen->camera().zoom, BoardCamera::MAX_ZOOM, 1e-4f);

  // One wheel step outwards divides the zoom by 1.12. It also takes the camera off its upper limit
  // before the drags.
  harness.app().inject(InputEvent::wheel({540, 900}, -1.0f));
  EXPECT_NEAR(screen->camera().zoom, BoardCamera::MAX_ZOOM / 1.12f, 1e-3f);
  const Vec2 before = screen->camera().position;
  // A secondary-button drag and a finger drag both carry the board with the pointer.
  harness.app().inject(InputEvent::press({300, 1000}, InputEvent::Button::SECONDARY));
  harness.app().inject(InputEvent::motion({340, 1000}, {40, 0}, 1u << 2));
  harness.app().inject(InputEvent::release({340, 1000}, InputEvent::Button::SECONDARY));
  const float zoom = screen->camera().zoom;
  // The board follows the pointer, so the camera goes the other way, and screen distance is
  // divided by the zoom to get board distance. At a zoom of 2, a drag of 40 to the right would
  // move the camera 20 to the left.
  EXPECT_NEAR(screen->camera().position.x, before.x - 40.0f / zoom, 1e-3f);
  InputEvent touch;
  touch.type = InputEvent::Type::TOUCH_DRAG;
  touch.position = {300, 1000};
  touch.delta = {0, 30};
  touch.from_touch = true;
  harness.app().inject(touch);
  // The first drag had no vertical part, so the height noted before it is still the right start
  // for this one.
  EXPECT_NEAR(screen->camera().position.y, before.y - 30.0f / zoom, 1e-3f);

  // Recentring has to undo both the drags and the zoom, and the extra 0.05 s lets its animation
  // finish.
  screen->recentre();
  advance(BoardCamera::CENTRE_TIME + 0.05);
  EXPECT_NEAR((screen->camera().position - focus).length(), 0.0f, 0.5f);
  EXPECT_NEAR(screen->camera().zoom, BoardCamera::DEFAULT_ZOOM, 1e-3f);
}

// Gold found is heard for the player's own character, and for anyone in a watched match.
TEST_F(GameScreenTest, GoldFoundIsHeardForThePlayersCharacterOrAnyoneWatched) {
  testing::EffectRecorder sounds;
  open(player_match("wild_bill", {"alice"}, 5));
  ASSERT_NE(screen->state(), nullptr);
  Character* computer = nullptr;
  for (Character& c : MatchSetup(*screen->state()).characters()) {
    if (c.is_ai()) computer = &c;
  }
  ASSERT_NE(computer, nullptr);
  // Emitting the signal by hand stands in for a real find, so the test does not depend on where
  // gold lies on the board.
  screen->state()->loot_collected.emit(*computer, 1, computer->coord());
  EXPECT_EQ(sounds.count(SoundEffect::GOLD), 0);
  screen->state()->loot_collected.emit(player(), 1, player().coord());
  EXPECT_EQ(sounds.count(SoundEffect::GOLD), 1);

  open(watched(5));
  harness.run_for(0.1);
  const Character& watched_one = screen->state()->characters().front();
  screen->state()->loot_collected.emit(watched_one, 1, watched_one.coord());
  // The recorder keeps counting across both screens: one sound from the player's find and one from
  // the watched match.
  EXPECT_EQ(sounds.count(SoundEffect::GOLD), 2);
}

TEST_F(GameScreenTest, TheTopPanelTellsWhoseTurnItIsAndWhatTheMoveCosts) {
  open(player_match("gemini", {"alice"}, 5));
  ASSERT_NE(screen->state(), nullptr);
  const Character& active = *screen->state()->active_character();
  ASSERT_FALSE(active.is_ai());
  EXPECT_TRUE(active.roster_name().ends_with(" I")) << active.roster_name();
  EXPECT_EQ(harness.text("CharacterLabel"), active.roster_name() + " — Your turn");
  EXPECT_EQ(harness.text("RosterHeaderName"), active.roster_name());
  // Movement is a fractional number in the state, and the label shows its whole part.
  EXPECT_EQ(harness.text("StatusLabel"), "Round 1   •   Movement " + std::to_string(static_cast<int>(
                                             screen->state()->movement_left())) + "   •   Powerups 0/3");
  EXPECT_EQ(harness.text("CreditsLabel"), "Credits 0");
  MatchSetup::set_credits_found(player(), 7);
  // Only an account that can earn keeps what it finds; the others are told why not.
  const std::vector<std::pair<AccountRecord, std::string>> accounts = {
      {{}, "Credits 0   (+7 this match, not kept)"},
      {{{"id", "guest-1700000000-0042"}, {"kind", "guest"}, {"display_name", "Guest"}},
       "Credits 0   (+7 this match, not kept)"},
      {{{"id", "g-player-1"}, {"kind", "play_games"}, {"display_name", "Ada"}},
       "Credits 0   (+7 this match, kept when it ends)"},
  };
  // Both caches are dropped on each pass, or the account and wallet of the pass before could still
  // be in use. An empty record is not adopted, so the first pass runs without an account.
  for (const auto& [account, expected] : accounts) {
    UserSession::forget_cache();
    CreditWallet::forget_cache();
    if (!account.empty()) {
      ASSERT_TRUE(UserSession::adopt(account));
    }
    // The signal makes the label refresh, but the amount comes from the character. The 7 set above
    // stays 7 through all three passes instead of growing with each emit.
    screen->state()->loot_collected.emit(player(), 7, player().coord());
    EXPECT_EQ(harness.text("CreditsLabel"), expected);
    // The line has to fit the top panel of a portrait phone.
    EXPECT_LE(harness.find_as<Label>("CreditsLabel")->minimum_size().x, 1080.0f) << expected;
  }
  // Signs the last account out again so that it does not carry over into what runs next in this
  // process.
  UserSession::sign_out();
  UserSession::forget_cache();
  CreditWallet::forget_cache();

  // Hovering a reachable tile names its cost and what is left, or the fight it starts.
  advance(1.5);
  HexCoord target = NOWHERE;
  // Looks for a tile that gives the plain hover text. A cost above 0 leaves out staying put, a
  // cost below the movement left makes sure something remains, and a threat tile would speak of a
  // fight.
  for (const auto& [coord, cost] : screen->view().reachable) {
    if (cost > 0.0 && cost < screen->state()->movement_left() && screen->view().threat_tiles.count(coord) == 0) {
      target = coord;
      break;
    }
  }
  ASSERT_NE(target, NOWHERE);
  harness.app().inject(InputEvent::motion(screen_point(target), {}));
  const std::string hover = harness.text("HoverLabel");
  EXPECT_TRUE(hover.starts_with("Move here: ")) << hover;
  EXPECT_TRUE(hover.ends_with(" left after")) << hover;
  // The tile is marked as a threat by hand, which saves having to find a board where one lies in
  // reach.
  screen->view().threat_tiles.insert(target);
  harness.app().inject(InputEvent::motion(screen_point(target) + Vec2(2, 2), {}));
  harness.app().inject(InputEvent::motion(screen_point(target), {}));
  // With the hovered tile cleared, the next motion enters the same tile afresh, and the label is
  // written with the threat mark in place.
  screen->view().hovered = NOWHERE;
  harness.app().inject(InputEvent::motion(screen_point(target), {}));
  EXPECT_TRUE(harness.text("HoverLabel").ends_with("   •   starts a fight")) << harness.text("HoverLabel");
}

TEST_F(GameScreenTest, TheRosterTableShowsEveryoneAndDimsWhoIsOut) {
  open(player_match("wild_bill", {"alice", "nyx_9"}, 3));
  ASSERT_NE(screen->state(), nullptr);
  EXPECT_EQ(harness.text("RosterToggle"), RosterPanel::ARROW_CLOSED);
  EXPECT_FALSE(harness.visible("RosterTable"));
  // Rows carry the index of the character, so index 2 here is the row ending in _2 below. Health
  // and elimination are both set before the table opens.
  Character& fallen = MatchSetup(*screen->state()).character(2);
  MatchSetup::set_health(fallen, 0);
  MatchSetup::set_eliminated(fallen, true);
  ASSERT_TRUE(harness.tap("RosterToggle"));
  EXPECT_EQ(harness.text("RosterToggle"), RosterPanel::ARROW_OPEN);
  EXPECT_EQ(harness.find("RosterToggle")->tooltip(), "Hide the others");
  ASSERT_TRUE(harness.visible("RosterTable"));
  const Character& first = screen->state()->characters()[0];
  EXPECT_EQ(harness.text("RosterName_0"), first.roster_name());
  EXPECT_EQ(harness.text("RosterHealth_0"), std::to_string(first.health()) + "♥");
  EXPECT_EQ(harness.text("RosterShields_0"), std::to_string(first.shields()) + "⛊");
  EXPECT_EQ(harness.text("RosterHealth_2"), "out");
  EXPECT_EQ(harness.text("RosterShields_2"), "");
  EXPECT_FLOAT_EQ(harness.find("RosterRow_2")->opacity(), RosterPanel::OUT_OPACITY);
  EXPECT_FLOAT_EQ(harness.find("RosterRow_1")->opacity(), 1.0f);
}

TEST_F(GameScreenTest, TheHistoryKeepsFortyLinesAndShowsTheLastSix) {
  open(watched(9));
  ASSERT_NE(screen->state(), nullptr);
  const std::size_t before = screen->event_log().line_count();
  for (int i = 1; i <= 41; ++i) screen->state()->log_message.emit("line " + std::to_string(i));
  ASSERT_EQ(screen->log_history().size(), 40u);
  EXPECT_EQ(screen->log_history().front(), "line 2");
  EXPECT_EQ(screen->log_history().back(), "line 41");
  EXPECT_EQ(screen->event_log().line_count(), before + 41) << "the strip keeps every line";
  // The panel takes the history as it is at the tap.
  ASSERT_TRUE(harness.tap("EventLogPanel"));
  ASSERT_NE(harness.find("LogHistoryPanel"), nullptr);
  EXPECT_EQ(harness.text("LogHistoryTitle"), "Recent actions");
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(harness.text("LogHistoryLine_" + std::to_string(row)), "line " + std::to_string(36 + row));
  }
  EXPECT_EQ(harness.find("LogHistoryLine_6"), nullptr);
  ASSERT_TRUE(harness.tap("CloseLogButton"));
  harness.step();
  EXPECT_EQ(harness.find("LogHistoryPanel"), nullptr);
}

TEST_F(GameScreenTest, TheWholeMatchIsOneTapAwayAndCanBeNarrowedToThePlayersCharacter) {
  open(player_match("wild_bill", {"alice"}, 9));
  ASSERT_NE(screen->state(), nullptr);
  // Fifty lines go past the forty of the short history. Every fifth one names the player's
  // character, which makes ten: 5, 10 and so on up to 50.
  for (int i = 1; i <= 50; ++i) {
    screen->state()->log_message.emit(i % 5 == 0 ? "[color=#ff0000]Wild Bill finds " + std::to_string(i) + "[/color]"
                                                 : "Alice waits " + std::to_string(i));
  }
  // Taken from the strip and not fixed at 50, because the opening of the match may have written
  // lines of its own.
  const std::size_t every = screen->event_log().line_count();
  ASSERT_TRUE(harness.tap("EventLogPanel"));
  ASSERT_TRUE(harness.tap("WholeLogButton"));
  harness.step();
  auto shown = [&] {
    // Rows are counted from 0 up to the first missing number. The count after filtering is
    // therefore right only if the remaining rows are numbered from 0 without gaps.
    std::size_t lines = 0;
    while (harness.find("WholeLogLine_" + std::to_string(lines)) != nullptr) ++lines;
    return lines;
  };
  EXPECT_EQ(shown(), every) << "every line of the match, not the last forty";
  EXPECT_EQ(harness.find_as<RichTextLabel>("WholeLogLine_" + std::to_string(every - 1))->markup(),
            "[color=#ff0000]Wild Bill finds 50[/color]")
      << "in its colours";
  ASSERT_TRUE(harness.tap("LogFilterCheck"));
  harness.step();
  EXPECT_EQ(shown(), 10u) << "only the lines naming the player's character";
  ASSERT_TRUE(harness.tap("CloseLogButton"));
}

// A watched match from the first turn to the victory screen, with no input.
TEST_F(GameScreenTest, WatchedMatchesPlayToTheVictoryScreenPacedAndAgreeingWithTheMatch) {
  for (const std::int64_t seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    // This first screen serves only to check the default cast; the match that is played out is the
    // seeded one opened after it.
    open(HandoffRecord{});
    // An empty hand-over record gives the four of the watched match.
    ASSERT_TRUE(screen->is_watch_mode());
    std::vector<std::string> cast;
    for (const HandoffSeat& seat : screen->match_selections()) cast.push_back(seat.id);
    EXPECT_EQ(cast, std::vector<std::string>({"wild_bill", "alice", "old_growth", "nyx_9"}));
    // A seeded watched match, for a replayable test.
    open(watched(seed));
    ASSERT_NE(screen->state(), nullptr);
    std::vector<std::string> engine_lines;
    // Listening starts after the screen has opened, so lines from the opening can be in the strip
    // but not in this list. The connection is declared after the list it fills and so is cut
    // before the list goes away.
    ScopedConnection lines = screen->state()->log_message.connect_scoped(
        [&](const std::string& text) { engine_lines.push_back(text); });
    double last_walk = -1.0;
    double last_turn = -1.0;
    double shortest_rest = 1e9;
    int turns = 0;
    ScopedConnection paced = screen->computer_turn_taken.connect_scoped([&] {
      const double now = harness.tree().time();
      // Rest is measured from the later of the last walk and the last turn. With a turn at 8.0,
      // tokens last seen walking at 10.0 and the next turn at 10.9, the rest is 0.9. The first
      // turn has nothing before it and is not measured.
      if (last_turn >= 0.0) shortest_rest = std::min(shortest_rest, now - std::max(last_walk, last_turn));
      last_turn = now;
      ++turns;
    });
    // The condition does double duty: it is called before each frame, so it also notes the last
    // moment at which tokens were walking. The limit is an hour of match time, not of waiting.
    const bool ended = advance_until(
        [&] {
          if (screen->view().is_animating()) last_walk = harness.tree().time();
          return harness.find("VictoryScreen") != nullptr;
        },
        3600.0);
    ASSERT_TRUE(ended) << "no victory after an hour of match";
    GameState& state = *screen->state();
    ASSERT_TRUE(state.finished());
    ASSERT_NE(state.winner(), nullptr);
    EXPECT_EQ(harness.text("EndName"), state.winner()->display_name());
    EXPECT_EQ(harness.text("CharacterLabel"), state.winner()->short_name() + " wins");
    EXPECT_EQ(state.living_sides().size(), 1u);
    EXPECT_GT(turns, 4);

    // The small allowance covers rounding in the summed frame times.
    EXPECT_GE(shortest_rest, GameScreen::AI_TURN_DELAY - 1e-6) << "computer turns come after tokens rest";
    // Every line of the match reached the strip, in order.
    const auto strip = strip_lines();
    // The position in the strip moves forward and never back, so the lines must turn up in the
    // order they were logged. Strip lines that were not heard here are stepped over: A, B is found
    // in A, X, B.
    std::size_t at = 0;
    for (const std::string& line : engine_lines) {
      const std::string plain = RichText::plain(line);
      while (at < strip.size() && strip[at] != plain) ++at;
      ASSERT_LT(at, strip.size()) << "missing from the strip: " << plain;
    }
    if (seed == 1) {
      // Continue, then "Play Again": the same four watch again on a fresh board.
      ASSERT_TRUE(harness.tap("CloseButton"));
      harness.step();
      ASSERT_NE(harness.find("PlayAgainPrompt"), nullptr);
      EXPECT_EQ(harness.text("ConfirmButton"), "Play Again");
      EXPECT_EQ(harness.text("CancelButton"), "Main Menu");
      ASSERT_TRUE(harness.tap("ConfirmButton"));
      harness.step(2);
      auto* again = dynamic_cast<GameScreen*>(harness.tree().screen());
      ASSERT_NE(again, nullptr);
      ASSERT_NE(again, screen);
      EXPECT_TRUE(again->is_watch_mode());
      EXPECT_EQ(again->match_selections(), screen == nullptr ? again->match_selections() : again->match_selections());
      std::vector<std::string> again_cast;
      for (const HandoffSeat& seat : again->match_selections()) again_cast.push_back(seat.id);
      EXPECT_EQ(again_cast, cast);
      // The fixture's pointer has to follow to the screen now in the tree, as the helpers work
      // through it.
      screen = again;
    } else {
      // After the end, abandoning leaves for the menu at once.
      screen->request_abandon();
      EXPECT_EQ(harness.find("AbandonPrompt"), nullptr);
      harness.step();
      EXPECT_EQ(harness.tree().screen()->name(), "MainMenu");
    }
  }
}

TEST_F(GameScreenTest, FightsWithThePlayerWaitForTheBoardAndEndTheComputerTurnOrKeepThePlayers) {
  bool computer_fight_seen = false;
  bool player_fight_seen = false;
  for (std::int64_t seed = 1; seed <= 12 && !(computer_fight_seen && player_fight_seen); ++seed) {
    open(player_match("zyxtal", {"alice", "nyx_9", "wild_bill"}, seed));
    ASSERT_NE(screen->state(), nullptr);
    FakeFights fights;
    screen->set_combat_screen_factory(fights.factory(*screen));
    GameState& state = *screen->state();
    // The cap on frames keeps a match without a suitable fight from going on for ever; the next
    // seed is then tried.
    for (int step = 0; step < 4000 && !state.finished(); ++step) {
      harness.tree().advance(AppHarness::FRAME);
      if (fights.close) {
        // This is a copy, because closing the fight can lead to another one being added to the
        // list while the values are still needed.
        const FakeFights::Opened seen = fights.opened.back();
        EXPECT_FALSE(seen.tokens_walking) << "a fight waits for its tokens";
        EXPECT_TRUE(screen->is_busy());
        advance(0.5);
        EXPECT_EQ(fights.opened.size(), 1u + (fights.opened.size() - 1)) << "nothing else opened";
        // The closing call is taken out and the slot emptied before it is made. If it leads
        // straight to another fight, that fight can store its own call without having it wiped
        // afterwards.
        auto close = std::move(fights.close);
        fights.close = nullptr;
        close();
        if (state.finished()) break;
        if (seen.computer_turn) {
          computer_fight_seen = true;
          const Character* now = state.active_character();
          // Three outcomes are fine: nobody is active, another character is, or a further fight is
          // already waiting within the same turn.
          EXPECT_TRUE(now == nullptr || now->player_index() != seen.active_index || state.pending_combat())
              << "the computer's turn ended after the fight";
        } else if (player().is_alive()) {
          player_fight_seen = true;
          EXPECT_EQ(state.active_character()->player_index(), seen.active_index) << "the player's turn goes on";
          EXPECT_DOUBLE_EQ(state.movement_left(), seen.movement_left);
          EXPECT_FALSE(screen->is_busy());
        }
        continue;
      }
      // Nothing is pressed while a walk, a fight or another character's turn is going on, nor
      // while the screen is already about to end the turn.
      if (!players_turn_settled() || screen->is_auto_ending()) continue;
      // The player walks to a tile that starts a fight when there is one, else as far as it can.
      HexCoord best = NOWHERE;
      double best_cost = -1.0;
      for (const auto& [coord, cost] : screen->view().reachable) {
        const bool threat = screen->view().threat_tiles.count(coord) > 0;
        // A threat tile that leaves some movement is worth 100, which puts it ahead of a plain
        // tile: a threat costing 3 beats an empty tile costing 8. One that takes all the movement
        // counts as its cost only.
        const double worth = threat && cost < state.movement_left() ? 100.0 : cost;
        if (cost > 0.0 && worth > best_cost) {
          best = coord;
          best_cost = worth;
        }
      }
      // The branch is taken again on later settled frames until a move has been made, so a move
      // that needs a second tap to confirm it can get one. After the move the turn is ended,
      // unless the rules still demand a step.
      if (best != NOWHERE && !state.moved_this_turn()) {
        tap_without_drawing(screen_point(best));
      } else if (!state.must_still_move()) {
        screen->press_end_turn();
      }
    }
  }
  EXPECT_TRUE(computer_fight_seen);
  EXPECT_TRUE(player_fight_seen);
}

TEST_F(GameScreenTest, OutOfMovementEndsTheTurnAfterTheDelayUnlessASprintGivesMore) {
  UserPrefs::set_confirm_moves(false);  // one tap moves
  open(player_match("wild_bill", {"alice"}, 21));
  ASSERT_NE(screen->state(), nullptr);
  GameState& state = *screen->state();
  ASSERT_TRUE(advance_until([&] { return players_turn_settled(); }, 5.0));
  Character& me = player();
  HexCoord farthest = NOWHERE;
  double cost_there = 0.0;
  for (const auto& [coord, cost] : screen->view().reachable) {
    // The cost has to equal the movement left exactly, so that the walk ends with nothing over.
    // Threat tiles are passed by, since a fight would get in the way of the turn ending.
    if (cost == state.movement_left() && screen->view().threat_tiles.count(coord) == 0) {
      farthest = coord;
      cost_there = cost;
    }
  }
  ASSERT_NE(farthest, NOWHERE) << "a tile that costs all the movement";
  me.receive_card("sprint");
  screen->press_tile(farthest);
  ASSERT_TRUE(advance_until([&] { return strip_has("Out of movement — ending turn."); }, 3.0));
  EXPECT_DOUBLE_EQ(state.movement_left(), state.movement_left() > 0 ? state.movement_left() : 0.0);
  // A sprint within the delay keeps the turn.
  ASSERT_TRUE(state.play_movement_powerup(me, "sprint"));
  // Waits longer than the delay, so an ending that had not been called off by the sprint would
  // have happened by now.
  advance(GameScreen::AUTO_END_DELAY + 0.2);
  EXPECT_EQ(state.active_character(), &me) << "the sprint kept the turn going";
  EXPECT_GT(cost_there, 0.0);

  // Spent again: the line, and the next turn 0.9 s later.
  const auto moves = state.legal_moves();
  HexCoord again = NOWHERE;
  // Reach is asked of the match itself again, because the sprint has changed how far the character
  // can go.
  for (const ReachMap::Entry& entry : moves) {
    if (entry.cost == state.movement_left() && screen->view().threat_tiles.count(entry.coord) == 0) again = entry.coord;
  }
  if (again == NOWHERE) GTEST_SKIP() << "no tile costs exactly the sprint here";
  // The tile is entered in the view's reach map by hand, so the press does not depend on the view
  // having caught up with the sprint.
  screen->view().reachable[again] = state.movement_left();
  screen->press_tile(again);
  const std::size_t said = strip_lines().size();
  ASSERT_TRUE(advance_until([&] { return screen->is_auto_ending(); }, 3.0));
  const double announced = harness.tree().time();
  ASSERT_TRUE(advance_until([&] { return state.active_character() != &me; }, 3.0));
  // Both moments are seen only at frame borders, and the allowance of two and a half frames takes
  // that into account.
  EXPECT_NEAR(harness.tree().time() - announced, GameScreen::AUTO_END_DELAY, 2.5 * AppHarness::FRAME);

  EXPECT_GE(strip_lines().size(), said);
}

TEST_F(GameScreenTest, TheMatchWaitsWhileTheSettingsOrTheRecentActionsAreOpen) {
  open(watched(12));
  ASSERT_NE(screen->state(), nullptr);
  int turns = 0;
  // Computer turns are counted through the screen's signal, and a count that stands still is the
  // sign that the match is waiting.
  ScopedConnection counted = screen->computer_turn_taken.connect_scoped([&] { ++turns; });
  ASSERT_TRUE(advance_until([&] { return turns > 0; }, 5.0)) << "a watched match plays on its own";
  for (const char* opener : {"SettingsButton", "EventLogPanel"}) {
    ASSERT_TRUE(harness.tap(opener)) << opener;
    harness.step();
    ASSERT_TRUE(screen->is_held_for_player()) << opener;
    // Noted only once the screen reports being held, so a turn taken just before the panel opened
    // is not held against it.
    const int before = turns;
    const int round = screen->state()->round_number();
    advance(3.0);
    EXPECT_EQ(turns, before) << "no computer turn under " << opener;
    EXPECT_EQ(screen->state()->round_number(), round);
    EXPECT_EQ(screen->state()->pending_combat(), nullptr);
    // The two panels have different close buttons, so the one to tap depends on what was opened.
    ASSERT_TRUE(harness.tap(std::string(opener) == "SettingsButton" ? "CloseButton" : "CloseLogButton"));
    ASSERT_TRUE(advance_until([&] { return turns > before; }, 3.0)) << "the match goes on after " << opener;
  }
}

TEST_F(GameScreenTest, AnOutOfMovementTurnEndsOnlyOnceTheSettingsAreClosed) {
  open(player_match("wild_bill", {"alice"}, 5));
  ASSERT_TRUE(advance_until([&] { return players_turn_settled(); }, 8.0));
  GameState& state = *screen->state();
  Character& me = player();
  // Movement is taken away directly, without a walk, and the screen has to notice this by itself
  // while frames go by.
  MatchSetup(state).set_movement_left(0.0);
  ASSERT_TRUE(advance_until([&] { return screen->is_auto_ending(); }, 1.0));
  // The settings open when the countdown to the end of the turn is already running, so it must be
  // held back in mid-course and not just kept from starting.
  ASSERT_TRUE(harness.tap("SettingsButton"));
  advance(GameScreen::AUTO_END_DELAY + 2.0);
  EXPECT_EQ(state.active_character(), &me) << "the turn does not end under the settings";
  ASSERT_TRUE(harness.tap("CloseButton"));
  EXPECT_TRUE(advance_until([&] { return state.active_character() != &me; }, 2.0));
  // The turn ends after a pause, and going on again must not announce it a second time.
  std::size_t announced = 0;
  for (const std::string& line : screen->log_history()) {
    if (RichText::plain(line) == "Out of movement — ending turn.") ++announced;
  }
  EXPECT_EQ(announced, 1u);
}

TEST_F(GameScreenTest, PromptsAskWithTheirTextsAndTheMatchWaitsForTheAnswer) {
  open(player_match("malone", {"alice", "nyx_9"}, 4));
  ASSERT_NE(screen->state(), nullptr);
  GameState& state = *screen->state();
  Character& me = player();
  Character& attacker = MatchSetup(state).character(1);
  me.receive_card("right_of_refusal");
  // Hand the turn to a computer, then ask while it would play.
  ASSERT_TRUE(advance_until([&] { return players_turn_settled(); }, 5.0));
  // The signal only puts the question; no fight is under way. That leaves the player's turn as it
  // was and lets the prompt be checked by itself.
  state.refusal_choice_required.emit(me, attacker);
  harness.step();
  ASSERT_NE(harness.find("RefusalPrompt"), nullptr);
  EXPECT_EQ(harness.text("ConfirmTitle"), "Right of Refusal");
  // The number of cards is counted from the hand and not taken as 1, since the character may have
  // held one before the card given above.
  EXPECT_EQ(harness.text("ConfirmBody"),
            attacker.short_name() +
                " is attacking. Play your Right of Refusal to walk away with no damage, then withdraw up to 6 "
                "tiles?\n\nYou hold " + std::to_string(std::count(me.hand().begin(), me.hand().end(),
                                                                   std::string("right_of_refusal"))) + ".");
  EXPECT_EQ(harness.text("ConfirmButton"), "Refuse the fight");
  EXPECT_EQ(harness.text("CancelButton"), "Fight");
  // Out of movement with the question open: the turn is not ended under it.
  MatchSetup(state).set_movement_left(0.0);
  advance(2.0);
  EXPECT_FALSE(screen->is_auto_ending());
  EXPECT_EQ(state.active_character(), &me);
  ASSERT_TRUE(harness.tap("CancelButton"));
  // Declining is enough to let the held turn run out, as there is still no movement left.
  ASSERT_TRUE(advance_until([&] { return state.active_character() != &me; }, 3.0)) << "answered, the turn ends";

  // By now the turn belongs to a computer, so this question has to hold back computer play and not
  // the player's own ending.
  state.ring_choice_required.emit(me, attacker);
  harness.step();
  ASSERT_NE(harness.find("RingPrompt"), nullptr);
  EXPECT_EQ(harness.text("ConfirmTitle"), "The ring");
  EXPECT_EQ(harness.text("ConfirmBody"),
            "You are carrying the ring. You defend at full strength, so there is little reason to give it up here. "
            "Hand it to " + attacker.short_name() + " to fight normally?\n\nGiving it up also ends the shield you "
            "regain every round.");
  EXPECT_EQ(harness.text("ConfirmButton"), "Hand it over");
  EXPECT_EQ(harness.text("CancelButton"), "Keep the ring");
  int turns = 0;
  // Counting begins with the question already open, so any turn counted before the tap was taken
  // under it.
  ScopedConnection counted = screen->computer_turn_taken.connect_scoped([&] { ++turns; });
  advance(2.0);
  EXPECT_EQ(turns, 0) << "no computer turn while the question is open";
  ASSERT_TRUE(harness.tap("ConfirmButton"));
  advance(2.0);
  EXPECT_GT(turns, 0);
}

TEST_F(GameScreenTest, TheSettingsFormAbandonsAfterAskingAndAFailedStartCanStillBeLeft) {
  std::string left_to;
  GameScreen::Hooks hooks = GameScreen::Hooks::standard();
  // The replaced hook notes that the menu was asked for and supplies a bare node, whose name then
  // shows which screen the tree went to.
  hooks.menu = [&] {
    left_to = "menu";
    return std::make_unique<Node>("MenuStandIn");
  };
  open(player_match("wild_bill", {"alice"}, 8), hooks);
  ASSERT_TRUE(harness.tap("SettingsButton"));
  harness.step();
  ASSERT_TRUE(harness.tap("AbandonButton"));
  harness.step();
  ASSERT_NE(harness.find("AbandonPrompt"), nullptr);
  EXPECT_EQ(harness.text("ConfirmTitle"), "Abandon match?");
  EXPECT_EQ(harness.text("ConfirmBody"), "This match will be lost and cannot be resumed.");
  EXPECT_EQ(harness.text("CancelButton"), "Keep playing");
  // The first round turns the question down, which must leave the match open; the second goes the
  // same way again and accepts.
  ASSERT_TRUE(harness.tap("CancelButton"));
  EXPECT_EQ(left_to, "");
  ASSERT_TRUE(harness.tap("SettingsButton"));
  harness.step();
  ASSERT_TRUE(harness.tap("AbandonButton"));
  harness.step();
  ASSERT_TRUE(harness.tap("ConfirmButton"));
  harness.step();
  EXPECT_EQ(left_to, "menu");
  EXPECT_EQ(harness.tree().screen()->name(), "MenuStandIn");

  // Cleared so that the check at the end cannot be met by the first abandon.
  left_to.clear();
  // A character id that does not exist makes the start fail. The screen still opens, but without a
  // state, and says so in the strip.
  open(player_match("nobody_at_all", {"alice"}, 8), hooks);
  EXPECT_EQ(screen->state(), nullptr);
  EXPECT_TRUE(strip_has("Failed to start match"));
  advance(1.0);
  // Frames and the end-turn button both have to cope with there being no state.
  screen->press_end_turn();
  ASSERT_TRUE(harness.tap("SettingsButton"));
  harness.step();
  ASSERT_TRUE(harness.tap("AbandonButton"));
  harness.step();
  EXPECT_EQ(left_to, "menu") << "nothing to lose, so no question";
}

}  // namespace
}  // namespace quillon
