#pragma once
// The totals of a run of simulated matches, per character and overall, and the two forms
// the simulate command prints them in. Faulty matches only count as faults: their other
// figures would describe a match that never ended properly.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ai/match_record.hpp"

namespace quillon {

class BalanceReport {
 public:
  struct Interval {
    double low = 0.0;
    double high = 0.0;
  };
  struct Fault {
    std::uint64_t seed = 0;
    std::string reason;
  };
  // Two-sided 95 %.
  static constexpr double Z_95 = 1.959963984540054;

  // The Wilson score interval: unlike the normal approximation it stays inside [0, 1]
  // and keeps its width for win rates near 0 or 1 and for few matches. [0, 1] for none.
  static Interval wilson_interval(int successes, int trials, double z = Z_95);

  BalanceReport(int players, std::uint64_t seed);
  // A report over several seeds, each having played its own block of matches.
  BalanceReport(int players, std::vector<std::uint64_t> seeds);

  // What the run changed from the packaged roster, so a report says what it measured.
  void set_roster_path(std::string path) { roster_path_ = std::move(path); }
  void set_overrides(std::vector<std::string> overrides) { overrides_ = std::move(overrides); }

  // 1 in N: what every character would win if the roster were even.
  double fair_share() const { return players_ > 0 ? 1.0 / players_ : 0.0; }
  // "1..8" for a run of consecutive seeds, else the seeds with commas; "5" for one.
  static std::string seeds_text(const std::vector<std::uint64_t>& seeds);

  void add(const MatchRecord& record);

  int matches() const { return matches_; }
  const std::vector<Fault>& faults() const { return faults_; }

  nlohmann::json to_json() const;
  void write_text(std::ostream& out) const;

 private:
  struct Tally {
    int played = 0;
    int wins = 0;
    long long rounds_survived = 0;
    int fights_won = 0;
    int fights_lost = 0;
  };

  int completed() const { return matches_ - static_cast<int>(faults_.size()); }
  double mean_rounds() const;

  int players_ = 0;
  std::vector<std::uint64_t> seeds_;
  std::string roster_path_;
  std::vector<std::string> overrides_;
  int matches_ = 0;
  std::map<std::string, Tally> tallies_;
  long long total_rounds_ = 0;
  int longest_ = 0;
  int before_collapse_ = 0;
  int after_collapse_ = 0;
  int no_winner_ = 0;
  int fight_eliminations_ = 0;
  int blaze_eliminations_ = 0;
  std::vector<Fault> faults_;
};

}  // namespace quillon
