/*
 * Checks the AbilityFlourish node, which shows an ability's picture or frame sequence with a name
 * and title over a darkened screen. The static lookups for titles, accents and frame times are
 * tested without an app. The fixture tests run against a packaged folder: start() adds a flourish
 * to the screen, counts its finished signal and calls play, and the harness then moves time on. A
 * full run plays the frames, holds the last picture for 0.75 s and fades out over 0.22 s before
 * finished is raised.
 */
#include "ui/cards/ability_flourish.hpp"

#include <gtest/gtest.h>

#include "core/rules/powerup_data.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/texture_rect.hpp"
#include "support/app_harness.hpp"
#include "support/packaged_root.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using testing::PackagedRoot;

// An id outside the table gets a title made from the id itself, underscores becoming spaces, and a
// white accent. Only has_title tells the two cases apart.
TEST(AbilityFlourishTitles, TheTableAndItsFallback) {
  EXPECT_EQ(AbilityFlourish::title_for("huckleberry"), "I'M YOUR HUCKLEBERRY");
  EXPECT_EQ(AbilityFlourish::title_for("off_with_their_heads"), "OFF WITH THEIR HEADS!");
  EXPECT_EQ(AbilityFlourish::accent_for("redrum"), Color::hex("c8323c"));
  EXPECT_TRUE(AbilityFlourish::has_title("dead_mans_hand"));
  EXPECT_FALSE(AbilityFlourish::has_title("secret_move"));
  EXPECT_EQ(AbilityFlourish::title_for("secret_move"), "Secret Move");
  EXPECT_EQ(AbilityFlourish::accent_for("secret_move"), Color::white());
}

TEST(AbilityFlourishTitles, EveryAccentIsItsKnownColour) {
  const std::pair<const char*, const char*> accents[] = {
      {"dead_mans_hand", "e8c04a"}, {"total_recall", "5ad2e8"}, {"sever", "7de8ff"},
      {"off_with_their_heads", "e0504a"}, {"flow", "7ee8a8"}, {"counterpunch", "ffb347"},
      {"mind_swap", "c07be0"}, {"rooted", "8fb46a"}, {"right_of_refusal", "9fb4c8"},
      {"redrum", "c8323c"}, {"huckleberry", "e8c04a"},
  };
  for (const auto& [id, hex] : accents) EXPECT_EQ(AbilityFlourish::accent_for(id), Color::hex(hex)) << id;
}

// The six times are 1.7, 1, 1.1, 1.6, 1 and 2.4 units of 0.14 s, 1.232 s together. Each later
// frame lasts one unit, so eight frames take 1.512 s, while a lone picture gets eight units.
TEST(AbilityFlourishTitles, FrameTimesFollowTheHolds) {
  const double six[] = {0.238, 0.14, 0.154, 0.224, 0.14, 0.336};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(AbilityFlourish::frame_time(i, 6), six[i], 1e-12) << i;
  EXPECT_NEAR(AbilityFlourish::frame_time(6, 8), 0.14, 1e-12);
  EXPECT_NEAR(AbilityFlourish::frame_time(7, 8), 0.14, 1e-12);
  EXPECT_NEAR(AbilityFlourish::frame_time(0, 1), 1.12, 1e-12) << "a single picture";
}

// A packaged folder where "hero" has eight ability frames and only huckleberry has card art.
class AbilityFlourishTest : public ::testing::Test {
 protected:
  // Clearing the cache here and in the destructor keeps catalogue data from passing between tests.
  // Under is added before any flourish, so under_presses shows whether a tap got past it.
  AbilityFlourishTest() {
    for (int n = 0; n < 8; ++n) root.image("assets/characters/hero/fx/frame_" + std::to_string(n) + ".png");
    root.image("assets/powerups/huckleberry.png");
    PowerupData::forget_cache();
    auto& screen = harness.open<Node>("Screen");
    auto& under = screen.add<Button>("Under", "Under");
    under.set_rect({0, 0, 1080, 1920});
    under.pressed.connect([this] { ++under_presses; });
    screen_ = &screen;
    harness.step();
  }
  ~AbilityFlourishTest() override { PowerupData::forget_cache(); }

  // finished is connected before play because play can raise it before returning. The screen holds
  // the node, so the returned reference must not be used once the flourish has left the tree.
  AbilityFlourish& start(const std::string& ability, const std::string& character) {
    auto& flourish = screen_->add<AbilityFlourish>(ability);
    flourish.finished.connect([this] { ++finished; });
    flourish.play(character, "The Hero");
    return flourish;
  }

  PackagedRoot root;
  AppHarness harness;
  Node* screen_ = nullptr;
  int under_presses = 0;
  int finished = 0;
};

TEST_F(AbilityFlourishTest, NothingToShowFinishesAtOnceAndDrawsNothing) {
  auto& flourish = start("sever", "nobody");
  EXPECT_EQ(finished, 1) << "raised inside play";
  EXPECT_FALSE(flourish.is_playing());
  EXPECT_FALSE(flourish.visible());
  harness.step();
  EXPECT_EQ(harness.find("AbilityFlourish"), nullptr);
  harness.run_for(3.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(AbilityFlourishTest, ACardArtAbilityShowsTheCardEvenForACharacterWithFrames) {
  auto& flourish = start("huckleberry", "hero");
  harness.step();
  EXPECT_EQ(flourish.frame_count(), 1u);
  EXPECT_EQ(harness.text("FlourishName"), "The Hero");
  EXPECT_EQ(harness.text("FlourishTitle"), "I'M YOUR HUCKLEBERRY");
  EXPECT_EQ(harness.find_as<Label>("FlourishTitle")->style().color, Color::hex("e8c04a"));
  // The picture ends at 1.12 s, the hold at 1.87 s and the fade at 2.09 s, so the checks before
  // and after this point straddle the start of the fade.
  harness.run_for(1.12 + 0.75 - 0.05);
  EXPECT_FLOAT_EQ(flourish.fade(), 1.0f) << "held at full strength until the fade";
  harness.run_for(0.1);
  EXPECT_LT(flourish.fade(), 1.0f);
  EXPECT_GT(flourish.fade(), 0.0f);
  EXPECT_EQ(finished, 0);
  harness.run_for(0.17);  // 2.09 s in all
  EXPECT_EQ(finished, 0);
  harness.step(2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(harness.find("AbilityFlourish"), nullptr);
  harness.run_for(1.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(AbilityFlourishTest, EightFramesInTurnTheLastTwoAtTheUnitLength) {
  auto& flourish = start("sever", "hero");
  EXPECT_EQ(flourish.frame_count(), 8u);
  EXPECT_NEAR(flourish.frames_end(), 1.232 + 0.28, 1e-9);
  struct Check {
    double at;
    std::size_t frame;
  };
  // The frames end at 0.238, 0.378, 0.532, 0.756, 0.896, 1.232, 1.372 and 1.512 s. So 0.85 falls
  // in frame 4, and 1.9 still shows frame 7.
  const Check checks[] = {{0.2, 0}, {0.3, 1}, {0.85, 4}, {1.2, 5}, {1.3, 6}, {1.45, 7}, {1.9, 7}};
  // One flourish serves all the checks, so their times must ascend. The 1e-9 keeps rounding in the
  // summed steps from costing an extra step.
  for (const Check& check : checks) {
    while (flourish.elapsed() + 1e-9 < check.at) harness.step();
    EXPECT_EQ(flourish.current_frame(), check.frame) << check.at;
  }
  harness.run_for(1.512 + 0.75 + 0.22 - 1.9 + 0.05);
  EXPECT_EQ(finished, 1);
}

TEST_F(AbilityFlourishTest, TheDarkeningFadesInAndTheFlourishTakesNoInput) {
  auto& flourish = start("secret_move", "hero");
  EXPECT_FLOAT_EQ(flourish.fade(), 0.0f);
  harness.step(4);
  EXPECT_GT(flourish.fade(), 0.4f);
  EXPECT_LT(flourish.fade(), 0.8f);
  harness.step(5);
  EXPECT_FLOAT_EQ(flourish.fade(), 1.0f);
  EXPECT_EQ(harness.text("FlourishTitle"), "Secret Move");
  EXPECT_EQ(harness.find_as<Label>("FlourishTitle")->style().color, Color::white());
  harness.tap("Under");
  EXPECT_EQ(under_presses, 1);
}

TEST_F(AbilityFlourishTest, ThePictureFillsItsShareOfTheWindowAndFollowsResizes) {
  start("sever", "hero");
  harness.step();
  for (Vec2 window : {Vec2{540, 960}, Vec2{1920, 1080}}) {
    harness.app().resize(static_cast<int>(window.x), static_cast<int>(window.y));
    harness.step();
    // The shares are taken of the tree's size because layout units need not equal window pixels.
    const Vec2 layout = harness.tree().size();
    auto* picture = harness.find_as<TextureRect>("FlourishPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->rect().size.x, layout.x * 0.94f, 1.0f);
    EXPECT_NEAR(picture->rect().size.y, layout.y * 0.52f, 1.0f);
    EXPECT_NEAR(picture->rect().position.y, layout.y * 0.16f, 1.0f);
    const Rect image = picture->image_rect();
    // image_rect is relative to the picture node, hence the added position. The name is measured
    // against the lower edge of the drawn image, which may lie above that of the node.
    EXPECT_GT(harness.find("FlourishName")->rect().position.y, picture->rect().position.y + image.position.y + image.size.y - 1.0f);
    EXPECT_GT(harness.find("FlourishTitle")->rect().position.y, harness.find("FlourishName")->rect().position.y);
  }
}

TEST_F(AbilityFlourishTest, AFlourishThatGoesWithItsScreenRaisesNothing) {
  start("sever", "hero");
  harness.run_for(0.5);
  harness.open<Node>("NextScreen");
  // Three seconds outlast the 2.482 s of a full run, so a late signal would be counted.
  harness.run_for(3.0);
  EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace quillon
