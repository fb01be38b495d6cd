/*
 * Checks how CharacterArt finds a character's pictures in the packaged folder and what it logs
 * when they are missing. Each test writes just the images it needs, captures the log and then asks
 * for cards, tokens or frame sequences. A missing picture gives null and a missing sequence an
 * empty list, and repeated requests do not repeat the warning.
 */
#include "ui/cards/character_art.hpp"

#include <gtest/gtest.h>

#include "support/app_harness.hpp"
#include "support/log_capture.hpp"
#include "support/packaged_root.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using testing::LogCapture;
using testing::PackagedRoot;

TEST(CharacterArt, TheMenuCardFallsBackToTheCardWithOneWarning) {
  PackagedRoot root;
  root.image("assets/characters/alice/card.png", "assets/characters/gallery_sample/card.png");
  AppHarness harness;
  LogCapture log;
  const auto card = CharacterArt::card("alice");
  ASSERT_NE(card, nullptr);
  // Comparing pointers shows that the fallback hands out the very texture card() returned, not a
  // second copy.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CharacterArt::character_card("alice"), card);
  EXPECT_EQ(log.count("[WARN ] No character_card.png for character 'alice'"), 1);
  EXPECT_EQ(log.lines().size(), 1u);

  // With neither file present the fallback fails as well, so this id logs two different warnings,
  // one for each file, and the second call adds none.
  EXPECT_EQ(CharacterArt::character_card("nobody"), nullptr);
  CharacterArt::character_card("nobody");
  EXPECT_EQ(log.count("[WARN ] No character_card.png for character 'nobody'"), 1);
  EXPECT_EQ(log.count("[WARN ] No card.png for character 'nobody'"), 1);
  EXPECT_EQ(CharacterArt::token("nobody"), nullptr);
}

TEST(CharacterArt, ASequenceEndsAtItsFirstGap) {
  PackagedRoot root;
  // Number 4 is left out, so the sequence stops after 0 to 3 and picture 5 is never reached: four
  // frames, not five.
  for (int n : {0, 1, 2, 3, 5}) {
    root.image("assets/characters/redrum/fx/victory_" + std::to_string(n) + ".png");
  }
  root.image("assets/characters/redrum/fx/frame_1.png");
  AppHarness harness;
  LogCapture log;
  EXPECT_EQ(CharacterArt::victory_frames("redrum").size(), 4u);
  EXPECT_TRUE(CharacterArt::ability_frames("redrum").empty()) << "frame 1 without frame 0 is no sequence";
  EXPECT_EQ(log.count("[WARN ] No 'frame' animation frames for 'redrum'"), 1);
}

TEST(CharacterArt, NoFxFolderGivesThreeEmptySequencesEachWarnedOnce) {
  PackagedRoot root;
  root.image("assets/characters/alice/token.png");
  AppHarness harness;
  LogCapture log;
  for (int round = 0; round < 3; ++round) {
    EXPECT_TRUE(CharacterArt::ability_frames("alice").empty());
    EXPECT_TRUE(CharacterArt::victory_frames("alice").empty());
    EXPECT_TRUE(CharacterArt::defeat_frames("alice").empty());
  }
  EXPECT_NE(CharacterArt::token("alice"), nullptr);
  // The whole log is compared, so nine requests must leave exactly three lines, in the order of
  // the first round, and finding the token must add none.
  EXPECT_EQ(log.lines(), std::vector<std::string>({"[WARN ] No 'frame' animation frames for 'alice'",
                                                   "[WARN ] No 'victory' animation frames for 'alice'",
                                                   "[WARN ] No 'defeat' animation frames for 'alice'"}));
}

}  // namespace
}  // namespace quillon
