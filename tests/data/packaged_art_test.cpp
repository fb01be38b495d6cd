// Every picture and track the game asks for is packaged and loads through the engine, so
// a new character or powerup card without its art fails here rather than on a screen.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_director.hpp"
#include "audio/sound_effects.hpp"
#include "core/rules/game_config.hpp"
#include "engine/audio_player.hpp"
#include "engine/effect_player.hpp"
#include "core/platform/packaged_files.hpp"
#include "core/rules/powerup_data.hpp"
#include "core/rules/roster.hpp"
#include "core/rules/terrain.hpp"
#include "engine/texture_cache.hpp"
#include "support/app_harness.hpp"
#include "support/log_capture.hpp"
#include "ui/cards/character_art.hpp"
#include "ui/front/content_credits.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using testing::LogCapture;

// Animations are a few real frames, not one picture shown once.
constexpr std::size_t MIN_FRAMES = 3;

// Returns the raw bytes, or an empty string when the file cannot be opened, so callers must treat
// empty as missing.
std::string file_bytes(const std::string& packaged_path) {
  std::ifstream in(PackagedFiles::resolve(packaged_path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives an empty list when the roster fails to load; the caller checks the count, so the failure
// cannot pass as a loop over nothing.
std::vector<std::string> roster_ids() {
  Roster roster;
  if (!roster.load()) return {};
  return roster.available_character_ids();
}

// Every card a character can draw and every card of the catalogue.
std::set<std::string> every_card() {
  // A failed load returns an empty set, which the caller asserts against.
  Roster roster;
  std::set<std::string> cards;
  if (!roster.load()) return cards;
  for (const auto& id : roster.available_character_ids()) {
    for (const auto& card : roster.character(id)->deck) cards.insert(card);
  }
  // Adds catalogue cards that no deck holds. Cards found in both places, or in several decks,
  // collapse in the set and are checked once.
  for (const auto& id : PowerupData::all_ids()) cards.insert(id);
  return cards;
}

// Shared ground for the picture tests. The harness member is built before SetUp and destroyed
// after TearDown, so the engine that textures load through exists for the whole of each test.
class PackagedArt : public ::testing::Test {
 protected:
  // The catalogue is cached statically; dropping it before and after makes each test read the
  // packaged file and leaves nothing behind for the next.
  void SetUp() override { PowerupData::forget_cache(); }
  void TearDown() override { PowerupData::forget_cache(); }

  // Loads through the engine's texture cache, as every screen does.
  void expect_image(const std::string& path, int min_side) {
    SCOPED_TRACE(path);
    auto texture = TextureCache::shared().get(path);
    // A fatal assertion in a helper returns from the helper only, so the calling test carries on
    // and reports each missing picture.
    ASSERT_NE(texture, nullptr) << "missing or unreadable";
    // The shorter side counts: a 300 by 200 picture fails a minimum of 256.
    EXPECT_GE(std::min(texture->width(), texture->height()), min_side);
  }
  AppHarness harness_;
};

TEST_F(PackagedArt, EveryCharacterHasItsTokenCardsAndThreeAnimations) {
  const auto ids = roster_ids();
  // The count is exact, so adding a character means changing it here. It also stops the test when
  // the roster came back empty.
  ASSERT_EQ(ids.size(), 11u);
  // Opened after the roster is read, so what it holds comes from loading the art; the last check
  // wants no line at all.
  LogCapture log;
  for (const auto& id : ids) {
    SCOPED_TRACE(id);
    const auto token = CharacterArt::token(id);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->width(), token->height()) << "the board cuts tokens to a disc";
    EXPECT_GE(token->width(), 128);
    ASSERT_NE(CharacterArt::card(id), nullptr);
    const auto full = CharacterArt::character_card(id);
    ASSERT_NE(full, nullptr);
    EXPECT_NE(full, CharacterArt::card(id)) << "the menu card must be its own picture";
    EXPECT_GE(full->height(), 900) << "the menu shows it across most of the screen";
    // Pairs the file name prefix with the frames the engine found, because the ability animation
    // is stored as fx/frame_0.png and so on rather than under its own name.
    struct Sequence {
      const char* prefix;
      CharacterArt::Frames frames;
    };
    for (const auto& [prefix, frames] : {Sequence{"frame", CharacterArt::ability_frames(id)},
                                         Sequence{"victory", CharacterArt::victory_frames(id)},
                                         Sequence{"defeat", CharacterArt::defeat_frames(id)}}) {
      SCOPED_TRACE(prefix);
      // The frame count comes from what was loaded, so a sequence with missing files shows up as
      // too short.
      EXPECT_GE(frames.size(), MIN_FRAMES);
      // Compares file contents, since two copies of one picture would still load as separate
      // textures. Four frames of which two are identical leave three entries, and 3 differs from
      // 4.
      std::set<std::string> distinct;
      for (std::size_t n = 0; n < frames.size(); ++n) {
        distinct.insert(file_bytes(CharacterArt::path_of(id, "fx/" + std::string(prefix) + "_" +
                                                                 std::to_string(n) + ".png")));
      }
      EXPECT_EQ(distinct.size(), frames.size()) << "a frame repeats another";
    }
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(PackagedArt, EveryPowerupCardHasItsPictureAndItsFullCard) {
  const auto cards = every_card();
  ASSERT_FALSE(cards.empty());
  LogCapture log;
  for (const auto& card : cards) {
    SCOPED_TRACE(card);
    const auto art = PowerupData::art(card);
    ASSERT_TRUE(art.has_value());
    expect_image(*art, 256);
    const auto full = PowerupData::card_art(card);
    ASSERT_TRUE(full.has_value());
    // Compares the paths, so a catalogue entry that names one picture for both uses fails.
    EXPECT_NE(*full, *art) << "the store shows the full card, not the small picture";
    expect_image(*full, 400);
  }
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(PackagedArt, BoardTexturesIconsAndBrandingLoad) {
  LogCapture log;
  // Walks the table of weights for its abilities only, so an ability added there without an icon
  // fails here; the weight itself plays no part.
  for (const auto& [ability, weight] : GameConfig::ABILITY_WEIGHTS) {
    expect_image("assets/icons/ability_" + std::string(TileAbilities::name(ability)) + ".png", 64);
  }
  expect_image("assets/icons/ability_ring.png", 64);
  for (const char* stat : {"move", "attack", "range", "shields", "health"}) {
    expect_image("assets/icons/stat_" + std::string(stat) + ".png", 48);
  }
  for (const char* button : {"ui_settings", "ui_recentre", "ui_play", "ui_locked", "ui_end_turn", "ui_chest"}) {
    expect_image("assets/icons/" + std::string(button) + ".png", 64);
  }
  expect_image("assets/branding/logo_splash.png", 256);
  expect_image("assets/branding/logo_card_back.png", 128);
  for (const auto kind : Terrain::ALL) {
    // An edge is 46 board units long and takes one texel per unit, so a texture many
    // edges wide is seldom cut short at its end.
    const std::string path = "assets/terrain/" + std::string(Terrain::name_of(kind)) + "_edge.png";
    SCOPED_TRACE(path);
    auto texture = TextureCache::shared().get(path);
    ASSERT_NE(texture, nullptr);
    // Eight edges of 46 texels make 368, the least width accepted.
    EXPECT_GE(texture->width(), 8 * 46);
    EXPECT_GE(texture->height(), 9);
  }
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Neighbouring edges pick up the texture at a phase of their own, modulo its width, so
// its last column must run on into its first as smoothly as any two columns do.
TEST(TerrainTextures, WrapAroundWithoutASeam) {
  for (const auto kind : Terrain::ALL) {
    const std::string path = "assets/terrain/" + std::string(Terrain::name_of(kind)) + "_edge.png";
    SCOPED_TRACE(path);
    // Loads straight into memory instead of through the texture cache, because the test needs to
    // read pixels; that also spares it the app harness.
    SDL_Surface* loaded = IMG_Load(PackagedFiles::resolve(path).c_str());
    ASSERT_NE(loaded, nullptr);
    // Fixes the layout at four bytes a pixel in red, green, blue, alpha order, whatever the file
    // used. The converted surface is a copy, so the loaded one can be freed at once.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(surface, nullptr);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    // Measures how far two columns differ: the absolute differences of red, green and blue, summed
    // down the column and averaged over its rows. Columns that differ by 2 in each colour give 6.
    // Alpha is left out.
    auto column_step = [&](int a, int b) {
      double total = 0.0;
      for (int y = 0; y < surface->h; ++y) {
        for (int c = 0; c < 3; ++c) {
          // Rows are found through the pitch, since a surface may pad them beyond width times
          // four.
          total += std::abs(pixels[y * surface->pitch + a * 4 + c] - pixels[y * surface->pitch + b * 4 + c]);
        }
      }
      return total / surface->h;
    };
    std::vector<double> steps;
    // Stops one column early, so the wrap itself is not among the steps it is judged by.
    for (int x = 0; x + 1 < surface->w; ++x) steps.push_back(column_step(x, x + 1));
    std::sort(steps.begin(), steps.end());
    const double seam = column_step(surface->w - 1, 0);
    // After sorting, this index picks the 95th percentile. A texture 368 wide has 367 steps, and
    // 367 * 95 / 100 is 348, so the wrap may be no rougher than the step at index 348.
    EXPECT_LE(seam, steps[steps.size() * 95 / 100]) << "the wrap is rougher than 95 % of the texture";
    SDL_FreeSurface(surface);
  }
}

// Sound as the mixer holds it after loading. Zero channels marks a failed decode, so callers check
// that before dividing by it.
struct Decoded {
  std::vector<std::int16_t> samples;  // interleaved
  int channels = 0;
  int rate = 0;
};

// Loads a file through the mixer, which converts it to the format of the open device. The rate and
// channel count are therefore the device's, not the file's, and the audio device must be open
// first.
Decoded decode(const std::string& packaged_path) {
  Decoded out;
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  // Mix_QuerySpec returns 0 when no device is open. Any format but native signed 16-bit is turned
  // down too, because the cast below reads the buffer as such samples.
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS) return out;
  Mix_Chunk* chunk = Mix_LoadWAV(PackagedFiles::resolve(packaged_path).c_str());
  if (chunk == nullptr) return out;
  const auto* data = reinterpret_cast<const std::int16_t*>(chunk->abuf);
  // alen counts bytes, so it is divided by the sample size. The samples are copied out because the
  // chunk is freed below.
  out.samples.assign(data, data + chunk->alen / sizeof(std::int16_t));
  out.channels = channels;
  out.rate = frequency;
  Mix_FreeChunk(chunk);
  return out;
}

// Loudness of a stretch as a root mean square, where 1.0 is full scale. Positions are in frames
// and become sample indexes by the channel count: in stereo, 50 frames from frame 100 cover
// samples 200 to 299.
double rms(const Decoded& track, std::size_t first_frame, std::size_t frames) {
  double total = 0.0;
  const std::size_t begin = first_frame * track.channels;
  // A stretch that runs past the end is cut to what the track holds.
  const std::size_t end = std::min(track.samples.size(), begin + frames * track.channels);
  for (std::size_t i = begin; i < end; ++i) total += std::pow(track.samples[i] / 32768.0, 2);
  // The floor of 1 makes an empty stretch count as silence instead of dividing by zero.
  return std::sqrt(total / std::max<std::size_t>(1, end - begin));
}

TEST(PackagedMusic, TheDirectorPlaysBothTracksFromTheirOggFiles) {
  // Created before the harness so that lines logged while the app starts are caught as well.
  LogCapture log;
  AppHarness harness;
  ASSERT_TRUE(harness.app().audio_available()) << "the dummy audio driver should open";
  AudioDirector* director = AudioDirector::instance();
  ASSERT_NE(director, nullptr);
  harness.step();
  // Expects the first candidate by name, so falling back to another one fails even though music
  // would play.
  EXPECT_TRUE(log.contains(std::string("[INFO ] AmbientPlayer using ") + AudioDirector::AMBIENT_CANDIDATES[0]));
  EXPECT_TRUE(log.contains(std::string("[INFO ] BattlePlayer using ") + AudioDirector::BATTLE_CANDIDATES[0]));
  EXPECT_TRUE(director->ambient_player().has_track());
  EXPECT_TRUE(director->battle_player().has_track());
}

// Each track loops over its whole length: its last sample runs on into its first with
// no bigger jump than the music makes anyway, and neither end is a gap of silence.
TEST(PackagedMusic, BothTracksDecodeAndLoopWithoutAClick) {
  // Provides the open audio device that decode depends on.
  AppHarness harness;
  ASSERT_TRUE(harness.app().audio_available());
  for (const char* path : {AudioDirector::AMBIENT_CANDIDATES[0], AudioDirector::BATTLE_CANDIDATES[0]}) {
    SCOPED_TRACE(path);
    const Decoded track = decode(path);
    ASSERT_GT(track.channels, 0) << "does not decode";
    // A frame is one sample for each channel, so a stereo track has half as many frames as
    // samples.
    const std::size_t frames = track.samples.size() / track.channels;
    EXPECT_GE(static_cast<double>(frames) / track.rate, 20.0) << "too short a loop for music that runs all match";
    std::vector<int> steps;
    steps.reserve(frames);
    // Takes the largest jump among the channels, not their average, so a click in one channel is
    // not diluted by a quiet one. The seam below is measured the same way.
    for (std::size_t f = 0; f + 1 < frames; ++f) {
      int step = 0;
      for (int c = 0; c < track.channels; ++c) {
        step = std::max(step, std::abs(track.samples[(f + 1) * track.channels + c] - track.samples[f * track.channels + c]));
      }
      steps.push_back(step);
    }
    // Only the 99th percentile is needed, so this puts that one element in place without sorting a
    // list as long as the track.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int ordinary = steps[steps.size() * 99 / 100];
    int seam = 0;
    for (int c = 0; c < track.channels; ++c) {
      // Jumps from the last frame to the first, as playback does when it loops.
      seam = std::max(seam, std::abs(track.samples[c] - track.samples[(frames - 1) * track.channels + c]));
    }
    EXPECT_LE(seam, ordinary) << "the loop point jumps further than 99 % of the track's steps";
    // A tenth of a second: 4410 frames at a rate of 44100.
    const std::size_t window = track.rate / 10;
    const double start = rms(track, 0, window);
    const double end = rms(track, frames - window, window);
    EXPECT_GT(start, 0.01);
    EXPECT_GT(end, 0.01);
    // Compares the louder end with the quieter: 0.2 against 0.06 is about 3.3 and passes, 0.2
    // against 0.04 is 5 and fails.
    EXPECT_LT(std::max(start, end) / std::min(start, end), 4.0) << "the level drops at the loop point";
  }
}

// Effects answer a tap or a blow: each is short, the stings at the end of a match a little
// longer, and each is heard from its start rather than after a gap.
TEST(PackagedSound, EveryEffectDecodesIsShortAndIsHeard) {
  AppHarness harness;
  ASSERT_TRUE(harness.app().audio_available());
  std::uintmax_t bytes = 0;
  for (std::size_t i = 0; i < SoundEffects::FILES.size(); ++i) {
    const char* path = SoundEffects::FILES[i];
    SCOPED_TRACE(path);
    // The index is cast to the enum, so the file list must keep the enum's order; otherwise a
    // sting would be held to the shorter limit.
    const auto effect = static_cast<SoundEffect>(i);
    const bool sting = effect == SoundEffect::VICTORY || effect == SoundEffect::DEFEAT;
    const Decoded sound = decode(path);
    ASSERT_GT(sound.channels, 0) << "does not decode";
    const std::size_t frames = sound.samples.size() / sound.channels;
    const double seconds = static_cast<double>(frames) / sound.rate;
    EXPECT_LT(seconds, sting ? 3.0 : 1.5);
    EXPECT_GT(seconds, 0.03);
    // A fiftieth of a second, which is 882 frames at a rate of 44100.
    const std::size_t window = sound.rate / 50;
    EXPECT_GT(rms(sound, 0, window), 0.02) << "its first 20 ms are near silence";
    // The bar over the whole length is lower than for the start, as a dying tail pulls the average
    // down.
    EXPECT_GT(rms(sound, 0, frames), 0.01);
    // Adds up the packaged file sizes, not the decoded samples; together they must stay under
    // 102400 bytes.
    bytes += std::filesystem::file_size(PackagedFiles::resolve(path));
  }
  EXPECT_LT(bytes, 100u * 1024u) << "the effects are meant to stay small";
}

TEST(PackagedSound, EffectsNeverTakeTheMusicsChannels) {
  AppHarness harness;
  ASSERT_TRUE(harness.app().audio_available());
  AudioPlayer& music = harness.tree().services().add<AudioPlayer>("Music");
  ASSERT_TRUE(music.load(AudioDirector::AMBIENT_CANDIDATES[0]));
  music.play();
  // Counts playing channels from 0 up to App::MUSIC_CHANNELS, the range kept for music.
  // Mix_Playing gives 1 or 0 when asked about a single channel.
  auto music_channels_playing = [] {
    int playing = 0;
    for (int channel = 0; channel < App::MUSIC_CHANNELS; ++channel) playing += Mix_Playing(channel);
    return playing;
  };
  // The music has to be playing before the effects start, or the same count afterwards would prove
  // nothing.
  ASSERT_EQ(music_channels_playing(), 1);
  EffectPlayer effects;
  // More at once than there are effect channels: the latest take over the oldest effects.
  for (int round = 0; round < 2; ++round) {
    for (const char* path : SoundEffects::FILES) effects.play(path, 1.0);
  }
  // An effect that landed on another of the music's channels would raise this to 2.
  EXPECT_EQ(music_channels_playing(), 1);
  // Channel -1 asks for the count over all channels, so more than one means that effects are
  // sounding too.
  EXPECT_GT(Mix_Playing(-1), 1) << "the effects play beside the music";
}

TEST(PackagedCredits, TheCreditsNameEverySourceTheShortLineNames) {
  const std::string notice = file_bytes(ContentCredits::NOTICE_FILE);
  ASSERT_FALSE(notice.empty());
  const std::string line = ContentCredits::LINE;
  // Each name must appear in both texts, so adding a source to one and not the other is caught
  // once it is listed here.
  for (const char* source : {"game-icons.net", "CC BY 3.0", "Tabler Icons", "MIT", "Fluid"}) {
    EXPECT_NE(notice.find(source), std::string::npos) << source;
    EXPECT_NE(line.find(source), std::string::npos) << source;
  }
  EXPECT_NE(notice.find("Game-icons used:"), std::string::npos) << "the generator keeps the list of icons";
}

}  // namespace
}  // namespace quillon
