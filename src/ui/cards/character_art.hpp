#pragma once
// Every picture of a character, from one folder per character under ART_ROOT named by
// its identifier: the board token, the card, the full character card and the frames
// of its three animations. Each file is looked for once per run; a missing file or
// sequence is remembered, so it is warned about once. Without a renderer nothing
// loads and nothing is remembered.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/texture.hpp"

namespace quillon {

class CharacterArt {
 public:
  using Image = std::shared_ptr<Texture>;
  using Frames = std::vector<Image>;

  static constexpr const char* ART_ROOT = "assets/characters";

  static Image token(const std::string& id);
  static Image card(const std::string& id);
  // The full character card, or else the card.
  static Image character_card(const std::string& id);
  static Frames ability_frames(const std::string& id);
  static Frames victory_frames(const std::string& id);
  static Frames defeat_frames(const std::string& id);

  // The packaged path of a file in a character's folder.
  static std::string path_of(const std::string& id, const std::string& file_name);

 private:
  static Image image(const std::string& id, const std::string& file_name);
  static Frames frames(const std::string& id, const std::string& prefix);
};

}  // namespace quillon
