// A phone may die in the frame that ends a match. The match screen is brought to the
// player's last end of turn once; then, again and again, a child process forked from it
// signs in a fresh account, ends the turn (which banks the credits found and awards the
// match's achievements and their rewards) and is killed a random moment later. Sometimes
// the next child starts on what the kill left, so restarts are cut short too. Every
// account must then hold all that the end of the match keeps or nothing of it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "core/account/user_session.hpp"
#include "core/base/rng.hpp"
#include "core/match/game_state.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/progress_change.hpp"
#include "core/profile/unlock_store.hpp"
#include "core/settings/user_prefs.hpp"
#include "support/app_harness.hpp"
#include "support/match_handoffs.hpp"
#include "support/match_setup.hpp"
#include "ui/match/game_screen.hpp"
#include "ui/board/hex_board_view.hpp"

namespace quillon {
namespace {

using testing::AppHarness;

constexpr int KILLS = 120;
constexpr int FOUND = 130;  // enough for the nest egg once banked
constexpr double FRAME = AppHarness::FRAME;

std::string account_name(int n) { return "g-end-" + std::to_string(n); }

void forget_everything() {
  CreditWallet::forget_cache();
  UnlockStore::forget_cache();
  UserSession::forget_cache();
}

// Everything kept for the account, in the order stored, with the account's name left out
// so that two accounts can be compared; empty when nothing is kept.
std::string kept_for(const std::string& account) {
  forget_everything();
  CreditWallet::settle_pending();
  std::string kept;
  for (const SettingsFile* file : {&CreditWallet::config(), &UnlockStore::config()}) {
    for (const auto& key : file->keys(account)) {
      kept += key + "=" + file->get_value(account, key, 0).to_literal() + "\n";
    }
  }
  return kept;
}

bool marks_on_disk(const AppHarness& harness) {
  std::ifstream in(harness.storage().file(CreditWallet::FILE_NAME), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str().find(ProgressChange::PENDING_PREFIX) != std::string::npos ||
         text.str().find(ProgressChange::PENDING_VALUE_PREFIX) != std::string::npos;
}

// Waits for one byte from the child; false after `seconds` without one.
bool wait_for(int fd, double seconds) {
  pollfd ready{fd, POLLIN, 0};
  if (::poll(&ready, 1, static_cast<int>(seconds * 1000)) <= 0) return false;
  char byte = 0;
  return ::read(fd, &byte, 1) == 1;
}

class MatchEndKillTest : public ::testing::Test {
 protected:
  // A child forked from a process whose audio thread it does not have must not wait on
  // that thread's lock: the match plays silently.
  MatchEndKillTest() : previous_audio_(read_env("SDL_AUDIODRIVER")) {
    ::setenv("SDL_AUDIODRIVER", "quillon-none", 1);
    harness_.emplace(540, 960);
  }
  ~MatchEndKillTest() override {
    harness_.reset();
    if (previous_audio_) {
      ::setenv("SDL_AUDIODRIVER", previous_audio_->c_str(), 1);
    } else {
      ::unsetenv("SDL_AUDIODRIVER");
    }
  }
  static std::optional<std::string> read_env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }

  bool advance_until(const std::function<bool()>& done, double limit_seconds) {
    for (int i = 0; i < static_cast<int>(limit_seconds / FRAME); ++i) {
      if (done()) return true;
      harness().tree().advance(FRAME);
    }
    return done();
  }
  bool players_turn_settled() {
    const GameState* s = screen_->state();
    return s != nullptr && !s->finished() && !screen_->is_busy() && !screen_->view().is_animating() &&
           !screen_->is_auto_ending() && s->active_character() != nullptr && !s->active_character()->is_ai() &&
           s->pending_combat() == nullptr && !s->engagement_waiting();
  }

  // The player has moved on its turn and only the end of the turn is left: the one computer
  // character is out, so ending the turn ends the match with the player the winner.
  void bring_to_the_last_end_of_turn() {
    UserPrefs::set_confirm_moves(false);
    ASSERT_TRUE(UserSession::adopt({{"id", "g-end-setup"}, {"kind", "play_games"}}));
    GameHandoff::put(testing::player_match("wild_bill", {"nyx_9"}, 5));
    screen_ = dynamic_cast<GameScreen*>(harness().tree().set_screen(std::make_unique<GameScreen>()));
    ASSERT_NE(screen_, nullptr);
    screen_->set_combat_screen_factory(nullptr);
    ASSERT_TRUE(advance_until([&] { return players_turn_settled(); }, 120.0)) << "the player's turn never came";
    GameState& state = *screen_->state();
    HexCoord quiet = NOWHERE;
    for (const auto& entry : state.legal_moves()) {
      if (entry.cost > 0.0 && entry.cost < state.movement_left() && screen_->view().threat_tiles.count(entry.coord) == 0) {
        quiet = entry.coord;
        break;
      }
    }
    ASSERT_NE(quiet, NOWHERE) << "no quiet move on the first turn";
    screen_->press_tile(quiet);
    ASSERT_TRUE(advance_until([&] { return players_turn_settled() && state.moved_this_turn(); }, 30.0));
    MatchSetup setup(state);
    for (Character& c : setup.characters()) {
      if (c.is_ai()) {
        MatchSetup::knock_out(c);
      } else {
        MatchSetup::set_credits_found(c, FOUND);
      }
    }
  }

  // In the child: a fresh account ends the turn; says so before (s) and after (d) the end.
  [[noreturn]] void end_the_match_as(const std::string& account, int pipe_out) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    forget_everything();
    if (!UserSession::adopt({{"id", account}, {"kind", "play_games"}})) ::_exit(3);
    if (::write(pipe_out, "s", 1) != 1) ::_exit(4);
    screen_->press_end_turn();
    harness().tree().advance(FRAME);
    if (!screen_->state()->finished()) ::_exit(5);
    if (::write(pipe_out, "d", 1) != 1) ::_exit(4);
    while (true) ::pause();
  }

  AppHarness& harness() { return *harness_; }

  std::optional<std::string> previous_audio_;
  std::optional<AppHarness> harness_;
  GameScreen* screen_ = nullptr;
};

TEST_F(MatchEndKillTest, NoMomentOfTheEndOfAMatchKeepsOnlyPartOfWhatItEarned) {
  bring_to_the_last_end_of_turn();
  if (HasFatalFailure()) return;
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);

  // What a whole end of the match keeps, from a child left to finish.
  const pid_t reference = ::fork();
  ASSERT_GE(reference, 0);
  if (reference == 0) end_the_match_as("g-end-whole", pipe_ends[1]);
  const bool started = wait_for(pipe_ends[0], 30.0);
  const bool finished = started && wait_for(pipe_ends[0], 30.0);
  ::kill(reference, SIGKILL);
  ::waitpid(reference, nullptr, 0);
  ASSERT_TRUE(finished) << "the end of the match did not finish in a child";
  const std::string whole = kept_for("g-end-whole");
  ASSERT_NE(whole.find("balance=" + std::to_string(FOUND + 20)), std::string::npos) << whole;
  ASSERT_NE(whole.find("achievement:first_match_win=true"), std::string::npos) << whole;
  ASSERT_NE(whole.find("achievement:nest_egg=true"), std::string::npos) << whole;
  ASSERT_NE(whole.find("meta:characters_won_with=[\"wild_bill\"]"), std::string::npos) << whole;

  Rng rng(20240613);
  int looked_up_to = 0;
  int cut_inside = 0;
  int restarts_on_marks = 0;
  int kept_whole = 0;
  int kept_nothing = 0;
  int kept_part = 0;
  bool look_now = true;
  for (int kill = 0; kill < KILLS; ++kill) {
    if (!look_now && marks_on_disk(harness())) ++restarts_on_marks;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) end_the_match_as(account_name(kill), pipe_ends[1]);
    const bool signalled = wait_for(pipe_ends[0], 30.0);
    if (signalled) ::usleep(static_cast<useconds_t>(rng.randi_range(0, 8000)));
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    ASSERT_TRUE(signalled) << "child " << kill << " never reached the end of the turn";
    // A child that finished said so too; its byte is not the next child's.
    pollfd left{pipe_ends[0], POLLIN, 0};
    while (::poll(&left, 1, 0) > 0) wait_for(pipe_ends[0], 0.0);

    const bool marked = marks_on_disk(harness());
    if (marked) ++cut_inside;
    // Half the time the next child starts on what this kill left, as a restart would.
    look_now = !marked || rng.randi_range(0, 1) == 0 || kill == KILLS - 1;
    if (!look_now) continue;
    for (; looked_up_to <= kill; ++looked_up_to) {
      const std::string kept = kept_for(account_name(looked_up_to));
      if (kept.empty()) {
        ++kept_nothing;
      } else if (kept == whole) {
        ++kept_whole;
      } else {
        ++kept_part;
        ADD_FAILURE() << "account " << looked_up_to << " kept part of the end of the match:\n"
                      << kept << "instead of\n"
                      << whole;
      }
    }
    EXPECT_FALSE(marks_on_disk(harness())) << "the next load finishes every mark";
  }
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
  std::printf("[   INFO   ] %d kills, %d inside the end of the match, %d restarts on what a kill left; "
              "%d kept all of it, %d nothing, %d part\n",
              KILLS, cut_inside, restarts_on_marks, kept_whole, kept_nothing, kept_part);
  EXPECT_EQ(kept_part, 0);
  // The kills must really have landed inside the end of the match for the test to mean anything.
  EXPECT_GT(cut_inside, 0);
  EXPECT_GT(kept_nothing, 0);
  EXPECT_GT(kept_whole, 0);
}

}  // namespace
}  // namespace quillon
