/*
 * Opens the card showcases by catalogue name and seed and looks up their widgets by node name. The
 * tests check that each screen shows its main widget, that the samples cover the different looks,
 * that the seed decides the cards, and that drawing settles without further texture lookups. Most
 * need some frames stepped first, since parts of the screens are animated.
 */
#include "showcase/card_showcase.hpp"

#include <gtest/gtest.h>

#include "core/poker/card.hpp"
#include "engine/texture_cache.hpp"
#include "support/app_harness.hpp"
#include "support/log_capture.hpp"
#include "ui/cards/ability_flourish.hpp"
#include "ui/cards/card_view.hpp"
#include "ui/cards/powerup_card_view.hpp"
#include "showcase/screen_catalog.hpp"

namespace quillon {
namespace {

using testing::AppHarness;

// Needs the "cards" screen to be open, as the names are looked up there and used without a null
// check. The ids come back by value in a fixed order, so two deals can be compared after the first
// screen has been replaced.
std::vector<int> dealt(AppHarness& harness) {
  std::vector<int> ids;
  for (const char* name : {"Face0", "Face1", "Face2", "Face3", "Plain", "Selected", "Wild", "Small0", "Small1"}) {
    ids.push_back(harness.find_as<CardView>(name)->card_id());
  }
  return ids;
}

TEST(CardShowcase, EveryScreenIsInTheCatalogueAndShowsWhatItIsFor) {
  testing::LogCapture quiet;
  AppHarness harness;
  const std::vector<std::string> catalogue = ScreenCatalog::names();
  struct Case {
    const char* screen;
    const char* shows;
  };
  const Case cases[] = {
      {"cards", "EmptySlot"},          {"powerup_cards", "FullMissing"},
      {"powerup_reveal", "RevealCard"}, {"powerup_reveal_full", "RevealHeading"},
      {"powerup_hand", "HandCard2"},   {"powerup_hand_confirm", "ConfirmPanel"},
      {"hand_breakdown", "BreakdownCard4"}, {"flourish", "FlourishPicture"},
  };
  // One harness serves all the cases, each screen being opened after the last, so a screen must
  // also come up properly when it follows another.
  for (const Case& c : cases) {
    EXPECT_NE(std::find(catalogue.begin(), catalogue.end(), c.screen), catalogue.end()) << c.screen;
    harness.open_node(ScreenCatalog::make(c.screen, 5));
    harness.step(29);  // the frames a shot takes by default
    EXPECT_TRUE(harness.visible(c.shows)) << c.screen;
  }
  EXPECT_EQ(CardShowcase::make("nothing", 1), nullptr);
}

TEST(CardShowcase, TheSampleCardsShowEveryLook) {
  testing::LogCapture quiet;
  AppHarness harness;
  harness.open_node(ScreenCatalog::make("cards", 3));
  // One flag for each suit. With four faces and four suits, two faces of the same suit would leave
  // a flag false and fail the comparison.
  std::vector<bool> suits(4, false);
  for (const char* name : {"Face0", "Face1", "Face2", "Face3"}) {
    suits[static_cast<std::size_t>(Card::suit_of(harness.find_as<CardView>(name)->card_id()))] = true;
  }
  EXPECT_EQ(suits, std::vector<bool>(4, true));
  // Ten is the rank whose corner text takes two characters.
  EXPECT_EQ(harness.find_as<CardView>("Ten")->corner_text(), "10");
  EXPECT_TRUE(harness.find_as<CardView>("BackOfACard")->shows_back());
  EXPECT_EQ(harness.find_as<CardView>("EmptySlot")->card_id(), Card::NONE);
  auto* both = harness.find_as<CardView>("SelectedWild");
  EXPECT_TRUE(both->selected());
  EXPECT_TRUE(both->shows_wild_mark());

  harness.open_node(ScreenCatalog::make("powerup_cards", 3));
  EXPECT_TRUE(harness.find_as<PowerupCardView>("CompactSignature")->is_signature());
  EXPECT_FALSE(harness.find_as<PowerupCardView>("FullPlain")->compact());
  EXPECT_FALSE(harness.find_as<PowerupCardView>("FullMissing")->has_art());
}

TEST(CardShowcase, TheSeedChoosesTheCards) {
  testing::LogCapture quiet;
  AppHarness harness;
  harness.open_node(ScreenCatalog::make("cards", 21));
  const std::vector<int> first = dealt(harness);
  // The screen is built anew from the same seed, so equal cards must come from the seed and not
  // from a screen that was kept.
  harness.open_node(ScreenCatalog::make("cards", 21));
  EXPECT_EQ(dealt(harness), first);
  harness.open_node(ScreenCatalog::make("cards", 22));
  EXPECT_NE(dealt(harness), first);
}

TEST(CardShowcase, TheFlourishIsCaughtMidAnimation) {
  testing::LogCapture quiet;
  AppHarness harness;
  harness.open_node(ScreenCatalog::make("flourish", 5));
  harness.step(29);
  auto* flourish = harness.find_as<AbilityFlourish>("AbilityFlourish");
  ASSERT_NE(flourish, nullptr);
  // The flourish must still be playing, at full fade, after the same 29 frames as a default shot;
  // a change to its timing could leave the picture faded or empty.
  EXPECT_TRUE(flourish->is_playing());
  EXPECT_FLOAT_EQ(flourish->fade(), 1.0f);
}

TEST(CardShowcase, DrawingLooksForNoFileAfterTheFirstFrames) {
  testing::LogCapture quiet;
  AppHarness harness;
  for (const char* screen : {"cards", "powerup_cards", "powerup_hand", "flourish"}) {
    harness.open_node(ScreenCatalog::make(screen, 9));
    harness.step(2);
    // The first two frames may look for files. The count is read after them and must not move in
    // ten more frames, as a lookup repeated while drawing would raise it. It belongs to the shared
    // cache, so it is read afresh for each screen.
    const int lookups = TextureCache::shared().lookups();
    harness.step(10);
    EXPECT_EQ(TextureCache::shared().lookups(), lookups) << screen;
  }
}

}  // namespace
}  // namespace quillon
