/*
 * Feeds hand-made match records to a BalanceReport and checks the statistics it draws from them,
 * as JSON and as readable text. No match is played, so each expected number can be worked out from
 * the records in the test. A report is told the seats per match and the run's seed first, then
 * takes records one by one, and can be written at any point, even with none added. The interval
 * and seed-list helpers are static and are tested apart from any report.
 */
#include "app/balance_report.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace quillon {
namespace {

MatchRecord match(std::uint64_t seed, int rounds, const std::string& winner,
                  std::vector<MatchRecord::Side> sides) {
  MatchRecord record;
  record.seed = seed;
  record.rounds = rounds;
  record.after_collapse = rounds >= 25;
  record.winner = winner;
  record.sides = std::move(sides);
  // Everyone but the winner is taken to have fallen in a fight, so three sides give 2.
  record.fight_eliminations = static_cast<int>(record.sides.size()) - 1;
  return record;
}

TEST(BalanceReport, WilsonIntervalMatchesKnownValues) {
  struct Case {
    int wins, trials;
    double low, high;
  };
  // Reference values of the Wilson score interval at z = 1.96.
  const std::vector<Case> cases{
      {50, 100, 0.40383, 0.59617},
      {0, 10, 0.0, 0.27753},
      {10, 10, 0.72247, 1.0},
      {1, 4, 0.04559, 0.69936},
      {2500, 10000, 0.24161, 0.25859},
  };
  for (const auto& c : cases) {
    const auto interval = BalanceReport::wilson_interval(c.wins, c.trials);
    // The reference values are rounded to five places, hence a tolerance of 2e-5 and not an exact
    // match.
    EXPECT_NEAR(interval.low, c.low, 2e-5) << c.wins << "/" << c.trials;
    EXPECT_NEAR(interval.high, c.high, 2e-5) << c.wins << "/" << c.trials;
  }
  // The interval always holds the observed rate, to the last bit.
  for (const int trials : {1, 3, 7, 17, 101}) {
    // Compared exactly, because a rounding error that left the low end just above 0 would put the
    // observed rate outside its own interval.
    EXPECT_EQ(BalanceReport::wilson_interval(0, trials).low, 0.0) << trials;
    EXPECT_EQ(BalanceReport::wilson_interval(trials, trials).high, 1.0) << trials;
  }
  // With no trials there is no rate to divide out, and the answer is the whole range from 0 to 1.
  const auto none = BalanceReport::wilson_interval(0, 0);
  EXPECT_EQ(none.low, 0.0);
  EXPECT_EQ(none.high, 1.0);
}

TEST(BalanceReport, TotalsPerCharacterAndOverallLeavingFaultsOut) {
  BalanceReport report(3, 99);
  // After the name and the win come rounds survived, fights won and fights lost; for alice 3 + 2
  // and 1 + 3 give the 5 and 4 expected below.
  report.add(match(11, 20, "alice", {{"alice", true, 20, 3, 1}, {"malone", false, 12, 1, 2}, {"fabe", false, 8, 0, 1}}));
  report.add(match(12, 30, "malone", {{"malone", true, 30, 4, 0}, {"alice", false, 29, 2, 3}, {"fabe", false, 3, 0, 1}}));
  MatchRecord stuck;
  stuck.seed = 13;
  stuck.fault = true;
  stuck.fault_reason = "still running after 1000 rounds";
  stuck.rounds = 1001;
  stuck.sides = {{"alice", false, 1001, 0, 0}};
  // The faulty match counts towards the 3 matches and is listed by seed, but its 1001 rounds must
  // not reach alice's average, (20 + 29) / 2 = 24.5, or the overall mean, (20 + 30) / 2 = 25.
  report.add(stuck);

  const auto json = report.to_json();
  EXPECT_EQ(json["matches"], 3);
  EXPECT_EQ(json["players"], 3);
  EXPECT_EQ(json["seed"], 99);
  const auto& alice = json["characters"]["alice"];
  EXPECT_EQ(alice["played"], 2);
  EXPECT_EQ(alice["wins"], 1);
  EXPECT_DOUBLE_EQ(alice["win_rate"].get<double>(), 0.5);
  EXPECT_DOUBLE_EQ(alice["avg_rounds_survived"].get<double>(), 24.5);
  EXPECT_EQ(alice["fights_won"], 5);
  EXPECT_EQ(alice["fights_lost"], 4);
  // The win rate is divided by the fair share, less one: 0.5 / (1/3) - 1 = 0.5, and no wins at all
  // give -1.
  EXPECT_DOUBLE_EQ(alice["vs_fair_share"].get<double>(), 0.5);  // 50% against a fair third
  EXPECT_DOUBLE_EQ(json["characters"]["fabe"]["vs_fair_share"].get<double>(), -1.0);
  EXPECT_LT(alice["ci_low"].get<double>(), 0.5);
  EXPECT_GT(alice["ci_high"].get<double>(), 0.5);
  EXPECT_EQ(json["characters"]["fabe"]["wins"], 0);
  EXPECT_DOUBLE_EQ(json["rounds"]["mean"].get<double>(), 25.0);
  EXPECT_EQ(json["rounds"]["max"], 30);
  EXPECT_EQ(json["endings"]["before_collapse"], 1);
  EXPECT_EQ(json["endings"]["after_collapse"], 1);
  EXPECT_EQ(json["eliminations"]["fight"], 4);
  EXPECT_EQ(json["eliminations"]["blaze"], 0);
  EXPECT_EQ(json["faults"], nlohmann::json::array({13}));

  std::ostringstream text;
  report.write_text(text);
  for (const char* part : {"3 matches of 3 characters, seed 99", "95% Wilson", "alice", "malone",
                           "25.0 rounds on average, longest 30", "1 before the collapse began, 1 after",
                           "4 by fight, 0 by blaze", "seed 13: still running after 1000 rounds"}) {
    EXPECT_NE(text.str().find(part), std::string::npos) << part << "\n" << text.str();
  }
  // Best win rate first.
  EXPECT_LT(text.str().find("alice"), text.str().find("fabe"));
}

TEST(BalanceReport, SeedsAreNamedAsARunWhenTheyFollowOneAnother) {
  struct Case {
    std::vector<std::uint64_t> seeds;
    std::string text;
  };
  // Only a rising run in steps of one is shortened; a pair, a falling run or a run with a gap is
  // spelled out.
  const std::vector<Case> cases{
      {{5}, "5"}, {{1, 2}, "1, 2"}, {{1, 2, 3, 4}, "1..4"}, {{3, 2, 1}, "3, 2, 1"}, {{1, 2, 4}, "1, 2, 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(BalanceReport::seeds_text(c.seeds), c.text) << c.text;
}

TEST(BalanceReport, EmptyRunStillReports) {
  BalanceReport report(4, 1);
  EXPECT_TRUE(report.to_json()["characters"].empty());
  EXPECT_EQ(report.to_json()["rounds"]["mean"], 0.0);
  std::ostringstream text;
  report.write_text(text);
  EXPECT_NE(text.str().find("Faults: none"), std::string::npos);
}

}  // namespace
}  // namespace quillon
