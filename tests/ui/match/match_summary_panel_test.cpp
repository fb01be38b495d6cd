/*
 * Checks the end-of-match panel first through its static text functions, fed summaries built by
 * hand, and then as an opened overlay whose labels are read back by node name. The opened cases
 * start from won_summary(), so its numbers and the expected texts must change together. The last
 * case covers the two factory functions, which fall back to a plain question when there are no
 * account rewards to tell about.
 */
#include "ui/match/match_summary_panel.hpp"

#include <gtest/gtest.h>

#include "core/match/no_rewards.hpp"
#include "core/profile/achievements.hpp"
#include "engine/scene_tree.hpp"
#include "engine/scroll_container.hpp"
#include "support/front_fixture.hpp"

namespace quillon::testing {
namespace {

// Credits found and banked are equal here, so the credits line takes its short form and needs no
// reason. The two achievements differ on purpose: the first pays 0 and gets no reward label, the
// second pays 20 and does.
MatchSummary won_summary() {
  MatchSummary summary;
  summary.ending = MatchSummary::Ending::WON;
  summary.placing = 1;
  summary.sides = 4;
  summary.rounds = 17;
  summary.fights_won = 3;
  summary.fights_lost = 1;
  summary.credits_found = 12;
  summary.credits_banked = 12;
  summary.achievements.push_back({"First Blood", "Win your first fight.", 0, false, ""});
  summary.achievements.push_back({"Last One Standing", "Win your first match.", 20, true, ""});
  return summary;
}

class MatchSummaryPanelTest : public FrontTest {};

TEST_F(MatchSummaryPanelTest, TheLinesSayHowTheMatchWent) {
  MatchSummary s;
  s.sides = 6;
  // 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21 goes back to "st", so the
  // last digit alone can't choose the ending. A placing of 0 shows a dash instead of a rank.
  const std::vector<std::pair<int, std::string>> places = {{1, "1st of 6"},  {2, "2nd of 6"},  {3, "3rd of 6"},
                                                           {4, "4th of 6"},  {11, "11th of 6"}, {12, "12th of 6"},
                                                           {13, "13th of 6"}, {21, "21st of 6"}, {0, "—"}};
  for (const auto& [placing, text] : places) {
    s.placing = placing;
    EXPECT_EQ(MatchSummaryPanel::placing_text(s), text);
  }
  struct Credits {
    int found;
    int banked;
    const char* text;
  };
  // Four wordings, chosen by comparing the two numbers: nothing found, nothing banked, a part
  // banked (5 of 7), and all banked, where the number is given once.
  for (const Credits& c : {Credits{0, 0, "None found"}, Credits{7, 0, "7 found, none banked"},
                           Credits{7, 5, "7 found, 5 banked"}, Credits{7, 7, "7 found and banked"}}) {
    s.credits_found = c.found;
    s.credits_banked = c.banked;
    EXPECT_EQ(MatchSummaryPanel::credits_text(s), c.text);
  }
  // Both fight counts are still at their default of zero, which reads as one word; a single win is
  // enough to bring both numbers out, the zero included.
  EXPECT_EQ(MatchSummaryPanel::fights_text(s), "None");
  s.fights_won = 2;
  EXPECT_EQ(MatchSummaryPanel::fights_text(s), "2 won, 0 lost");
  // The number is the reward and the flag after it says whether it was paid: 20 reads "+20
  // credits" when true and "20 credits withheld" when false. A reward of 0 gives an empty text,
  // since there is nothing to pay or withhold.
  EXPECT_EQ(MatchSummaryPanel::reward_text({"A", "", 20, true, ""}), "+20 credits");
  EXPECT_EQ(MatchSummaryPanel::reward_text({"A", "", 20, false, "why"}), "20 credits withheld");
  EXPECT_EQ(MatchSummaryPanel::reward_text({"A", "", 0, false, ""}), "");
}

TEST_F(MatchSummaryPanelTest, SitsAboveTheQuestionWithItsButtonsAndClosesOnce) {
  auto& panel = harness.tree().open<MatchSummaryPanel>(won_summary(), MatchSummaryPanel::PLAY_AGAIN_TITLE,
                                                      MatchSummaryPanel::PLAY_AGAIN_BODY, "Play Again", "Main Menu",
                                                      false);
  int confirmed = 0;
  int cancelled = 0;
  panel.confirmed.connect([&] { ++confirmed; });
  panel.cancelled.connect([&] { ++cancelled; });
  harness.step();
  EXPECT_EQ(harness.text("SummaryHeadline"), "You won");
  EXPECT_EQ(harness.text("SummaryPlacing"), "1st of 4");
  EXPECT_EQ(harness.text("SummaryRounds"), "17");
  EXPECT_EQ(harness.text("SummaryFights"), "3 won, 1 lost");
  EXPECT_EQ(harness.text("SummaryCredits"), "12 found and banked");
  EXPECT_EQ(harness.find("SummaryCreditsReason"), nullptr);
  EXPECT_EQ(harness.text("SummaryAchievement1Title"), "★ Last One Standing");
  EXPECT_EQ(harness.text("SummaryAchievement1Reward"), "+20 credits");
  EXPECT_EQ(harness.find("SummaryAchievement0Reward"), nullptr) << "First Blood pays nothing";
  EXPECT_EQ(harness.text("ConfirmTitle"), "Play again?");
  // The y coordinate grows downwards, so the smaller value is the one higher on the screen.
  EXPECT_LT(harness.find("SummaryHeadline")->global_rect().position.y,
            harness.find("ConfirmTitle")->global_rect().position.y);
  EXPECT_EQ(harness.text("CancelButton"), "Main Menu");
  EXPECT_EQ(harness.text("ConfirmButton"), "Play Again");

  ASSERT_TRUE(harness.tap("ConfirmButton"));
  // The second tap's result is left unchecked because the button may be gone by then; what counts
  // is that confirmed stays at 1.
  harness.tap("ConfirmButton");
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(harness.find("SummaryHeadline"), nullptr);
}

TEST_F(MatchSummaryPanelTest, ALongSummaryScrollsAndTheButtonsStayOnScreen) {
  MatchSummary summary = won_summary();
  summary.achievements.clear();
  // The whole achievements table goes in so that the list outgrows the window. The unpaid flag
  // makes the rewards show as withheld.
  for (const auto& entry : Achievements::DEFINITIONS) {
    summary.achievements.push_back({std::string(entry.title), std::string(entry.description), entry.reward_credits,
                                    false, "Credits need an account — guest progress is not saved."});
  }
  summary.credits_banked = 0;
  summary.not_banked_reason = "Credits need an account — guest progress is not saved.";
  harness.tree().open<MatchSummaryPanel>(summary, "Play again?", "", "Play Again", "Main Menu", false);
  harness.step(2);
  EXPECT_EQ(harness.text("SummaryCreditsReason"), summary.not_banked_reason);
  // Index 1 is the second entry of Achievements::DEFINITIONS, so this text depends on that entry's
  // place in the table and on its reward of 20.
  EXPECT_EQ(harness.text("SummaryAchievement1Reward"), "20 credits withheld");
  auto* scroll = harness.find_as<ScrollContainer>("SummaryScroll");
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(scroll->max_scroll(), 0.0f) << "too long for the window: it scrolls";
  const Rect screen{{0, 0}, harness.tree().size()};
  // Top left and bottom right corners are both tested, so a button that is only partly on screen
  // fails too.
  for (const char* button : {"ConfirmButton", "CancelButton"}) {
    const Rect at = harness.find(button)->global_rect();
    EXPECT_TRUE(screen.contains(at.position) && screen.contains(at.position + at.size)) << button;
  }
}

TEST_F(MatchSummaryPanelTest, WithoutTheAccountsRewardsTheQuestionIsAskedPlain) {
  // The returned panels are never opened; they are searched directly. NoRewards and a null rewards
  // pointer must both lead to the plain question, which the failed cast to MatchSummaryPanel
  // shows.
  auto offer = MatchSummaryPanel::play_again_offer(nullptr, &NoRewards::shared());
  EXPECT_EQ(dynamic_cast<MatchSummaryPanel*>(offer.get()), nullptr);
  EXPECT_EQ(offer->find("SummaryScroll"), nullptr);
  auto question = MatchSummaryPanel::abandon_question(nullptr, nullptr);
  EXPECT_EQ(dynamic_cast<MatchSummaryPanel*>(question.get()), nullptr);
  EXPECT_EQ(question->find_as<Label>("ConfirmTitle")->text(), "Abandon match?");
}

}  // namespace
}  // namespace quillon::testing
