#pragma once
// One playing card drawn by itself, face up or face down, at the size its user chose:
// a selected card stands SELECT_LIFT higher, a wild one carries a green mark, and a
// selectable one reports taps. It keeps no game state; its user decides selection.

#include <string>

#include "core/base/signal.hpp"
#include "engine/node.hpp"
#include "engine/ui_theme.hpp"

namespace quillon {

class Canvas;
class Texture;
class Tween;

class CardView : public Node {
 public:
  static constexpr Color RED{0xd9 / 255.0f, 0x4f / 255.0f, 0x4f / 255.0f, 1.0f};              // d94f4f
  static constexpr Color BLACK{0x22 / 255.0f, 0x26 / 255.0f, 0x2e / 255.0f, 1.0f};            // 22262e
  static constexpr Color FACE_BG{0xf2 / 255.0f, 0xec / 255.0f, 0xe0 / 255.0f, 1.0f};          // f2ece0
  static constexpr Color SELECTED_BORDER = UiTheme::ACCENT;
  static constexpr Color WILD_BORDER{0x8f / 255.0f, 0xe3 / 255.0f, 0xa0 / 255.0f, 1.0f};      // 8fe3a0
  // The four-colour deck the player may choose: diamonds blue and clubs green, so that no
  // two suits share a colour. The green is dark, so that a red-green colour-blind eye
  // still tells it from the hearts' red by lightness, and from the spades' black.
  static constexpr Color DIAMONDS_BLUE{0x2f / 255.0f, 0x6f / 255.0f, 0xd6 / 255.0f, 1.0f};    // 2f6fd6
  static constexpr Color CLUBS_GREEN{0x1b / 255.0f, 0x5e / 255.0f, 0x20 / 255.0f, 1.0f};      // 1b5e20
  static constexpr Color BACK_BG{0x22 / 255.0f, 0x2b / 255.0f, 0x3f / 255.0f, 1.0f};          // 222b3f
  static constexpr Color BACK_PATTERN{0x3c / 255.0f, 0x4a / 255.0f, 0x6b / 255.0f, 1.0f};     // 3c4a6b
  static constexpr Color BACK_EDGE{0xd6 / 255.0f, 0xac / 255.0f, 0x5a / 255.0f, 1.0f};        // d6ac5a
  static constexpr float SELECT_LIFT = 14.0f;
  static constexpr float MARKED_BORDER = 4.0f;
  static constexpr const char* BACK_IMAGE = "assets/branding/logo_card_back.png";

  static constexpr double DEAL_START_SCALE = 0.7;
  static constexpr double DEAL_GROW_TIME = 0.22;
  static constexpr double DEAL_FADE_TIME = 0.18;
  static constexpr double FLIP_START_WIDTH = 0.02;
  static constexpr double FLIP_TIME = 0.26;

  explicit CardView(Vec2 card_size, std::string name = "CardView");

  // Face up when `showing`; a face-down view shows the back whatever its id.
  void setup(int id, bool showing);
  void set_selected(bool value);
  void set_selectable(bool value);
  void set_wild(bool value);

  int card_id() const { return card_id_; }
  bool face_up() const { return face_up_; }
  bool selectable() const { return selectable_; }
  bool selected() const { return selected_; }
  bool is_wild() const { return is_wild_; }
  Vec2 card_size() const { return card_size_; }

  // The colour of a card's rank and suit: red or black, or with the four-colour deck
  // on, a colour of its own for each suit.
  static Color ink_of(int card_id, bool four_colour);

  // What the view shows, as drawn.
  bool shows_back() const { return !face_up_; }
  // The rank in the corner ("10" for a ten); empty on a back or an empty face.
  std::string corner_text() const;
  bool shows_wild_mark() const { return face_up_ && is_wild_; }
  Color border_color() const;
  float border_width() const;
  // Where the card body lies inside the view.
  Rect body_rect() const;

  // Arrivals, about the view's centre, each with its sound as it begins; a new one
  // replaces one still running.
  void animate_deal(double delay);
  void animate_flip(double delay);

  Signal<CardView&> toggled;

 protected:
  void draw(Canvas& canvas) override;
  bool handle_input(const InputEvent& event) override;

 private:
  void draw_face(Canvas& canvas, const Rect& body) const;
  void draw_back(Canvas& canvas, const Rect& body) const;
  Tween& restart_animation();
  // The card-back image, looked up once for every view; null when it is missing.
  static const Texture* back_image();

  Vec2 card_size_;
  int card_id_ = -1;
  bool face_up_ = true;
  bool selectable_ = false;
  bool selected_ = false;
  bool is_wild_ = false;
  Tween* animation_ = nullptr;
};

}  // namespace quillon
