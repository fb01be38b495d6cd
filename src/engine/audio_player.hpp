#pragma once
// One looping sound track with a level in decibels. A node, so that fades (tweens on
// the level) end with it. Without an audio device the player keeps its state (playing,
// level) and stays silent, so the game behaves the same with or without sound. In a
// browser the track is streamed and played by the browser (WebAudioTrack).

#include <memory>
#include <string>

#include "engine/node.hpp"

struct Mix_Chunk;

namespace quillon {

class WebAudioTrack;

class AudioPlayer : public Node {
 public:
  explicit AudioPlayer(std::string name = {});
  ~AudioPlayer() override;

  // Loads a packaged file to loop over its whole length; false when it is missing
  // or does not decode (the player then has no track).
  bool load(const std::string& packaged_path);
  bool has_track() const { return has_track_; }
  const std::string& track_path() const { return path_; }

  // From the beginning; does nothing without a track.
  void play();
  void stop();
  bool is_playing() const { return playing_; }
  double level_db() const { return level_db_; }
  void set_level_db(double level);

 private:
  void apply_volume();

  // Only the browser build has the web track; its deleter lives where the type is known.
  struct WebTrackDeleter {
    void operator()(WebAudioTrack* track) const;
  };

  Mix_Chunk* chunk_ = nullptr;
  std::unique_ptr<WebAudioTrack, WebTrackDeleter> web_;
  int channel_ = -1;
  bool has_track_ = false;
  bool playing_ = false;
  double level_db_ = 0.0;
  std::string path_;
};

}  // namespace quillon
