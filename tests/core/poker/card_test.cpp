/*
 * Pins down how a card is packed into an id from 0 to 51 and turned into text and back. The id is
 * (rank - 2) * 4 + suit, with spades 0, hearts 1, diamonds 2 and clubs 3, and the other tests rely
 * on that when they name cards by number.
 */
#include "core/poker/card.hpp"

#include <gtest/gtest.h>

#include "support/log_capture.hpp"

namespace quillon {
namespace {

TEST(Card, EncodingRoundTripsAndPinsTheCorners) {
  for (int id = 0; id < Card::DECK_SIZE; ++id) {
    EXPECT_EQ(Card::make(Card::rank_of(id), Card::suit_of(id)), id);
    EXPECT_GE(Card::rank_of(id), Card::RANK_MIN);
    EXPECT_LE(Card::rank_of(id), Card::RANK_MAX);
  }
  // The ace of clubs is (14 - 2) * 4 + 3 = 51, the highest id.
  EXPECT_EQ(Card::make(14, 3), 51);
  EXPECT_EQ(Card::make(14, Card::Suit::SPADES), 48);
  EXPECT_EQ(Card::make(2, Card::Suit::CLUBS), 3);
  EXPECT_EQ(Card::rank_of(0), 2);
  EXPECT_EQ(Card::suit_of(0), static_cast<int>(Card::Suit::SPADES));
  // Sorting ids sorts by rank, then spades, hearts, diamonds, clubs.
  EXPECT_LT(Card::make(9, Card::Suit::CLUBS), Card::make(10, Card::Suit::SPADES));
  // With rank 9 these are 7 * 4 + 1 = 29 and 7 * 4 + 2 = 30.
  EXPECT_LT(Card::make(9, Card::Suit::HEARTS), Card::make(9, Card::Suit::DIAMONDS));
}

TEST(Card, RedSuitsAreHeartsAndDiamonds) {
  EXPECT_FALSE(Card::is_red(Card::make(7, Card::Suit::SPADES)));
  EXPECT_TRUE(Card::is_red(Card::make(7, Card::Suit::HEARTS)));
  EXPECT_TRUE(Card::is_red(Card::make(7, Card::Suit::DIAMONDS)));
  EXPECT_FALSE(Card::is_red(Card::make(7, Card::Suit::CLUBS)));
}

TEST(Card, TextForms) {
  struct Row {
    int id;
    const char* short_form;
    const char* display;
    const char* rank;
    const char* rich;
  };
  // Ten is the rank where the forms part: a single T in the short form, but 10 on display.
  const Row table[] = {
      {Card::make(10, 0), "Ts", "10♠", "10", "10[color=#e8ecf4]♠[/color]"},
      {Card::make(10, 1), "Th", "10♥", "10", "10[color=#d94f4f]♥[/color]"},
      {Card::make(14, 1), "Ah", "A♥", "A", "A[color=#d94f4f]♥[/color]"},
      {Card::make(2, 3), "2c", "2♣", "2", "2[color=#e8ecf4]♣[/color]"},
      {Card::make(12, 2), "Qd", "Q♦", "Q", "Q[color=#d94f4f]♦[/color]"},
      {Card::make(11, 0), "Js", "J♠", "J", "J[color=#e8ecf4]♠[/color]"},
  };
  for (const auto& row : table) {
    EXPECT_EQ(Card::to_string_short(row.id), row.short_form);
    EXPECT_EQ(Card::to_display(row.id), row.display);
    EXPECT_EQ(Card::display_rank(row.id), row.rank);
    EXPECT_EQ(Card::to_rich(row.id), row.rich);
  }
  // The empty slot has no face.
  EXPECT_EQ(Card::to_string_short(Card::NONE), "");
  // 52 is one past the last id and gives empty text too.
  EXPECT_EQ(Card::to_rich(52), "");
}

TEST(Card, ListsJoinWithSingleSpaces) {
  EXPECT_EQ(Card::list_to_rich({}), "");
  EXPECT_EQ(Card::list_to_string({}), "");
  EXPECT_EQ(Card::list_to_string({Card::make(10, 0), Card::make(14, 1)}), "Ts Ah");
  EXPECT_EQ(Card::list_to_rich({Card::make(10, 1), Card::make(14, 0)}),
            "10[color=#d94f4f]♥[/color] A[color=#e8ecf4]♠[/color]");
}

TEST(Card, ParsesTheShortFormInAnyCase) {
  // Only the first two characters are read, so trailing text is ignored: "9h-and-more" is 7 * 4 +
  // 1 = 29.
  const std::pair<const char*, int> accepted[] = {
      {"ah", 49}, {"AH", 49}, {"Ah", 49}, {"aH", 49},  {"Ts", 32},
      {"tc", 35}, {"2s", 0},  {"Kd", 46}, {"Ahx", 49}, {"9h-and-more", 29},
  };
  testing::LogCapture log;
  for (const auto& [text, id] : accepted) {
    EXPECT_EQ(Card::from_string(text), id) << text;
    EXPECT_EQ(Card::parse(text), id) << text;
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST(Card, UnparseableTextLogsAndGivesTheTwoOfSpades) {
  // Ten must be written with a T, a leading space is not skipped, and rank comes before suit.
  const char* rejected[] = {"10h", "1x", "", "A", "Xs", "Az", " Ah", "h2"};
  for (const char* text : rejected) {
    testing::LogCapture log;
    // The fallback 0 is also a real card, so only parse() lets a caller tell bad text from a two
    // of spades.
    EXPECT_EQ(Card::from_string(text), 0) << text;
    EXPECT_FALSE(Card::parse(text).has_value()) << text;
    ASSERT_EQ(log.lines().size(), 1u) << text;
    EXPECT_EQ(log.lines()[0], std::string("[ERROR] Unparseable card: ") + text);
    EXPECT_EQ(log.levels()[0], Log::Level::ERROR);
  }
}

}  // namespace
}  // namespace quillon
