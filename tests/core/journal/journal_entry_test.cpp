/*
 * Checks the one-line text form of a player's decision in both directions. Entries of different
 * kinds are written out, parsed and compared with the original, digest included. A list of
 * malformed lines must then be refused, each with a stated problem. Together the tests demand a
 * strict format: near misses such as an extra space or a leading zero are turned away, not
 * repaired.
 */
#include "core/journal/journal_entry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

using Kind = JournalEntry::Kind;

TEST(JournalEntry, EveryKindOfDecisionReadsBackFromItsLine) {
  // Kinds with a yes or no answer appear once with each, since the two are written differently.
  // The moves come with and without a route, and the draws with and without chosen cards.
  std::vector<JournalEntry> all{
      JournalEntry::move({2, -1}),
      JournalEntry::move({3, -2}, {{0, 0}, {1, -1}, {2, -1}, {3, -2}}),
      JournalEntry::board_card("sprint"),
      JournalEntry::engage({-4, 0}),
      JournalEntry::discard("ford"),
      JournalEntry::plain(Kind::SWITCH_TWIN),
      JournalEntry::plain(Kind::DROP_RING),
      JournalEntry::plain(Kind::END_TURN),
      JournalEntry::answer(Kind::REFUSAL, true),
      JournalEntry::answer(Kind::REFUSAL, false),
      JournalEntry::answer(Kind::RING, true),
      JournalEntry::answer(Kind::RING, false),
      JournalEntry::draw({}),
      JournalEntry::draw({2, 0, 1}),
      JournalEntry::fight_card("off_with_their_heads"),
      JournalEntry::answer(Kind::HAND_SWAP, true),
      JournalEntry::answer(Kind::HAND_SWAP, false),
      JournalEntry::choice(Kind::ROOTED, 2),
      JournalEntry::choice(Kind::PICKPOCKET, 0),
      JournalEntry::plain(Kind::CALL),
      JournalEntry::plain(Kind::FOLD),
      JournalEntry::plain(Kind::AUTO),
      JournalEntry::plain(Kind::LEAVE_FIGHT),
  };
  std::uint64_t digest = 0x0123456789abcdefULL;
  for (JournalEntry& entry : all) {
    entry.digest = digest;
    // Gives each entry a digest of its own, so one left over from the previous line would be
    // noticed. The multiplication may wrap around, which is well defined for an unsigned type.
    digest = digest * 31 + 7;
    const std::string line = entry.to_line();
    std::string problem;
    const auto read = JournalEntry::parse(line, &problem);
    ASSERT_TRUE(read.has_value()) << line << ": " << problem;
    EXPECT_EQ(*read, entry) << line;
    EXPECT_FALSE(entry.describe().empty());
  }
  // These two fix the exact wording, which the round trip alone cannot: it would also pass if
  // writer and parser changed together. An empty draw is written as a dash, so that it differs
  // from a draw with its choice left out.
  EXPECT_EQ(all[1].decision_text(), "move 3,-2 via 0,0 1,-1 2,-1 3,-2");
  EXPECT_EQ(all[12].decision_text(), "draw -");
}

TEST(JournalEntry, LinesThatAreNotExactlyOneDecisionAreRefused) {
  // Added to most of the lines below, so that their fault lies in the decision and not in the
  // digest.
  const std::string digest = " = 0123456789abcdef";
  // The line with the zero byte needs its length of 4 spelled out. As a plain literal it would
  // stop at that byte and become an ordinary "end", which is accepted.
  const std::vector<std::string> refused{
      "",
      "move 2,-1",                          // no digest
      "move 2,-1 = 0123456789ABCDEF",       // upper case digest
      "move 2,-1 = 0123456789abcde",        // short digest
      "move 2,-1 = 0123456789abcdef0",
      "teleport 2,-1" + digest,             // no such decision
      "move" + digest,
      "move 2" + digest,
      "move 2,-1,3" + digest,
      "move 65,0" + digest,                 // off every board
      "move 2,-1 via 2,-1" + digest,        // a route of one tile
      "move 2,-1 via" + digest,
      "move 2,-1 by 0,0 2,-1" + digest,
      "move +2,-1" + digest,
      "move 02,-1" + digest,                // not written plainly
      "move -0,1" + digest,
      "move  2,-1" + digest,
      "move 2,-1 " + digest,
      "card Sprint" + digest,
      "card" + digest,
      "card sprint ford" + digest,
      "card spr\xc3\xadnt" + digest,
      "refuse maybe" + digest,
      "ring yes" + digest,
      "hand-swap give" + digest,
      "draw" + digest,
      "draw - 1" + digest,
      "draw 16" + digest,
      "draw -1" + digest,
      "draw 1 x" + digest,
      "rooted" + digest,
      "rooted -1" + digest,
      "pickpocket 99" + digest,
      "end now" + digest,
      "call 1" + digest,
      "move 2,-1 = 0123456789abcdef = 0123456789abcdef",
      std::string("end\0", 4) + digest,
      "end\r" + digest,
      std::string(3000, 'x') + digest,
  };
  for (const std::string& line : refused) {
    // Declared inside the loop so that the text of an earlier refusal cannot satisfy the check for
    // this line.
    std::string problem;
    EXPECT_FALSE(JournalEntry::parse(line, &problem).has_value()) << "'" << line << "'";
    EXPECT_FALSE(problem.empty()) << line;
  }
  // Builds a route of 65 stops, each a well-formed coordinate and the last one equal to the
  // destination.
  std::string long_route = "move 1,0 via";
  for (int i = 0; i < 65; ++i) long_route += " 1,0";
  EXPECT_FALSE(JournalEntry::parse(long_route + digest).has_value());
}

}  // namespace
}  // namespace quillon
