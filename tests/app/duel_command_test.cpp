/*
 * Runs the duel subcommand through the command line and checks its two shapes of output: one fight
 * with its log, and many fights with totals. The readable log is printed without colour markup,
 * while the JSON log keeps it. Fights depend on the seed, so the tests pin headings, sums and the
 * dealt cards rather than who wins. The expected deal is worked out from the roster, which lets
 * attack stats be tuned without touching the tests.
 */
#include "app/duel_command.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/rules/character.hpp"
#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "core/rules/roster.hpp"
#include "support/cli_run.hpp"

namespace quillon {
namespace {

using Outcome = testing::CliOutcome;

// Takes the arguments by value because the subcommand's name has to be put in front of them.
Outcome duel(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "duel");
  return testing::run_cli(arguments);
}

// The attacker holds three cards, the most a hand may hold, so both hands are accepted as they
// stand.
const std::vector<std::string> BILL_AND_KAEL = {
    "--attacker", "wild_bill", "--defender", "kael_vorne", "--attacker-hand",
    "wild,huckleberry,counterpunch", "--defender-hand", "disarm,second_wind"};

// The first log line names the cards each side is dealt, which follow the roster's
// attack stats; designers tune those, so the line is built from the roster itself.
std::string deal_line() {
  Roster roster;
  EXPECT_TRUE(roster.load());
  const auto dealt = [&roster](const char* id) {
    const auto* entry = roster.character_entry(id);
    // An unknown id gives -1 instead of following a null pointer; the line then reads "deals -1"
    // and the comparison fails with a visible cause.
    return entry == nullptr ? -1 : GameConfig::allowance_for(Character::from_dict(*entry).attack_stat()).cards;
  };
  return format("Wild Bill deals %d, Kael Vorne deals %d", dealt("wild_bill"), dealt("kael_vorne"));
}

// Works on its own copy, so the shared argument lists stay unchanged from one test to the next.
std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

TEST(DuelCommand, OneFightPrintsItsLogWithoutMarkupAndTheResult) {
  const Outcome run = duel(with(BILL_AND_KAEL, {"--seed", "42", "--tile", "fortress"}));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Searching backwards from position 0 can only match at the very start, so this asks whether the
  // output begins with the heading.
  EXPECT_EQ(run.out.rfind("Wild Bill attacks Kael Vorne on a fortress, seed 42\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("  Kael Vorne gains 2 bonus draw(s) from cover\n"), std::string::npos);
  EXPECT_NE(run.out.find("  " + deal_line() + "\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  Flop: "), std::string::npos);
  EXPECT_EQ(run.out.find("[color"), std::string::npos);
  EXPECT_EQ(run.out.find("[/color]"), std::string::npos);
  EXPECT_NE(run.out.find("\nwinner            "), std::string::npos);
  EXPECT_NE(run.out.find("\nfolded            "), std::string::npos);
  // The same seed plays the same fight.
  EXPECT_EQ(duel(with(BILL_AND_KAEL, {"--seed", "42", "--tile", "fortress"})).out, run.out);
}

TEST(DuelCommand, JsonOfOneFightCarriesTheLogAsWritten) {
  const Outcome run = duel(with(BILL_AND_KAEL, {"--seed", "42", "--json"}));
  ASSERT_EQ(run.code, 0) << run.err;
  // With exceptions turned off, bad JSON yields a discarded value, and the next line can fail with
  // the whole output shown.
  const auto report = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_FALSE(report.is_discarded()) << run.out;
  EXPECT_EQ(report["fights"], 1);
  // A single fight has exactly one winner: the two counts add up to 1, which rules out a draw.
  EXPECT_EQ(report["attacker_wins"].get<int>() + report["defender_wins"].get<int>(), 1);
  ASSERT_TRUE(report.contains("folds"));
  ASSERT_TRUE(report.contains("damage_prevented"));
  ASSERT_TRUE(report["log"].is_array());
  // The entry has no indent here; the two leading spaces belong to the readable report alone.
  EXPECT_EQ(report["log"][0], deal_line());
  EXPECT_NE(report["log"][1].get<std::string>().find("[color="), std::string::npos);
}

TEST(DuelCommand, ManyFightsReportRatesAndJsonTotals) {
  const Outcome run = duel(with(BILL_AND_KAEL, {"--seed", "7", "--fights", "200", "--json"}));
  ASSERT_EQ(run.code, 0) << run.err;
  const auto report = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_FALSE(report.is_discarded()) << run.out;
  EXPECT_EQ(report["fights"], 200);
  EXPECT_EQ(report["attacker_wins"].get<int>() + report["defender_wins"].get<int>(), 200);
  // Both sides must win at least once in 200 fights, which would fail if every fight were played
  // from the same seed.
  EXPECT_GT(report["attacker_wins"].get<int>(), 0);
  EXPECT_GT(report["defender_wins"].get<int>(), 0);
  // The log belongs to a single fight; a series reports totals only.
  EXPECT_FALSE(report.contains("log"));

  // Without powerups nobody can buy a fold and nothing prevents damage.
  const Outcome bare = duel({"--attacker", "alice", "--defender", "malone", "--fights", "50", "--seed", "3"});
  ASSERT_EQ(bare.code, 0) << bare.err;
  // No --tile is given, so this also pins the default, open ground.
  EXPECT_EQ(bare.out.rfind("Alice attacks Malone on open ground, 50 fights from seed 3\n", 0), 0u) << bare.out;
  EXPECT_NE(bare.out.find("\nfolds                    0    0.0%\n"), std::string::npos) << bare.out;
  EXPECT_NE(bare.out.find("\ndamage prevented         0    0.0%\n"), std::string::npos) << bare.out;
}

TEST(DuelCommand, BadArgumentsAreExplainedWithANonZeroExit) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const std::vector<std::string> pair = {"--attacker", "alice", "--defender", "malone"};
  // The hand limit counts cards and not kinds, so two pairs make 4 and are refused. A seed must be
  // a number to its last character, which rules out 12x.
  const Case table[] = {
      {{"--attacker", "nobody", "--defender", "alice"}, "duel: no character 'nobody' in the roster"},
      {with(pair, {"--attacker-hand", "wild,wild,peek,peek"}),
       "duel: --attacker-hand holds 4 cards; a hand holds at most 3"},
      {with(pair, {"--defender-hand", "wild,banana"}),
       "duel: 'banana' in --defender-hand is not a powerup card of the roster"},
      {with(pair, {"--tile", "swamp"}), "duel: --tile must be plain, rocks or fortress, got 'swamp'"},
      {with(pair, {"--fights", "0"}), "duel: --fights must be between 1 and 1000000, got 0"},
      {with(pair, {"--seed", "12x"}), "duel: --seed must be a whole number, got '12x'"},
      {{"--attacker", "alice"}, "--defender is required"},
  };
  for (const Case& row : table) {
    const Outcome run = duel(row.arguments);
    EXPECT_NE(run.code, 0) << row.message;
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    // The heading of every duel contains "attacks", so its absence shows that the command stopped
    // before reporting a fight.
    EXPECT_EQ(run.out.find("attacks"), std::string::npos) << row.message;
  }
}

TEST(DuelCommand, MarkupIsStrippedButOtherBracketsStay) {
  // Only the tags go; the suit between them is a multi-byte character and must come through whole.
  EXPECT_EQ(DuelCommand::strip_markup("Flop: 10[color=#d94f4f]♥[/color] [b]A[/b]"), "Flop: 10♥ A");
  // Brackets alone do not make a tag: an unknown word, a number and a bracket that is never closed
  // are all kept.
  EXPECT_EQ(DuelCommand::strip_markup("[Tag] stays [1] and [ also"), "[Tag] stays [1] and [ also");
}

}  // namespace
}  // namespace quillon
