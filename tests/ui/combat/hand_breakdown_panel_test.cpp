/*
 * Checks the panel that explains a poker hand, first through its static text helpers and then as
 * an overlay opened on a live screen. The fixture lays a large button under the panel, so a tap
 * that leaks through shows in one counter, while another records how often a panel reports
 * closing. Panels are opened through the fixture's helper, which runs a step before labels are
 * read.
 */
#include "ui/combat/hand_breakdown_panel.hpp"

#include <gtest/gtest.h>

#include "core/poker/card.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "engine/button.hpp"
#include "support/app_harness.hpp"
#include "ui/cards/card_view.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using Suit = Card::Suit;

TEST(HandBreakdownWords, CardsAreWrittenOutWithDigitsUpToTen) {
  // Rank 10 is the last one written as a digit; 11 to 14 become Jack, Queen, King and Ace, so an
  // ace is passed as 14.
  EXPECT_EQ(HandBreakdownPanel::cards_in_words({Card::make(10, Suit::HEARTS), Card::make(11, Suit::SPADES)}),
            "10 of Hearts, Jack of Spades");
  EXPECT_EQ(HandBreakdownPanel::cards_in_words({Card::make(2, Suit::CLUBS), Card::make(12, Suit::DIAMONDS),
                                                Card::make(13, Suit::CLUBS), Card::make(14, Suit::HEARTS)}),
            "2 of Clubs, Queen of Diamonds, King of Clubs, Ace of Hearts");
  EXPECT_EQ(HandBreakdownPanel::cards_in_words({}), "");
}

TEST(HandBreakdownWords, EveryCategoryHasItsExplanationAndOthersTheFallback) {
  // Walking the evaluator's own table makes a category added there without an explanation fail
  // here, with its name in the message.
  for (const std::string_view name : HandEvaluator::CATEGORY_NAMES) {
    EXPECT_NE(HandBreakdownPanel::explanation_for(name), HandBreakdownPanel::FALLBACK_EXPLANATION) << name;
  }
  EXPECT_EQ(HandBreakdownPanel::explanation_for("Royal Flush"), "The five cards above decided this hand.");
  EXPECT_EQ(HandBreakdownPanel::explanation_for(""), "The five cards above decided this hand.");
}

class HandBreakdownPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& screen = harness.open<Node>("Screen");
    auto& under = screen.add<Button>("Under", "Under");
    under.set_rect({0, 0, 1080, 1920});
    under.pressed.connect([this] { ++under_presses; });
    harness.step();
  }
  // The arguments are taken by value and moved on, so a test that passes a named vector keeps its
  // own copy to compare against. Panels opened one after another add to the same closed count.
  void open(std::string heading, std::vector<int> cards, std::string category) {
    auto& panel = harness.tree().open<HandBreakdownPanel>(std::move(heading), std::move(cards), std::move(category));
    panel.closed.connect([this] { ++closed; });
    harness.step();
  }

  AppHarness harness;
  int under_presses = 0;
  int closed = 0;
};

TEST_F(HandBreakdownPanelTest, ARoyalRunOfSpadesIsExplainedAndSpelledOut) {
  const std::vector<int> cards{Card::make(14, Suit::SPADES), Card::make(13, Suit::SPADES),
                               Card::make(12, Suit::SPADES), Card::make(11, Suit::SPADES),
                               Card::make(10, Suit::SPADES)};
  // The evaluator scores this ace-high run as a plain Straight Flush, so the title has no royal
  // name of its own.
  open("Your hand", cards, std::string(HandEvaluator::category_name(HandEvaluator::score5(cards))));
  EXPECT_EQ(harness.text("BreakdownHeading"), "Your hand");
  EXPECT_EQ(harness.text("BreakdownTitle"), "Straight Flush");
  EXPECT_EQ(harness.text("BreakdownExplanation"), "Five cards in an unbroken run, all of the same suit.");
  EXPECT_EQ(harness.text("BreakdownWords"), "Ace of Spades, King of Spades, Queen of Spades, Jack of Spades, 10 of Spades");
  for (std::size_t i = 0; i < cards.size(); ++i) {
    auto* view = harness.find_as<CardView>("BreakdownCard" + std::to_string(i));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->card_id(), cards[i]) << "in the order given";
    EXPECT_TRUE(view->face_up());
    EXPECT_FALSE(view->selectable());
  }
  EXPECT_EQ(harness.find_as<CardView>("BreakdownCard4")->corner_text(), "10");
  harness.tap("BreakdownCard2");
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(under_presses, 0) << "the panel takes every tap";
}

TEST_F(HandBreakdownPanelTest, AnUnknownCategoryShowsTheFallbackSentence) {
  open("Moriarty's hand", {Card::make(7, Suit::HEARTS)}, "Something Else");
  EXPECT_EQ(harness.text("BreakdownHeading"), "Moriarty's hand");
  EXPECT_EQ(harness.text("BreakdownExplanation"), "The five cards above decided this hand.");
  EXPECT_EQ(harness.text("BreakdownWords"), "7 of Hearts");
}

TEST_F(HandBreakdownPanelTest, BackAndTheKeysCloseOnce) {
  open("Your hand", {}, "Pair");
  harness.tap("BackButton");
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(harness.tree().overlays().empty());
  for (InputEvent::Type key : {InputEvent::Type::ACCEPT, InputEvent::Type::CANCEL}) {
    open("Your hand", {}, "Pair");
    InputEvent event;
    event.type = key;
    EXPECT_TRUE(harness.app().inject(event));
    // The same key goes in twice before a step runs. A second close report would push the final
    // count past 3, which is one for the button and one for each key.
    harness.app().inject(event);
    harness.step();
    EXPECT_TRUE(harness.tree().overlays().empty());
  }
  EXPECT_EQ(closed, 3);
}

}  // namespace
}  // namespace quillon
