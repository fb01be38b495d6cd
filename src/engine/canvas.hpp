#pragma once
// Immediate 2D drawing in the units of the current transform: polygons, lines with
// width, circles and arcs, discs, rectangles, textures (any transform, any source
// region, or mapped onto a polygon) and text. Geometry is batched per texture and sent
// with SDL_RenderGeometry; a change of texture, clip or the end of the frame flushes.
// Transforms and opacity nest with push/pop; nodes push theirs while they draw. A
// recording, while one is set, is told of every drawing call as it was asked for.
// On a GPU, images and text packed into the atlas share its pages, and untextured
// fills are drawn through a page's white corner, so one batch runs on across shapes,
// images and text until a picture of its own, another page or a clip comes.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/canvas_recording.hpp"
#include "engine/color.hpp"
#include "engine/rect.hpp"
#include "engine/text_cache.hpp"
#include "engine/text_style.hpp"
#include "engine/texture.hpp"
#include "engine/transform2d.hpp"

// Only the drawing code sees SDL itself; its users never name an SDL type.
struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace quillon {

class SoftwareRaster;

class Canvas {
 public:
  // With a software target (an ARGB8888 surface the renderer draws into), geometry is
  // filled straight into it instead of going through the renderer.
  explicit Canvas(SDL_Renderer* renderer, SDL_Surface* software_target = nullptr);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // `base` maps layout units to pixels; the clip starts as the whole target.
  void begin_frame(const Transform2D& base, Vec2 pixel_size);
  void end_frame();
  void clear(Color color);

  void push(const Transform2D& local, Color modulate = Color::white());
  void pop();
  // A rectangle in current units; assumes the transform has no rotation.
  void push_clip(const Rect& local);
  void pop_clip();
  const Transform2D& transform() const { return transform_; }
  // Pixels per current unit.
  float pixel_scale() const { return transform_.uniform_scale(); }

  void fill_rect(const Rect& rect, Color color);
  void stroke_rect(const Rect& rect, Color color, float width);
  void fill_rounded_rect(const Rect& rect, float radius, Color color);
  void stroke_rounded_rect(const Rect& rect, float radius, Color color, float width);
  // Convex polygons, drawn as a fan.
  void fill_polygon(std::span<const Vec2> points, Color color);
  // `uvs` are texture coordinates from 0 to 1, one per point.
  void fill_polygon_textured(std::span<const Vec2> points, std::span<const Vec2> uvs,
                             const Texture& texture, Color tint = Color::white());
  void polyline(std::span<const Vec2> points, Color color, float width, bool closed = false);
  void line(Vec2 from, Vec2 to, Color color, float width);
  void circle(Vec2 centre, float radius, Color color, float width, int segments = 0);
  // Angles in radians, from the positive x axis toward positive y.
  void arc(Vec2 centre, float radius, float from_angle, float to_angle, Color color, float width,
           int segments = 0);
  void disc(Vec2 centre, float radius, Color color, int segments = 0);

  void texture(const Texture& texture, const Rect& destination, Color tint = Color::white());
  // `source` in texture pixels.
  void texture_region(const Texture& texture, const Rect& source, const Rect& destination,
                      Color tint = Color::white());
  // The texture inside `box`, as large as fits with its aspect kept, centred.
  void texture_fit(const Texture& texture, const Rect& box, Color tint = Color::white());

  // One line of text whose box is placed at `at` by the alignment (LEFT/TOP puts its
  // top-left corner there, CENTRE its middle). Returns the box in current units.
  Rect text(std::string_view text, const TextStyle& style, Vec2 at, HAlign h = HAlign::LEFT,
            VAlign v = VAlign::TOP);
  // The same box without drawing, measured at the pixel size it would be drawn at.
  Vec2 measure_text(std::string_view text, const TextStyle& style) const;

  // Every drawing call from now on is also kept there (null stops); the drawing itself
  // goes on as before. The recording must outlive its use.
  void record_into(CanvasRecording* recording) { recording_ = recording; }

  TextCache& text_cache() { return text_cache_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // Flushes so far this frame: a measure of how well geometry batches.
  int flushes() const { return flushes_; }

 private:
  // Counts how deep in drawing calls the canvas is while recording, so that only the
  // outermost call (the one the caller made) is kept.
  class Noting;
  void note(CanvasRecording::Call call);

  // Starts a new batch when the texture changes.
  void use_texture(SDL_Texture* texture);
  void flush();
  int add_vertex(Vec2 local, const SDL_Color& color, Vec2 uv = {});
  // One convex polygon in current units: batched for the renderer, or filled at once
  // into a software target.
  void emit(std::span<const Vec2> points, const Vec2* uvs, const Texture* texture, const SDL_Color& color,
            bool opaque);
  SDL_Color to_sdl(Color color) const;
  int segments_for(float radius) const;
  void apply_clip();

  SDL_Renderer* renderer_;
  TextCache text_cache_;
  Transform2D transform_;
  Color modulate_ = Color::white();
  std::vector<std::pair<Transform2D, Color>> stack_;
  std::vector<SDL_Rect> clips_;
  Vec2 pixel_size_;
  SDL_Texture* batch_texture_ = nullptr;
  bool batch_on_page_ = false;  // the batch's texture is a page of the atlas
  std::unique_ptr<SoftwareRaster> raster_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vec2> scratch_;
  std::vector<Vec2> stroke_;
  int flushes_ = 0;
  CanvasRecording* recording_ = nullptr;
  int noting_depth_ = 0;
};

}  // namespace quillon
