#pragma once
// One looping music track played by the browser itself: an audio element streaming the
// file from its address, through a gain node of the page's one audio context (made at
// the first play, which the game holds back until the player's first touch). Decoding
// and mixing happen on the browser's side; nothing decoded is held by the game. A page
// without audio (the tests under node) keeps the track silent. Owns its element.

#include <string>

namespace quillon {

class WebAudioTrack {
 public:
  WebAudioTrack() = default;
  ~WebAudioTrack();
  WebAudioTrack(const WebAudioTrack&) = delete;
  WebAudioTrack& operator=(const WebAudioTrack&) = delete;

  // A late file plays from its address; a preloaded one from its bytes.
  void open(const std::string& packaged_path);
  // From the beginning, looping.
  void play();
  void stop();
  // Linear, 0 to 1.
  void set_gain(double gain);

  // The whole page's sound, as the page goes out of sight and comes back.
  static void pause_all(bool paused);

 private:
  int handle_ = 0;
};

}  // namespace quillon
