#pragma once
// Checks a settled scene tree the way a player's eye and finger would meet it, through
// the node tree alone (nothing is drawn): every visible control inside the window and
// inside the box it is drawn on, no two controls over each other unless one is a
// picture the other stands on, every text whole in its box at the size the engine draws
// it, no text below a legible size and every control meant for a finger at least the
// phone minimum in physical size. A node over the whole window that takes every touch
// (a question, a panel of choices) is an overlay: it is checked as a layer of its own.
//
// Physical size: a window is taken as a phone when its long side is at least 1.6 times
// its short side, and then its short side is 360 dp (the narrowest common phone:
// 360 x 640 at 1x, 540 x 960 at 1.5x, 1080 x 1920 at 3x); a squarer window is a
// tablet, 768 dp across. One dp is 1/160 inch.
// Text is also measured at the pixel size the window draws it at: glyphs hinted wider
// than their box there lose strokes, and a line cut through by the edge of a view that
// does not show it scrolls reads wrong.

#include <string>
#include <utility>
#include <vector>

#include "engine/rect.hpp"
#include "engine/text_style.hpp"
#include "engine/vec2.hpp"

namespace quillon {

class Node;
class SceneTree;

namespace testing {

class LayoutAudit {
 public:
  static constexpr float PHONE_ASPECT = 1.6f;
  static constexpr float PHONE_SHORT_SIDE_DP = 360.0f;
  static constexpr float TABLET_SHORT_SIDE_DP = 768.0f;
  static constexpr float DP_PER_MM = 160.0f / 25.4f;
  // A fingertip's target: about 7 mm (the 44 to 48 dp of the phone guidelines).
  static constexpr float FINGER_MM = 7.0f;
  // The em of the smallest text still read with ease at arm's length on a phone.
  static constexpr float MIN_TEXT_DP = 9.0f;
  // Layout units of slack, for rounding in layouts.
  static constexpr float SLACK = 1.5f;

  struct Finding {
    std::string check;    // "outside the window", "overlaps", "text does not fit", ...
    std::string control;  // the control's path of names from its screen or overlay
    std::string detail;
  };

  // `window` is the window's size in pixels; the tree's size is its layout space.
  LayoutAudit(SceneTree& tree, Vec2 window);

  // Every finding for the screen and each overlay laid over it.
  std::vector<Finding> run() const;

  float dp_per_unit() const { return dp_per_unit_; }
  static float short_side_dp(Vec2 window);

 private:
  struct Seen {
    Node* node;
    Rect rect;     // global, before clipping
    Rect visible;  // clipped by what clips it
    std::string path;
    const Node* clipper;  // the nearest node that clips it, if any
  };

  bool is_overlay(const Node& node) const;
  void collect(Node& node, const std::string& path, const Rect& clip, const Node* clipper, float opacity,
               std::vector<Seen>& out, std::vector<std::pair<Node*, std::string>>& layers) const;
  // True when it found the line drawn wider than laid out.
  bool check_drawn_width(const Seen& seen, const std::string& line, const TextStyle& style,
                         std::vector<Finding>& out) const;
  void check_cut(const Seen& seen, float line_height, std::vector<Finding>& out) const;
  void check_layer(Node& layer, const std::string& path, std::vector<Finding>& out) const;
  void check_text(const Seen& seen, std::vector<Finding>& out) const;
  void check_finger(const Seen& seen, std::vector<Finding>& out) const;
  float to_dp(float units) const { return units * dp_per_unit_; }

  SceneTree& tree_;
  Vec2 window_;
  float dp_per_unit_;
  float pixels_per_unit_;
};

}  // namespace testing
}  // namespace quillon
