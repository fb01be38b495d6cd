#pragma once
// What a canvas was asked to draw, call by call as the caller asked (a rectangle, not the
// polygon it becomes), with the transform current at the call: drawing order, colours and
// fallbacks can be checked without reading pixels. Textures are kept by address only.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/rect.hpp"
#include "engine/text_style.hpp"
#include "engine/transform2d.hpp"
#include "engine/vec2.hpp"

namespace quillon {

class Texture;

class CanvasRecording {
 public:
  enum class Kind {
    FILL_RECT,         // destination, colour
    STROKE_RECT,       // destination, colour, width
    FILL_ROUNDED,      // destination, radius, colour
    STROKE_ROUNDED,    // destination, radius, colour, width
    FILL_POLYGON,      // points, colour
    TEXTURED_POLYGON,  // points, uvs, texture, colour (the tint)
    POLYLINE,          // points, colour, width, closed
    LINE,              // points (from, to), colour, width
    CIRCLE,            // centre, radius, colour, width, segments
    ARC,               // centre, radius, colour, width
    DISC,              // centre, radius, colour
    TEXTURE,           // source (texture pixels), destination, texture, colour
    TEXT,              // text, style, centre (the anchor point), alignment, colour
  };

  struct Call {
    Kind kind = Kind::FILL_POLYGON;
    // In the units current at the call; `transform` maps them to pixels.
    std::vector<Vec2> points{};
    std::vector<Vec2> uvs{};
    Vec2 centre{};
    float radius = 0.0f;
    Color color{};
    float width = 0.0f;
    bool closed = false;
    int segments = 0;
    Rect source{};
    Rect destination{};
    const Texture* texture = nullptr;
    std::string text{};
    TextStyle style{};
    HAlign h_align = HAlign::LEFT;
    VAlign v_align = VAlign::TOP;
    Transform2D transform{};

    // A point of the call's own units in pixels.
    Vec2 to_pixels(Vec2 local) const { return transform.apply(local); }
  };

  void add(Call call) { calls_.push_back(std::move(call)); }
  void clear() { calls_.clear(); }
  const std::vector<Call>& calls() const { return calls_; }
  std::size_t size() const { return calls_.size(); }

  std::vector<const Call*> of_kind(Kind kind) const;
  std::size_t count(Kind kind) const;
  // Calls in exactly this colour (all four channels equal).
  std::vector<const Call*> in_color(Color color) const;
  // Index of the first call at or after `from` matching the test; size() when none.
  template <typename Test>
  std::size_t find(Test test, std::size_t from = 0) const {
    for (std::size_t i = from; i < calls_.size(); ++i) {
      if (test(calls_[i])) return i;
    }
    return calls_.size();
  }

 private:
  std::vector<Call> calls_;
};

}  // namespace quillon
