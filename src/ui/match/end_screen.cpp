/*
 * Carries what the screens at a character's end share: a fading scrim, a glow, a column with a
 * stage, lines and a button, and frame sequences on one clock. A derived constructor puts its
 * pictures on the stage, adds its lines, calls finish_column() and then hands over its sequences;
 * the column shows things in the order they were added. From then on update() advances the clock,
 * show_frame() picks the textures and draw() paints the backdrop.
 */
#include "ui/match/end_screen.hpp"

#include <algorithm>

#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/canvas.hpp"
#include "engine/label.hpp"
#include "engine/texture_rect.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/ui_scale.hpp"
#include "ui/widgets/ui_kit.hpp"

namespace quillon {
namespace {

constexpr Color SCRIM{0.02f, 0.02f, 0.04f, 1.0f};
constexpr float OUTLINE_WIDTH = 5.0f;

}  // namespace

// Frames beyond the six holds last the plain base time, so a longer sequence still plays.
double EndScreen::frame_duration(const std::array<double, 6>& holds, int i) {
  const double hold = i >= 0 && i < static_cast<int>(holds.size()) ? holds[static_cast<std::size_t>(i)] : 1.0;
  return BASE_FRAME_TIME * hold;
}

// Keeps 30 free on each side of a narrow screen: one 400 wide gives at most 340. A screen narrower
// than the margins gives 0, not a negative width.
float EndScreen::column_width(Vec2 screen) { return std::min(COLUMN_WIDTH, std::max(0.0f, screen.x - 60.0f)); }

double EndScreen::timeline_length(const std::array<double, 6>& holds, int count) {
  double total = 0.0;
  for (int i = 0; i < count; ++i) total += frame_duration(holds, i);
  return total;
}

int EndScreen::frame_at(const std::array<double, 6>& holds, int count, double elapsed, bool& finished) {
  finished = false;
  double end = 0.0;
  for (int i = 0; i < count; ++i) {
    end += frame_duration(holds, i);
    if (elapsed < end) return i;
  }
  finished = true;
  return std::max(0, count - 1);
}

EndScreen::EndScreen(std::string name, const Look& look) : Node(std::move(name)), look_(look) {
  set_mouse_filter(MouseFilter::STOP);
  column_ = &add<VBox>("EndColumn");
  column_->set_separation(18.0f);
  column_->set_alignment(BoxContainer::Align::CENTRE);
  stage_ = &column_->add<Node>("EndStage");
  stage_->set_mouse_filter(MouseFilter::IGNORE);
}

// The sound waits for the tree, so building a screen without showing it stays silent.
void EndScreen::entered_tree() {
  if (look_.sting) SoundEffects::play(*look_.sting);
}

Label& EndScreen::add_line(const std::string& name, const std::string& text, float base_size, Color color,
                           bool outlined, bool faint) {
  auto& line = UiKit::text(*column_, name, text, UiKit::centred(base_size, faint ? color.faded(0.6f) : color));
  if (outlined) line.set_outline(OUTLINE_WIDTH, Color(0, 0, 0, 0.85f));
  return line;
}

void EndScreen::finish_column() {
  auto& row = column_->add<HBox>("EndButtonRow");
  row.set_alignment(BoxContainer::Align::CENTRE);
  auto& button = row.add<Button>("CloseButton", "Continue");
  button.set_font_size(UIScale::f(22));
  button.set_custom_minimum_size({420.0f, 0.0f});
  button.pressed.connect([this] { close(); });
}

// Keeps a plain pointer to the picture, which must live as long as the screen. The first sequence
// added also decides where the glow stands. The first frame is set right away, without waiting for
// an update.
void EndScreen::add_sequence(TextureRect& picture, CharacterArt::Frames frames) {
  sequences_.push_back({&picture, std::move(frames)});
  playing_ = false;
  for (const Sequence& sequence : sequences_) playing_ = playing_ || !sequence.frames.empty();
  show_frame();
}

void EndScreen::close() {
  // Guards against a second close, from the button and the accept key or from a listener of the
  // signal.
  if (closing_) return;
  closing_ = true;
  closed.emit();
  queue_free();
}

bool EndScreen::handle_input(const InputEvent& event) {
  if (event.type == InputEvent::Type::ACCEPT) {
    close();
    return true;
  }
  // Nothing of the match below reacts while the screen is up.
  return true;
}

void EndScreen::update(double seconds) {
  opened_for_ += seconds;
  // With a fade of 0.4 seconds, 0.1 gives 0.25; a fade time of 0 shows everything at once and
  // avoids the division.
  const double fade = look_.fade_in > 0.0 ? std::min(1.0, opened_for_ / look_.fade_in) : 1.0;
  // Once the fade rests at 1 it no longer differs, so it asks for no more redraws.
  if (fade != fade_) request_redraw();
  fade_ = fade;
  if (!playing_) return;
  // A frame may be held for a while: the time counts all the same.
  request_update();
  elapsed_ += seconds;
  show_frame();
}

void EndScreen::show_frame() {
  int count = 0;
  // The longest sequence sets the length of the playback for all.
  for (const Sequence& sequence : sequences_) count = std::max(count, static_cast<int>(sequence.frames.size()));
  if (count == 0) return;
  bool finished = false;
  frame_ = frame_at(look_.holds, count, elapsed_, finished);
  if (finished) playing_ = false;
  for (const Sequence& sequence : sequences_) {
    if (sequence.frames.empty()) continue;
    // A shorter sequence rests on its last frame: at frame 5 one with 4 pictures shows its picture
    // 3. The test for empty above keeps the subtraction from wrapping.
    const std::size_t own = std::min(static_cast<std::size_t>(frame_), sequence.frames.size() - 1);
    sequence.picture->set_texture(sequence.frames[own]);
  }
}

void EndScreen::draw(Canvas& canvas) {
  const auto fade = static_cast<float>(fade_);
  canvas.fill_rect({{0, 0}, size()}, SCRIM.faded(look_.scrim_alpha * fade));
  if (sequences_.empty()) return;
  // The glow sits behind the first picture: a pile of faint discs, strongest in the middle.
  const TextureRect& picture = *sequences_.front().picture;
  const Rect box = picture.global_rect();
  // The picture's rectangle is global, while drawing happens in this node's own coordinates.
  const Vec2 centre = to_local(box.centre());
  const float radius = look_.glow_radius * box.size.y;
  // The middle lies under every disc, so their strengths add up there. Of 14 rings the outermost
  // has t = 1 and strength 0, and ring 7 has half of glow_strength, so the edge fades out softly.
  for (int i = look_.glow_rings; i >= 1; --i) {
    const float t = static_cast<float>(i) / static_cast<float>(look_.glow_rings);
    canvas.disc(centre, radius * t, look_.glow.faded(look_.glow_strength * (1.0f - t) * fade));
  }
}

void EndScreen::layout_children() {
  // Must come before the column is measured, since it sets the stage's minimum height, which is
  // part of the column's.
  place_pictures(size());
  const float width = column_width(size());
  const float height = column_->height_for_width(width);
  // A column taller than the screen starts at the top, so its first lines stay in view.
  column_->set_rect({{(size().x - width) * 0.5f, std::max(0.0f, (size().y - height) * 0.5f)}, {width, height}});
}

}  // namespace quillon
