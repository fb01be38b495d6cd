#include "support/layout_audit.hpp"

#include <algorithm>
#include <cmath>

#include "core/base/format.hpp"
#include "engine/button.hpp"
#include "engine/fonts.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/rich_text_label.hpp"
#include "engine/scene_tree.hpp"
#include "engine/scroll_container.hpp"
#include "engine/slider.hpp"
#include "engine/texture_rect.hpp"
#include "ui/board/hex_board_view.hpp"
#include "ui/cards/card_view.hpp"
#include "ui/cards/powerup_card_view.hpp"

namespace quillon::testing {
namespace {

// What a control is to the eye and the finger.
enum class Kind {
  NONE,     // containers, panels, drawings: not checked on their own
  TEXT,     // read
  FINGER,   // tapped or dragged
  PICTURE,  // looked at; text may stand on it
};

Kind kind_of(const Node& node) {
  if (const auto* button = dynamic_cast<const Button*>(&node)) {
    // A button with nothing on it is a backdrop that only shields what is behind it.
    return button->text().empty() && !button->icon() && button->mouse_filter() == Node::MouseFilter::IGNORE
               ? Kind::NONE
               : Kind::FINGER;
  }
  if (dynamic_cast<const Slider*>(&node) != nullptr) return Kind::FINGER;
  // An empty text shows nothing; it only holds its place.
  if (const auto* label = dynamic_cast<const Label*>(&node)) return label->text().empty() ? Kind::NONE : Kind::TEXT;
  if (const auto* rich = dynamic_cast<const RichTextLabel*>(&node)) {
    return rich->markup().empty() ? Kind::NONE : Kind::TEXT;
  }
  if (const auto* card = dynamic_cast<const CardView*>(&node)) return card->selectable() ? Kind::FINGER : Kind::PICTURE;
  if (const auto* card = dynamic_cast<const PowerupCardView*>(&node)) {
    return card->passes_taps() ? Kind::PICTURE : Kind::FINGER;
  }
  if (const auto* image = dynamic_cast<const TextureRect*>(&node)) return image->texture() ? Kind::PICTURE : Kind::NONE;
  return Kind::NONE;
}

bool is_ancestor(const Node* up, const Node* node) {
  for (const Node* at = node->parent(); at != nullptr; at = at->parent()) {
    if (at == up) return true;
  }
  return false;
}

// Within `outer`, give or take the slack.
bool inside(const Rect& rect, const Rect& outer, float slack) {
  return rect.left() >= outer.left() - slack && rect.top() >= outer.top() - slack &&
         rect.right() <= outer.right() + slack && rect.bottom() <= outer.bottom() + slack;
}

// The box a control is drawn on: its nearest ancestor panel that is filled and is not a
// shade over the whole window.
const Node* box_of(const Node& node, Vec2 window) {
  for (const Node* at = node.parent(); at != nullptr; at = at->parent()) {
    const auto* panel = dynamic_cast<const Panel*>(at);
    if (panel == nullptr || panel->fill().a < 0.5f) continue;
    const Rect rect = panel->global_rect();
    if (rect.size.x >= window.x - 1.0f && rect.size.y >= window.y - 1.0f) continue;
    return panel;
  }
  return nullptr;
}

std::string describe(const Rect& r) { return format("(%.0f, %.0f, %.0f x %.0f)", r.left(), r.top(), r.size.x, r.size.y); }

}  // namespace

LayoutAudit::LayoutAudit(SceneTree& tree, Vec2 window) : tree_(tree), window_(window) {
  const Vec2 layout = tree.size();
  dp_per_unit_ = short_side_dp(window) / std::max(1.0f, std::min(layout.x, layout.y));
  pixels_per_unit_ = window.x / std::max(1.0f, layout.x);
}

float LayoutAudit::short_side_dp(Vec2 window) {
  const float longer = std::max(window.x, window.y);
  const float shorter = std::max(1.0f, std::min(window.x, window.y));
  return longer / shorter >= PHONE_ASPECT ? PHONE_SHORT_SIDE_DP : TABLET_SHORT_SIDE_DP;
}

std::vector<LayoutAudit::Finding> LayoutAudit::run() const {
  std::vector<Finding> findings;
  if (Node* screen = tree_.screen()) check_layer(*screen, screen->name(), findings);
  for (Node* overlay : tree_.overlays()) check_layer(*overlay, overlay->name(), findings);
  return findings;
}

bool LayoutAudit::is_overlay(const Node& node) const {
  if (node.mouse_filter() != Node::MouseFilter::STOP) return false;
  const Rect rect = node.global_rect();
  return inside({{0, 0}, tree_.size()}, rect, SLACK);
}

void LayoutAudit::collect(Node& node, const std::string& path, const Rect& clip, const Node* clipper, float opacity,
                          std::vector<Seen>& out, std::vector<std::pair<Node*, std::string>>& layers) const {
  if (!node.visible() || node.is_queued_for_removal()) return;
  opacity *= node.modulate().a;
  if (opacity <= 0.01f) return;
  if (!out.empty() && is_overlay(node)) {
    // A panel over the whole window that takes every touch is a layer of its own: what
    // lies under it cannot be reached while it is up.
    layers.emplace_back(&node, path);
    return;
  }
  const Rect rect = node.global_rect();
  const Rect visible = rect.intersection(clip);
  out.push_back({&node, rect, visible, path, clipper});
  const Rect inner = node.clips_children() ? visible : clip;
  const Node* inner_clipper = node.clips_children() ? &node : clipper;
  for (const auto& child : node.children()) {
    const std::string name = child->name().empty() ? "?" : child->name();
    collect(*child, path + "/" + name, inner, inner_clipper, opacity, out, layers);
  }
}

void LayoutAudit::check_layer(Node& layer, const std::string& path, std::vector<Finding>& out) const {
  const Rect window{{0, 0}, tree_.size()};
  std::vector<Seen> seen;
  std::vector<std::pair<Node*, std::string>> layers;
  collect(layer, path, window, nullptr, 1.0f, seen, layers);
  for (auto& [above, where] : layers) check_layer(*above, where, out);
  std::vector<const Seen*> controls;
  for (const Seen& s : seen) {
    if (auto* board = dynamic_cast<HexBoardView*>(s.node)) {
      // A hex is tapped as a whole: the circle inside it must take a fingertip.
      const float across = std::sqrt(3.0f) * HexBoardView::HEX_SIZE * board->global_transform().uniform_scale();
      if (to_dp(across) < FINGER_MM * DP_PER_MM - 0.01f) {
        out.push_back({"smaller than a fingertip", s.path,
                       format("hexes are %.0f dp across, a finger needs %.0f", to_dp(across), FINGER_MM * DP_PER_MM)});
      }
      continue;
    }
    const Kind kind = kind_of(*s.node);
    if (kind == Kind::NONE || s.rect.size.x <= 0.0f || s.rect.size.y <= 0.0f || s.visible.empty()) continue;
    controls.push_back(&s);
    if (!inside(s.visible, window, SLACK)) {
      out.push_back({"outside the window", s.path,
                     format("%s in a window of %.0f x %.0f", describe(s.visible).c_str(), window.size.x, window.size.y)});
    }
    if (kind != Kind::PICTURE) {
      if (const Node* box = box_of(*s.node, window.size); box != nullptr && !inside(s.visible, box->global_rect(), SLACK)) {
        out.push_back({"outside its box", s.path,
                       format("%s sticks out of %s %s", describe(s.visible).c_str(), box->name().c_str(),
                              describe(box->global_rect()).c_str())});
      }
    }
    check_text(s, out);
    if (kind == Kind::FINGER) check_finger(s, out);
  }
  // In drawing order: a picture may lie under text or a control (art behind a caption),
  // never over one; text and controls never lie over each other.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const Seen& below = *controls[i];
      const Seen& above = *controls[j];
      if (is_ancestor(below.node, above.node) || is_ancestor(above.node, below.node)) continue;
      const Kind a = kind_of(*below.node);
      const Kind b = kind_of(*above.node);
      if (b == Kind::PICTURE && a == Kind::PICTURE) continue;
      if (a == Kind::PICTURE) continue;
      const Rect overlap = below.visible.intersection(above.visible);
      if (overlap.size.x <= SLACK * 2 || overlap.size.y <= SLACK * 2) continue;
      out.push_back({b == Kind::PICTURE ? "covered by a picture" : "overlaps", below.path,
                     format("%s meets %s by %.0f x %.0f", describe(below.visible).c_str(), above.path.c_str(),
                            overlap.size.x, overlap.size.y)});
    }
  }
}

namespace {

// Whether lines laid at a style fit a box, as the engine measures them.
bool lines_fit(const std::vector<std::string>& lines, const TextStyle& style, Vec2 room) {
  for (const std::string& line : lines) {
    if (TextLayout::measure(line, style).x > room.x + LayoutAudit::SLACK) return false;
  }
  return static_cast<float>(lines.size()) * TextLayout::line_height(style) <= room.y + LayoutAudit::SLACK;
}

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text + " ") {
    if (c == ' ' || c == '\n') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

std::string joined(const std::vector<std::string>& lines, const char* between = " ") {
  std::string all;
  for (const std::string& line : lines) all += (all.empty() ? "" : between) + line;
  return all;
}

std::string shown_text(std::string text) {
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

void LayoutAudit::check_text(const Seen& seen, std::vector<Finding>& out) const {
  // Text must fit at its own size; the engine's shrinking and ellipsis are what the
  // player sees when a layout leaves too little room, not a licence to leave it.
  const float scale = seen.node->global_transform().uniform_scale();
  float drawn = 0.0f;
  std::string text;
  std::string wants;
  if (const auto* label = dynamic_cast<const Label*>(seen.node)) {
    text = label->text();
    if (text.empty()) return;
    const TextStyle style = label->shown_style();
    const Vec2 room{label->size().x - 2 * style.outline, label->size().y};
    const auto lines = label->lines_for(label->size().x);
    drawn = label->fitted().style.size;
    for (const std::string& line : label->fitted().lines) {
      if (check_drawn_width(seen, line, label->fitted().style, out)) break;
    }
    check_cut(seen, TextLayout::line_height(label->fitted().style), out);
    if (!lines_fit(lines, style, room)) {
      const Vec2 block = TextLayout::block_size(lines, style);
      wants = format("needs %.0f x %.0f, has %.0f x %.0f", block.x, block.y, room.x, room.y);
    }
    if (words_of(text) != words_of(joined(lines))) {
      out.push_back({"breaks inside a word", seen.path, format("\"%s\" is drawn as \"%s\"",
                                                               shown_text(text).c_str(), shown_text(joined(lines, " / ")).c_str())});
    }
  } else if (const auto* button = dynamic_cast<const Button*>(seen.node)) {
    text = button->text();
    if (text.empty()) return;
    const TextStyle style = TextLayout::for_reading(button->style());
    const Rect room = button->text_room();
    // A button's text may wrap at blanks; the button grows with it in a column.
    const auto lines = TextLayout::wrap(text, style, room.size.x);
    drawn = button->fitted().style.size;
    for (const std::string& line : button->fitted().lines) {
      if (check_drawn_width(seen, line, button->fitted().style, out)) break;
    }
    if (!lines_fit(lines, style, room.size)) {
      const Vec2 block = TextLayout::block_size(lines, style);
      wants = format("needs %.0f x %.0f, has %.0f x %.0f inside the button", block.x, block.y, room.size.x,
                     room.size.y);
    }
  } else if (const auto* rich = dynamic_cast<const RichTextLabel*>(seen.node)) {
    text = rich->plain_text();
    if (text.empty()) return;
    const float needs = rich->height_for_width(rich->size().x);
    drawn = rich->font_size(FontFace::REGULAR) * TextLayout::reading_scale() * rich->fit_scale();
    for (const RichTextLabel::Piece& piece : rich->pieces()) {
      if (!piece.image && check_drawn_width(seen, piece.text, piece.style, out)) break;
    }
    TextStyle plain;
    plain.size = drawn;
    check_cut(seen, TextLayout::line_height(plain), out);
    if (rich->fit_scale() < 1.0f || rich->shortened()) {
      wants = format("has a word wider than its %.0f", rich->size().x);
    } else if (needs > rich->size().y + SLACK) {
      wants = format("needs %.0f high, has %.0f x %.0f", needs, rich->size().x, rich->size().y);
    }
  } else {
    return;
  }
  if (!wants.empty()) {
    out.push_back({"text does not fit", seen.path, format("\"%s\" %s", shown_text(text).c_str(), wants.c_str())});
  }
  const float em = to_dp(drawn * scale);
  if (em < MIN_TEXT_DP - 0.01f) {
    out.push_back({"text too small", seen.path,
                   format("\"%s\" is drawn at %.1f dp, the least is %.0f", shown_text(text).c_str(), em, MIN_TEXT_DP)});
  }
}

bool LayoutAudit::check_drawn_width(const Seen& seen, const std::string& line, const TextStyle& style,
                                    std::vector<Finding>& out) const {
  // A line drawn wider than layout measured it is narrowed to fit; a few percent over is
  // where narrowing by picking columns drops strokes ("Powe·ups").
  const float units_to_pixels = pixels_per_unit_ * seen.node->global_transform().uniform_scale();
  const int pixels = TextLayout::pixel_size(style.size, units_to_pixels);
  if (pixels <= 0 || line.empty()) return false;
  const float drawn = Fonts::shared().measure(line, style.face, pixels).x;
  const float laid = TextLayout::measure(line, style).x * units_to_pixels;
  if (drawn <= laid * 1.02f + 1.0f) return false;
  out.push_back({"drawn wider than laid out", seen.path,
                 format("\"%s\" is %.0f px at %d px, laid out for %.0f px", shown_text(line).c_str(), drawn, pixels,
                        laid)});
  return true;
}

void LayoutAudit::check_cut(const Seen& seen, float line_height, std::vector<Finding>& out) const {
  // A line that the edge of a view cuts through, where the view does not show that it
  // scrolls, reads wrong: the tops of its letters or the dots of its i's are gone.
  if (seen.visible.empty() || seen.visible == seen.rect) return;
  // A page that shows its scroll bar tells the player there is more past its edge.
  for (const Node* up = seen.node->parent(); up != nullptr; up = up->parent()) {
    const auto* scroll = dynamic_cast<const ScrollContainer*>(up);
    if (scroll != nullptr && scroll->scroll_bar_visible() && scroll->max_scroll() > 0.0f) return;
  }
  const std::string by = seen.clipper != nullptr ? seen.clipper->name() : std::string("the window");
  const float line = line_height * seen.node->global_transform().uniform_scale();
  if (line <= 0.0f) return;
  for (const float edge : {seen.visible.top(), seen.visible.bottom()}) {
    if (edge <= seen.rect.top() + SLACK || edge >= seen.rect.bottom() - SLACK) continue;
    const float into = std::fmod(edge - seen.rect.top(), line);
    if (into > SLACK && into < line - SLACK) {
      out.push_back({"cut through a line", seen.path,
                     format("the edge of %s at %.0f cuts a line of %.0f", by.c_str(), edge, line)});
      return;
    }
  }
}

void LayoutAudit::check_finger(const Seen& seen, std::vector<Finding>& out) const {
  const float need = FINGER_MM * DP_PER_MM;
  const float width = to_dp(seen.rect.size.x);
  const float height = to_dp(seen.rect.size.y);
  if (std::min(width, height) < need - 0.01f) {
    out.push_back({"smaller than a fingertip", seen.path, format("%.0f x %.0f dp, a finger needs %.0f", width, height, need)});
  }
}

}  // namespace quillon::testing
