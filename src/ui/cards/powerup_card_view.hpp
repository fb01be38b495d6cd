#pragma once
// One powerup card: its art, its title and, in the full form, its rules text, on a
// rounded panel whose border marks a signature card and a hovering pointer. A tap
// raises `pressed` unless the view only shows the card for reading.

#include <string>

#include "core/base/signal.hpp"
#include "engine/node.hpp"
#include "engine/ui_theme.hpp"

namespace quillon {

class Label;
class TextureRect;

class PowerupCardView : public Node {
 public:
  static constexpr Color BACKGROUND{0x1d / 255.0f, 0x22 / 255.0f, 0x2b / 255.0f, 1.0f};        // 1d222b
  static constexpr Color BACKGROUND_HOVER{0x28 / 255.0f, 0x30 / 255.0f, 0x3c / 255.0f, 1.0f};  // 28303c
  static constexpr Color SIGNATURE_BORDER{1.0f, 0xb3 / 255.0f, 0x47 / 255.0f, 1.0f};           // ffb347
  static constexpr Color TITLE{0xe8 / 255.0f, 0xed / 255.0f, 0xf5 / 255.0f, 1.0f};             // e8edf5
  static constexpr Color HOVER_BORDER = UiTheme::ACCENT;
  static constexpr Color PLAIN_BORDER{1.0f, 1.0f, 1.0f, 0.18f};
  static constexpr Vec2 COMPACT_SIZE{280.0f, 400.0f};
  // The opacity of a card that cannot be played now, as the board's dimmed chips.
  static constexpr float REFUSED_OPACITY = 0.4f;
  static constexpr Vec2 FULL_SIZE{640.0f, 880.0f};
  // The full form keeps its art at this height and grows downwards for a long text.
  static constexpr float FULL_ART_HEIGHT = 380.0f;

  PowerupCardView(std::string card_id, bool is_signature = false, bool compact = true);

  const std::string& card_id() const { return card_id_; }
  bool is_signature() const { return is_signature_; }
  bool compact() const { return compact_; }
  // Another size than the form's own, for rows that must fit a given room.
  void set_card_size(Vec2 size);
  // For panels that show the card only for reading: taps go through and nothing is raised.
  void set_passes_taps(bool passes);
  bool passes_taps() const { return passes_taps_; }
  // Why the card cannot be played now, from the rules; empty when it can. A refused card
  // is dimmed and shows the reason as its tooltip; a tap still raises `pressed`, so that
  // its holder can say why.
  void set_refusal(std::string reason);
  const std::string& refusal() const { return refusal_; }
  bool refused() const { return !refusal_.empty(); }

  // The catalogue's name, or the id in words.
  static std::string title_for(const std::string& card_id);
  // The catalogue's "detail", else its "text", else nothing.
  static std::string body_for(const std::string& card_id);

  Color border_color() const;
  float border_width() const;
  Color background() const { return is_hovered() ? BACKGROUND_HOVER : BACKGROUND; }
  bool has_art() const;
  float height_for_width(float width) const override;

  Signal<const std::string&> pressed;

 protected:
  void draw(Canvas& canvas) override;
  void draw_over(Canvas& canvas) override;
  bool handle_input(const InputEvent& event) override;
  void layout_children() override;
  void entered_tree() override;
  Vec2 own_minimum_size() const override;

 private:
  void load_art();
  float padding() const { return compact_ ? 14.0f : 24.0f; }
  float gap() const { return compact_ ? 8.0f : 16.0f; }
  float title_height(float inner) const;

  std::string card_id_;
  bool is_signature_;
  bool compact_;
  bool passes_taps_ = false;
  std::string refusal_;
  std::uint64_t art_generation_ = 0;
  TextureRect* art_ = nullptr;
  Label* title_ = nullptr;
  Label* body_ = nullptr;
};

}  // namespace quillon
