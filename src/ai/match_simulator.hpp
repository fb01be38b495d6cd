#pragma once
// Plays whole watched matches (every seat computer-controlled) headless, for the balance
// report, the benchmarks and the long seeded tests. Everything a match does follows from
// its seed and its line-up, so any match of a report can be replayed on its own.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/match_record.hpp"

namespace quillon {

class GameState;
class Roster;

class MatchSimulator {
 public:
  // A match still running after this many rounds is stopped and reported as a fault.
  static constexpr int ROUND_LIMIT = 1000;

  using LineSink = std::function<void(std::string_view line)>;
  // Called with each match before it starts, so that tests can listen to every event.
  using StartHook = std::function<void(GameState& state)>;

  // The roster must stay alive and loaded for as long as the simulator is used.
  explicit MatchSimulator(const Roster& roster);

  // Match 0 plays the base seed itself, so `--matches 1 --seed S` replays a match whose
  // seed was S; later matches get well-mixed seeds. Never 0, which would mean a fresh seed.
  static std::uint64_t match_seed(std::uint64_t base, int index);

  // How many characters an entry brings to the board: 2 for a twin pair, else 1.
  int seats_of(const std::string& id) const;
  int count_characters(const std::vector<std::string>& ids) const;

  // A line-up of distinct roster entries filling exactly `players` seats with at least two
  // sides, drawn from the seed; empty when the roster cannot fill it.
  std::vector<std::string> draw_lineup(int players, std::uint64_t seed) const;
  // The given entries in a seat order drawn from the seed, so no one always moves first.
  std::vector<std::string> seat_lineup(std::vector<std::string> ids, std::uint64_t seed) const;

  // Every line of the match log goes to the sink (none by default).
  void set_log_sink(LineSink sink) { log_sink_ = std::move(sink); }
  void set_start_hook(StartHook hook) { start_hook_ = std::move(hook); }

  MatchRecord play(const std::vector<std::string>& lineup, std::uint64_t seed);

 private:
  const Roster& roster_;
  LineSink log_sink_;
  StartHook start_hook_;
};

}  // namespace quillon
