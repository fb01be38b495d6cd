/*
 * Runs the eval subcommand through the full command line and compares its exit code and both
 * output streams with fixed expected values. One local helper puts the subcommand name in front of
 * the arguments, and the tests then read the outcome as plain text or as parsed JSON. The scores
 * are literal numbers, so a change to how hands are scored shows up here even when the category
 * stays right.
 */
#include "app/eval_command.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/cli_run.hpp"

namespace quillon {
namespace {

using Outcome = testing::CliOutcome;

// The list is taken by value, so putting "eval" in front changes only this copy and the caller's
// table row stays as it was.
Outcome eval(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "eval");
  return testing::run_cli(arguments);
}

TEST(EvalCommand, ReportsScoreCategoryAndBestFive) {
  const Outcome run = eval({"Ah", "Kh", "Qh", "Jh", "Th", "2c"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "score        6783750\n"
            "category     Straight Flush\n"
            "best hand    Ah Kh Qh Jh Th\n");
  EXPECT_EQ(run.err, "");
}

TEST(EvalCommand, ShowsWhatTheWildsStoodFor) {
  // Wild positions count from 0 in the order the cards are typed, so 0 and 1 are 7s and 7h. The
  // best hand is not sorted: the substitutes Ks and Ac keep the first two places.
  const Outcome run =
      eval({"--wild", "0", "--wild", "1", "7s", "7h", "As", "Ah", "Ad", "2c", "3c"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "score        6074998\n"
            "category     Four of a Kind\n"
            "best hand    Ks Ac As Ah Ad\n"
            "substituted  Ks Ac As Ah Ad 2c 3c  (7s as Ks, 7h as Ac)\n");
}

TEST(EvalCommand, JsonHoldsTheWholeSubstitutedList) {
  // Rank and suit may come in either case: ks and QS are reported as Ks and Qs. The wild As is
  // expected to turn into 9s, giving the king-high straight flush, and not to keep its own face.
  const Outcome wild = eval({"--json", "--wild", "0", "As", "ks", "QS", "Js", "Ts"});
  ASSERT_EQ(wild.code, 0) << wild.err;
  const auto report = nlohmann::json::parse(wild.out);
  EXPECT_EQ(report["score"], 6733125);
  EXPECT_EQ(report["category"], "Straight Flush");
  EXPECT_EQ(report["best_hand"], (nlohmann::json{"9s", "Ks", "Qs", "Js", "Ts"}));
  EXPECT_EQ(report["substituted"], (nlohmann::json{"9s", "Ks", "Qs", "Js", "Ts"}));

  // Without a wild the substituted list is still there and repeats all six cards, while the best
  // hand leaves out 3d.
  const Outcome plain = eval({"--json", "2s", "2h", "Ad", "Kc", "Qs", "3d"});
  ASSERT_EQ(plain.code, 0) << plain.err;
  const auto face = nlohmann::json::parse(plain.out);
  EXPECT_EQ(face["score"], 870732);
  EXPECT_EQ(face["category"], "Pair");
  EXPECT_EQ(face["best_hand"], (nlohmann::json{"2s", "2h", "Ad", "Kc", "Qs"}));
  EXPECT_EQ(face["substituted"], (nlohmann::json{"2s", "2h", "Ad", "Kc", "Qs", "3d"}));
}

TEST(EvalCommand, RejectsBadInputWithAReasonAndANonZeroExit) {
  std::vector<std::string> fifty_three;
  // These are all the same card, yet the expected message is about the count, so the size check
  // has to come before the duplicate check.
  for (int i = 0; i < 53; ++i) fifty_three.push_back("Ah");
  const std::vector<std::pair<std::vector<std::string>, std::string>> table{
      {{"Ah", "Kd", "10h", "Qc", "Js"}, "Unparseable card: 10h\n"},
      {{"Ah", "Kd", "Qc", "Js"}, "eval: need at least 5 cards, got 4\n"},
      {{}, "eval: need at least 5 cards, got 0\n"},
      {fifty_three, "eval: a deck has 52 cards, got 53\n"},
      {{"Ah", "Kd", "Qc", "Js", "ah"}, "eval: Ah appears more than once\n"},
      {{"--wild", "5", "Ah", "Kd", "Qc", "Js", "Ts"},
       "eval: --wild 5 is outside the 5 cards (positions 0 to 4)\n"},
      {{"--wild", "-1", "Ah", "Kd", "Qc", "Js", "Ts"},
       "eval: --wild -1 is outside the 5 cards (positions 0 to 4)\n"},
  };
  for (const auto& [arguments, message] : table) {
    const Outcome run = eval(arguments);
    EXPECT_NE(run.code, 0) << message;
    EXPECT_EQ(run.err, message);
    EXPECT_EQ(run.out, "");
  }
  // A position that is no number is held to a non-zero exit only; its wording is left open.
  EXPECT_NE(eval({"--wild", "x", "Ah", "Kd", "Qc", "Js", "Ts"}).code, 0);
}

TEST(EvalCommand, HelpDescribesTheCommand) {
  const Outcome run = eval({"--help"});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("--wild"), std::string::npos);
  EXPECT_NE(run.out.find("--json"), std::string::npos);
}

}  // namespace
}  // namespace quillon
