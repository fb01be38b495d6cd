/*
 * Turns shapes, images and text given in local units into coloured polygons in target pixels. The
 * shape calls reduce to point lists that end in emit(), which either hands them to the software
 * raster at once or adds them to a batch of triangles for SDL. flush() sends that batch when the
 * texture or clip changes and at the end of the frame. Transform and modulate are applied as
 * vertices are made, so push() and pop() need no flush. A frame runs from begin_frame() to
 * end_frame(), and while a recording is set, the outermost drawing call is noted in it.
 */
#include "engine/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <SDL.h>

#include "engine/fonts.hpp"
#include "engine/software_raster.hpp"
#include "engine/text_layout.hpp"
#include "engine/texture_cache.hpp"

namespace quillon {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

}  // namespace

// Counts how deeply drawing calls are nested while recording, so a shape built from others is
// noted once. circle() calls polyline(): the depth is 1 in the first and 2 in the second, so only
// the circle is noted.
class Canvas::Noting {
 public:
  // Whether to count is settled here once, so the destructor undoes exactly what was done even if
  // the recording is set or removed in between.
  explicit Noting(Canvas& canvas) : canvas_(canvas), counted_(canvas.recording_ != nullptr) {
    if (counted_) ++canvas_.noting_depth_;
  }
  ~Noting() {
    if (counted_) --canvas_.noting_depth_;
  }
  // A copy would lower the depth a second time on its way out.
  Noting(const Noting&) = delete;
  Noting& operator=(const Noting&) = delete;
  bool outer() const { return counted_ && canvas_.noting_depth_ == 1; }

 private:
  Canvas& canvas_;
  bool counted_;
};

// Needs a recording, which outer() has already checked. The transform is stored with the call
// because the points in it are local. Callers note before their early returns, so a call that
// draws nothing is recorded as well.
void Canvas::note(CanvasRecording::Call call) {
  call.transform = transform_;
  recording_->add(std::move(call));
}

Canvas::Canvas(SDL_Renderer* renderer, SDL_Surface* software_target)
    : renderer_(renderer), text_cache_(renderer) {
  // The raster is made for this one pixel format; with another, or with no surface, drawing goes
  // through the renderer.
  if (software_target != nullptr && software_target->format->format == SDL_PIXELFORMAT_ARGB8888) {
    raster_ = std::make_unique<SoftwareRaster>(software_target);
  }
  // Room for a busy batch up front. flush() clears the vectors but keeps their memory, so they
  // seldom grow later.
  vertices_.reserve(4096);
  indices_.reserve(8192);
}

// Defined here, where SoftwareRaster is a complete type, as destroying the unique_ptr needs it.
Canvas::~Canvas() = default;

// Empties both stacks, so a push left without its pop in one frame does not leak into the next.
void Canvas::begin_frame(const Transform2D& base, Vec2 pixel_size) {
  transform_ = base;
  modulate_ = Color::white();
  stack_.clear();
  clips_.clear();
  pixel_size_ = pixel_size;
  flushes_ = 0;
  // With clips_ just emptied, this lifts the clip still set on the target.
  apply_clip();
}

void Canvas::end_frame() {
  // Goes first, as the last batch may still use textures of lines held in text_cache_, whose frame
  // ends below.
  flush();
  if (raster_) raster_->finish();
  text_cache_.end_frame();
}

// Does not flush, so on the renderer it belongs before the frame's shapes: those still in the
// batch would be drawn after it, on top. The colour is modulated like that of a shape.
void Canvas::clear(Color color) {
  const SDL_Color c = to_sdl(color);
  if (raster_) {
    raster_->clear(c);
    return;
  }
  if (renderer_ == nullptr) return;
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

// The local transform applies to points first, then the parent's. Colours multiply, so an alpha of
// 0.5 inside another 0.5 shows at 0.25.
void Canvas::push(const Transform2D& local, Color modulate) {
  stack_.emplace_back(transform_, modulate_);
  transform_ = transform_ * local;
  modulate_ = modulate_ * modulate;
}

void Canvas::pop() {
  // A pop too many is ignored and leaves the current transform and colour in place.
  if (stack_.empty()) return;
  transform_ = stack_.back().first;
  modulate_ = stack_.back().second;
  stack_.pop_back();
}

void Canvas::apply_clip() {
  if (raster_) {
    raster_->set_clip(clips_.empty() ? nullptr : &clips_.back());
    return;
  }
  if (renderer_ == nullptr) return;
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
  } else {
    SDL_RenderSetClipRect(renderer_, &clips_.back());
  }
}

void Canvas::push_clip(const Rect& local) {
  // The waiting shapes belong to the old clip, and SDL applies the clip in force when a batch is
  // sent.
  flush();
  // Two opposite corners are enough while the transform is axis-aligned. The minimum and fabs keep
  // the size positive when a scale mirrors the axes.
  const Vec2 a = transform_.apply(local.position);
  const Vec2 b = transform_.apply(local.position + local.size);
  Rect pixels{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  // Cut to the clip around it, so an inner clip can narrow the visible area but not widen it.
  if (!clips_.empty()) {
    const SDL_Rect& outer = clips_.back();
    pixels = pixels.intersection({static_cast<float>(outer.x), static_cast<float>(outer.y),
                                  static_cast<float>(outer.w), static_cast<float>(outer.h)});
  }
  // Rounded outwards to keep partly covered pixels: edges at 10.4 and 20.2 become 10 and 21, a
  // width of 11.
  const int x = static_cast<int>(std::floor(pixels.left()));
  const int y = static_cast<int>(std::floor(pixels.top()));
  const int right = static_cast<int>(std::ceil(pixels.right()));
  const int bottom = static_cast<int>(std::ceil(pixels.bottom()));
  // SDL treats an empty clip as none at all, so an empty one is kept one pixel off-screen.
  SDL_Rect clip{x, y, std::max(0, right - x), std::max(0, bottom - y)};
  if (clip.w == 0 || clip.h == 0) clip = {-2, -2, 1, 1};
  clips_.push_back(clip);
  apply_clip();
}

// Flushes first for the same reason as push_clip(), then returns to the enclosing clip, or to none
// after the last.
void Canvas::pop_clip() {
  flush();
  if (!clips_.empty()) clips_.pop_back();
  apply_clip();
}

// Multiplies by the inherited modulate, then clamps, as colours above 1 would overflow a byte. A
// channel of 0.5 becomes 127.5 and rounds to 128.
SDL_Color Canvas::to_sdl(Color color) const {
  auto channel = [](float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
  };
  return {channel(color.r * modulate_.r), channel(color.g * modulate_.g), channel(color.b * modulate_.b),
          channel(color.a * modulate_.a)};
}

// One SDL_RenderGeometry call takes one texture, so a change ends the batch. The flush must come
// before the new pointer is stored, because it draws with the old one. batch_on_page_ remembers
// whether the new texture is an atlas page, which emit() uses to let plain shapes join it.
void Canvas::use_texture(SDL_Texture* texture) {
  if (texture == batch_texture_) return;
  flush();
  batch_texture_ = texture;
  batch_on_page_ = false;
  if (const TextureAtlas* atlas = TextureCache::shared().atlas(); atlas != nullptr && texture != nullptr) {
    for (int i = 0; i < atlas->page_count(); ++i) batch_on_page_ = batch_on_page_ || atlas->page(i) == texture;
  }
}

void Canvas::flush() {
  // A GPU blends at no cost that matters, so every batch blends and opaque shapes join
  // their neighbours; the software target fills its opaque ones at once (emit).
  if (!indices_.empty() && renderer_ != nullptr) {
    // The renderer's blend mode governs geometry without a texture; a textured batch follows the
    // mode set on its texture.
    if (batch_texture_ == nullptr) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, batch_texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++flushes_;
  }
  // Cleared even without a renderer, or the batch would grow without end.
  vertices_.clear();
  indices_.clear();
}

// Transforms the point now, so vertices under different transforms can share a batch. The returned
// index counts from the start of the current batch.
int Canvas::add_vertex(Vec2 local, const SDL_Color& color, Vec2 uv) {
  const Vec2 p = transform_.apply(local);
  vertices_.push_back({{p.x, p.y}, color, {uv.x, uv.y}});
  return static_cast<int>(vertices_.size()) - 1;
}

// One segment for every two pixels of radius, between 8 and 64. At a pixel scale of 1, a radius of
// 40 gives 20, a radius of 10 is raised from 5 to 8, and 200 is cut from 100 to 64.
int Canvas::segments_for(float radius) const {
  const float pixels = radius * pixel_scale();
  return std::clamp(static_cast<int>(std::ceil(pixels * 0.5f)), 8, 64);
}

void Canvas::fill_rect(const Rect& rect, Color color) {
  Noting noting(*this);
  if (noting.outer()) note({.kind = CanvasRecording::Kind::FILL_RECT, .color = color, .destination = rect});
  if (rect.empty()) return;
  const Vec2 corners[4] = {rect.position, {rect.right(), rect.top()},
                           {rect.right(), rect.bottom()}, {rect.left(), rect.bottom()}};
  fill_polygon(corners, color);
}

void Canvas::stroke_rect(const Rect& rect, Color color, float width) {
  Noting noting(*this);
  if (noting.outer())
    note({.kind = CanvasRecording::Kind::STROKE_RECT, .color = color, .width = width, .destination = rect});
  const Vec2 corners[4] = {rect.position, {rect.right(), rect.top()},
                           {rect.right(), rect.bottom()}, {rect.left(), rect.bottom()}};
  // The line is centred on the rectangle's edge, so half its width falls outside.
  polyline(corners, color, width, true);
}

namespace {

// Walks the four corner arcs in turn, starting at the top of the top right one; the straight sides
// are the gaps between arcs. It writes 4 * (per_corner + 1) points, as each arc includes both its
// ends.
void rounded_outline(const Rect& rect, float radius, std::vector<Vec2>& out, int per_corner) {
  out.clear();
  // At most half the shorter side, or the arcs would cross. A radius of 30 on a 100 by 40
  // rectangle becomes 20, which makes both ends half circles.
  radius = std::clamp(radius, 0.0f, std::min(rect.size.x, rect.size.y) * 0.5f);
  const Vec2 centres[4] = {{rect.right() - radius, rect.top() + radius},
                           {rect.right() - radius, rect.bottom() - radius},
                           {rect.left() + radius, rect.bottom() - radius},
                           {rect.left() + radius, rect.top() + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -PI / 2 + corner * PI / 2;
    for (int i = 0; i <= per_corner; ++i) {
      const float angle = start + (PI / 2) * static_cast<float>(i) / static_cast<float>(per_corner);
      out.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
  }
}

}  // namespace

void Canvas::fill_rounded_rect(const Rect& rect, float radius, Color color) {
  Noting noting(*this);
  if (noting.outer())
    note(
        {.kind = CanvasRecording::Kind::FILL_ROUNDED, .radius = radius, .color = color, .destination = rect});
  if (rect.empty()) return;
  if (radius <= 0.0f) return fill_rect(rect, color);
  // A quarter of a full circle's segments for each corner: 20 segments give 5 steps, and so 24
  // points in all.
  rounded_outline(rect, radius, scratch_, std::max(2, segments_for(radius) / 4));
  fill_polygon(scratch_, color);
}

void Canvas::stroke_rounded_rect(const Rect& rect, float radius, Color color, float width) {
  Noting noting(*this);
  if (noting.outer()) {
    note({.kind = CanvasRecording::Kind::STROKE_ROUNDED,
          .radius = radius,
          .color = color,
          .width = width,
          .destination = rect});
  }
  if (radius <= 0.0f) return stroke_rect(rect, color, width);
  std::vector<Vec2> points;
  rounded_outline(rect, radius, points, std::max(2, segments_for(radius) / 4));
  polyline(points, color, width, true);
}

// Draws one filled polygon, treated as a fan around its first point, so the outline should be
// convex. uvs run from 0 to 1 over the image and may be null for a plain shape. Only the software
// raster uses `opaque`, to skip blending.
void Canvas::emit(std::span<const Vec2> points, const Vec2* uvs, const Texture* texture, const SDL_Color& color,
                  bool opaque) {
  const std::size_t n = points.size();
  if (n < 3) return;
  if (raster_) {
    // An image without pixels in memory cannot be drawn by the raster.
    if (texture != nullptr && texture->pixels() == nullptr) return;
    constexpr std::size_t MAX_POINTS = 96;
    SDL_Vertex corners[MAX_POINTS];
    const SDL_Surface* pixels = texture != nullptr ? texture->pixels() : nullptr;
    auto corner = [&](std::size_t i) {
      const Vec2 p = transform_.apply(points[i]);
      const Vec2 uv = uvs != nullptr ? uvs[i] : Vec2{};
      return SDL_Vertex{{p.x, p.y}, color, {uv.x, uv.y}};
    };
    // Up to 96 points fit the array on the stack and go out as one polygon. A longer outline is
    // split into a fan: 100 points make 98 triangles.
    if (n <= MAX_POINTS) {
      for (std::size_t i = 0; i < n; ++i) corners[i] = corner(i);
      raster_->polygon(corners, static_cast<int>(n), pixels, !opaque);
    } else {
      for (std::size_t i = 1; i + 1 < n; ++i) {
        const SDL_Vertex triangle[3] = {corner(0), corner(i), corner(i + 1)};
        raster_->polygon(triangle, 3, pixels, !opaque);
      }
    }
    return;
  }
  // An image still on its way draws nothing yet.
  if (texture != nullptr && texture->sdl() == nullptr) return;
  // Untextured shapes go through the white corner of the page in use, or of the first.
  SDL_Texture* target = texture != nullptr ? texture->sdl() : nullptr;
  // White leaves the vertex colour as it is, so a panel, an icon on an atlas page and a border
  // over it can share one batch and still keep their order.
  TextureAtlas* atlas = TextureCache::shared().atlas();
  const bool through_white = texture == nullptr && atlas != nullptr;
  if (through_white) target = batch_on_page_ ? batch_texture_ : atlas->fill_page();
  use_texture(target);
  // An image may fill just part of its texture, so its 0 to 1 coordinates are mapped into that
  // part. With a left edge of 0.25 and a width of 0.5, a u of 1 lands at 0.75.
  const Rect region = texture != nullptr ? texture->uv() : Rect{};
  auto uv_at = [&](std::size_t i) {
    if (through_white) return TextureAtlas::white_uv();
    if (uvs == nullptr) return Vec2{};
    return Vec2{region.left() + uvs[i].x * region.size.x, region.top() + uvs[i].y * region.size.y};
  };
  // Must follow use_texture(): a flush there empties the vertices, and indices taken earlier would
  // point into the batch already sent.
  const int first = add_vertex(points[0], color, uv_at(0));
  for (std::size_t i = 1; i < n; ++i) add_vertex(points[i], color, uv_at(i));
  // n points give n - 2 triangles; a quad becomes 0, 1, 2 and 0, 2, 3.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    indices_.push_back(first);
    indices_.push_back(first + static_cast<int>(i));
    indices_.push_back(first + static_cast<int>(i) + 1);
  }
}

void Canvas::fill_polygon(std::span<const Vec2> points, Color color) {
  Noting noting(*this);
  if (noting.outer())
    note({.kind = CanvasRecording::Kind::FILL_POLYGON,
          .points = {points.begin(), points.end()},
          .color = color});
  // Tests the alpha after modulation, so shapes under a fully faded parent cost no vertices.
  if (points.size() < 3 || color.a * modulate_.a <= 0.0f) return;
  const SDL_Color c = to_sdl(color);
  emit(points, nullptr, nullptr, c, c.a == 255);
}

void Canvas::fill_polygon_textured(std::span<const Vec2> points, std::span<const Vec2> uvs,
                                   const Texture& texture, Color tint) {
  Noting noting(*this);
  if (noting.outer()) {
    // The call keeps the image's address, so the image must still exist when the recorded call is
    // read.
    note({.kind = CanvasRecording::Kind::TEXTURED_POLYGON,
          .points = {points.begin(), points.end()},
          .uvs = {uvs.begin(), uvs.end()},
          .color = tint,
          .texture = &texture});
  }
  // emit() reads one uv for each point, so lists of different lengths draw nothing.
  if (points.size() < 3 || uvs.size() != points.size()) return;
  const SDL_Color c = to_sdl(tint);
  emit(points, uvs.data(), &texture, c, c.a == 255 && texture.is_opaque());
}

// Moves each point to both sides along the normal of its joint and stores the pair in stroke_,
// then draws a quad between neighbouring pairs. Adjacent quads share the two points at their
// joint, so the stroke has no gap there.
void Canvas::polyline(std::span<const Vec2> points, Color color, float width, bool closed) {
  Noting noting(*this);
  if (noting.outer()) {
    note({.kind = CanvasRecording::Kind::POLYLINE,
          .points = {points.begin(), points.end()},
          .color = color,
          .width = width,
          .closed = closed});
  }
  const std::size_t n = points.size();
  if (n < 2 || width <= 0.0f || color.a * modulate_.a <= 0.0f) return;
  const SDL_Color c = to_sdl(color);
  const bool opaque = c.a == 255;
  const float half = width * 0.5f;
  // Thin lines would vanish between pixels; keep them at least a pixel wide.
  const float min_half = 0.5f / std::max(pixel_scale(), 1e-6f);
  // At a pixel scale of 0.5, a width of 1 asks for a half width of 0.5, but min_half is 1. The
  // line is then 2 units wide, which is one pixel.
  const float h = std::max(half, min_half);

  auto direction = [&](std::size_t from, std::size_t to) { return (points[to] - points[from]).normalized(); };
  stroke_.resize(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 normal;
    float length = h;
    const bool has_prev = closed || i > 0;
    const bool has_next = closed || i + 1 < n;
    // n is added before 1 is taken away, as the index is unsigned and would wrap at point 0. A
    // closed line thus joins its first point to its last.
    const Vec2 d_in = has_prev ? direction((i + n - 1) % n, i) : Vec2{};
    const Vec2 d_out = has_next ? direction(i, (i + 1) % n) : Vec2{};
    if (has_prev && has_next) {
      const Vec2 n0 = d_in.perpendicular();
      const Vec2 n1 = d_out.perpendicular();
      Vec2 miter = (n0 + n1).normalized();
      // The cosine of half the turn. Dividing by it keeps the stroke's width even through the
      // corner: a right angle has 0.707 and a miter of 1.41 * h. The limit of 0.35 stops the spike
      // at about 2.9 * h, and the length test catches a line that doubles straight back, where the
      // normals cancel out.
      const float cosine = miter.dot(n0);
      if (miter.length() < 1e-4f || cosine < 0.35f) {
        // Too sharp a turn for a miter: keep the outgoing side square.
        miter = n1;
        length = h;
      } else {
        length = h / cosine;
      }
      normal = miter;
    } else {
      // An open end has one neighbour, so it is cut square to that segment.
      normal = (has_next ? d_out : d_in).perpendicular();
    }
    stroke_[2 * i] = points[i] + normal * length;
    stroke_[2 * i + 1] = points[i] - normal * length;
  }
  // A closed line has one more segment, from the last point back to the first: four points give 4
  // quads, or 3 when open.
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t s = 0; s < segments; ++s) {
    const std::size_t next = (s + 1) % n;
    const Vec2 quad[4] = {stroke_[2 * s], stroke_[2 * next], stroke_[2 * next + 1], stroke_[2 * s + 1]};
    emit(quad, nullptr, nullptr, c, opaque);
  }
}

void Canvas::line(Vec2 from, Vec2 to, Color color, float width) {
  Noting noting(*this);
  if (noting.outer())
    note({.kind = CanvasRecording::Kind::LINE, .points = {from, to}, .color = color, .width = width});
  const Vec2 points[2] = {from, to};
  polyline(points, color, width, false);
}

void Canvas::circle(Vec2 centre, float radius, Color color, float width, int segments) {
  Noting noting(*this);
  if (noting.outer()) {
    note({.kind = CanvasRecording::Kind::CIRCLE,
          .centre = centre,
          .radius = radius,
          .color = color,
          .width = width,
          .segments = segments});
  }
  if (segments <= 0) segments = segments_for(radius);
  // polyline() reads these points while it writes to stroke_, so scratch_ can be passed on without
  // a copy.
  scratch_.clear();
  for (int i = 0; i < segments; ++i) {
    const float angle = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
    scratch_.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
  }
  polyline(scratch_, color, width, true);
}

void Canvas::arc(Vec2 centre, float radius, float from_angle, float to_angle, Color color, float width,
                 int segments) {
  Noting noting(*this);
  if (noting.outer())
    note({.kind = CanvasRecording::Kind::ARC,
          .centre = centre,
          .radius = radius,
          .color = color,
          .width = width});
  if (segments <= 0) {
    // The arc's share of a full circle, whichever way it runs. With 20 segments for the circle, a
    // share of 0.27 gives 5.4, rounded up to 6.
    const float share = std::fabs(to_angle - from_angle) / (2 * PI);
    segments = std::max(2, static_cast<int>(std::ceil(segments_for(radius) * share)));
  }
  scratch_.clear();
  // One point more than there are segments, as an open arc needs both its ends; circle() leaves
  // out the repeated point and closes the line instead.
  for (int i = 0; i <= segments; ++i) {
    const float angle = from_angle + (to_angle - from_angle) * static_cast<float>(i) / static_cast<float>(segments);
    scratch_.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
  }
  polyline(scratch_, color, width, false);
}

void Canvas::disc(Vec2 centre, float radius, Color color, int segments) {
  Noting noting(*this);
  if (noting.outer())
    note({.kind = CanvasRecording::Kind::DISC,
          .centre = centre,
          .radius = radius,
          .color = color,
          .segments = segments});
  if (radius <= 0.0f) return;
  if (segments <= 0) segments = segments_for(radius);
  scratch_.clear();
  for (int i = 0; i < segments; ++i) {
    const float angle = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
    scratch_.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
  }
  fill_polygon(scratch_, color);
}

void Canvas::texture(const Texture& image, const Rect& destination, Color tint) {
  Noting noting(*this);
  if (noting.outer()) {
    note({.kind = CanvasRecording::Kind::TEXTURE,
          .color = tint,
          .source = {{0, 0}, image.size()},
          .destination = destination,
          .texture = &image});
  }
  texture_region(image, {{0, 0}, image.size()}, destination, tint);
}

void Canvas::texture_region(const Texture& image, const Rect& source, const Rect& destination, Color tint) {
  Noting noting(*this);
  if (noting.outer()) {
    note({.kind = CanvasRecording::Kind::TEXTURE,
          .color = tint,
          .source = source,
          .destination = destination,
          .texture = &image});
  }
  // Also keeps the divisions below from dividing by zero.
  if (destination.empty() || image.width() <= 0 || image.height() <= 0) return;
  const SDL_Color c = to_sdl(tint);
  const float w = static_cast<float>(image.width());
  const float h = static_cast<float>(image.height());
  // Turns source pixels into shares of the image: 16 to 48 in an image 64 wide becomes 0.25 to
  // 0.75.
  const float u0 = source.left() / w, u1 = source.right() / w;
  const float v0 = source.top() / h, v1 = source.bottom() / h;
  const Vec2 corners[4] = {destination.position, {destination.right(), destination.top()},
                           {destination.right(), destination.bottom()}, {destination.left(), destination.bottom()}};
  const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  // Blending can be skipped only when both the tint and the image are opaque.
  emit(corners, uvs, &image, c, c.a == 255 && image.is_opaque());
}

void Canvas::texture_fit(const Texture& image, const Rect& box, Color tint) {
  Noting noting(*this);
  if (noting.outer()) {
    note({.kind = CanvasRecording::Kind::TEXTURE,
          .color = tint,
          .source = {{0, 0}, image.size()},
          .destination = box,
          .texture = &image});
  }
  if (box.empty() || image.width() <= 0 || image.height() <= 0) return;
  // The smaller ratio makes the whole image fit and keeps its aspect. A 200 by 100 image in a 100
  // by 100 box gets 0.5 and is drawn 100 by 50, with 25 free above and below. Small images are
  // enlarged in the same way.
  const float factor = std::min(box.size.x / static_cast<float>(image.width()),
                                box.size.y / static_cast<float>(image.height()));
  const Vec2 size = image.size() * factor;
  texture(image, {box.centre() - size * 0.5f, size}, tint);
}

// Measures at the pixel size the glyphs are drawn at, then divides by the scale to return local
// units. The result can therefore differ slightly between scales.
Vec2 Canvas::measure_text(std::string_view text, const TextStyle& style) const {
  const float scale = std::max(pixel_scale(), 1e-6f);
  const int pixels = TextLayout::pixel_size(style.size, scale);
  if (pixels <= 0) return {};
  return Fonts::shared().measure(text, style.face, pixels) / scale;
}

// Draws one line anchored at `at` and returns the box it takes in local units, without the
// outline. The steps depend on their order: the width is settled first, then the alignment uses
// it, and then the origin is moved to whole pixels.
Rect Canvas::text(std::string_view text, const TextStyle& style, Vec2 at, HAlign h, VAlign v) {
  Noting noting(*this);
  if (noting.outer()) {
    note({.kind = CanvasRecording::Kind::TEXT,
          .centre = at,
          .color = style.color,
          .text = std::string(text),
          .style = style,
          .h_align = h,
          .v_align = v});
  }
  const float scale = std::max(pixel_scale(), 1e-6f);
  const int pixels = TextLayout::pixel_size(style.size, scale);
  if (text.empty() || pixels <= 0) return {at, {}};
  Vec2 box = Fonts::shared().measure(text, style.face, pixels) / scale;
  // Layout measures at the layout size. Glyphs drawn at a small window's pixel size can
  // still come out a little wider than that, so such a line is narrowed to the room it
  // was given, in the rasterised line itself: the texture is then drawn pixel for pixel
  // and no column of a glyph is ever skipped.
  const bool at_layout_size = pixels == std::max(1, TextLayout::pixel_size(style.size, 1.0f));
  const float laid_pixels = (at_layout_size ? box.x : TextLayout::measure(text, style).x) * scale;
  int fit_width = 0;
  // The 0.01 absorbs rounding noise. A line drawn 103 pixels wide where layout allowed 100.4 is
  // narrowed to 100, and box.x follows so that alignment uses the final width.
  if (box.x * scale > laid_pixels + 0.01f) {
    fit_width = std::max(1, static_cast<int>(std::floor(laid_pixels + 0.01f)));
    box.x = static_cast<float>(fit_width) / scale;
  }
  Vec2 origin = at;
  if (h == HAlign::CENTRE) origin.x -= box.x * 0.5f;
  if (h == HAlign::RIGHT) origin.x -= box.x;
  if (v == VAlign::CENTRE) origin.y -= box.y * 0.5f;
  if (v == VAlign::BOTTOM) origin.y -= box.y;
  // Whole pixels keep glyphs sharp when nothing rotates them.
  if (transform_.is_axis_aligned()) {
    const Vec2 p = transform_.apply(origin);
    origin = transform_.inverse().apply({std::round(p.x), std::round(p.y)});
  }
  // In whole pixels, so an outline thinner than half a pixel at this scale is left out.
  const int outline = static_cast<int>(std::lround(style.outline * scale));
  if (outline > 0) {
    // Drawn before the glyphs so that they lie on top. The origin moves up and left by the
    // outline's width to keep the two lined up.
    if (const Texture* shape = text_cache_.get(text, style.face, pixels, outline, fit_width)) {
      const float o = static_cast<float>(outline) / scale;
      texture(*shape, {origin - Vec2{o, o}, shape->size() / scale}, style.outline_color);
    }
  }
  // Without a texture for the line nothing is drawn, but the box is still returned.
  if (const Texture* glyphs = text_cache_.get(text, style.face, pixels, 0, fit_width)) {
    texture(*glyphs, {origin, glyphs->size() / scale}, style.color);
  }
  return {origin, box};
}

}  // namespace quillon
