/*
 * Checks the rules page in two ways: as an open screen, where the terrain legend is read row by
 * row, and as a page object that is never opened, whose markup is searched for numbers. The second
 * way also builds a page from altered numbers, which shows that the text follows its input and is
 * not fixed wording.
 */
#include "ui/front/how_to_play.hpp"

#include <gtest/gtest.h>

#include "support/front_fixture.hpp"
#include "ui/front/content_credits.hpp"
#include "ui/front/main_menu.hpp"
#include "ui/board/terrain_swatch.hpp"

namespace quillon::testing {
namespace {

class HowToPlayTest : public FrontTest {};

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa". The tags counted below cannot overlap.
std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(HowToPlayTest, TheTerrainLegendRunsFromCheapestToImpassable) {
  harness.open<HowToPlay>();
  const std::vector<std::pair<std::string, std::string>> expected{{"road", "1 movement to cross"},
                                                                  {"grass", "2 movement to cross"},
                                                                  {"rocks", "4 movement to cross"},
                                                                  {"river", "6 movement to cross"},
                                                                  {"walls", "Impassable, except at gates"}};
  // Starts below zero so that a first row placed at exactly 0 still passes the strict comparison.
  float previous_y = -1.0f;
  for (const auto& [kind, cost] : expected) {
    Node* row = harness.find("TerrainRow_" + kind);
    ASSERT_NE(row, nullptr) << kind;
    EXPECT_GT(row->global_rect().position.y, previous_y) << kind << " stands below the one before";
    previous_y = row->global_rect().position.y;
    EXPECT_EQ(harness.text("TerrainCost_" + kind), cost);
    EXPECT_NE(harness.find("TerrainSwatch_" + kind), nullptr);
  }
  EXPECT_EQ(harness.text("TerrainName_road"), "Road");
  EXPECT_EQ(harness.text("CreditsLine"), ContentCredits::LINE);
  harness.tap("BackButton");
  EXPECT_NE(screen_as<MainMenu>(), nullptr);
}

TEST_F(HowToPlayTest, EveryNumberComesFromTheRules) {
  const HowToPlay page;
  const std::string intro = page.intro_markup();
  // Three columns times eight rows gives 24 cells, and the header has to use the same cell tag for
  // the sum to hold.
  EXPECT_EQ(count_of(intro, "[cell]"), 3u * 8u) << "a header row and Attack 1 to 7";
  EXPECT_NE(intro.find("[cell]1[/cell][cell]2[/cell][cell]1[/cell]"), std::string::npos);
  EXPECT_NE(intro.find("[cell]7[/cell][cell]5[/cell][cell]4[/cell]"), std::string::npos);
  const std::string closing = page.closing_markup();
  EXPECT_NE(closing.find("About 33% of tiles"), std::string::npos);
  EXPECT_NE(closing.find("held up to 3 at a time"), std::string::npos);
  EXPECT_NE(closing.find("within 4 tiles"), std::string::npos);
  EXPECT_NE(closing.find("From round 25"), std::string::npos);

  // Starting from the real rules keeps the untouched fields valid, so just the four values changed
  // below differ from the first page.
  HowToPlay::Numbers changed = HowToPlay::Numbers::from_rules();
  changed.hand_limit = 5;
  changed.collapse_round = 30;
  // The index is the Attack value itself, so entry 3 must come out as the row 3, 6, 9.
  changed.allowance[3] = {6, 9};
  // At 2.5 the road costs more than grass at 2, which puts grass first in the order checked below.
  changed.terrain_cost[static_cast<std::size_t>(Terrain::Kind::ROAD)] = 2.5;
  const HowToPlay other(changed);
  EXPECT_NE(other.closing_markup().find("held up to 5 at a time"), std::string::npos);
  EXPECT_NE(other.closing_markup().find("From round 30"), std::string::npos);
  EXPECT_NE(other.intro_markup().find("[cell]3[/cell][cell]6[/cell][cell]9[/cell]"), std::string::npos);
  const auto order = HowToPlay::legend_order(changed.terrain_cost);
  EXPECT_EQ(order[0], Terrain::Kind::GRASS) << "a dearer road moves down the legend";
  EXPECT_EQ(HowToPlay::cost_line(2.5), "2.5 movement to cross");
}

}  // namespace
}  // namespace quillon::testing
