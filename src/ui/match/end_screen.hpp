#pragma once
// What the victory, defeat and elimination screens share: a full-window overlay that dims
// the match, fades in, plays character frames once on one clock and holds the last, shows
// its texts under the pictures and raises `closed` once on "Continue" or the confirm key.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "audio/sound_effects.hpp"
#include "core/base/signal.hpp"
#include "engine/color.hpp"
#include "engine/node.hpp"
#include "ui/cards/character_art.hpp"

namespace quillon {

class Button;
class Label;
class TextureRect;
class VBox;

class EndScreen : public Node {
 public:
  static constexpr double BASE_FRAME_TIME = 0.16;
  static constexpr float COLUMN_WIDTH = 1000.0f;
  static float column_width(Vec2 screen);
  // How long frame i of a timeline of `count` frames shows.
  static double frame_duration(const std::array<double, 6>& holds, int i);
  // The frame shown after `elapsed` seconds, and whether the timeline has run out (the
  // last frame then stays).
  static int frame_at(const std::array<double, 6>& holds, int count, double elapsed, bool& finished);
  static double timeline_length(const std::array<double, 6>& holds, int count);

  // The design numbers that tell the three screens apart.
  struct Look {
    std::array<double, 6> holds{};
    float scrim_alpha = 0.88f;
    double fade_in = 0.35;
    Color glow;
    int glow_rings = 14;
    float glow_strength = 0.05f;
    float glow_radius = 0.62f;  // of the glowing picture's height
    std::optional<SoundEffect> sting;  // played as the screen opens
  };

  void close();
  bool is_playing() const { return playing_; }
  int frame_index() const { return frame_; }
  double fade_level() const { return fade_; }

  Signal<> closed;

 protected:

  EndScreen(std::string name, const Look& look);
  // The column under the pictures: subclasses add their texts, then call finish_column.
  VBox& column() { return *column_; }
  Node& stage() { return *stage_; }
  Label& add_line(const std::string& name, const std::string& text, float base_size, Color color,
                  bool outlined, bool faint);
  void finish_column();
  // Pictures shown frame by frame on the shared clock; the first is the one that glows.
  void add_sequence(TextureRect& picture, CharacterArt::Frames frames);
  // Placed again whenever the window changes size.
  virtual void place_pictures(Vec2 screen) = 0;

  bool handle_input(const InputEvent& event) override;
  void entered_tree() override;
  void update(double seconds) override;
  void draw(Canvas& canvas) override;
  void layout_children() override;

 private:
  struct Sequence {
    TextureRect* picture = nullptr;
    CharacterArt::Frames frames;
  };
  void show_frame();

  Look look_;
  VBox* column_ = nullptr;
  Node* stage_ = nullptr;
  std::vector<Sequence> sequences_;
  double elapsed_ = 0.0;
  double opened_for_ = 0.0;
  int frame_ = 0;
  bool playing_ = false;
  double fade_ = 0.0;
  bool closing_ = false;
};

}  // namespace quillon
