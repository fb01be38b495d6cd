/*
 * Checks which sound effects the game asks for, and at what gain, by recording the plays instead
 * of listening to them. Requests go through the static functions of SoundEffects to the running
 * application's service, and EffectRecorder lists what got through. A request can be dropped on
 * the way by a zero volume, the stored music mute, a repeat of the same effect too soon, or the
 * lack of a service, and each of these has its test.
 */
#include "audio/sound_effects.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "audio/audio_director.hpp"
#include "core/settings/user_prefs.hpp"
#include "engine/button.hpp"
#include "engine/check_button.hpp"
#include "support/app_harness.hpp"
#include "support/effect_recorder.hpp"
#include "support/log_capture.hpp"
#include "support/packaged_root.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using testing::EffectRecorder;

// The harness is declared before the recorder, so the service already exists when the recorder is
// built and outlives it.
class SoundEffectsTest : public ::testing::Test {
 protected:
  SoundEffectsTest() { harness.step(); }

  AppHarness harness;
  EffectRecorder sounds;
};

TEST_F(SoundEffectsTest, EveryFileIsDecodedAheadAndPlaysAtTheEffectsVolume) {
  ASSERT_NE(sounds.service(), nullptr);
  EXPECT_EQ(sounds.service(), SoundEffects::instance());
  // The comparison covers order as well as content: the files are loaded in the order of FILES.
  EXPECT_EQ(sounds.loaded(), std::vector<std::string>(SoundEffects::FILES.begin(), SoundEffects::FILES.end()));
  SoundEffects::play(SoundEffect::GOLD);
  ASSERT_EQ(sounds.played().size(), 1u);
  EXPECT_EQ(sounds.played()[0].effect, SoundEffect::GOLD);
  EXPECT_DOUBLE_EQ(sounds.played()[0].gain, UserPrefs::DEFAULT_EFFECTS_VOLUME);

  SoundEffects::set_volume(0.45);
  // Dropping the cached preferences forces the next read to go to the stored file, so a volume
  // held only in memory would not come back as 0.45.
  UserPrefs::forget_cache();
  EXPECT_DOUBLE_EQ(SoundEffects::volume(), 0.45) << "stored, not only held";
  SoundEffects::play(SoundEffect::HIT);
  EXPECT_DOUBLE_EQ(sounds.played().back().gain, 0.45);
  SoundEffects::set_volume(0.0);
  SoundEffects::play(SoundEffect::SWAP);
  EXPECT_EQ(sounds.count(SoundEffect::SWAP), 0) << "nothing is played at volume 0";
}

// Mute is tested from both sides: through the director, and through the preference alone. The
// single VICTORY in the record also shows that the muted request was dropped and not saved up for
// later.
TEST_F(SoundEffectsTest, TheMusicsMuteSilencesTheEffectsToo) {
  AudioDirector* music = AudioDirector::instance();
  ASSERT_NE(music, nullptr);
  music->set_muted(true);
  SoundEffects::play(SoundEffect::VICTORY);
  EXPECT_TRUE(sounds.played().empty());
  music->set_muted(false);
  SoundEffects::play(SoundEffect::VICTORY);
  EXPECT_EQ(sounds.effects(), std::vector<SoundEffect>{SoundEffect::VICTORY});
  // The effects follow the stored mute, which the settings panel writes itself while
  // there is no director.
  UserPrefs::set_music_muted(true);
  SoundEffects::play(SoundEffect::DEFEAT);
  EXPECT_EQ(sounds.count(SoundEffect::DEFEAT), 0);
}

// The repeat limit is kept per effect: the second CARD_DEALT is swallowed, while CARD_FLIPPED at
// the same moment passes. Once REPEAT_GAP is over, the first effect may sound again.
TEST_F(SoundEffectsTest, TheSameEffectAtOnceIsHeardOnceAndAnotherStillIs) {
  SoundEffects::play(SoundEffect::CARD_DEALT);
  SoundEffects::play(SoundEffect::CARD_DEALT);
  SoundEffects::play(SoundEffect::CARD_FLIPPED);
  EXPECT_EQ(sounds.effects(), (std::vector<SoundEffect>{SoundEffect::CARD_DEALT, SoundEffect::CARD_FLIPPED}));
  harness.run_for(SoundEffects::REPEAT_GAP + 0.02);
  SoundEffects::play(SoundEffect::CARD_DEALT);
  EXPECT_EQ(sounds.count(SoundEffect::CARD_DEALT), 2);
}

TEST_F(SoundEffectsTest, EveryButtonOldOrNewTapsOncePerPressAndARefusedOneDoesNot) {
  // The three controls lie at heights 0, 200 and 400 and do not overlap, so each tap can reach
  // only the one it names.
  auto& screen = harness.open<Node>("Screen");
  auto& button = screen.add<Button>("Play", "Play");
  button.set_rect({0, 0, 300, 100});
  int presses = 0;
  button.pressed.connect([&] { ++presses; });
  auto& toggle = screen.add<CheckButton>("Switch", "Switch");
  toggle.set_rect({0, 200, 600, 100});
  auto& refused = screen.add<Button>("Refused", "Refused");
  refused.set_rect({0, 400, 300, 100});
  refused.set_refusal("Not now");
  harness.step();
  harness.tap("Play");
  EXPECT_EQ(presses, 1);
  // The pauses keep the taps further apart than the repeat limit. Without the last one, a wrong
  // sound from the refused button could be swallowed and go unnoticed.
  harness.run_for(0.1);
  harness.tap("Switch");
  harness.run_for(0.1);
  harness.tap("Refused");
  EXPECT_EQ(sounds.count(SoundEffect::TAP), 2);
  // The total equals the number of taps heard, so the refused button made no other sound either.
  EXPECT_EQ(sounds.played().size(), 2u);
}

// Each kind of hit maps to at most one effect, and a hit of NONE stays silent.
TEST_F(SoundEffectsTest, AFightsHitSoundsAsWhatItTook) {
  const std::vector<std::pair<Combat::Hit, std::vector<SoundEffect>>> cases = {
      {Combat::Hit::NONE, {}},
      {Combat::Hit::SHIELD, {SoundEffect::SHIELD_LOST}},
      {Combat::Hit::HEALTH, {SoundEffect::HIT}},
      {Combat::Hit::FATAL, {SoundEffect::KNOCK_OUT}},
  };
  for (const auto& [hit, expected] : cases) {
    // The record is emptied for each case, so the comparison sees everything that this one hit
    // played.
    sounds.clear();
    SoundEffects::play_hit(hit);
    EXPECT_EQ(sounds.effects(), expected) << static_cast<int>(hit);
  }
}

// The first request is made with no application and must simply vanish. The count of one at the
// end shows that it was not queued until the service appeared.
TEST(SoundEffectsWithoutTheGame, NothingIsAskedOfAServiceThatIsNotThere) {
  EXPECT_EQ(SoundEffects::instance(), nullptr) << "no application yet";
  SoundEffects::play(SoundEffect::TAP);
  AppHarness harness;
  EffectRecorder sounds;
  harness.step();
  SoundEffects::play(SoundEffect::TAP);
  EXPECT_EQ(sounds.played().size(), 1u);
}

// Without a device and without the files the game still plays, silently; each missing
// file is named once.
TEST(SoundEffectsWithoutDevice, TheGameCarriesOnSilently) {
  // Nothing is written into this root, so every effect file is missing when the service loads.
  testing::PackagedRoot root;
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = previous != nullptr ? previous : "";
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    testing::LogCapture log;
    AppHarness harness;
    EXPECT_FALSE(harness.app().audio_available());
    auto& screen = harness.open<Node>("Screen");
    screen.add<Button>("Play", "Play").set_rect({0, 0, 300, 100});
    ASSERT_NE(SoundEffects::instance(), nullptr);
    harness.step();
    for (const char* path : SoundEffects::FILES) {
      EXPECT_TRUE(log.contains(std::string("[WARN ] No sound found for ") + path)) << path;
    }
    // This plays every effect by its index and relies on the enumerators being numbered from 0
    // without gaps, one for each entry of FILES.
    for (std::size_t i = 0; i < SoundEffects::FILES.size(); ++i) SoundEffects::play(static_cast<SoundEffect>(i));
    harness.tap("Play");
    harness.step();
    // Each path was found in the log above, so a total equal to the number of files means exactly
    // one warning apiece, even after every effect was requested.
    int warnings = 0;
    for (const std::string& line : log.lines()) warnings += line.starts_with("[WARN ] No sound found") ? 1 : 0;
    EXPECT_EQ(warnings, static_cast<int>(SoundEffects::FILES.size()));
  }
  if (previous != nullptr) {
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    ::unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
}  // namespace quillon
