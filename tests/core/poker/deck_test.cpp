/*
 * Checks the deck as two vectors of card ids, a draw pile whose top is the last element and a burn
 * pile. Fixed seeds make the deals repeatable, so tests copy a pile before a call and compare
 * exact vectors after it. The two helpers gather both piles plus the cards held outside and
 * compare them with one full deck, which exposes a lost or doubled card.
 */
#include "core/poker/deck.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/poker/card.hpp"
#include "support/log_capture.hpp"

namespace quillon {
namespace {

// A multiset keeps duplicates, so a card present in two places fails the comparison instead of
// collapsing into one entry.
std::multiset<int> all_cards(const Deck& deck, const std::vector<int>& held = {}) {
  std::multiset<int> cards(deck.draw_pile().begin(), deck.draw_pile().end());
  cards.insert(deck.burn_pile().begin(), deck.burn_pile().end());
  cards.insert(held.begin(), held.end());
  return cards;
}

std::multiset<int> full_deck() {
  std::multiset<int> cards;
  for (int id = 0; id < Card::DECK_SIZE; ++id) cards.insert(id);
  return cards;
}

TEST(Deck, AFreshDeckHoldsEveryCardOnceShuffledTopDown) {
  Deck deck(4242);
  EXPECT_EQ(deck.remaining(), 52);
  EXPECT_TRUE(deck.burn_pile().empty());
  EXPECT_EQ(all_cards(deck), full_deck());
  // Fisher-Yates from the last position down, each swap partner drawn from 0..i.
  Rng rng(4242);
  // Replays the shuffle from ascending ids with a second generator on the same seed. The match is
  // exact, so an extra draw before the shuffle or another loop direction would fail here.
  std::vector<int> expected;
  for (int id = 0; id < 52; ++id) expected.push_back(id);
  for (int i = 51; i >= 1; --i) std::swap(expected[i], expected[rng.randi_range(0, i)]);
  EXPECT_EQ(deck.draw_pile(), expected);
}

TEST(Deck, TheSameSeedDealsTheSameSequence) {
  Deck a(99), b(99), c(100);
  const auto dealt = a.deal(52);
  EXPECT_EQ(dealt, b.deal(52));
  EXPECT_NE(dealt, c.deal(52));
  EXPECT_EQ(std::multiset<int>(dealt.begin(), dealt.end()), full_deck());
  // Seed 0 draws a fresh seed each time.
  Deck fresh(0), other(0);
  EXPECT_NE(fresh.seed(), 0u);
  EXPECT_NE(fresh.draw_pile(), other.draw_pile());
}

TEST(Deck, DealTakesFromTheTopInDrawOrder) {
  Deck deck(7);
  const std::vector<int> pile = deck.draw_pile();
  // The back of the vector is the top: indexes 51, 50 and 49 leave first, so the next draw is
  // index 48.
  EXPECT_EQ(deck.deal(3), (std::vector<int>{pile[51], pile[50], pile[49]}));
  EXPECT_EQ(deck.remaining(), 49);
  EXPECT_EQ(deck.draw(), pile[48]);
}

TEST(Deck, ExchangeBurnsFirstThenDeals) {
  Deck deck(11);
  const auto hand = deck.deal(5);
  const std::vector<int> top = deck.draw_pile();
  const auto replacements = deck.exchange({hand[1], hand[3]});
  EXPECT_EQ(replacements, (std::vector<int>{top[top.size() - 1], top[top.size() - 2]}));
  EXPECT_EQ(deck.burn_pile(), (std::vector<int>{hand[1], hand[3]}));
  EXPECT_EQ(deck.remaining(), 45);
  // The two burned cards are left out of the held list because the burn pile already supplies
  // them.
  EXPECT_EQ(all_cards(deck, {hand[0], hand[2], hand[4], replacements[0], replacements[1]}),
            full_deck());
}

TEST(Deck, AnEmptyDrawPileRecyclesTheBurnPileOnce) {
  Deck deck(5);
  auto held = deck.deal(50);
  const std::vector<int> burned{held[0], held[1], held[2]};
  deck.burn(burned);
  // Fifty dealt and two more empty the draw pile, so the three burned cards are the sole supply
  // for the next draw.
  deck.deal(2);
  ASSERT_EQ(deck.remaining(), 0);
  testing::LogCapture log;
  const int card = deck.draw();
  EXPECT_EQ(log.count("[ERROR] Deck exhausted — reshuffling burned cards"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_NE(std::find(burned.begin(), burned.end(), card), burned.end());
  EXPECT_TRUE(deck.burn_pile().empty());
  EXPECT_EQ(deck.remaining(), 2);
  // These draws take the last two cards without a second message: recycling starts when a draw
  // finds the pile empty, not when it takes the last card.
  deck.draw();
  deck.draw();
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Deck, BothPilesEmptyGiveNoCardAndAnError) {
  Deck deck(6);
  deck.deal(52);
  testing::LogCapture log;
  EXPECT_EQ(deck.draw(), Card::NONE);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.levels()[0], Log::Level::ERROR);
  // An exhausted deck shortens the result instead of padding it with Card::NONE.
  EXPECT_TRUE(deck.deal(2).empty());
}

TEST(Deck, TakeBackUndoesAnExchange) {
  Deck deck(21);
  const auto hand = deck.deal(2);
  const int y = hand[1];
  const auto received = deck.exchange({y});
  ASSERT_EQ(received.size(), 1u);
  const int x = received[0];
  testing::LogCapture log;
  deck.take_back({x}, {y});
  EXPECT_TRUE(log.lines().empty());
  // y is held again, out of both piles; x is back in the draw pile.
  EXPECT_TRUE(deck.burn_pile().empty());
  EXPECT_EQ(std::count(deck.draw_pile().begin(), deck.draw_pile().end(), y), 0);
  EXPECT_EQ(std::count(deck.draw_pile().begin(), deck.draw_pile().end(), x), 1);
  // The original hand still lists y, so the count balances only if y has left both piles.
  EXPECT_EQ(all_cards(deck, hand), full_deck());
}

TEST(Deck, TakeBackWarnsAboutCardsThatWereNotBurnedAndCarriesOn) {
  Deck deck(8);
  const auto hand = deck.deal(3);
  const auto received = deck.exchange({hand[0], hand[0]});  // burned twice: one copy stays
  testing::LogCapture log;
  // The exchange left 47 cards and two copies of hand[0] burned. Two cards return to make 49, one
  // copy is removed, and the unknown hand[1] costs only a warning.
  deck.take_back(received, {hand[1], hand[0]});
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[WARN ] take_back: " + std::to_string(hand[1]) +
                                                   " was not burned"}));
  EXPECT_EQ(deck.burn_pile(), (std::vector<int>{hand[0]}));
  EXPECT_EQ(deck.remaining(), 49);
}

TEST(Deck, ShuffleAndResetTouchOnlyWhatTheySay) {
  Deck deck(31);
  const auto dealt = deck.deal(4);
  deck.burn(dealt);
  const auto burned = deck.burn_pile();
  deck.shuffle();
  EXPECT_EQ(deck.burn_pile(), burned);
  EXPECT_EQ(deck.remaining(), 48);
  deck.reset();
  EXPECT_TRUE(deck.burn_pile().empty());
  EXPECT_EQ(all_cards(deck), full_deck());
}

}  // namespace
}  // namespace quillon
