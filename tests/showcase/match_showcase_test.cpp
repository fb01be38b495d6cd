#include "showcase/match_showcase.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/account/user_session.hpp"
#include "core/platform/private_storage.hpp"
#include "engine/scene_tree.hpp"
#include "showcase/screen_catalog.hpp"
#include "support/app_harness.hpp"
#include "support/log_capture.hpp"
#include "ui/match/match_summary_panel.hpp"

namespace quillon {
namespace {

TEST(MatchShowcase, TheSummariesAreOfMatchesPlayedWithTheDevicesAccountInAMadeUpProfile) {
  testing::LogCapture quiet;
  testing::AppHarness harness;
  const std::string outside = PrivateStorage::folder();
  const std::vector<std::string> catalogue = ScreenCatalog::names();
  struct Case {
    const char* screen;
    MatchSummary::Ending ending;
    int sides;
  };
  for (const Case& c : {Case{"summary_win", MatchSummary::Ending::WON, 3},
                        Case{"summary_defeat", MatchSummary::Ending::OUT, 2},
                        Case{"summary_elimination", MatchSummary::Ending::OUT, 6}}) {
    SCOPED_TRACE(c.screen);
    EXPECT_NE(std::find(catalogue.begin(), catalogue.end(), c.screen), catalogue.end());
    harness.open_node(ScreenCatalog::make(c.screen, 3));
    ScreenCatalog::settle(harness.tree());
    const auto* panel = dynamic_cast<const MatchSummaryPanel*>(harness.tree().top_overlay());
    ASSERT_NE(panel, nullptr) << "the summary is up";
    EXPECT_EQ(panel->name(), "PlayAgainPrompt");
    EXPECT_EQ(panel->summary().ending, c.ending);
    EXPECT_EQ(panel->summary().sides, c.sides);
    if (c.ending == MatchSummary::Ending::OUT) {
      EXPECT_GT(panel->summary().placing, 1);
    }
    EXPECT_EQ(UserSession::kind(), "device");
    EXPECT_NE(PrivateStorage::folder(), outside) << "the match banked into the made-up profile";
  }
  UserSession::forget_cache();
}

// The pictures of the board read before acting: a long-press card on a tile and on a
// rival, and a previewed fight whose odds have grown by the time the picture is taken.
TEST(MatchShowcase, TheInspectionAndOddsPicturesShowWhatTheyAreOf) {
  testing::LogCapture quiet;
  testing::AppHarness harness;
  // Fixed seeds: 0 would draw a fresh match each run, and on some boards (seed 1) the
  // staged fight finds no rival in reach.
  for (const std::uint64_t seed : {3u, 7u}) {
    SCOPED_TRACE(seed);
    harness.open_node(ScreenCatalog::make("match_inspect_tile", seed));
    ScreenCatalog::settle(harness.tree());
    EXPECT_TRUE(harness.visible("InspectCard"));
    EXPECT_NE(harness.text("InspectBody").find("Edges"), std::string::npos);

    harness.open_node(ScreenCatalog::make("match_inspect_rival", seed));
    ScreenCatalog::settle(harness.tree());
    EXPECT_TRUE(harness.visible("InspectCard"));
    EXPECT_NE(harness.text("InspectBody").find("in hand"), std::string::npos);

    harness.open_node(ScreenCatalog::make("match_fight_odds", seed));
    ScreenCatalog::settle(harness.tree());
    EXPECT_TRUE(harness.visible("MoveConfirmBar"));
    EXPECT_NE(harness.text("PreviewLabel").find("You must fight"), std::string::npos) << harness.text("PreviewLabel");
    EXPECT_EQ(harness.text("FightOddsLabel").rfind("Win about ", 0), 0u) << harness.text("FightOddsLabel");
  }
}

}  // namespace
}  // namespace quillon
