/*
 * Drives AudioDirector inside a headless application and checks which track it holds, how loud
 * each player is and what it logs. The fixture writes silent wave files before the application
 * starts, because the director picks its files while starting up. A test then requests a track,
 * lets simulated time pass with run_for and reads the levels of the two players. Requests, fades
 * and the battle hold all run on that simulated time, so the waits in a test add up to a timeline.
 */
#include "audio/audio_director.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/settings/user_prefs.hpp"
#include "engine/audio_player.hpp"
#include "support/app_harness.hpp"
#include "support/log_capture.hpp"
#include "support/packaged_root.hpp"

namespace quillon {
namespace {

using Track = AudioDirector::Track;
using testing::AppHarness;
using testing::LogCapture;
using testing::PackagedRoot;

// A tenth of a second of silence as 16-bit mono PCM.
std::string silent_wave() {
  // 22050 / 10 gives 2205 samples, and at two bytes each the data is 4410 bytes long.
  const std::uint32_t rate = 22050;
  const std::uint32_t samples = rate / 10;
  const std::uint32_t data = samples * 2;
  std::string wave;
  auto u32 = [&](std::uint32_t v) {
    // WAV numbers are stored low byte first: 22050 is 0x5622 and goes out as 22 56 00 00, whatever
    // the byte order of the machine.
    for (int i = 0; i < 4; ++i) wave.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](std::uint16_t v) {
    wave.push_back(static_cast<char>(v & 0xFF));
    wave.push_back(static_cast<char>(v >> 8));
  };
  wave += "RIFF";
  // The RIFF size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk
  // and 8 for the data chunk's header make 36, so 4446 with the samples.
  u32(36 + data);
  wave += "WAVEfmt ";
  // The format chunk is 16 bytes: PCM, one channel, the rate, bytes per second (22050 * 2 =
  // 44100), bytes per sample frame and bits per sample. These must agree with each other and with
  // the data length.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  wave += "data";
  u32(data);
  wave.append(data, '\0');
  return wave;
}

// The files must exist before the harness is built and the director can only be fetched
// afterwards, so the harness is held by pointer and created inside the constructor rather than as
// a plain member.
class AudioDirectorTest : public ::testing::Test {
 protected:
  explicit AudioDirectorTest(bool with_music = true) {
    if (with_music) {
      root.write("assets/audio/ambient_explore.wav", silent_wave());
      root.write("assets/audio/custom/battle.wav", silent_wave());
    }
    harness = std::make_unique<AppHarness>();
    director = AudioDirector::instance();
    harness->step();
  }

  void run_for(double seconds) { harness->run_for(seconds); }
  double ambient_level() { return director->ambient_player().level_db(); }
  double battle_level() { return director->battle_player().level_db(); }

  // Members are destroyed in reverse order, so the application ends first, while the log capture
  // and the files it was started with still exist.
  PackagedRoot root;
  LogCapture log;
  std::unique_ptr<AppHarness> harness;
  AudioDirector* director = nullptr;
};

TEST_F(AudioDirectorTest, SetsUpFromThePreferencesAndTheFirstFileThatServes) {
  ASSERT_NE(director, nullptr);
  EXPECT_TRUE(log.contains("[INFO ] AmbientPlayer using assets/audio/ambient_explore.wav"));
  EXPECT_TRUE(log.contains("[INFO ] BattlePlayer using assets/audio/custom/battle.wav"));
  EXPECT_DOUBLE_EQ(director->music_volume(), 0.7);
  EXPECT_FALSE(director->is_muted());
  EXPECT_EQ(director->current_track(), Track::NONE);
  // The ambient target is the volume in decibels, 20 * log10(0.7) = -3.098. The battle track sits
  // 4 dB below that, at -7.098.
  EXPECT_NEAR(director->target_level(Track::AMBIENT), -3.098, 0.001);
  EXPECT_NEAR(director->target_level(Track::BATTLE), -7.098, 0.001);

  director->play_ambient();
  EXPECT_TRUE(director->ambient_player().is_playing());
  EXPECT_DOUBLE_EQ(ambient_level(), AudioDirector::SILENT_DB);
  // The fade takes about 1.6 seconds and is linear in decibels, so after 0.8 it should be near
  // -31.5. The 0.7 dB allowed is worth about 0.02 seconds of fade.
  run_for(0.8);
  EXPECT_NEAR(ambient_level(), (-60.0 - 3.098) / 2, 0.7) << "halfway through a linear fade";
  run_for(0.85);
  EXPECT_NEAR(ambient_level(), director->target_level(Track::AMBIENT), 1e-9);
  director->play_ambient();
  EXPECT_NEAR(ambient_level(), director->target_level(Track::AMBIENT), 1e-9) << "asking again changes nothing";
}

// Seen from the battle request at 0, the fight ends at 3.0, the track is still battle at 6.9 and
// has changed at 7.1. A return asked for during the hold is kept as pending, not refused.
TEST_F(AudioDirectorTest, AShortFightHoldsTheBattleTrackSevenSecondsThenFadesBack) {
  director->play_ambient();
  run_for(2.0);
  director->play_battle();
  run_for(1.7);
  EXPECT_NEAR(battle_level(), director->target_level(Track::BATTLE), 1e-9);
  EXPECT_FALSE(director->ambient_player().is_playing()) << "stopped when its fade-out ended";
  run_for(1.3);
  director->play_ambient();  // the fight ended 3 seconds after it started
  EXPECT_TRUE(director->return_pending());
  run_for(3.9);
  EXPECT_EQ(director->current_track(), Track::BATTLE);
  run_for(0.2);
  EXPECT_EQ(director->current_track(), Track::AMBIENT);
  EXPECT_FALSE(director->return_pending());
  // The change of track only starts the crossfade: the battle player keeps running until its own
  // fade-out ends, which the next wait covers.
  EXPECT_TRUE(director->battle_player().is_playing());
  run_for(1.65);
  EXPECT_FALSE(director->battle_player().is_playing());
  EXPECT_NEAR(ambient_level(), director->target_level(Track::AMBIENT), 1e-9);
}

// The second request comes at 5.0, when the track is already at full level. It moves the end of
// the hold from 7.0 to 12.0, so battle must still be current at 11.9 and gone at 12.1.
TEST_F(AudioDirectorTest, ASecondFightRestartsTheHoldWithoutAFade) {
  director->play_battle();
  run_for(5.0);
  director->play_battle();
  EXPECT_NEAR(battle_level(), director->target_level(Track::BATTLE), 1e-9);
  EXPECT_FALSE(director->battle_player().has_running_tweens());
  director->play_ambient();
  run_for(6.9);
  EXPECT_EQ(director->current_track(), Track::BATTLE) << "seven seconds from the second request";
  run_for(0.2);
  EXPECT_EQ(director->current_track(), Track::AMBIENT);
}

TEST_F(AudioDirectorTest, AFightSoonAfterTheReturnTurnsTheBattleFadeRound) {
  director->play_battle();
  // Waiting past the seven-second hold makes the ambient request below take effect at once instead
  // of becoming pending.
  run_for(7.5);
  director->play_ambient();
  ASSERT_EQ(director->current_track(), Track::AMBIENT);
  run_for(0.8);
  const double halfway = battle_level();
  // Halfway from -7.098 to -60 is about -33.5, so -20 leaves ample room and still proves that the
  // fade-out is well under way.
  EXPECT_LT(halfway, -20.0);
  director->play_battle();
  EXPECT_TRUE(director->battle_player().is_playing());
  EXPECT_NEAR(battle_level(), halfway, 1e-9) << "not restarted from silence";
  // The old fade-out would have ended 1.6 seconds after it began. This wait reaches 1.8, so a stop
  // left over from it would show here.
  run_for(1.0);
  EXPECT_TRUE(director->battle_player().is_playing()) << "the old fade-out's stop was dropped";
  EXPECT_GT(battle_level(), halfway);
  run_for(0.7);
  EXPECT_NEAR(battle_level(), director->target_level(Track::BATTLE), 1e-9);
}

TEST_F(AudioDirectorTest, MuteAndVolumeActAtOnceAndAreStored) {
  director->play_battle();
  run_for(2.0);
  // No time passes between these calls and the checks, so a mute or volume change that went
  // through a fade would fail.
  director->set_muted(true);
  EXPECT_DOUBLE_EQ(battle_level(), AudioDirector::SILENT_DB);
  EXPECT_TRUE(UserPrefs::music_muted());
  director->set_muted(false);
  EXPECT_NEAR(battle_level(), director->target_level(Track::BATTLE), 1e-9);
  EXPECT_EQ(director->current_track(), Track::BATTLE);

  director->set_music_volume(0.0);
  EXPECT_DOUBLE_EQ(battle_level(), AudioDirector::SILENT_DB);
  EXPECT_TRUE(director->battle_player().is_playing()) << "runs on silently";
  // Volumes above 1 are clamped before they are stored. Full volume is 0 dB, which leaves the
  // battle track at its 4 dB offset.
  director->set_music_volume(3.0);
  EXPECT_DOUBLE_EQ(director->music_volume(), 1.0);
  EXPECT_DOUBLE_EQ(UserPrefs::music_volume(), 1.0);
  EXPECT_NEAR(battle_level(), -4.0, 1e-9);
}

// Same setup with no music files written, so neither player finds anything to load.
class AudioDirectorWithoutMusic : public AudioDirectorTest {
 protected:
  AudioDirectorWithoutMusic() : AudioDirectorTest(false) {}
};

// The current track follows the requests even though no player can start, and the count of one
// shows that asking for a track does not repeat the warning from the setup.
TEST_F(AudioDirectorWithoutMusic, StaysSilentWarnsOnceAndStillFollowsRequests) {
  director->play_ambient();
  director->play_battle();
  run_for(0.5);
  EXPECT_EQ(director->current_track(), Track::BATTLE);
  EXPECT_FALSE(director->battle_player().is_playing());
  EXPECT_FALSE(director->ambient_player().is_playing());
  EXPECT_EQ(log.count("[WARN ] No audio found for AmbientPlayer"), 1);
  EXPECT_EQ(log.count("[WARN ] No audio found for BattlePlayer"), 1);
}

// No harness exists here, so callers that may run without an application have to expect null.
TEST(AudioDirectorInstance, NothingBeforeTheApplication) { EXPECT_EQ(AudioDirector::instance(), nullptr); }

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

// Only the output device is lacking here, not the music: the player still counts as playing and
// its fade still reaches the target level.
TEST(AudioDirectorWithoutDevice, TheGameCarriesOnSilentlyWhenNoAudioOpens) {
  testing::PackagedRoot root;
  root.write("assets/audio/ambient_explore.wav", silent_wave());
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because the pointer from getenv may no longer be valid once setenv changes
  // the variable. The pointer itself is later only compared with null, to tell an unset variable
  // from an empty one.
  const std::string saved = previous != nullptr ? previous : "";
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    // The inner block ends the application before the variable is put back, so the whole life of
    // the harness sees the driver that cannot open.
    testing::LogCapture log;
    testing::AppHarness harness;
    EXPECT_TRUE(harness.app().ok());
    EXPECT_FALSE(harness.app().audio_available());
    AudioDirector* director = AudioDirector::instance();
    harness.step();
    director->play_ambient();
    harness.run_for(2.0);
    EXPECT_TRUE(director->ambient_player().is_playing());
    EXPECT_NEAR(director->ambient_player().level_db(), director->target_level(Track::AMBIENT), 1e-9);
  }
  if (previous != nullptr) {
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    ::unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
}  // namespace quillon
