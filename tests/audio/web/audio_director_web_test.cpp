/*
 * Checks that in a browser a music request is remembered but stays unheard until the player
 * touches the page. The test asks for the ambient track, lets time pass, then feeds a finger event
 * through SDL's queue and expects the player to start.
 */
#include "audio/audio_director.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/audio_player.hpp"
#include "support/app_harness.hpp"
#include "support/log_capture.hpp"
#include "support/packaged_root.hpp"

namespace quillon {
namespace {

// A tenth of a second of silence as 16-bit mono PCM.
std::string silent_wave() {
  const std::uint32_t rate = 22050;
  const std::uint32_t samples = rate / 10;
  auto u32 = [](std::string& out, std::uint32_t v) {
    // Numbers go out low byte first, as the WAV format requires.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [](std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
  };
  std::string wave = "RIFF";
  // 36 header bytes follow this field, plus 2205 samples of two bytes: 4446.
  u32(wave, 36 + samples * 2);
  wave += "WAVEfmt ";
  u32(wave, 16);
  u16(wave, 1);
  u16(wave, 1);
  u32(wave, rate);
  u32(wave, rate * 2);
  u16(wave, 2);
  u16(wave, 16);
  wave += "data";
  u32(wave, samples * 2);
  wave.append(samples * 2, '\0');
  return wave;
}

TEST(AudioDirectorInABrowser, TheMusicWaitsForThePlayersFirstTouch) {
  testing::PackagedRoot root;
  root.write("assets/audio/ambient_explore.wav", silent_wave());
  testing::LogCapture log;
  testing::AppHarness harness;
  AudioDirector* director = AudioDirector::instance();
  ASSERT_NE(director, nullptr);
  harness.step();

  director->play_ambient();
  // Half a second passes so that a start merely delayed by some frames would be caught.
  harness.run_for(0.5);
  EXPECT_EQ(director->current_track(), AudioDirector::Track::AMBIENT);
  EXPECT_FALSE(director->ambient_player().is_playing()) << "a page may not sound before it is touched";

  // SDL gives finger positions as fractions of the window, so this is its centre. The event is
  // only queued by the push and gets handled in the next step, without a second music request.
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.x = 0.5f;
  touch.tfinger.y = 0.5f;
  SDL_PushEvent(&touch);
  harness.step();
  EXPECT_TRUE(director->ambient_player().is_playing());
}

}  // namespace
}  // namespace quillon
