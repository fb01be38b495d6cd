/*
 * Shows one powerup card in a compact or a full form, fixed at construction. The constructor
 * creates the child nodes, layout_children() stacks them from the top, and the two draw methods
 * paint the panel and the border around them. The border, its width and the background are worked
 * out from hover, refusal and signature at each draw, so changing those states needs no repainting
 * code here. The full form's height follows its text through height_for_width(), which uses the
 * same paddings and gaps as the layout.
 */
#include "ui/cards/powerup_card_view.hpp"

#include <algorithm>

#include "core/rules/powerup_data.hpp"
#include "engine/canvas.hpp"
#include "engine/label.hpp"
#include "engine/texture_cache.hpp"
#include "engine/texture_rect.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {

constexpr float CORNER = 18.0f;
constexpr Color PICTURE_WELL{0.0f, 0.0f, 0.0f, 0.22f};

}  // namespace

PowerupCardView::PowerupCardView(std::string card_id, bool is_signature, bool compact)
    : Node("PowerupCard"), card_id_(std::move(card_id)), is_signature_(is_signature), compact_(compact) {
  // From here on the member is read, not the parameter, whose text has been moved away.
  const Vec2 extent = compact_ ? COMPACT_SIZE : FULL_SIZE;
  set_custom_minimum_size(extent);
  set_size(extent);
  set_mouse_filter(MouseFilter::STOP);

  art_ = &add<TextureRect>("PowerupArt");
  title_ = &add<Label>("PowerupTitle", title_for(card_id_));
  title_->set_font_size(UIScale::f(compact_ ? 11 : 17));
  title_->set_face(FontFace::BOLD);
  title_->set_color(is_signature_ ? SIGNATURE_BORDER : TITLE);
  title_->set_align(HAlign::CENTRE);
  title_->set_wrap(true);
  // In the compact form body_ stays null, so code that touches it must test for that or for
  // compact_ first.
  if (!compact_) {
    body_ = &add<Label>("PowerupBody", body_for(card_id_));
    body_->set_font_size(UIScale::f(11));
    body_->set_color(UiTheme::TEXT.faded(0.7f));
    body_->set_align(HAlign::CENTRE);
    body_->set_valign(VAlign::TOP);
    body_->set_wrap(true);
  }
}

std::string PowerupCardView::title_for(const std::string& card_id) { return PowerupData::display_name(card_id); }

std::string PowerupCardView::body_for(const std::string& card_id) {
  const auto info = PowerupData::info(card_id);
  // An id the catalogue does not know gives an empty body.
  return info ? info->detail_or_text() : std::string();
}

void PowerupCardView::set_card_size(Vec2 size) {
  // The minimum is changed along with the size, or the form's own minimum from the constructor
  // would still stand.
  set_custom_minimum_size(size);
  set_size(size);
}

void PowerupCardView::set_passes_taps(bool passes) {
  passes_taps_ = passes;
  set_mouse_filter(passes ? MouseFilter::IGNORE : MouseFilter::STOP);
}

void PowerupCardView::set_refusal(std::string reason) {
  if (reason == refusal_) return;
  refusal_ = std::move(reason);
  set_opacity(refusal_.empty() ? 1.0f : REFUSED_OPACITY);
  set_tooltip(refusal_);
}

Color PowerupCardView::border_color() const {
  // Hover outranks the signature colour, but a refused card does not light up and keeps its
  // resting border. border_width() follows the same order.
  if (is_hovered() && !refused()) return HOVER_BORDER;
  return is_signature_ ? SIGNATURE_BORDER : PLAIN_BORDER;
}

float PowerupCardView::border_width() const {
  if (is_hovered() && !refused()) return 3.0f;
  return is_signature_ ? 2.0f : 1.0f;
}

bool PowerupCardView::has_art() const { return art_->texture() != nullptr; }

// Loads before the first draw, so has_art() can already answer once the card is in the tree.
void PowerupCardView::entered_tree() { load_art(); }

void PowerupCardView::load_art() {
  // Looked up again only when the renderer changed, so drawing never goes to the disk.
  const std::uint64_t generation = TextureCache::shared().generation();
  if (art_generation_ == generation) return;
  // Noted before the lookup, so a card without art is not searched for again at every draw.
  art_generation_ = generation;
  const auto path = PowerupData::art(card_id_);
  art_->set_texture(path ? TextureCache::shared().get(*path) : nullptr);
}

float PowerupCardView::title_height(float inner) const {
  // The title keeps room for two lines so every card of a row has its art at one height.
  return std::max(title_->height_for_width(1e6f) * 2.0f, title_->height_for_width(inner));
}

float PowerupCardView::height_for_width(float width) const {
  if (compact_) return minimum_size().y;
  const float pad = padding();
  const float inner = std::max(0.0f, width - pad * 2.0f);
  // The fixed parts come to 24 + 380 + 16 + 16 + 24 = 460. With the usual minimum of 880 the card
  // therefore grows once title and body together need more than 420.
  const float needed = pad + FULL_ART_HEIGHT + gap() + title_height(inner) + gap() + body_->height_for_width(inner) + pad;
  return std::max(custom_minimum_size().y, needed);
}

Vec2 PowerupCardView::own_minimum_size() const {
  if (compact_) return {};
  // The text is never measured narrower than the form's 640, even before the card has been given a
  // size.
  return {FULL_SIZE.x, height_for_width(std::max(size().x, FULL_SIZE.x))};
}

void PowerupCardView::layout_children() {
  Node::layout_children();
  const float pad = padding();
  const float inner = std::max(0.0f, size().x - pad * 2.0f);
  const float titles = title_height(inner);
  // The compact art takes what the title leaves: at 280 by 400 that is 400 - 28 - 8 = 364 less the
  // title's height, and never below zero.
  const float art_height =
      compact_ ? std::max(0.0f, size().y - pad * 2.0f - gap() - titles) : FULL_ART_HEIGHT;
  art_->set_rect({{pad, pad}, {inner, art_height}});
  title_->set_rect({{pad, pad + art_height + gap()}, {inner, titles}});
  if (body_ != nullptr) {
    const float top = pad + art_height + gap() + titles + gap();
    body_->set_rect({{pad, top}, {inner, std::max(0.0f, size().y - pad - top)}});
  }
}

void PowerupCardView::draw(Canvas& canvas) {
  // Repeated here because the renderer can change while the card stays in the tree.
  load_art();
  canvas.fill_rounded_rect({{0, 0}, size()}, CORNER, background());
  canvas.fill_rounded_rect(art_->rect(), CORNER * 0.6f, PICTURE_WELL);
}

void PowerupCardView::draw_over(Canvas& canvas) {
  const float width = border_width();
  // A stroke is centred on its path, so the path moves in by half the width to keep the border
  // inside the card. At width 3 it starts at 1.5, is 3 smaller each way and has a radius of 16.5.
  const Rect edge{{width * 0.5f, width * 0.5f}, size() - Vec2{width, width}};
  canvas.stroke_rounded_rect(edge, CORNER - width * 0.5f, border_color(), width);
}

bool PowerupCardView::handle_input(const InputEvent& event) {
  // Returns unhandled before the base class sees the event, so a card shown for reading consumes
  // nothing.
  if (passes_taps_) return false;
  if (event.is_primary_press() && contains_global(event.position)) {
    pressed.emit(card_id_);
    return true;
  }
  return Node::handle_input(event);
}

}  // namespace quillon
