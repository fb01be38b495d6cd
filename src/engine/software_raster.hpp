#pragma once
// Fills triangles straight into a 32-bit ARGB surface: the drawing path of offscreen
// targets (headless runs, tests, `quillon shot`). SDL's software renderer blends each
// triangle through a temporary surface of its bounding box, which is far too slow for
// a board redrawn every frame; this fills row spans directly, solid or textured, with
// or without blending. A primitive's colour is its first vertex's colour.
// Drawing is recorded and carried out at `finish`, one band of rows at a time, so the
// rows being blended stay in the processor's cache instead of going to memory and back
// for every small shape. Bands share no pixels, so helper threads fill some of them
// while the calling thread fills others; `finish` returns when all are done.

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// SDL's own types are only named here; the source that fills pixels includes SDL.
struct SDL_Color;
struct SDL_Rect;
struct SDL_Surface;
struct SDL_Vertex;

namespace quillon {

class SoftwareRaster {
 public:
  explicit SoftwareRaster(SDL_Surface* target);
  ~SoftwareRaster();
  SoftwareRaster(const SoftwareRaster&) = delete;
  SoftwareRaster& operator=(const SoftwareRaster&) = delete;

  static constexpr int BAND_ROWS = 64;

  void set_clip(const SDL_Rect* clip);
  void clear(const SDL_Color& color);
  // Carries out everything recorded since the last call, in order.
  void finish();
  // `texture` is ARGB8888 or null; without blending the source replaces the target.
  void draw(const SDL_Vertex* vertices, const int* indices, int index_count, const SDL_Surface* texture,
            bool blend);
  // A convex polygon in one pass over its rows; texture coordinates are affine.
  void polygon(const SDL_Vertex* vertices, int count, const SDL_Surface* texture, bool blend);

  // A rectangle of target pixels, laid out as SDL's.
  struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool is_empty() const { return w <= 0 || h <= 0; }
    // The empty rectangle when the two do not overlap.
    Rect intersection(const Rect& other) const;
  };

  struct Command {
    int first = 0;
    int count = 0;
    const SDL_Surface* texture = nullptr;
    bool blend = false;
    Rect clip;
    int top = 0;
    int bottom = 0;
  };

  void fill(const SDL_Vertex* vertices, int count, const SDL_Surface* texture, bool blend, const Rect& clip);
  void fill_band(int band);
  // Takes bands until none is left.
  void work_on_bands();
  void helper_loop();

  SDL_Surface* target_;
  Rect clip_;
  bool clear_pending_ = false;
  // ARGB, opaque.
  std::uint32_t clear_color_ = 0xFF000000u;
  std::vector<SDL_Vertex> vertices_;
  std::vector<Command> commands_;
  // For each band of rows, the commands that reach into it, in the order recorded.
  std::vector<std::vector<int>> bands_;

  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::uint64_t job_ = 0;
  int busy_helpers_ = 0;
  bool stopping_ = false;
  std::atomic<int> next_band_{0};
};

}  // namespace quillon
