/*
 * Plays a one-time animation for an ability and then removes itself. play() gathers the pictures,
 * builds the picture and the two labels, and starts a tween that owns the fade and the ending.
 * Meanwhile update() counts its own elapsed time to choose the frame, and draw() paints the scrim
 * and glow beneath the children, scaled by the same fade. Both clocks rely on frame_time(), which
 * keeps the fade-out from starting before the last frame has had its time.
 */
#include "ui/cards/ability_flourish.hpp"

#include <algorithm>

#include "core/rules/character.hpp"
#include "core/rules/powerup_data.hpp"
#include "engine/canvas.hpp"
#include "engine/label.hpp"
#include "engine/texture_cache.hpp"
#include "engine/texture_rect.hpp"
#include "engine/tween.hpp"
#include "ui/cards/character_art.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {

// The accent is looked up from the member, not the moved-from parameter; this needs ability_id_ to
// stay declared before accent_.
AbilityFlourish::AbilityFlourish(std::string ability_id)
    : Node("AbilityFlourish"), ability_id_(std::move(ability_id)), accent_(accent_for(ability_id_)) {
  set_full_rect();
  set_mouse_filter(MouseFilter::IGNORE);
}

bool AbilityFlourish::has_title(std::string_view ability_id) {
  return std::any_of(TITLES.begin(), TITLES.end(), [ability_id](const Title& t) { return t.id == ability_id; });
}

std::string AbilityFlourish::title_for(std::string_view ability_id) {
  for (const Title& entry : TITLES) {
    if (entry.id == ability_id) return std::string(entry.title);
  }
  return PowerupData::title_form(std::string(ability_id));
}

Color AbilityFlourish::accent_for(std::string_view ability_id) {
  for (const Title& entry : TITLES) {
    if (entry.id == ability_id) return entry.accent;
  }
  return Color::white();
}

// A lone frame is held for 0.14 * 8 = 1.12 s. In a longer animation the first frame lasts 0.14 *
// 1.7 = 0.238 s, and frames past the hold table get the plain 0.14 s.
double AbilityFlourish::frame_time(std::size_t index, std::size_t count) {
  if (count == 1) return BASE_FRAME_TIME * SINGLE_FRAME_HOLD;
  return BASE_FRAME_TIME * (index < FRAME_HOLDS.size() ? FRAME_HOLDS[index] : 1.0);
}

double AbilityFlourish::frames_end() const {
  double end = 0.0;
  for (std::size_t i = 0; i < frames_.size(); ++i) end += frame_time(i, frames_.size());
  return end;
}

void AbilityFlourish::play(const Character& character) { play(character.id(), character.display_name()); }

void AbilityFlourish::play(const std::string& character_id, const std::string& display_name) {
  // One object plays once: a second call would add the children and the tween again.
  if (playing_ || finished_) return;
  const bool card_art = std::find(CARD_ART_ABILITIES.begin(), CARD_ART_ABILITIES.end(), ability_id_) !=
                        CARD_ART_ABILITIES.end();
  if (!card_art) frames_ = CharacterArt::ability_frames(character_id);
  // Reached with no frames either because the ability is a card-art one or because the character
  // has none; the powerup's picture then serves as a single frame.
  if (frames_.empty()) {
    if (const auto path = PowerupData::art(ability_id_)) {
      if (auto picture = TextureCache::shared().get(*path)) frames_.push_back(std::move(picture));
    }
  }

  picture_ = &add<TextureRect>("FlourishPicture");
  name_ = &add<Label>("FlourishName", display_name);
  name_->set_font_size(UIScale::f(20));
  name_->set_face(FontFace::BOLD);
  name_->set_color(Color::white().faded(0.8f));
  name_->set_outline(5.0f, Color::hex("0b0d12"));
  name_->set_align(HAlign::CENTRE);
  name_->set_valign(VAlign::TOP);
  title_ = &add<Label>("FlourishTitle", title_for(ability_id_));
  title_->set_font_size(UIScale::f(34));
  title_->set_face(FontFace::BOLD);
  title_->set_color(accent_);
  title_->set_outline(8.0f, Color::hex("0b0d12"));
  title_->set_align(HAlign::CENTRE);
  title_->set_valign(VAlign::TOP);
  title_->set_wrap(true);

  if (frames_.empty()) {
    // Nothing to show: whoever waits goes on at once and nothing is ever drawn.
    hide();
    // Emits `finished` before play() returns, so listeners must be connected before calling
    // play().
    finish();
    return;
  }
  picture_->set_texture(frames_.front());
  playing_ = true;
  Tween& tween = create_tween();
  tween.property_from([this](double v) { fade_ = static_cast<float>(v); }, 0.0, 1.0, FADE_IN_TIME);
  // Runs alongside the fade-in, so the fade-out waits for the frames plus the hold: 1.12 + 0.75 =
  // 1.87 s with a single frame.
  tween.parallel().interval(frames_end() + HOLD);
  tween.property_from(
      [this](double v) {
        fade_ = static_cast<float>(v);
        // draw() applies fade_ to the scrim and glow only, so the picture and labels need their
        // opacity lowered separately. On the way in they stand at full strength from the start.
        set_content_opacity(fade_);
      },
      1.0, 0.0, FADE_OUT_TIME);
  tween.callback([this] { finish(); });
}

void AbilityFlourish::finish() {
  if (finished_) return;
  // Set before emitting, so a listener that leads back here finds the work done and the signal is
  // not raised twice. Removal is queued last, after listeners have run.
  finished_ = true;
  playing_ = false;
  finished.emit();
  queue_free();
}

void AbilityFlourish::set_content_opacity(float opacity) {
  for (Node* node : {static_cast<Node*>(picture_), static_cast<Node*>(name_), static_cast<Node*>(title_)}) {
    if (node != nullptr) node->set_opacity(opacity);
  }
}

void AbilityFlourish::update(double seconds) {
  if (!playing_ || frames_.empty()) return;
  request_update();
  elapsed_ += seconds;
  // The frame on show is the first whose running end lies beyond the time elapsed.
  double end = 0.0;
  // Once every frame's time is over no end lies beyond elapsed_, so the last frame stays through
  // the hold and fade-out. With two frames the ends are 0.238 and 0.378 s; at 0.3 s the second is
  // shown.
  std::size_t shown = frames_.size() - 1;
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    end += frame_time(i, frames_.size());
    if (end > elapsed_) {
      shown = i;
      break;
    }
  }
  if (shown != current_) {
    current_ = shown;
    picture_->set_texture(frames_[current_]);
  }
}

void AbilityFlourish::layout_children() {
  Node::layout_children();
  if (picture_ == nullptr) return;
  const Vec2 window = size();
  const Rect box{{window.x * (1.0f - WIDTH_FRACTION) * 0.5f, window.y * TOP_FRACTION},
                 {window.x * WIDTH_FRACTION, window.y * HEIGHT_FRACTION}};
  picture_->set_rect(box);
  const Rect image = picture_->image_rect();
  const float margin = window.x * 0.05f;
  const float text_width = std::max(0.0f, window.x - margin * 2.0f);
  // Measured from the bottom of the image as fitted, not of its box, so the name sits close under
  // a picture that does not fill the box's height.
  const float name_top = box.position.y + image.position.y + image.size.y + 18.0f;
  const float name_height = name_->height_for_width(text_width);
  name_->set_rect({{margin, name_top}, {text_width, name_height}});
  title_->set_rect({{margin, name_top + name_height + 6.0f}, {text_width, title_->height_for_width(text_width)}});
}

void AbilityFlourish::draw(Canvas& canvas) {
  if (fade_ <= 0.0f || picture_ == nullptr) return;
  canvas.fill_rect({{0, 0}, size()}, SCRIM.with_alpha(SCRIM_ALPHA * fade_));
  const Rect image = picture_->image_rect();
  const Vec2 centre = picture_->position() + image.centre();
  const float largest = GLOW_RADIUS * image.size.y;
  // Painted from the largest disc inward, so the overlaps add up and the glow brightens toward the
  // centre. The outermost has share 1, hence alpha 0, and is skipped; the disc at k = 7 gets half
  // of GLOW_ALPHA, times the fade.
  for (int k = GLOW_DISCS; k >= 1; --k) {
    const float share = static_cast<float>(k) / static_cast<float>(GLOW_DISCS);
    const float alpha = GLOW_ALPHA * (1.0f - share) * fade_;
    if (alpha <= 0.0f) continue;
    canvas.disc(centre, largest * share, accent_.with_alpha(alpha));
  }
}

}  // namespace quillon
