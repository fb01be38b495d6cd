/*
 * Shows one playing card, face or back, with selected and wild markings, and animates its dealing
 * and flipping. Setters only store state; draw() reads it each time and derives the body, border
 * and ink from it. The two animations share one tween slot and change only scale and opacity,
 * never which side is shown. A press on a selectable card is reported through `toggled`, and the
 * selection itself stays as it is until set_selected() is called.
 */
#include "ui/cards/card_view.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "audio/sound_effects.hpp"
#include "core/poker/card.hpp"
#include "core/settings/user_prefs.hpp"
#include "engine/canvas.hpp"
#include "engine/texture_cache.hpp"

namespace quillon {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr Color THIN_BORDER = CardView::BLACK.with_alpha(0.35f);
// The fill of the medallion drawn when the back image is missing: the field, a shade darker.
constexpr Color MEDALLION_FILL{0x16 / 255.0f, 0x1c / 255.0f, 0x2a / 255.0f, 1.0f};

// Corners are 60 degrees apart, starting at first_angle. Angle 0 puts a corner at the right,
// giving a flat top; -PI / 2 puts one at the top.
std::array<Vec2, 6> hexagon(Vec2 centre, float radius, float first_angle) {
  std::array<Vec2, 6> points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float angle = first_angle + PI / 3.0f * static_cast<float>(i);
    points[i] = centre + Vec2{std::cos(angle), std::sin(angle)} * radius;
  }
  return points;
}

Rect inset(const Rect& rect, float by) {
  return {rect.position + Vec2{by, by}, rect.size - Vec2{by * 2.0f, by * 2.0f}};
}

}  // namespace

// The node is taller than the card by SELECT_LIFT, which leaves room for a selected card to rise
// without changing the layout or being cut by the clip in draw().
CardView::CardView(Vec2 card_size, std::string name) : Node(std::move(name)), card_size_(card_size) {
  set_custom_minimum_size({card_size.x, card_size.y + SELECT_LIFT});
  set_size(custom_minimum_size());
  set_mouse_filter(MouseFilter::IGNORE);
}

void CardView::setup(int id, bool showing) {
  card_id_ = id;
  face_up_ = showing;
}

void CardView::set_selected(bool value) { selected_ = value; }

// Pointer events are let through while the card is not selectable, so it does not block what lies
// beneath it.
void CardView::set_selectable(bool value) {
  selectable_ = value;
  set_mouse_filter(value ? MouseFilter::STOP : MouseFilter::IGNORE);
}

void CardView::set_wild(bool value) { is_wild_ = value; }

// Empty for a face-down card as well as an invalid id, so the text never gives away a hidden card.
std::string CardView::corner_text() const {
  if (!face_up_ || !Card::is_valid(card_id_)) return {};
  return Card::display_rank(card_id_);
}

// Selection outranks wild: a card that is both gets the selected colour, though the WILD caption
// is still drawn on its face.
Color CardView::border_color() const {
  if (selected_) return SELECTED_BORDER;
  if (is_wild_) return WILD_BORDER;
  return THIN_BORDER;
}

float CardView::border_width() const { return selected_ || is_wild_ ? MARKED_BORDER : 1.5f; }

// An unselected card rests SELECT_LIFT below the node's top; selecting it moves the body up to 0.
Rect CardView::body_rect() const { return {{0.0f, selected_ ? 0.0f : SELECT_LIFT}, card_size_}; }

// Ends any running animation and restores full scale and opacity, so a card interrupted halfway
// through a deal does not stay small or faint. animation_ keeps its value after a tween ends,
// hence the ownership check before it is used.
Tween& CardView::restart_animation() {
  if (animation_ != nullptr && owns_running_tween(animation_)) animation_->kill();
  set_pivot({0.5f, 0.5f});
  set_scale({1.0f, 1.0f});
  set_opacity(1.0f);
  animation_ = &create_tween();
  return *animation_;
}

void CardView::animate_deal(double delay) {
  Tween& tween = restart_animation();
  // The starting look is applied at once, not by the tween, so the card stays invisible during the
  // delay. The sound follows the delay, just as growing and fading begin together.
  const auto start = static_cast<float>(DEAL_START_SCALE);
  set_scale({start, start});
  set_opacity(0.0f);
  tween.interval(delay);
  tween.callback([] { SoundEffects::play(SoundEffect::CARD_DEALT); });
  tween.property_from([this](double v) { set_scale({static_cast<float>(v), static_cast<float>(v)}); },
                      DEAL_START_SCALE, 1.0, DEAL_GROW_TIME, Easing::BACK_OUT);
  tween.parallel().property_from([this](double v) { set_opacity(static_cast<float>(v)); }, 0.0, 1.0,
                                 DEAL_FADE_TIME);
}

// Opens the card from a narrow strip to full width; the height is untouched. face_up_ does not
// change here, so the side to reveal must be set through setup().
void CardView::animate_flip(double delay) {
  Tween& tween = restart_animation();
  set_scale({static_cast<float>(FLIP_START_WIDTH), 1.0f});
  tween.interval(delay);
  tween.callback([] { SoundEffects::play(SoundEffect::CARD_FLIPPED); });
  tween.property_from([this](double v) { set_scale({static_cast<float>(v), 1.0f}); }, FLIP_START_WIDTH, 1.0,
                      FLIP_TIME, Easing::QUAD_OUT);
}

bool CardView::handle_input(const InputEvent& event) {
  if (!selectable_) return false;
  if (event.is_primary_press() && contains_global(event.position)) {
    toggled.emit(*this);
    return true;
  }
  return Node::handle_input(event);
}

const Texture* CardView::back_image() {
  // One image shared by all cards, fetched again only when the cache's generation changes. A
  // failed load is therefore not retried on each draw, and the returned pointer stays owned here.
  static std::shared_ptr<Texture> image;
  static std::uint64_t generation = 0;
  TextureCache& cache = TextureCache::shared();
  if (generation != cache.generation()) {
    generation = cache.generation();
    image = cache.get(BACK_IMAGE);
  }
  return image.get();
}

void CardView::draw(Canvas& canvas) {
  canvas.push_clip({{0, 0}, size()});
  const Rect body = body_rect();
  if (face_up_) {
    draw_face(canvas, body);
  } else {
    draw_back(canvas, body);
  }
  canvas.pop_clip();
}

// The four-colour deck replaces only diamonds and clubs; hearts and spades fall through to the
// usual red and black.
Color CardView::ink_of(int card_id, bool four_colour) {
  if (four_colour) {
    if (Card::suit_of(card_id) == static_cast<int>(Card::Suit::DIAMONDS)) return DIAMONDS_BLUE;
    if (Card::suit_of(card_id) == static_cast<int>(Card::Suit::CLUBS)) return CLUBS_GREEN;
  }
  return Card::is_red(card_id) ? RED : BLACK;
}

void CardView::draw_face(Canvas& canvas, const Rect& body) const {
  const float w = body.size.x;
  const float h = body.size.y;
  const float radius = w * 0.08f;
  canvas.fill_rounded_rect(body, radius, FACE_BG);
  // Guards the suit lookup below. A face-up card with an invalid id is drawn blank, but still gets
  // its wild caption and border.
  if (Card::is_valid(card_id_)) {
    const Color ink = ink_of(card_id_, UserPrefs::four_colour_deck());
    const auto suit = Card::SUIT_GLYPHS[static_cast<std::size_t>(Card::suit_of(card_id_))];
    const float rank_size = h * 0.2f;
    const Vec2 corner = body.position + Vec2{w * 0.07f, h * 0.035f};
    TextStyle rank_style{FontFace::BOLD, rank_size, ink};
    const Rect rank_box = canvas.text(Card::display_rank(card_id_), rank_style, corner);
    // The small suit sits under the rank, centred on it.
    TextStyle small_suit{FontFace::REGULAR, rank_size * 0.8f, ink};
    canvas.text(suit, small_suit, {rank_box.position.x + rank_box.size.x * 0.5f, rank_box.position.y + rank_box.size.y * 0.92f},
                HAlign::CENTRE, VAlign::TOP);
    TextStyle big_suit{FontFace::REGULAR, h * 0.42f, ink};
    canvas.text(suit, big_suit, body.position + Vec2{w * 0.5f, h * 0.63f}, HAlign::CENTRE, VAlign::CENTRE);
  }
  if (is_wild_) {
    TextStyle wild{FontFace::BOLD, h * 0.1f, WILD_BORDER, std::max(1.5f, h * 0.012f), BLACK};
    canvas.text("WILD", wild, body.position + Vec2{w * 0.07f, h * 0.955f}, HAlign::LEFT, VAlign::BOTTOM);
  }
  const float border = border_width();
  // A stroke straddles its path, so the path is moved in by half the width to keep the border
  // inside the body. The radius shrinks by the same amount to keep the corners concentric.
  canvas.stroke_rounded_rect(inset(body, border * 0.5f), std::max(0.0f, radius - border * 0.5f), border_color(),
                             border);
}

void CardView::draw_back(Canvas& canvas, const Rect& body) const {
  const float w = body.size.x;
  const float radius = w * 0.08f;
  const float line = std::max(1.0f, w * 0.012f);
  canvas.fill_rounded_rect(body, radius, BACK_BG);
  canvas.stroke_rounded_rect(inset(body, line * 0.5f), radius, BACK_PATTERN, line);
  const float frame = std::max(3.0f, w * 0.06f);
  const Rect field = inset(body, frame);

  // A honeycomb of flat-topped hexagons, clipped to the field so the frame stays plain.
  canvas.push_clip(field);
  const float cell = std::max(6.0f, w * 0.09f);
  const float column = cell * 1.5f;
  const float row = cell * std::sqrt(3.0f);
  const Vec2 centre = field.centre();
  // Half the cells that fit across the field, rounded down, plus two so the pattern runs past the
  // edges. A card 100 wide has a field of 88 and columns 13.5 apart: 3 + 2 = 5 on either side of
  // the centre.
  const int columns = static_cast<int>(field.size.x / column * 0.5f) + 2;
  const int rows = static_cast<int>(field.size.y / row * 0.5f) + 2;
  for (int c = -columns; c <= columns; ++c) {
    // Odd columns shift down half a row so the hexagons interlock. The test is against 0 because c
    // % 2 is -1 for negative odd columns.
    const float offset = (c % 2 != 0) ? row * 0.5f : 0.0f;
    for (int r = -rows; r <= rows; ++r) {
      const Vec2 at = centre + Vec2{column * static_cast<float>(c), row * static_cast<float>(r) + offset};
      // Drawn at 0.92 of the cell radius, which leaves a gap between neighbours instead of doubled
      // lines.
      const auto points = hexagon(at, cell * 0.92f, 0.0f);
      canvas.polyline(points, BACK_PATTERN, line, true);
    }
  }
  canvas.pop_clip();
  canvas.stroke_rounded_rect(field, radius * 0.5f, BACK_EDGE, line);

  const float mark = w * 0.62f;
  if (const Texture* logo = back_image()) {
    canvas.texture_fit(*logo, {centre - Vec2{mark, mark} * 0.5f, {mark, mark}});
  } else {
    // Without the image, two nested pointed-top hexagons stand in, the outer one as tall as the
    // picture's square.
    const auto outer = hexagon(centre, mark * 0.5f, -PI / 2.0f);
    canvas.fill_polygon(outer, MEDALLION_FILL);
    canvas.polyline(outer, BACK_EDGE, std::max(2.0f, w * 0.025f), true);
    const auto inner = hexagon(centre, mark * 0.33f, -PI / 2.0f);
    canvas.fill_polygon(inner, BACK_PATTERN);
    canvas.polyline(inner, BACK_EDGE, std::max(1.0f, w * 0.012f), true);
  }
}

}  // namespace quillon
