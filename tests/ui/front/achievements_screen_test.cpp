/*
 * Checks the achievements list against the profile data it is drawn from, once for an account that
 * is paid its rewards and once for a guest. Progress is put in place before the screen is opened,
 * and the labels are then compared with the definitions table, using the screen's own functions to
 * build row, state and step names.
 */
#include "ui/front/achievements_screen.hpp"

#include <gtest/gtest.h>

#include "core/profile/achievements.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/powerup_unlocks.hpp"
#include "support/front_fixture.hpp"
#include "ui/front/main_menu.hpp"

namespace quillon::testing {
namespace {

class AchievementsScreenTest : public FrontTest {};

TEST_F(AchievementsScreenTest, ListsEveryAchievementWithWhetherItIsEarnedAndTheStepsOfTheSteppedOnes) {
  sign_in_on_device();
  ASSERT_TRUE(Achievements::award("first_combat_win"));
  // The credits are banked first because the purchase below has to be paid for.
  ASSERT_EQ(CreditWallet::bank(500), 500);
  ASSERT_TRUE(PowerupUnlocks::purchase("engage"));
  harness.open<AchievementsScreen>();

  EXPECT_EQ(harness.text("AchievementsCount"), "1 of 12 earned");
  // Going through the table itself covers a new achievement without a change here, though the
  // total of 12 in the count label is fixed text.
  for (const auto& entry : Achievements::DEFINITIONS) {
    const std::string key(entry.key);
    EXPECT_NE(harness.find(AchievementsScreen::row_name(key)), nullptr) << key;
    EXPECT_EQ(harness.text("AchievementTitle_" + key), entry.title);
    EXPECT_EQ(harness.text("AchievementDescription_" + key), entry.description);
    EXPECT_EQ(harness.text(AchievementsScreen::state_name(key)), key == "first_combat_win" ? "Earned" : "Not yet");
    // Only the stepped ones show how far along they are.
    EXPECT_EQ(harness.find(AchievementsScreen::steps_name(key)) != nullptr, entry.incremental_steps > 0) << key;
  }
  // The single purchase above counts as one step here and leaves the other two stepped
  // achievements at zero.
  EXPECT_EQ(harness.text(AchievementsScreen::steps_name("well_armed")), "1 of 5");
  EXPECT_EQ(harness.text(AchievementsScreen::steps_name("roster_unlocked")), "0 of 9");
  EXPECT_EQ(harness.text(AchievementsScreen::steps_name("won_with_everyone")), "0 of 11");
  EXPECT_EQ(harness.text("AchievementReward_first_match_win"), "Reward: 20 credits");
  EXPECT_EQ(harness.find("AchievementsRewardNote"), nullptr) << "this account is paid its rewards";
}

TEST_F(AchievementsScreenTest, AGuestIsToldWhyRewardsAreNotPaidAndTheBackActionReturnsToTheMenu) {
  sign_in_as_guest();
  harness.open<AchievementsScreen>();
  EXPECT_EQ(harness.text("AchievementsRewardNote"),
            "Rewards are not paid: Credits need an account — guest progress is not saved.");
  EXPECT_EQ(harness.text("AchievementsCount"), "0 of 12 earned");
  // Cancel has to report that it was handled; the step then lets the change of screen happen
  // before the menu is looked for.
  EXPECT_TRUE(harness.cancel());
  harness.step();
  EXPECT_NE(screen_as<MainMenu>(), nullptr);
}

}  // namespace
}  // namespace quillon::testing
