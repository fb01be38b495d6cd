#pragma once
// Short sounds, each played once, over the music: on the mixer's effect channels, so an
// effect never cuts a track off, and a burst of effects takes over the oldest effect's
// channel. Each file is decoded once, on its first use, and kept while the player lives.
// Without an audio device nothing sounds and nothing fails.

#include <map>
#include <string>

struct Mix_Chunk;

namespace quillon {

class EffectPlayer {
 public:
  EffectPlayer() = default;
  virtual ~EffectPlayer();
  EffectPlayer(const EffectPlayer&) = delete;
  EffectPlayer& operator=(const EffectPlayer&) = delete;

  // Decodes a packaged file ahead of its first play. False when it is missing or does
  // not decode; without an audio device, whether it exists.
  virtual bool load(const std::string& packaged_path);
  // Plays the file once at `gain`, 0 to 1; a file that cannot be loaded stays silent.
  virtual void play(const std::string& packaged_path, double gain);

 private:
  // Null for a file that was tried and did not serve, so it is not read again.
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace quillon
