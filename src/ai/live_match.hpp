#pragma once
// A match as the match screen holds it: the rules' state, the computer player, the flow
// that drives both, and the journal that keeps the player's decisions in private storage
// as they are made, so the match survives the app being killed. Made new, rebuilt from the
// account's unfinished match, rebuilt without the player's last move, or rebuilt silently
// from a finished match to be watched again. Owns all of that; the account's rewards are
// only referenced and must outlive it. Characters, board and fight keep their addresses
// for the whole life of one LiveMatch; a rebuild is a new LiveMatch.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/ai_player.hpp"
#include "ai/match_flow.hpp"
#include "ai/match_replayer.hpp"
#include "core/base/scoped_connection.hpp"
#include "core/journal/journal_rewards.hpp"
#include "core/journal/journal_store.hpp"
#include "core/journal/match_journal.hpp"
#include "core/match/game_state.hpp"

namespace quillon {

class Roster;

class LiveMatch {
 public:
  struct Options {
    // The account's rewards; null keeps nothing (a watched match, a test).
    MatchRewards* rewards = nullptr;
    // Whose journal this is; empty keeps no journal in storage.
    std::string account;
    // Null plays the packaged roster; otherwise it must outlive the match.
    const Roster* roster = nullptr;
    // Called with a new match's state before it starts, to connect to the events of its
    // start (its first turn, its first log line). A rebuilt match is rebuilt unheard: whoever
    // shows it connects afterwards and draws it as it stands.
    std::function<void(GameState&)> before_start;
  };
  struct Setup {
    std::vector<GameState::Selection> seats;
    // 0 draws a fresh seed, which the match then shows and keeps.
    std::uint64_t seed = 0;
    // "YYYY-MM-DD" for the daily board; empty otherwise.
    std::string daily;
  };
  // What a make returns: the match, or the sentence that says why there is none (empty
  // when there simply was nothing to resume).
  struct Made {
    std::unique_ptr<LiveMatch> match;
    std::string refusal;
  };

  ~LiveMatch();
  LiveMatch(const LiveMatch&) = delete;
  LiveMatch& operator=(const LiveMatch&) = delete;

  // A new match. Its journal replaces any unfinished match of the account.
  static Made start(const Options& options, const Setup& setup);
  // The account's unfinished match, rebuilt from its journal and landed exactly where the
  // journal ends. Nothing stored is changed when it is refused; discard() then drops it.
  static Made resume(const Options& options);
  // The same from a journal in hand.
  static Made rebuild(const Options& options, const MatchJournal& journal);
  // A finished match (JournalStore::load_replay) set up to be watched again: started from
  // its header with nothing reaching the account, its decisions played by replayer()
  // between the computer's steps. Nothing is stored.
  static Made watch(const MatchJournal& journal, const Roster* roster = nullptr);
  // The account's unfinished match is thrown away, as after "Discard" on a refusal.
  static bool discard(const std::string& account);

  GameState& state() { return *state_; }
  const GameState& state() const { return *state_; }
  MatchFlow& flow() { return *flow_; }
  const MatchFlow& flow() const { return *flow_; }
  const MatchJournal& journal() const { return flow_->journal(); }
  std::uint64_t seed() const { return state_->seed(); }
  // Only for a match made by watch().
  MatchReplayer* replayer() { return replayer_.get(); }

  // The match rebuilt without the player's last move (MatchFlow::why_not_undo_move); the
  // journal in storage loses the move with it. This match is left as it was when refused.
  // On success this match stops writing the journal and is to be dropped.
  Made undo_move();
  // The player leaves the match for good: its journal is deleted.
  void abandon();

 private:
  explicit LiveMatch(const Options& options);
  static Made rebuild_(const Options& options, const MatchJournal& journal, const JournalStore* read_from);
  void keep_journal();
  // After a rebuild: keeps writing the journal, or files away a match found already over.
  bool finish_rebuilt();

  Options options_;
  std::unique_ptr<JournalRewards> rewards_;
  std::unique_ptr<GameState> state_;
  std::unique_ptr<AIPlayer> computer_;
  std::unique_ptr<MatchFlow> flow_;
  std::optional<JournalStore> store_;
  std::unique_ptr<MatchReplayer> replayer_;
  std::unique_ptr<MatchJournal> watched_;
  std::vector<ScopedConnection> connections_;
};

}  // namespace quillon
