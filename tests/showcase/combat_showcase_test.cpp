/*
 * Opens each staged fight from the catalogue under several seeds and checks that it stops at the
 * intended stage with the intended panel showing. The stage is read from the CombatTable behind
 * the CombatScreen, so a panel shown at the wrong point of the fight fails too. A few screens then
 * get closer checks on the selected card, the headline and the fold.
 */
#include "showcase/combat_showcase.hpp"

#include <gtest/gtest.h>

#include "support/app_harness.hpp"
#include "support/log_capture.hpp"
#include "ui/cards/card_view.hpp"
#include "ui/combat/combat_screen.hpp"
#include "showcase/screen_catalog.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using Stage = CombatTable::Stage;

TEST(CombatShowcase, EveryFightScreenIsInTheCatalogueAndShowsWhatItIsFor) {
  testing::LogCapture quiet;
  AppHarness harness;
  const std::vector<std::string> catalogue = ScreenCatalog::names();
  struct Case {
    const char* screen;
    const char* shows;
    Stage stage;
  };
  // Some stages recur, such as FIRST_DRAW, so the stage alone cannot tell the screens apart; the
  // named node does that.
  const Case cases[] = {
      {"combat_draw", "HoleCard0", Stage::FIRST_DRAW},
      {"combat_powerups", "PowerupCard0", Stage::POWERUPS},
      {"combat_rooted", "RootedChoicePanel", Stage::FIRST_DRAW},
      {"combat_pickpocket", "PickpocketChoicePanel", Stage::FIRST_DRAW},
      {"combat_hand_swap", "HandSwapPanel", Stage::FIRST_DRAW},
      {"combat_result", "ResultYou", Stage::COMPLETE},
      {"combat_result_fold", "ResultClosing", Stage::COMPLETE},
      {"combat_reading", "HandReading", Stage::SECOND_DRAW},
      {"combat_hand_chart", "HandChartPanel", Stage::FIRST_DRAW},
      {"combat_breakdown", "HandBreakdownPanel", Stage::COMPLETE},
  };
  // A staging must hold whatever cards are dealt, so all ten screens are opened for each of three
  // seeds. The trace names the screen and seed of a failure.
  for (const std::uint64_t seed : {1u, 7u, 12u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.screen) + " seed " + std::to_string(seed));
      EXPECT_NE(std::find(catalogue.begin(), catalogue.end(), c.screen), catalogue.end());
      harness.open_node(ScreenCatalog::make(c.screen, seed));
      harness.step(29);  // the frames a shot takes by default
      auto* screen = harness.find_as<CombatScreen>("CombatScreen");
      // Stops the test here if the screen is missing, since the table is read through this pointer
      // below.
      ASSERT_NE(screen, nullptr);
      EXPECT_TRUE(harness.visible(c.shows));
      EXPECT_EQ(screen->table().stage(), c.stage);
    }
    // Opened again without stepping, so the first hole card must already be selected when the
    // screen arrives.
    harness.open_node(ScreenCatalog::make("combat_draw", seed));
    EXPECT_TRUE(harness.find_as<CardView>("HoleCard0")->selected());
    harness.open_node(ScreenCatalog::make("combat_result", seed));
    harness.step();  // the press made before the screen arrived is drawn in its first frame
    EXPECT_EQ(harness.text("ResultHeadline"), "You win");
    harness.open_node(ScreenCatalog::make("combat_result_fold", seed));
    // Both result screens end at COMPLETE; the outcome is what shows that this one ended by the
    // player's fold.
    EXPECT_TRUE(harness.find_as<CombatScreen>("CombatScreen")->table().outcome().human_folded);
  }
  // A name that the showcase does not know gives a null pointer, not a default screen.
  EXPECT_EQ(CombatShowcase::make("nothing", 1), nullptr);
}

}  // namespace
}  // namespace quillon
