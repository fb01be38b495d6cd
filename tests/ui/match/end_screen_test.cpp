/*
 * Checks the screens that close a match or a character's part in it: victory, defeat and
 * elimination. The frame timing is tested as plain arithmetic on the tables of holds, with no
 * screen open. The rest opens screens as overlays over an empty node, steps the harness so that
 * they are shown, and reads back sounds, texts, fade and picture size.
 */
#include "ui/match/end_screen.hpp"

#include <gtest/gtest.h>

#include "core/rules/character.hpp"
#include "support/app_harness.hpp"
#include "support/effect_recorder.hpp"
#include "support/match_setup.hpp"
#include "ui/match/defeat_screen.hpp"
#include "ui/match/elimination_screen.hpp"
#include "ui/match/victory_screen.hpp"

namespace quillon {
namespace {

TEST(EndScreen, FrameHoldsGiveEachScreenItsTimeline) {
  EXPECT_NEAR(EndScreen::timeline_length(VictoryScreen::FRAME_HOLDS, 6), 1.376, 1e-9);
  EXPECT_NEAR(EndScreen::timeline_length(DefeatScreen::FRAME_HOLDS, 6), 1.408, 1e-9);
  EXPECT_NEAR(EndScreen::timeline_length(EliminationScreen::FRAME_HOLDS, 6), 1.376, 1e-9);
  // Frames beyond the sixth hold 0.16 s each.
  EXPECT_NEAR(EndScreen::timeline_length(VictoryScreen::FRAME_HOLDS, 8), 1.696, 1e-9);
  bool finished = false;
  // The seventh frame runs from 1.376 s to 1.376 + 0.16 = 1.536 s, so 1.5 s falls in it, and
  // counted from zero it is 6.
  EXPECT_EQ(EndScreen::frame_at(VictoryScreen::FRAME_HOLDS, 8, 1.5, finished), 6);
  EXPECT_FALSE(finished);
  // All eight frames end at 1.696 s, so 1.7 s is past the end and the index is held at 7 instead
  // of running on to 8.
  EXPECT_EQ(EndScreen::frame_at(VictoryScreen::FRAME_HOLDS, 8, 1.7, finished), 7);
  EXPECT_TRUE(finished) << "the last frame stays";
  // The shared clock of an elimination: the winner's four frames end at 0.784 s.
  EXPECT_NEAR(EndScreen::timeline_length(EliminationScreen::FRAME_HOLDS, 4), 0.784, 1e-9);
  // 0.79 s is just past those four frames, so the fifth, index 4, is showing.
  EXPECT_EQ(EndScreen::frame_at(EliminationScreen::FRAME_HOLDS, 6, 0.79, finished), 4);
}

TEST(EndScreen, VictoryAndDefeatEachSoundTheirStingAsTheyOpen) {
  testing::AppHarness harness;
  testing::EffectRecorder sounds;
  harness.open<Node>("Under");
  auto& victory = harness.tree().open<VictoryScreen>(nullptr);
  EXPECT_TRUE(sounds.played().empty()) << "not before it is shown";
  harness.step();
  EXPECT_EQ(sounds.effects(), std::vector<SoundEffect>{SoundEffect::VICTORY});
  victory.close();
  harness.tree().open<DefeatScreen>(nullptr);
  harness.run_for(2.0);
  // The full list is compared after two seconds, so a sting repeated while its screen stays open
  // would fail here. The extra parentheses keep the macro from splitting the list at its comma.
  EXPECT_EQ(sounds.effects(), (std::vector<SoundEffect>{SoundEffect::VICTORY, SoundEffect::DEFEAT}));
}

TEST(EndScreen, TextsWithAndWithoutACharacterAndTheConfirmKeyCloses) {
  testing::AppHarness harness;
  harness.open<Node>("Under");
  // With no character given, the texts fall back to addressing the player as "You".
  auto& defeat = harness.tree().open<DefeatScreen>(nullptr);
  int closed = 0;
  defeat.closed.connect([&] { ++closed; });
  harness.step();
  EXPECT_EQ(harness.text("EndHeadline"), "DEFEATED");
  EXPECT_EQ(harness.text("EndName"), "You");
  EXPECT_EQ(harness.text("EndLast"), "has fallen. The match ends here.");
  InputEvent accept;
  accept.type = InputEvent::Type::ACCEPT;
  harness.app().inject(accept);
  harness.step();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(harness.tree().overlays().empty());

  Character winner;
  MatchSetup::set_id(winner, "alice");
  MatchSetup::set_display_name(winner, "Alice");
  Character loser;
  MatchSetup::set_id(loser, "nyx_9");
  MatchSetup::set_display_name(loser, "Nyx-9");
  harness.tree().open<EliminationScreen>(winner, loser);
  harness.step();
  EXPECT_EQ(harness.text("EndHeadline"), "Nyx-9 is out of the game");
  EXPECT_EQ(harness.text("EndLast"), "Alice stands over them");
  ASSERT_TRUE(harness.tap("CloseButton"));
  EXPECT_TRUE(harness.tree().overlays().empty());

  auto& victory = harness.tree().open<VictoryScreen>(&winner);
  harness.step();
  EXPECT_EQ(harness.text("EndHeadline"), "VICTORY");
  EXPECT_EQ(harness.text("EndName"), "Alice");
  harness.run_for(1.0);
  EXPECT_DOUBLE_EQ(victory.fade_level(), 1.0);
  // A resized window keeps the picture at half its height.
  harness.app().resize(540, 700);
  harness.step();
  // Measured against the tree's size, not the window's pixels, since the layout works in the
  // tree's units.
  EXPECT_NEAR(harness.find("VictoryPicture")->size().y, harness.tree().size().y * 0.5f, 1.0f);
}

}  // namespace
}  // namespace quillon
