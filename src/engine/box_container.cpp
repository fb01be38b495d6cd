/*
 * Lays visible children out in a single row or column, inside the padding and with a fixed gap
 * between neighbours. "Main" is the axis the children follow and "cross" the other one. The
 * measuring methods add up what the children ask for; layout_children then measures again against
 * the real size, squeezes an overfull row, shares spare room among expanding children and sets
 * each child's rectangle. Hidden children take neither room nor a gap.
 */
#include "engine/box_container.hpp"

#include <algorithm>

namespace quillon {

BoxContainer::BoxContainer(std::string name, bool vertical) : Node(std::move(name)), vertical_(vertical) {}

void BoxContainer::set_separation(float gap) {
  separation_ = gap;
  request_redraw();
}

void BoxContainer::set_padding(float left, float top, float right, float bottom) {
  padding_[0] = left;
  padding_[1] = top;
  padding_[2] = right;
  padding_[3] = bottom;
  request_redraw();
}

void BoxContainer::set_vertical(bool vertical) {
  if (vertical_ == vertical) return;
  vertical_ = vertical;
  request_redraw();
}

void BoxContainer::set_alignment(Align align) {
  align_ = align;
  request_redraw();
}

float BoxContainer::child_main(const Node& child, float cross) const {
  // In a column a child's height depends on the width it gets, as with wrapped text; a row takes
  // the minimum width and ignores `cross`.
  return vertical_ ? child.height_for_width(cross) : child.minimum_size().x;
}

float BoxContainer::child_cross(const Node& child) const {
  return vertical_ ? child.minimum_size().x : child.minimum_size().y;
}

Vec2 BoxContainer::own_minimum_size() const {
  float main = 0.0f;
  float cross = 0.0f;
  int count = 0;
  // A column measures its children at its present width, so its minimum height can change once a
  // layout has given it another width.
  const float inner_cross = vertical_ ? size().x - padding_[0] - padding_[2] : 0.0f;
  for (const auto& child : children()) {
    if (!child->visible()) continue;
    main += vertical_ ? child_main(*child, inner_cross) : child->minimum_size().x;
    cross = std::max(cross, child_cross(*child));
    ++count;
  }
  // Gaps lie only between visible children: three children have two gaps, and one or none has no
  // gap.
  if (count > 1) main += separation_ * static_cast<float>(count - 1);
  const float pad_x = padding_[0] + padding_[2];
  const float pad_y = padding_[1] + padding_[3];
  return vertical_ ? Vec2{cross + pad_x, main + pad_y} : Vec2{main + pad_x, cross + pad_y};
}

float BoxContainer::height_for_width(float width) const {
  if (!vertical_) {
    float tallest = 0.0f;
    for (const auto& child : children()) {
      // A row can't tell from `width` alone what each child will receive, so it asks for heights
      // at the widths the children have now.
      if (child->visible()) tallest = std::max(tallest, child->height_for_width(child->size().x));
    }
    return std::max(custom_minimum_size().y, tallest + padding_[1] + padding_[3]);
  }
  const float inner = width - padding_[0] - padding_[2];
  float main = 0.0f;
  int count = 0;
  for (const auto& child : children()) {
    if (!child->visible()) continue;
    main += child_main(*child, inner);
    ++count;
  }
  if (count > 1) main += separation_ * static_cast<float>(count - 1);
  return std::max(custom_minimum_size().y, main + padding_[1] + padding_[3]);
}

void BoxContainer::layout_children() {
  const Vec2 inner_origin{padding_[0], padding_[1]};
  // Padding larger than the node leaves an inner size of zero, never a negative one.
  const Vec2 inner{std::max(0.0f, size().x - padding_[0] - padding_[2]),
                   std::max(0.0f, size().y - padding_[1] - padding_[3])};
  const float available_main = vertical_ ? inner.y : inner.x;
  const float available_cross = vertical_ ? inner.x : inner.y;

  std::vector<Node*> shown;
  std::vector<float> mains;
  float total = 0.0f;
  float expand_weight = 0.0f;
  for (const auto& child : children()) {
    if (!child->visible()) continue;
    shown.push_back(child.get());
    // The width is settled before the height is asked for: a filling child is measured at the full
    // inner width, any other at its minimum width.
    const float cross_size = vertical_ ? (child->size_flag_h() == SizeFlag::FILL ||
                                          child->size_flag_h() == SizeFlag::EXPAND_FILL
                                              ? available_cross
                                              : child->minimum_size().x)
                                       : 0.0f;
    const float main = child_main(*child, cross_size);
    mains.push_back(main);
    total += main;
    const SizeFlag flag = vertical_ ? child->size_flag_v() : child->size_flag_h();
    if (flag == SizeFlag::EXPAND_FILL) expand_weight += child->stretch_ratio();
  }
  // Besides saving work, this keeps `size() - 1` below from wrapping around on an empty list.
  if (shown.empty()) return;
  total += separation_ * static_cast<float>(shown.size() - 1);
  // A row too narrow for what it holds gives each child a share of the room in the
  // proportion of what it asked for, rather than pushing the last ones out of the row:
  // a button's text then wraps or shrinks inside it.
  const float asked = total - separation_ * static_cast<float>(shown.size() - 1);
  // Gaps keep their size and only the children shrink. With 300 available, a gap of 20 and two
  // children asking 200 each, total is 420 and asked 400, so the factor is 280 / 400 = 0.7 and
  // each gets 140. The half unit of tolerance ignores tiny excesses. A column isn't squeezed and
  // may run past its end.
  if (!vertical_ && total > available_main + 0.5f && asked > 0.0f) {
    const float factor = std::max(0.0f, available_main - (total - asked)) / asked;
    for (float& main : mains) main *= factor;
    total = available_main;
  }
  const float spare = std::max(0.0f, available_main - total);
  float cursor = 0.0f;
  // Alignment matters only when no child expands, since expanding children use up the spare room
  // themselves.
  if (expand_weight <= 0.0f) {
    if (align_ == Align::CENTRE) cursor = spare * 0.5f;
    if (align_ == Align::END) cursor = spare;
  }
  // Expanding children share the room left by the others by their ratios, so equal
  // ratios give equal sizes; one whose share is below its minimum keeps its minimum.
  std::vector<bool> expands(shown.size(), false);
  // The pool is the room for expanding children: the inner length less all gaps and the lengths of
  // the children that don't expand.
  float pool = available_main - separation_ * static_cast<float>(shown.size() - 1);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const SizeFlag flag = vertical_ ? shown[i]->size_flag_v() : shown[i]->size_flag_h();
    expands[i] = flag == SizeFlag::EXPAND_FILL;
    if (!expands[i]) pool -= mains[i];
  }
  bool settled = false;
  // Fixing one child at its minimum leaves less for the others, so passes repeat until none falls
  // short. With a pool of 300, equal ratios and minimums of 200 and 50, the first share of 150 is
  // too small; that child keeps 200, and the other gets the remaining 100. Each repeated pass has
  // removed at least one child, so the loop ends.
  while (!settled && expand_weight > 0.0f) {
    settled = true;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (!expands[i]) continue;
      if (pool * shown[i]->stretch_ratio() / expand_weight < mains[i]) {
        expands[i] = false;
        pool -= mains[i];
        expand_weight -= shown[i]->stretch_ratio();
        settled = false;
      }
    }
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    Node* child = shown[i];
    const SizeFlag main_flag = vertical_ ? child->size_flag_v() : child->size_flag_h();
    float main = mains[i];
    // A child dropped from sharing above still carries the flag, so `expands` decides; the weight
    // check guards the division.
    if (main_flag == SizeFlag::EXPAND_FILL && expands[i] && expand_weight > 0.0f) {
      main = std::max(main, pool * child->stretch_ratio() / expand_weight);
    }
    const SizeFlag cross_flag = vertical_ ? child->size_flag_h() : child->size_flag_v();
    const float wanted_cross = child_cross(*child);
    float cross = available_cross;
    float cross_at = 0.0f;
    // On the cross axis both fill flags stretch the child over the whole inner size. Others get
    // their minimum, capped at that size, and sit at the start unless centred or moved to the end.
    if (cross_flag != SizeFlag::FILL && cross_flag != SizeFlag::EXPAND_FILL) {
      cross = std::min(wanted_cross, available_cross);
      if (cross_flag == SizeFlag::SHRINK_CENTER) cross_at = (available_cross - cross) * 0.5f;
      if (cross_flag == SizeFlag::SHRINK_END) cross_at = available_cross - cross;
    }
    if (vertical_) {
      child->set_rect({inner_origin + Vec2{cross_at, cursor}, {cross, main}});
    } else {
      child->set_rect({inner_origin + Vec2{cursor, cross_at}, {main, cross}});
    }
    cursor += main + separation_;
  }
}

}  // namespace quillon
