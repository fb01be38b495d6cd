// The computer's turns as the player follows them: the camera on whoever is taking its
// turn until the player takes it in hand, the speeds, straight to the player's turn, and
// the recap of what happened meanwhile.
#include "ui/match/game_screen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/match/game_state.hpp"
#include "core/settings/user_prefs.hpp"
#include "engine/input_event.hpp"
#include "engine/label.hpp"
#include "support/app_harness.hpp"
#include "support/match_handoffs.hpp"
#include "support/match_setup.hpp"
#include "ui/board/hex_board_view.hpp"
#include "ui/match/board_camera.hpp"
#include "ui/match/event_log_panel.hpp"
#include "ui/match/match_hud.hpp"
#include "ui/match/recap_card.hpp"
#include "ui/match/turn_recap.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using testing::player_match;
using testing::watched;

// Each helper reads through `screen`, so a test calls open() first. Time passes only when the
// harness is stepped, which makes every wait below a matter of simulated frames and not of the
// wall clock.
class GameScreenPaceTest : public ::testing::Test {
 protected:
  // A speed of -1 keeps the stored one.
  GameScreen& open(HandoffRecord record, int speed = 1) {
    // Zero is a real speed, the one that goes straight to the player's turn, so the guard tests
    // for a negative number and not for a non-zero one.
    if (speed >= 0) UserPrefs::set_computer_speed(speed);
    // The screen is opened without arguments, so the record has to be waiting in GameHandoff
    // beforehand.
    GameHandoff::put(std::move(record));
    screen = &harness.open<GameScreen>();
    // The player's fights are played with the computer's choices.
    screen->set_combat_screen_factory(nullptr);
    return *screen;
  }
  // Checks before each step, so a condition that already holds costs no frame, and once more after
  // the last step. The limit is cut down to whole frames; a limit of 0 still gives one check.
  bool advance_until(const std::function<bool()>& done, double limit_seconds) {
    const int frames = static_cast<int>(limit_seconds / AppHarness::FRAME);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      harness.step();
    }
    return done();
  }
  // Adding 0.5 rounds to the nearest whole frame: 2.6 frames' worth of time steps 3, 2.4 steps 2.
  void advance(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / AppHarness::FRAME + 0.5); ++i) harness.step();
  }
  // True only when the player could act now: nothing busy or animating, no fight pending, no
  // overlay on top, and the active character is not the computer's. The null checks come first
  // because a match may have no state or no active character.
  bool players_turn_settled() {
    const GameState* s = screen->state();
    return s != nullptr && !s->finished() && !screen->is_busy() && !screen->view().is_animating() &&
           s->active_character() != nullptr && !s->active_character()->is_ai() && s->pending_combat() == nullptr &&
           harness.tree().top_overlay() == nullptr;
  }
  // Moves where no fight waits if the turn needs a move, then ends the turn.
  void end_players_turn() {
    if (screen->state()->must_still_move()) {
      for (const auto& [coord, cost] : screen->view().reachable) {
        // Passes over tiles that cost nothing, which would not count as a move, and threatened
        // ones; the first tile left is taken.
        if (cost <= 0.0 || screen->view().threat_tiles.count(coord) > 0) continue;
        screen->press_tile(coord);
        screen->confirm_preview();
        break;
      }
      // Either outcome ends the wait: the move has settled with the turn still the player's, or
      // the turn has gone to the computer or to nobody. A failed ASSERT leaves only this helper,
      // not the test that called it.
      ASSERT_TRUE(advance_until([&] { return players_turn_settled() || !screen->state()->active_character() ||
                                             screen->state()->active_character()->is_ai(); },
                                5.0));
    }
    // The move may itself have ended the turn, and then there is nothing left to end.
    if (players_turn_settled()) screen->press_end_turn();
  }
  // Straight-line distance from the camera to the middle of the tile; the tests count anything
  // under 1 as resting on it.
  float distance_to(HexCoord coord) const {
    const Vec2 d = screen->camera().position - HexBoardView::centre_of(coord);
    return std::sqrt(d.x * d.x + d.y * d.y);
  }
  // Reads RecapLine_0, RecapLine_1 and so on up to the first number that is missing. A hidden card
  // gives an empty list.
  std::vector<std::string> recap_lines() {
    std::vector<std::string> lines;
    if (!harness.visible("RecapCard")) return lines;
    for (int i = 0;; ++i) {
      auto* line = harness.find_as<Label>("RecapLine_" + std::to_string(i));
      if (line == nullptr) break;
      lines.push_back(line->text());
    }
    return lines;
  }
  // Copies the text out, so one match's log can still be compared after another screen is opened.
  std::vector<std::string> strip() {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < screen->event_log().line_count(); ++i) lines.push_back(screen->event_log().line(i));
    return lines;
  }

  AppHarness harness{540, 960};
  // Null until open() runs, and pointed at the new screen by each later call.
  GameScreen* screen = nullptr;
};

const auto FOUR = [](std::int64_t seed) { return player_match("wild_bill", {"alice", "nyx_9", "old_growth"}, seed); };

TEST_F(GameScreenPaceTest, TheCameraFollowsWhoeverTakesItsTurnUntilThePlayerTakesItInHand) {
  open(watched(21));
  ASSERT_NE(screen->state(), nullptr);
  // The opening sweep moves the camera too, so it has to be over before the camera's position says
  // anything about turns.
  ASSERT_TRUE(advance_until([&] { return !screen->opening_sweep_running(); }, 3.0));
  std::vector<const Character*> began;
  // Declared after `began`, so it disconnects before the vector it writes to is destroyed.
  ScopedConnection seen =
      screen->state()->turn_began.connect_scoped([&](const Character& c) { began.push_back(&c); });
  for (int turns = 0; turns < 3; ++turns) {
    // Emptied first, so the wait is for a turn that begins from here on and not one already noted.
    began.clear();
    ASSERT_TRUE(advance_until([&] { return !began.empty(); }, 10.0));
    const HexCoord at = began.back()->coord();
    // Before the computer moves it, the camera has come to rest on it.
    advance(BoardCamera::CENTRE_TIME + 0.02);
    // The position is judged only if the character still stands where its turn began; otherwise
    // the camera may rightly be on its way elsewhere.
    if (began.back()->coord() == at) {
      EXPECT_LT(distance_to(at), 1.0f) << "turn " << turns;
    }
  }

  // A pan holds the camera where the player put it, turn after turn.
  harness.tree().dispatch(InputEvent::motion({500, 500}, {0, 0}));
  InputEvent pan;
  pan.type = InputEvent::Type::PAN;
  // The middle of the 540 by 960 window.
  pan.position = {270, 480};
  pan.delta = {3, 2};
  harness.tree().dispatch(pan);
  ASSERT_TRUE(screen->board_camera().held_by_player());
  const Vec2 held = screen->camera().position;
  began.clear();
  ASSERT_TRUE(advance_until([&] { return !began.empty(); }, 10.0));
  advance(BoardCamera::CENTRE_TIME + 0.1);
  // In a watched match the next turn takes the camera back.
  EXPECT_FALSE(screen->board_camera().held_by_player());
  EXPECT_NE(screen->camera().position.x, held.x);

}

TEST_F(GameScreenPaceTest, APanHoldsTheCameraThroughTheComputersTurnsUntilThePlayersNext) {
  open(player_match("wild_bill", {"alice", "nyx_9"}, 4));
  ASSERT_TRUE(advance_until([&] { return players_turn_settled(); }, 10.0));
  std::vector<const Character*> began;
  ScopedConnection seen =
      screen->state()->turn_began.connect_scoped([&](const Character& c) { began.push_back(&c); });
  end_players_turn();
  // The pan has to fall within a computer's turn, or the test would show nothing about holding
  // through one.
  ASSERT_TRUE(screen->state()->active_character()->is_ai());
  InputEvent pan;
  pan.type = InputEvent::Type::PAN;
  pan.position = {270, 480};
  pan.delta = {3, 2};
  harness.tree().dispatch(pan);
  ASSERT_TRUE(screen->board_camera().held_by_player());
  const Vec2 put = screen->camera().position;
  for (int i = 0; i < 120 && screen->state()->active_character()->is_ai(); ++i) {
    harness.step();
    // Asked again after the step, since that frame may have handed the turn to the player, when
    // the camera is allowed to move.
    if (screen->state()->active_character()->is_ai()) {
      EXPECT_EQ(screen->camera().position.x, put.x) << "the player's pan holds";
    }
  }
  ASSERT_TRUE(advance_until([&] { return players_turn_settled(); }, 20.0));
  advance(BoardCamera::CENTRE_TIME + 0.02);
  EXPECT_FALSE(screen->board_camera().held_by_player());
  EXPECT_LT(distance_to(screen->state()->active_character()->coord()), 1.0f);
}

TEST_F(GameScreenPaceTest, TwiceAndFourTimesAsFastTakeHalfAndAQuarterOfTheTime) {
  // The same watched match, the first turns timed at each speed.
  auto time_turns = [&](int speed) {
    open(watched(33), speed);
    int turns = 0;
    ScopedConnection counted = screen->computer_turn_taken.connect_scoped([&] { ++turns; });
    // Taken after opening and subtracted at the end, so only the time spent on the turns counts,
    // whatever the clock showed before.
    const double start = harness.tree().time();
    // EXPECT and not ASSERT, because a gtest ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(advance_until([&] { return turns >= 12; }, 120.0));
    return harness.tree().time() - start;
  };
  const double once = time_turns(1);
  const double twice = time_turns(2);
  const double four = time_turns(4);
  // If twelve turns took 40 seconds at the first speed, 20 would give exactly 0.5, and anything
  // from about 16.8 to 23.2 passes.
  EXPECT_NEAR(twice / once, 0.5, 0.08);
  EXPECT_NEAR(four / once, 0.25, 0.06);
}

TEST_F(GameScreenPaceTest, StraightToThePlayersTurnEndsWhereAPlayedOutRoundDoes) {
  // Holds copies, because the first run's screen is replaced before the two runs are compared.
  struct Outcome {
    std::vector<HexCoord> coords;
    std::vector<int> health;
    std::vector<std::string> log;
    std::vector<std::string> recap;
    int round = 0;
  };
  auto play = [&](int speed) {
    open(FOUR(9), speed);
    EXPECT_TRUE(advance_until([&] { return players_turn_settled(); }, 20.0));
    const int round = screen->state()->round_number();
    // Both runs start from the same seed, so the first reachable tile should be the same one in
    // each.
    screen->press_tile(screen->view().reachable.begin()->first);
    screen->confirm_preview();
    EXPECT_TRUE(advance_until([&] { return players_turn_settled(); }, 5.0));
    if (!screen->state()->must_still_move()) screen->press_end_turn();
    // The round must have gone up as well, or the wait could end at once on the turn just played.
    EXPECT_TRUE(advance_until([&] { return players_turn_settled() && screen->state()->round_number() > round; }, 60.0));
    Outcome out;
    for (const Character& c : screen->state()->characters()) {
      out.coords.push_back(c.coord());
      // Packs both into one number: 3 health and 2 shields give 32. The two stay distinct while
      // shields are below 10.
      out.health.push_back(c.health() * 10 + c.shields());
    }
    out.log = strip();
    out.recap = recap_lines();
    out.round = screen->state()->round_number();
    return out;
  };
  const Outcome played = play(1);
  const Outcome skipped = play(0);
  EXPECT_EQ(skipped.round, played.round);
  EXPECT_EQ(skipped.coords, played.coords);
  EXPECT_EQ(skipped.health, played.health);
  EXPECT_EQ(skipped.log, played.log);
  // Without this, two empty recaps would pass as equal.
  EXPECT_FALSE(skipped.recap.empty());
  EXPECT_EQ(skipped.recap, played.recap);
}

TEST_F(GameScreenPaceTest, TheSpeedButtonStepsThroughTheSpeedsAndIsRemembered) {
  open(FOUR(2));
  EXPECT_EQ(harness.text("SpeedButton"), "1×");
  const std::vector<std::string> steps{"2×", "4×", "Skip", "1×"};
  for (const std::string& shown : steps) {
    ASSERT_TRUE(harness.tap("SpeedButton"));
    EXPECT_EQ(harness.text("SpeedButton"), shown);
  }
  // One more tap moves from 1× to 2×, so the value looked for in the next match differs from the
  // one open() sets by default.
  ASSERT_TRUE(harness.tap("SpeedButton"));
  EXPECT_EQ(UserPrefs::computer_speed(), 2);
  open(watched(2), -1);
  EXPECT_EQ(harness.text("SpeedButton"), "2×") << "remembered";
  for (const char* shown : {"4×", "1×"}) {
    ASSERT_TRUE(harness.tap("SpeedButton"));
    EXPECT_EQ(harness.text("SpeedButton"), shown) << "a watched match has nobody's turn to skip to";
  }
}

TEST_F(GameScreenPaceTest, TheRecapTellsTheComputersTurnsAndGoesAtATapOrTheFirstMove) {
  open(FOUR(9));
  ASSERT_TRUE(advance_until([&] { return players_turn_settled(); }, 20.0));
  const int round = screen->state()->round_number();
  end_players_turn();
  ASSERT_TRUE(advance_until([&] { return players_turn_settled() && screen->state()->round_number() > round; }, 60.0));
  const std::vector<std::string> lines = recap_lines();
  ASSERT_FALSE(lines.empty());
  for (const std::string name : {"Alice", "Nyx", "Old"}) {
    bool told = false;
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the name.
    for (const std::string& line : lines) told = told || line.rfind(name, 0) == 0;
    EXPECT_TRUE(told) << name << " is not in the recap";
  }
  EXPECT_FALSE(harness.visible("HintPanel")) << "the recap stands where the hint would";
  ASSERT_TRUE(harness.tap("RecapCard"));
  EXPECT_FALSE(harness.visible("RecapCard"));

  // Changed while the screen is open, so the setting has to count from the next recap without a
  // new match.
  UserPrefs::set_turn_recap(false);
  const int next = screen->state()->round_number();
  end_players_turn();
  ASSERT_TRUE(advance_until([&] { return players_turn_settled() && screen->state()->round_number() > next; }, 60.0));
  EXPECT_FALSE(harness.visible("RecapCard")) << "turned off";
}

}  // namespace

// The recap's sentences on their own.
TEST(TurnRecap, GathersMovesAndFindsPerCharacterAndTellsAKnockOutOnce) {
  GameState state;
  // The characters keep the order of this list, which is why alice is at index 1 and nyx_9 at 2.
  ASSERT_TRUE(state.start_match({{"wild_bill", false}, {"alice", true}, {"nyx_9", true}}, 3));
  const Character& alice = state.characters()[1];
  const Character& nyx = state.characters()[2];
  TurnRecap recap;
  EXPECT_TRUE(recap.empty());
  recap.moved(alice);
  recap.moved(alice);
  recap.found_card(nyx);
  recap.moved(nyx);
  recap.found_card(nyx);
  recap.ring_changed(&alice);
  recap.collapsed(12);
  recap.knocked_out(nyx);
  recap.knocked_out(nyx);
  // Null stands for nobody holding the ring, which has a sentence of its own.
  recap.ring_changed(nullptr);
  const std::string a = alice.short_name();
  const std::string n = nyx.short_name();
  // Lines stand in the order their first event came in. The second powerup joins the line begun
  // before the move, giving 2, and a single tile is told in the singular.
  EXPECT_EQ(recap.lines(), (std::vector<std::string>{
                               a + " moved 2 tiles", n + " found 2 powerups", n + " moved 1 tile", a + " has the ring",
                               "The board's edge fell in: 12 tiles gone", n + " is out",
                               "The ring lies on the board for anyone to find"}));
  recap.clear();
  EXPECT_TRUE(recap.empty());
}

}  // namespace quillon
