/*
 * Shows resolved fights on a CombatBanner and checks that each plays one sound, picked by whether
 * the blow cost a shield, cost health or knocked the fighter out.
 */
#include "ui/match/combat_banner.hpp"

#include <gtest/gtest.h>

#include "ai/computer_fight_chooser.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_rig.hpp"
#include "support/app_harness.hpp"
#include "support/effect_recorder.hpp"

namespace quillon {
namespace {

// A fight the player only reads about is still heard: the blow as the banner tells it.
TEST(CombatBanner, TheBlowIsHeardWithTheBanner) {
  struct Case {
    int shields;
    int health;
    SoundEffect heard;
  };
  const Case table[] = {
      {1, 3, SoundEffect::SHIELD_LOST},
      {0, 3, SoundEffect::HIT},
      {0, 1, SoundEffect::KNOCK_OUT},
  };
  testing::AppHarness harness;
  testing::EffectRecorder sounds;
  auto& banner = harness.open<Node>("Board").add<CombatBanner>();
  ComputerFightChooser chooser;
  for (const Case& row : table) {
    // Both fighters get the same shields and health, so the expected sound is the same whoever
    // takes the blow.
    Character a = testing::fighter("Abe", 3, {}, row.shields, row.health);
    Character b = testing::fighter("Bo", 3, {}, row.shields, row.health);
    Combat fight(a, b, nullptr, 9);
    fight.auto_resolve(chooser);
    // Cleared after the fight is resolved, so what is compared comes from show_fight alone.
    sounds.clear();
    banner.show_fight(fight);
    EXPECT_EQ(sounds.effects(), std::vector<SoundEffect>{row.heard}) << row.shields << " " << row.health;
  }
}

}  // namespace
}  // namespace quillon
