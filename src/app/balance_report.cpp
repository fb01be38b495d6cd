/*
 * Collects match records one at a time into overall totals and per-character tallies, then renders
 * them as JSON or as a text table. add is where the counts change; to_json and write_text are
 * const and work out rates, intervals and means afresh from the counts, so either can run at any
 * point, even before the first match. A faulty match reaches only matches_ and faults_, and
 * completed() subtracts one from the other to get the denominator of the mean. A tally comes into
 * being in add and is incremented at once, so played is at least 1 wherever a rate divides by it.
 */
#include "app/balance_report.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "core/base/format.hpp"

namespace quillon {

BalanceReport::Interval BalanceReport::wilson_interval(int successes, int trials, double z) {
  // With no trials nothing is known about the rate, so the interval is the whole range; this also
  // keeps n from being zero in the divisions below.
  if (trials <= 0) return {0.0, 1.0};
  const double n = trials;
  const double p = static_cast<double>(successes) / n;
  const double z2 = z * z;
  // For 0 wins in 10 at the default z, centre and half both come to about 0.139, giving an
  // interval from 0 to about 0.278 rather than one of no width.
  const double centre = (p + z2 / (2.0 * n)) / (1.0 + z2 / n);
  // successes must lie between 0 and trials: beyond that p leaves [0, 1], and the clamps below
  // would get a lower limit above their upper one.
  const double half = z * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / (1.0 + z2 / n);
  // Rounding can leave the bounds a hair on the wrong side of the observed rate (0 wins
  // giving a low bound of 5e-17), and the interval always holds the rate.
  return {std::clamp(centre - half, 0.0, p), std::clamp(centre + half, p, 1.0)};
}

BalanceReport::BalanceReport(int players, std::uint64_t seed) : players_(players), seeds_{seed} {}

BalanceReport::BalanceReport(int players, std::vector<std::uint64_t> seeds)
    : players_(players), seeds_(std::move(seeds)) {}

std::string BalanceReport::seeds_text(const std::vector<std::uint64_t>& seeds) {
  // A range needs at least three seeds, so 4 and 5 are written "4, 5" while 4, 5 and 6 become
  // "4..6". The order given counts: 6, 5, 4 is listed in full.
  bool consecutive = seeds.size() > 2;
  for (std::size_t i = 1; i < seeds.size() && consecutive; ++i) consecutive = seeds[i] == seeds[i - 1] + 1;
  if (consecutive) return std::to_string(seeds.front()) + ".." + std::to_string(seeds.back());
  std::string text;
  // The text is empty only before the first seed, which is how the separator is left out there. An
  // empty list gives an empty string.
  for (const auto seed : seeds) text += (text.empty() ? "" : ", ") + std::to_string(seed);
  return text;
}

void BalanceReport::add(const MatchRecord& record) {
  // Counted before the fault check, because completed() takes the faults away from a total that
  // includes them.
  ++matches_;
  if (record.fault) {
    faults_.push_back({record.seed, record.fault_reason});
    return;
  }
  for (const auto& side : record.sides) {
    // The first record that names an id creates its tally with all counts at zero, so no list of
    // characters is needed beforehand.
    Tally& tally = tallies_[side.id];
    ++tally.played;
    tally.wins += side.won ? 1 : 0;
    tally.rounds_survived += side.rounds_survived;
    tally.fights_won += side.fights_won;
    tally.fights_lost += side.fights_lost;
  }
  total_rounds_ += record.rounds;
  longest_ = std::max(longest_, record.rounds);
  (record.after_collapse ? after_collapse_ : before_collapse_) += 1;
  // This overlaps the two ending counts above: each completed match adds to exactly one of those,
  // and to this one as well if its winner is empty.
  no_winner_ += record.winner.empty() ? 1 : 0;
  fight_eliminations_ += record.fight_eliminations;
  blaze_eliminations_ += record.blaze_eliminations;
}

double BalanceReport::mean_rounds() const {
  // When there are no matches, or each one faulted, the mean is 0 instead of a division by zero.
  return completed() > 0 ? static_cast<double>(total_rounds_) / completed() : 0.0;
}

nlohmann::json BalanceReport::to_json() const {
  // Made an object explicitly, since a default json value is null and would print as such when
  // there are no tallies.
  nlohmann::json characters = nlohmann::json::object();
  for (const auto& [id, tally] : tallies_) {
    const Interval interval = wilson_interval(tally.wins, tally.played);
    // vs_fair_share is relative to the fair share, not a difference in points: with 4 players and
    // 3 wins in 10, 0.3 / 0.25 - 1 gives 0.2, a fifth above fair.
    characters[id] = {
        {"played", tally.played},
        {"wins", tally.wins},
        {"win_rate", static_cast<double>(tally.wins) / tally.played},
        {"vs_fair_share", static_cast<double>(tally.wins) / tally.played / fair_share() - 1.0},
        {"ci_low", interval.low},
        {"ci_high", interval.high},
        {"avg_rounds_survived", static_cast<double>(tally.rounds_survived) / tally.played},
        {"fights_won", tally.fights_won},
        {"fights_lost", tally.fights_lost},
    };
  }
  // The JSON form lists just the seeds of the faults; their reasons appear in the text form.
  nlohmann::json faults = nlohmann::json::array();
  for (const auto& fault : faults_) faults.push_back(fault.seed);
  nlohmann::json report = {
      {"matches", matches_},
      {"players", players_},
      {"seeds", seeds_},
      {"fair_share", fair_share()},
      {"overrides", overrides_},
      {"characters", characters},
      {"rounds", {{"mean", mean_rounds()}, {"max", longest_}}},
      {"endings",
       {{"before_collapse", before_collapse_},
        {"after_collapse", after_collapse_},
        {"no_winner", no_winner_}}},
      {"eliminations", {{"fight", fight_eliminations_}, {"blaze", blaze_eliminations_}}},
      {"faults", faults},
  };
  // A run with one seed carries it twice, as a plain "seed" and as the one-element "seeds" list.
  if (seeds_.size() == 1) report["seed"] = seeds_.front();
  if (!roster_path_.empty()) report["roster"] = roster_path_;
  return report;
}

namespace {

std::string percent(double share) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << share * 100.0 << "%";
  return text.str();
}

// Signed whole per cent: "+12%", "-40%", "+0%".
std::string relative(double change) {
  // Rounding comes before the sign is chosen, so a change of -0.4 % rounds to 0 and prints as
  // "+0%", never "-0%".
  const long rounded = std::lround(change * 100.0);
  return format("%s%ld%%", rounded < 0 ? "" : "+", rounded);
}

}  // namespace

void BalanceReport::write_text(std::ostream& out) const {
  out << "Balance report: " << matches_ << (matches_ == 1 ? " match" : " matches") << " of "
      << players_ << " characters, " << (seeds_.size() == 1 ? "seed " : "seeds ") << seeds_text(seeds_)
      << "\n";
  if (!roster_path_.empty()) out << "Roster: " << roster_path_ << "\n";
  if (!overrides_.empty()) out << "Overrides: " << join(overrides_, ", ") << "\n";
  out << "Win rates with 95% Wilson score intervals; a twin pair counts as one character.\n";
  out << "Fair share " << percent(fair_share()) << " (1 in " << players_
      << "); \"vs fair\" is how far a win rate lies above or below it.\n\n";

  // Best first, so the outliers a designer looks for sit at the two ends.
  std::vector<std::pair<std::string, Tally>> rows(tallies_.begin(), tallies_.end());
  // The rows come out of the map in id order and the sort is stable, so characters with equal win
  // rates stay in id order and the output is repeatable. The comparison relies on played being
  // above zero; a NaN would break the ordering that the sort requires.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return static_cast<double>(a.second.wins) / a.second.played >
           static_cast<double>(b.second.wins) / b.second.played;
  });

  // These widths have to match those of the rows below, column by column.
  out << std::left << std::setw(14) << "character" << std::right << std::setw(8) << "played"
      << std::setw(8) << "wins" << std::setw(10) << "win rate" << std::setw(18) << "95% interval"
      << std::setw(9) << "vs fair" << std::setw(9) << "rounds" << std::setw(12) << "fights won"
      << std::setw(12) << "fights lost" << "\n";
  for (const auto& [id, tally] : rows) {
    const Interval interval = wilson_interval(tally.wins, tally.played);
    const double rounds = static_cast<double>(tally.rounds_survived) / tally.played;
    // Formatted in a stream of its own, because fixed and setprecision would otherwise stay set on
    // the caller's stream.
    std::ostringstream rounds_text;
    rounds_text << std::fixed << std::setprecision(1) << rounds;
    out << std::left << std::setw(14) << id << std::right << std::setw(8) << tally.played
        << std::setw(8) << tally.wins << std::setw(10)
        << percent(static_cast<double>(tally.wins) / tally.played) << std::setw(18)
        << (percent(interval.low) + " - " + percent(interval.high)) << std::setw(9)
        << relative(static_cast<double>(tally.wins) / tally.played / fair_share() - 1.0)
        << std::setw(9) << rounds_text.str() << std::setw(12) << tally.fights_won << std::setw(12)
        << tally.fights_lost << "\n";
  }
  // The heading has already been printed by now, so this line stands in for the missing rows.
  if (rows.empty()) out << "(no match ended properly)\n";
  out << "\n";

  std::ostringstream mean;
  mean << std::fixed << std::setprecision(1) << mean_rounds();
  out << "Match length: " << mean.str() << " rounds on average, longest " << longest_ << "\n";
  out << "Endings: " << before_collapse_ << " before the collapse began, " << after_collapse_
      << " after";
  // These matches are already part of the before and after counts, hence the brackets rather than
  // a third figure to add up.
  if (no_winner_ > 0) out << " (" << no_winner_ << " with nobody left standing)";
  out << "\n";
  out << "Eliminations: " << fight_eliminations_ << " by fight, " << blaze_eliminations_
      << " by blaze\n";
  if (faults_.empty()) {
    out << "Faults: none\n";
    return;
  }
  out << "Faults: " << faults_.size() << "\n";
  for (const auto& fault : faults_) out << "  seed " << fault.seed << ": " << fault.reason << "\n";
}

}  // namespace quillon
