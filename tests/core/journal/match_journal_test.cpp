/*
 * Checks the text form of a saved match: a journal is written out, read back, cut short, garbled
 * and altered. One sample with its optional fields filled feeds all three tests, and the later
 * ones edit its text instead of writing their own. A read gives either a journal or a refusal
 * sentence, and a separate flag tells when an unfinished last line was dropped.
 */
#include "core/journal/match_journal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rules/game_config.hpp"

namespace quillon {
namespace {

using Kind = JournalEntry::Kind;

// The first test spells out the exact text of this journal, and the refusal test searches that
// text for whole phrases, so a change here has to be carried into both.
MatchJournal sample() {
  MatchJournal journal;
  journal.rules_version = GameConfig::RULES_VERSION;
  journal.match_key = 0x5f1c9a0e22b4d713ULL;
  journal.account = "g-player-1";
  // Larger than the greatest signed 64-bit number, 9223372036854775807, so the round trip works
  // only if the seed is written and parsed as unsigned.
  journal.seed = 14695981039346656037ULL;
  journal.daily = "2024-06-11";
  // The flag becomes the last word of a seat line: true is written as "player" and false as
  // "computer". The one true seat is at index 0, which is what player_seat() has to find.
  journal.seats = {{"wild_bill", true}, {"alice", false}, {"gemini", false}};
  journal.deck_cards = {"money_grab", "engage"};
  journal.start_digest = 0x9c1e22b4d7135f1cULL;
  JournalEntry move = JournalEntry::move({2, -1});
  move.digest = 0x3a07c1d2e4f50617ULL;
  JournalEntry draw = JournalEntry::draw({0, 2});
  draw.digest = 0x1111222233334444ULL;
  journal.entries = {move, draw};
  return journal;
}

TEST(MatchJournal, ItsTextIsPlainToReadAndReadsBackWhole) {
  const MatchJournal journal = sample();
  const std::string text = journal.to_text();
  EXPECT_EQ(text,
            "quillon match journal 1\n"
            "rules 1\n"
            "match 5f1c9a0e22b4d713\n"
            "account g-player-1\n"
            "seed 14695981039346656037\n"
            "daily 2024-06-11\n"
            "seat wild_bill player\n"
            "seat alice computer\n"
            "seat gemini computer\n"
            "deck money_grab engage\n"
            "start 9c1e22b4d7135f1c\n"
            "move 2,-1 = 3a07c1d2e4f50617\n"
            "draw 0 2 = 1111222233334444\n");
  const MatchJournal::ReadResult read = MatchJournal::read(text);
  ASSERT_TRUE(read.journal) << read.refusal;
  EXPECT_EQ(*read.journal, journal);
  EXPECT_FALSE(read.torn_tail);
  EXPECT_EQ(read.journal->player_seat(), 0);

  // With the day, the deck and the entries emptied, the journal must still read back equal, so a
  // reader may not insist on any of these three.
  MatchJournal plain = journal;
  plain.daily.clear();
  plain.deck_cards.clear();
  plain.entries.clear();
  const auto again = MatchJournal::read(plain.to_text());
  ASSERT_TRUE(again.journal) << again.refusal;
  EXPECT_EQ(*again.journal, plain);
}

// A crash in the middle of an append leaves part of a line: everything before it stands.
TEST(MatchJournal, ALineCutOffByACrashIsLeftOutAndTheRestKept) {
  // The draw is the last entry, so its line runs from here to the end of the text, and a cut at
  // any point inside it can harm only that entry.
  const std::string text = sample().to_text();
  const std::size_t last_line = text.rfind("draw");
  // The first cut removes the whole line and leaves text that ends cleanly after the move, so
  // nothing counts as torn. Every later cut leaves a piece of it. The last one drops only the
  // closing newline, and even then the entry is left out, since a line without its newline is not
  // known to be complete.
  for (std::size_t cut = last_line; cut < text.size(); ++cut) {
    const auto read = MatchJournal::read(text.substr(0, cut));
    ASSERT_TRUE(read.journal) << cut << ": " << read.refusal;
    EXPECT_EQ(read.journal->entries.size(), 1u) << cut;
    EXPECT_EQ(read.torn_tail, cut > last_line) << cut;
  }
  // A last line whose bytes never reached the disk whole.
  std::string garbled = text;
  // Four zero bytes take the place of "draw", so the length and the closing newline stay as they
  // were. The newline alone therefore does not make the last line count.
  garbled.replace(last_line, 4, std::string(4, '\0'));
  const auto read = MatchJournal::read(garbled);
  ASSERT_TRUE(read.journal) << read.refusal;
  EXPECT_EQ(read.journal->entries.size(), 1u);
}

TEST(MatchJournal, WhatCannotBePlayedAgainIsRefusedWithASentence) {
  const std::string good = sample().to_text();
  // Changes the first match in a fresh copy of the good text. The phrase has to occur there: a
  // failed find gives npos, and replace then throws instead of building a case.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    std::string text;
    std::string refusal;
  };
  const std::vector<Case> cases{
      {"", "The saved match is incomplete: it was cut off before its start was written."},
      {good.substr(0, good.find("seat alice")), "The saved match is incomplete: it was cut off before its start was written."},
      {"PK\x03\x04 not a journal\n", "The saved match is not a match journal this game can read."},
      {replaced("journal 1", "journal 2"), "The saved match comes from a newer version of Quillon. Update the game to continue it."},
      {replaced("journal 1", "journal 0"), "The saved match was written by an older version of Quillon and cannot be read."},
      {replaced("journal 1", "journal 99999999999999999999999"), "The saved match is not a match journal this game can read."},
      {replaced("rules 1", "rules 2"), "The saved match was played under other rules and cannot be continued."},
      {replaced("rules 1", "rules x"), "The saved match is damaged at line 2 (the rules' version)."},
      {replaced("match 5f1c", "match 5F1C"), "The saved match is damaged at line 3 (the match's key)."},
      {replaced("account g-player-1", "account a]b"), "The saved match is damaged at line 4 (the account)."},
      {replaced("seed 14695981039346656037", "seed 0"), "The saved match is damaged at line 5 (the seed)."},
      {replaced("seed 14695981039346656037", "seed 18446744073709551616"), "The saved match is damaged at line 5 (the seed)."},
      {replaced("seed 14695981039346656037", "seed -1"), "The saved match is damaged at line 5 (the seed)."},
      {replaced("daily 2024-06-11", "daily tomorrow"), "The saved match is damaged at line 6 (the day of the daily board)."},
      {replaced("seat alice computer", "seat alice robot"), "The saved match is damaged at line 8 (a seat)."},
      {replaced("seat alice computer", "seat ../../etc computer"), "The saved match is damaged at line 8 (a seat)."},
      {replaced("seat alice computer\nseat gemini computer\n", ""), "The saved match is damaged at line 8 (a match needs at least two seats)."},
      {replaced("seat gemini computer\n", "seat gemini computer\nseat a computer\nseat b computer\nseat c computer\nseat d computer\n"),
       "The saved match is damaged at line 13 (a seat)."},
      {replaced("deck money_grab engage", "deck money_grab  engage"), "The saved match is damaged at line 10 (the player's deck)."},
      {replaced("start 9c1e", "start 9c1g"), "The saved match is damaged at line 11 (the digest of the start)."},
      {replaced("move 2,-1", "move 2,-1,0"), "The saved match is damaged at line 12 (a move needs its tile)."},
      {replaced("move 2,-1", "jump 2,-1"), "The saved match is damaged at line 12 (unknown decision 'jump')."},
      {std::string(MatchJournal::MAX_BYTES + 1, '\n'), "The saved match is too large to be a match journal."},
  };
  for (const Case& c : cases) {
    // The whole sentence is compared, so rewording a refusal in the reader means rewording it
    // here.
    const MatchJournal::ReadResult read = MatchJournal::read(c.text);
    EXPECT_FALSE(read.journal) << c.refusal;
    EXPECT_EQ(read.refusal, c.refusal);
  }
}

}  // namespace
}  // namespace quillon
