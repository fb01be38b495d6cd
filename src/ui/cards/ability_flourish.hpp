#pragma once
// The short full-window showpiece of a special card or ability: the character's ability
// frames (or the card's picture) over a darkened window with a glow in the ability's
// accent, the character's name and the ability's title, then a fade. Never takes input.
// Raises `finished` exactly once, when it is over (at once when there is nothing to
// show), and then removes itself; its timing lives in its own tweens, so it ends with it.
// Laid over a screen as a child it lets every tap reach the screen beneath.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class Character;
class Label;
class Texture;
class TextureRect;

class AbilityFlourish : public Node {
 public:
  struct Title {
    std::string_view id;
    std::string_view title;
    Color accent;
  };

  static constexpr double BASE_FRAME_TIME = 0.14;
  static constexpr std::array<double, 6> FRAME_HOLDS{1.7, 1.0, 1.1, 1.6, 1.0, 2.4};
  static constexpr double SINGLE_FRAME_HOLD = 8.0;
  static constexpr double HOLD = 0.75;
  static constexpr double FADE_IN_TIME = 0.12;
  static constexpr double FADE_OUT_TIME = 0.22;
  static constexpr float HEIGHT_FRACTION = 0.52f;
  static constexpr float WIDTH_FRACTION = 0.94f;
  static constexpr float TOP_FRACTION = 0.16f;
  static constexpr float SCRIM_ALPHA = 0.78f;
  static constexpr int GLOW_DISCS = 14;
  static constexpr float GLOW_RADIUS = 0.62f;
  static constexpr float GLOW_ALPHA = 0.055f;
  static constexpr Color SCRIM{0.016f, 0.02f, 0.04f, 1.0f};

  static constexpr std::array<Title, 11> TITLES{{
      {"dead_mans_hand", "DEAD MAN'S HAND", {0xe8 / 255.0f, 0xc0 / 255.0f, 0x4a / 255.0f, 1.0f}},
      {"total_recall", "TOTAL RECALL", {0x5a / 255.0f, 0xd2 / 255.0f, 0xe8 / 255.0f, 1.0f}},
      {"sever", "SEVER", {0x7d / 255.0f, 0xe8 / 255.0f, 1.0f, 1.0f}},
      {"off_with_their_heads", "OFF WITH THEIR HEADS!", {0xe0 / 255.0f, 0x50 / 255.0f, 0x4a / 255.0f, 1.0f}},
      {"flow", "FLOW", {0x7e / 255.0f, 0xe8 / 255.0f, 0xa8 / 255.0f, 1.0f}},
      {"counterpunch", "COUNTERPUNCH", {1.0f, 0xb3 / 255.0f, 0x47 / 255.0f, 1.0f}},
      {"mind_swap", "MIND SWAP", {0xc0 / 255.0f, 0x7b / 255.0f, 0xe0 / 255.0f, 1.0f}},
      {"rooted", "ROOTED", {0x8f / 255.0f, 0xb4 / 255.0f, 0x6a / 255.0f, 1.0f}},
      {"right_of_refusal", "RIGHT OF REFUSAL", {0x9f / 255.0f, 0xb4 / 255.0f, 0xc8 / 255.0f, 1.0f}},
      {"redrum", "REDRUM", {0xc8 / 255.0f, 0x32 / 255.0f, 0x3c / 255.0f, 1.0f}},
      {"huckleberry", "I'M YOUR HUCKLEBERRY", {0xe8 / 255.0f, 0xc0 / 255.0f, 0x4a / 255.0f, 1.0f}},
  }};
  // Abilities that always show the powerup card's picture, never the character's frames.
  static constexpr std::array<std::string_view, 5> CARD_ART_ABILITIES{
      "huckleberry", "money_grab", "engage", "burn_and_turn", "keep_your_chin_up"};

  explicit AbilityFlourish(std::string ability_id);

  // Whether the ability has a title of its own in TITLES.
  static bool has_title(std::string_view ability_id);
  // The title, or the id in words with each word capitalised.
  static std::string title_for(std::string_view ability_id);
  // The accent, or white.
  static Color accent_for(std::string_view ability_id);
  // How long frame `index` of an animation of `count` frames is shown.
  static double frame_time(std::size_t index, std::size_t count);

  // Builds and starts the flourish for the character: its id chooses the frames, its
  // display name is shown.
  void play(const Character& character);
  void play(const std::string& character_id, const std::string& display_name);

  const std::string& ability_id() const { return ability_id_; }
  bool is_playing() const { return playing_; }
  std::size_t frame_count() const { return frames_.size(); }
  // The frame on show; meaningful only while there are frames.
  std::size_t current_frame() const { return current_; }
  float fade() const { return fade_; }
  double elapsed() const { return elapsed_; }
  // When the last frame ends, counted from the start.
  double frames_end() const;

  Signal<> finished;

 protected:
  void update(double seconds) override;
  void draw(Canvas& canvas) override;
  void layout_children() override;

 private:
  void finish();
  void set_content_opacity(float opacity);

  std::string ability_id_;
  Color accent_;
  std::vector<std::shared_ptr<Texture>> frames_;
  std::size_t current_ = 0;
  double elapsed_ = 0.0;
  bool playing_ = false;
  bool finished_ = false;
  float fade_ = 0.0f;
  TextureRect* picture_ = nullptr;
  Label* name_ = nullptr;
  Label* title_ = nullptr;
};

}  // namespace quillon
