// Match journals as a crash, a full disk or a hand edit may leave them. Whatever reads must
// write out and read back to the same journal; and its decisions, made on the match its
// header names whatever their digests say, must be refused or carried out without ever
// breaking the match.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ai/ai_player.hpp"
#include "ai/match_flow.hpp"
#include "core/base/log.hpp"
#include "core/journal/match_journal.hpp"
#include "core/match/game_state.hpp"
#include "core/rules/roster.hpp"

namespace {

// Enough to reach fights and questions, few enough to keep the fuzzer quick.
constexpr std::size_t MOST_DECISIONS = 48;

const quillon::Roster& roster() {
  static const quillon::Roster loaded = [] {
    quillon::Roster roster;
    roster.load();
    return roster;
  }();
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (quillon::Log::set_level(quillon::Log::Level::NONE), true);
  (void)quiet;
  const auto read = quillon::MatchJournal::read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.journal) {
    if (read.refusal.empty()) __builtin_trap();
    return 0;
  }
  const std::string written = read.journal->to_text();
  const auto again = quillon::MatchJournal::read(written);
  if (!again.journal || !(*again.journal == *read.journal) || again.journal->to_text() != written) __builtin_trap();

  if (!roster().is_loaded()) return 0;
  quillon::GameState state;
  state.use_roster(roster());
  quillon::AIPlayer computer(1);
  quillon::MatchFlow flow(state, computer);
  if (!flow.start(*read.journal)) return 0;
  std::size_t made = 0;
  for (const quillon::JournalEntry& decision : read.journal->entries) {
    if (made++ >= MOST_DECISIONS) break;
    flow.run_until_player();
    flow.open_fight();
    const std::size_t before = flow.journal().entries.size();
    const bool allowed = flow.why_not(decision).empty();
    flow.decide(decision);
    if (flow.journal().entries.size() != before + (allowed ? 1 : 0)) __builtin_trap();
    if (!state.broken_invariant().empty()) __builtin_trap();
    (void)flow.why_not_undo_move();
  }
  return 0;
}
