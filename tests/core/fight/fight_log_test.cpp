/*
 * Fills one fight log with formatted lines, card arguments and ready-made text, then compares
 * everything it holds with the finished sentences. Further checks cover a line added after the log
 * was read, and a log that holds nothing.
 */
#include "core/fight/fight_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/format.hpp"
#include "core/poker/card.hpp"

namespace quillon {
namespace {

using Arg = FightLog::Arg;

TEST(FightLog, LinesReadAsTheirTemplatesFilledInAndOnlyWhenRead) {
  FightLog log;
  std::string name = "Wild Bill";
  const std::vector<int> flop = {Card::make(10, 1), Card::make(14, 0), Card::make(2, 3)};
  log.add("%s deals %d, %s deals %d", {name, 3, "Kael", -2});
  log.add("Flop: %s", {Arg::cards(flop)});
  log.add("%s just happens to be holding %s", {name, Arg::card(Card::make(13, 2))});
  log.add("Tie — defense holds");
  // Empty text leaves no line behind, which is why eight additions give the seven lines expected
  // below.
  log.add_text("");
  log.add_text("written at once");
  // The arguments were copied: a name changed later does not change the line.
  name = "Someone Else";
  // An empty card list fills its place with nothing, so the spaces on both sides of it stay in the
  // line.
  log.add("%s: %s (%s)", {"Kael", Arg::cards({}), std::string_view("High Card")});
  log.add("100%% of %s", {"nothing"});

  const std::vector<std::string> expected = {
      "Wild Bill deals 3, Kael deals -2",
      "Flop: " + Card::list_to_rich(flop),
      format("Wild Bill just happens to be holding %s", Card::to_rich(Card::make(13, 2)).c_str()),
      "Tie — defense holds",
      "written at once",
      "Kael:  (High Card)",
      "100% of nothing",
  };
  EXPECT_EQ(log.lines(), expected);
  EXPECT_EQ(log.last_line(), "100% of nothing");
  log.add("%s wins", {"Kael"});
  EXPECT_EQ(log.lines().size(), expected.size() + 1);
  EXPECT_EQ(log.last_line(), "Kael wins");
  EXPECT_EQ(FightLog().last_line(), "");
}

}  // namespace
}  // namespace quillon
