/*
 * Runs the simulate subcommand end to end and checks its refusals, its text and JSON reports and
 * its match log. Most of the tests rest on one property: the same arguments and seed give the same
 * matches. That lets them compare separate runs with each other, such as a seed range against its
 * single seeds, an override against an edited roster file, or a logged match against its replay.
 * Changing how matches use random numbers is fine as long as that property holds, though checks
 * tied to one seed may then need another look.
 */
#include "app/simulate_command.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/platform/packaged_files.hpp"
#include "core/rules/roster.hpp"
#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"

namespace quillon {
namespace {

using testing::run_cli;

TEST(SimulateCommand, BadArgumentsFailWithAClearMessage) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The player count follows from the names when --players is absent, so "alice" alone is reported
  // as 1. A twin pair counts as 2 characters but one side, so gemini alone passes the count and
  // fails for want of an opponent. Unknown names are reported before the count: seven made-up ids
  // give a complaint about 'a'.
  const std::vector<Case> cases{
      {{"simulate", "--players", "1"}, "--players must be between 2 and 6, got 1"},
      {{"simulate", "--players", "7"}, "--players must be between 2 and 6, got 7"},
      {{"simulate", "--players", "four"}, "--players must be a whole number, got 'four'"},
      {{"simulate", "--matches", "many"}, "--matches must be a whole number of at least 1, got 'many'"},
      {{"simulate", "--matches", "0"}, "--matches must be a whole number of at least 1, got '0'"},
      {{"simulate", "--matches", "2.5"}, "--matches must be a whole number of at least 1, got '2.5'"},
      {{"simulate", "--seed", "x1"}, "--seed must be a whole number, got 'x1'"},
      {{"simulate", "--characters", "alice,nobody"}, "unknown character 'nobody'"},
      {{"simulate", "--characters", "alice,,malone"}, "empty id"},
      {{"simulate", "--characters", "alice,alice"}, "names 'alice' more than once"},
      {{"simulate", "--characters", "alice"}, "--players must be between 2 and 6, got 1"},
      {{"simulate", "--characters", "gemini"}, "at least two sides"},
      {{"simulate", "--characters", "alice,gemini", "--players", "2"},
       "--characters brings 3 characters (a twin pair counts as 2), but --players asks for 2"},
      {{"simulate", "--characters", "a,b,c,d,e,f,g"}, "unknown character 'a'"},
      {{"simulate", "--matches", "1", "--log", "/nonexistent-folder/x.log"}, "cannot write the log"},
  };
  for (const auto& c : cases) {
    const auto result = run_cli(c.arguments);
    // Bad arguments exit with 2, and nothing goes to standard output, so a script reading the
    // report never gets half of one.
    EXPECT_EQ(result.code, 2) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.message << "\n" << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
  }
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

using testing::run_cli;

TEST(SimulateCommand, TuningOptionsRefuseBadInputWithAClearMessage) {
  testing::TempFolder folder;
  // The array is left open, so the file can be read but not parsed; the missing file in the table
  // covers the other failure.
  const std::string broken = folder.write("broken.json", "{\"characters\": [");
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // Overrides add up in order, so health 5 plus 5 is refused as 10. A seed counts as repeated even
  // inside a range, as 3 does in "1..4,3". Matches are played per seed, so 3 seeds of 2000000000
  // make 6000000000, and it is that total which is refused.
  const std::vector<Case> cases{
      {{"--override", "nobody.attack=3"}, "--override 'nobody.attack=3': unknown character 'nobody'; the roster has wild_bill"},
      {{"--override", "fabe.speed=3"}, "--override 'fabe.speed=3': no field 'speed'; the fields are move, attack"},
      {{"--override", "fabe.attack=12"}, "--override 'fabe.attack=12': attack must be from 0 to 7, got 12"},
      {{"--override", "fabe.deck+=joker"}, "no powerup card 'joker' in the catalogue"},
      {{"--override", "fabe.health=5", "--override", "fabe.health+=5"}, "'fabe.health+=5': health must be from 1 to 9, and this makes it 10"},
      {{"--override", "fabe"}, "expected CHARACTER.FIELD=VALUE"},
      {{"--seeds", "1..0"}, "--seeds: '1..0' is no range FIRST..LAST"},
      {{"--seeds", "1..x"}, "'1..x' is no range"},
      {{"--seeds", "1,,2"}, "'' is neither a seed nor a range"},
      {{"--seeds", "seven"}, "'seven' is neither a seed nor a range"},
      {{"--seeds", "0..3"}, "0 is no seed here"},
      {{"--seeds", "1..4,3"}, "seed 3 is named more than once"},
      {{"--seeds", "1..20000"}, "more than 10000 seeds"},
      {{"--seeds", "1..3", "--seed", "4"}, "give --seed or --seeds, not both"},
      {{"--seeds", "1..3", "--matches", "2000000000"}, "is more than one run can count"},
      {{"--roster", folder.file("missing.json")}, "cannot read the roster"},
      {{"--roster", broken}, "is not a valid roster document"},
  };
  for (const auto& c : cases) {
    // Every one of these is refused before a match is played.
    std::vector<std::string> arguments{"simulate"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const auto result = run_cli(arguments);
    EXPECT_EQ(result.code, 2) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.message << "\n" << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
  }
}

TEST(SimulateCommand, SeedsMakeOneReportOfTheRunsEachSeedMakesAlone) {
  const std::vector<std::string> base{"simulate", "--players", "3", "--matches", "4", "--json"};
  auto spread = base;
  // Three seeds with 4 matches each make the 12 matches expected below.
  spread.insert(spread.end(), {"--seeds", "21..23"});
  const auto result = run_cli(spread);
  ASSERT_EQ(result.code, 0) << result.err;
  const auto report = nlohmann::json::parse(result.out);
  EXPECT_EQ(report["matches"], 12);
  EXPECT_EQ(report["seeds"], nlohmann::json::array({21, 22, 23}));
  // A run over several seeds reports "seeds" in place of "seed", so a reader can tell the two
  // kinds of report apart.
  EXPECT_FALSE(report.contains("seed"));
  EXPECT_NEAR(report["fair_share"].get<double>(), 1.0 / 3.0, 1e-12);

  std::map<std::string, std::pair<int, int>> alone;  // played, wins
  for (const char* seed : {"21", "22", "23"}) {
    auto single = base;
    single.insert(single.end(), {"--seed", seed});
    const auto part = nlohmann::json::parse(run_cli(single).out);
    for (const auto& [id, line] : part["characters"].items()) {
      // The map creates a missing id with both counts at 0, so a character that turns up under
      // only some of the seeds is still summed correctly.
      alone[id].first += line["played"].get<int>();
      alone[id].second += line["wins"].get<int>();
    }
  }
  // The loop checks only ids seen in the single runs; equal sizes make sure the joint report has
  // no others.
  ASSERT_EQ(report["characters"].size(), alone.size());
  for (const auto& [id, counts] : alone) {
    EXPECT_EQ(report["characters"][id]["played"], counts.first) << id;
    EXPECT_EQ(report["characters"][id]["wins"], counts.second) << id;
  }
  // The second run has to repeat the report byte for byte, so nothing that varies between runs,
  // such as a duration, may be printed in it.
  EXPECT_EQ(run_cli(spread).out, result.out);

  // Ranges and single seeds can be mixed: 21 to 23 and 40 are four seeds, and 2 matches each make
  // 8.
  const auto text = run_cli({"simulate", "--players", "3", "--matches", "2", "--seeds", "21..23,40"});
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_NE(text.out.find("8 matches of 3 characters, seeds 21, 22, 23, 40"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Fair share 33.3% (1 in 3)"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("vs fair"), std::string::npos) << text.out;
}

TEST(SimulateCommand, OverridesChangeOnlyThisRunAndMatchAnEditedRosterFile) {
  const std::vector<std::string> base{"simulate", "--characters", "fabe,malone", "--matches", "30",
                                      "--seed", "4", "--json"};
  // Each call extends its own copy of the base arguments, so no override carries over into the
  // next run from here.
  const auto with = [&base](std::vector<std::string> extra) {
    auto arguments = base;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const auto result = run_cli(arguments);
    // GoogleTest's ASSERT macros need a function returning void, so this uses EXPECT and goes on.
    // Parsing without exceptions then turns unreadable output into a discarded value instead of
    // throwing.
    EXPECT_EQ(result.code, 0) << result.err;
    return nlohmann::json::parse(result.out, nullptr, false);
  };
  const auto plain = with({});
  // Setting a field to what it already is plays the very same matches.
  const auto same = with({"--override", "fabe.health=4", "--override", "fabe.deck-=sprint",
                          "--override", "fabe.deck+=sprint"});
  EXPECT_EQ(same["characters"], plain["characters"]);
  // The report repeats the overrides as typed and in the order given, even when they change
  // nothing.
  EXPECT_EQ(same["overrides"], nlohmann::json::array({"fabe.health=4", "fabe.deck-=sprint", "fabe.deck+=sprint"}));

  const auto tough = with({"--override", "fabe.health=9", "--override", "fabe.shields=6"});
  // The seed is fixed, so this outcome does not vary from run to run, but it is still a result of
  // 30 played matches and not a rule of the game.
  EXPECT_GT(tough["characters"]["fabe"]["wins"].get<int>(), plain["characters"]["fabe"]["wins"].get<int>());
  // The packaged roster is left as it was for the next run.
  EXPECT_EQ(with({})["characters"], plain["characters"]);

  testing::TempFolder folder;
  // The file starts from the packaged roster, so it differs from it in the same two fields as the
  // overrides above, and the results can be compared exactly.
  auto document = nlohmann::json::parse(*PackagedFiles::read_text(Roster::DEFAULT_PATH));
  for (auto& entry : document["characters"]) {
    if (entry["id"] == "fabe") {
      entry["stats"]["health"] = 9;
      entry["stats"]["shields"] = 6;
    }
  }
  const std::string path = folder.write("tough_fabe.json", document.dump());
  const auto from_file = with({"--roster", path});
  EXPECT_EQ(from_file["characters"], tough["characters"]);
  EXPECT_EQ(from_file["roster"], path);

  // A roster file and an override can be used together, and the text report has to name both.
  const auto text = run_cli({"simulate", "--characters", "fabe,malone", "--matches", "2", "--seed", "4",
                             "--override", "fabe.health=9", "--roster", path});
  EXPECT_NE(text.out.find("Roster: " + path), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Overrides: fabe.health=9"), std::string::npos) << text.out;
}

TEST(SimulateCommand, JsonReportCoversEveryMatchAndRepeatsForTheSameSeed) {
  const std::vector<std::string> arguments{"simulate", "--players", "3", "--matches", "12",
                                           "--seed", "5", "--json"};
  const auto result = run_cli(arguments);
  // Output that is not a report is caught here first, with both streams shown in the failure.
  ASSERT_EQ(result.code, 0) << result.err << result.out;
  EXPECT_TRUE(result.err.empty()) << result.err;  // no terminal here: no progress bar
  const auto report = nlohmann::json::parse(result.out, nullptr, false);
  ASSERT_FALSE(report.is_discarded()) << result.out;
  EXPECT_EQ(report["matches"], 12);
  EXPECT_EQ(report["players"], 3);
  EXPECT_EQ(report["seed"], 5);
  EXPECT_EQ(report["faults"], nlohmann::json::array());
  int played = 0;
  int wins = 0;
  for (const auto& [id, line] : report["characters"].items()) {
    for (const char* key : {"played", "wins", "win_rate", "ci_low", "ci_high", "avg_rounds_survived",
                            "fights_won", "fights_lost"}) {
      EXPECT_TRUE(line.contains(key)) << id << " " << key;
    }
    // The win rate has to lie inside its own interval; touching an end is allowed, as can happen
    // with a rate of 0 or 1.
    EXPECT_LE(line["ci_low"].get<double>(), line["win_rate"].get<double>());
    EXPECT_GE(line["ci_high"].get<double>(), line["win_rate"].get<double>());
    played += line["played"].get<int>();
    wins += line["wins"].get<int>();
  }
  // A match adds 3 to this sum, or 2 when a twin pair fills two of its seats, since the pair
  // shares one line. Twelve matches therefore give between 24 and 36.
  EXPECT_GE(played, 12 * 2);  // a twin pair is one side of two characters
  EXPECT_LE(played, 12 * 3);
  EXPECT_EQ(wins, 12);
  // Each match falls under exactly one ending, so the two counts add up to the number of matches.
  EXPECT_EQ(report["endings"]["before_collapse"].get<int>() + report["endings"]["after_collapse"].get<int>(), 12);
  EXPECT_GE(report["rounds"]["max"].get<double>(), report["rounds"]["mean"].get<double>());
  // Every line in a match except the winner's has to go out, which for 36 played makes at least 24
  // eliminations. The total may be higher, so this is a lower bound.
  EXPECT_GE(report["eliminations"]["fight"].get<int>() + report["eliminations"]["blaze"].get<int>(), played - 12);

  EXPECT_EQ(run_cli(arguments).out, result.out);
  auto other = arguments;
  // Index 6 is the value after "--seed" in the list above; adding or moving an argument there
  // means changing this number too.
  other[6] = "6";
  EXPECT_NE(run_cli(other).out, result.out);
}

TEST(SimulateCommand, NamedCharactersPlayEveryMatchAndTheTextReportListsThem) {
  // The space after the comma is accepted. Gemini brings two characters, hence "4 characters" in
  // the text although three names are given.
  const auto result =
      run_cli({"simulate", "--characters", "alice, malone,gemini", "--matches", "6", "--seed", "3"});
  ASSERT_EQ(result.code, 0) << result.err;
  for (const char* part : {"6 matches of 4 characters, seed 3", "alice", "malone", "gemini",
                           "rounds on average", "Faults: none"}) {
    EXPECT_NE(result.out.find(part), std::string::npos) << part << "\n" << result.out;
  }
  const auto json = nlohmann::json::parse(
      run_cli({"simulate", "--characters", "alice,malone,gemini", "--matches", "6", "--seed", "3", "--json"}).out);
  // The twin pair has a single line in the JSON, so there are three entries for four characters.
  ASSERT_EQ(json["characters"].size(), 3u);
  for (const auto& [id, line] : json["characters"].items()) EXPECT_EQ(line["played"], 6) << id;
}

TEST(SimulateCommand, LogFileHoldsEveryMatchAndTheFirstMatchReplaysFromItsSeed) {
  testing::TempFolder folder;
  const std::string path = folder.file("matches.log");
  const auto result = run_cli({"simulate", "--players", "2", "--matches", "3", "--seed", "8", "--log", path});
  ASSERT_EQ(result.code, 0) << result.err;
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  const std::string log = text.str();
  // Only the first header is checked with its seed value, because that is the one given on the
  // command line.
  for (const char* part : {"=== Match 1 of 3, seed 8: ", "=== Match 2 of 3, seed ", "=== Match 3 of 3, seed ",
                           "Match begins: 2 characters", "is the last one standing"}) {
    EXPECT_NE(log.find(part), std::string::npos) << part;
  }
  // The match log stays out of the report.
  EXPECT_EQ(result.out.find("Match begins"), std::string::npos);

  // Match 1 of a run plays the run's own seed, so it can be played again alone.
  const std::string replay_path = folder.file("replay.log");
  ASSERT_EQ(run_cli({"simulate", "--players", "2", "--matches", "1", "--seed", "8", "--log", replay_path}).code, 0);
  std::ifstream replay_file(replay_path);
  std::stringstream replay;
  replay << replay_file.rdbuf();
  // The header of match 2 marks the end of match 1; the loop above has already checked that it is
  // there.
  const auto first_match_end = log.find("=== Match 2 of 3");
  const std::string replayed = replay.str();
  const auto header_end = replayed.find('\n');
  // The headers differ, "1 of 1" against "1 of 3", so both texts are compared from their first
  // line break on. The second argument of substr is a length, which is why the start is subtracted
  // from the end.
  EXPECT_EQ(replayed.substr(header_end), log.substr(log.find('\n'), first_match_end - log.find('\n')));
}

}  // namespace
}  // namespace quillon
