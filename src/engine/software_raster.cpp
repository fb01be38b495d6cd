/*
 * Records convex polygons and fills them later, band by band, on the calling thread and up to
 * three helpers. `polygon` copies the corners and the clip and lists the command under each band
 * it may reach; `finish` publishes a job, and the threads take band numbers from one atomic
 * counter until none is left. The lists are only read while a job runs and are emptied after every
 * helper has reported, so recording must not overlap `finish`. Textures are kept as bare pointers,
 * so a surface must stay alive and unchanged until `finish` returns.
 */
#include "engine/software_raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SDL.h>

namespace quillon {
namespace {

// The smallest whole number not below v, without the library call a baseline x86-64
// build makes for std::ceil.
inline int ceil_int(float v) {
  // The cast cuts towards zero, so 2.3 becomes 2 and needs the 1 added, while -2.3 becomes -2,
  // already the answer. The value must fit in an int.
  const int truncated = static_cast<int>(v);
  return truncated + (v > static_cast<float>(truncated) ? 1 : 0);
}

// Divides by 255 with shifts, rounding down, exact for products of two bytes: 65025 gives (65025 +
// 1 + 254) >> 8 = 255.
inline std::uint32_t div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// The source colour is not premultiplied. The two weights add up to 255, so each sum stays within
// what `div255` can take. White at alpha 51 over black gives 255 * 51 / 255 = 51 in each channel.
inline std::uint32_t blend_pixel(std::uint32_t dst, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                 std::uint32_t a) {
  const std::uint32_t inverse = 255 - a;
  const std::uint32_t dr = (dst >> 16) & 0xFF;
  const std::uint32_t dg = (dst >> 8) & 0xFF;
  const std::uint32_t db = dst & 0xFF;
  return 0xFF000000u | (div255(r * a + dr * inverse) << 16) | (div255(g * a + dg * inverse) << 8) |
         div255(b * a + db * inverse);
}

}  // namespace

// A height of 128 makes three bands, the last starting below the target; `fill_band` skips that
// one.
SoftwareRaster::SoftwareRaster(SDL_Surface* target)
    : target_(target), bands_(static_cast<std::size_t>(target->h / BAND_ROWS + 1)) {
  set_clip(nullptr);
  // May be 0 when the count is unknown; then, as with a single core, there are no helpers and
  // `finish` does all the work itself.
  const unsigned cores = std::thread::hardware_concurrency();
  const unsigned helpers = cores > 1 ? std::min(cores - 1, 3u) : 0u;
  for (unsigned i = 0; i < helpers; ++i) helpers_.emplace_back([this] { helper_loop(); });
}

SoftwareRaster::~SoftwareRaster() {
  {
    // Set under the mutex, so that a helper between testing its condition and going to sleep
    // cannot miss the wake-up and leave `join` waiting forever.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& helper : helpers_) helper.join();
}

// Each helper remembers the last job it saw, so a stray wake-up starts nothing and a job published
// before it began to wait is still taken. The mutex is released while bands are filled, or the
// threads would work one after another. Every helper counts itself off once per job, even if it
// found no band left.
void SoftwareRaster::helper_loop() {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || job_ != seen; });
    if (stopping_) return;
    seen = job_;
    lock.unlock();
    work_on_bands();
    lock.lock();
    if (--busy_helpers_ == 0) done_.notify_one();
  }
}

void SoftwareRaster::work_on_bands() {
  const int count = static_cast<int>(bands_.size());
  // The atomic increment gives each band to one thread only. The counter ends beyond the band
  // count, so `finish` must reset it for the next job.
  for (int band = next_band_++; band < count; band = next_band_++) fill_band(band);
}

SoftwareRaster::Rect SoftwareRaster::Rect::intersection(const Rect& other) const {
  if (is_empty() || other.is_empty()) return {};
  const int left = std::max(x, other.x);
  const int top = std::max(y, other.y);
  const int right = std::min(x + w, other.x + other.w);
  const int bottom = std::min(y + h, other.y + other.h);
  // Rectangles that only touch do not overlap: with one ending at x 10 and the other starting
  // there, left and right are both 10.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

void SoftwareRaster::set_clip(const SDL_Rect* clip) {
  const Rect whole{0, 0, target_->w, target_->h};
  // Held to the target, which is what keeps later fills from writing outside its pixels.
  clip_ = clip == nullptr ? whole : whole.intersection({clip->x, clip->y, clip->w, clip->h});
}

void SoftwareRaster::clear(const SDL_Color& color) {
  // Whatever was recorded before would be painted over: it is dropped.
  vertices_.clear();
  commands_.clear();
  for (auto& band : bands_) band.clear();
  // The clear covers the whole target whatever the clip is, and the colour's alpha is ignored.
  clear_pending_ = true;
  clear_color_ = 0xFF000000u | (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
}

void SoftwareRaster::finish() {
  if (!clear_pending_ && commands_.empty()) return;
  // Reset before the job is published, because a helper may take a band as soon as it wakes.
  next_band_ = 0;
  if (!helpers_.empty()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_helpers_ = static_cast<int>(helpers_.size());
      ++job_;
    }
    wake_.notify_all();
  }
  work_on_bands();
  if (!helpers_.empty()) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Running out of bands here does not mean that the others have finished theirs. The lists may
    // only be emptied once no helper can still read them.
    done_.wait(lock, [&] { return busy_helpers_ == 0; });
  }
  clear_pending_ = false;
  vertices_.clear();
  commands_.clear();
  for (auto& band : bands_) band.clear();
}

void SoftwareRaster::fill_band(int index) {
  const int band = index * BAND_ROWS;
  if (band >= target_->h) return;
  {
    const Rect rows{0, band, target_->w, std::min(BAND_ROWS, target_->h - band)};
    if (clear_pending_) {
      // Plain stores: SDL's fill streams past the cache, and the band is read right after.
      const std::uint32_t value = clear_color_;
      for (int row = rows.y; row < rows.y + rows.h; ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target_->pixels) + row * target_->pitch);
        std::fill(line, line + target_->w, value);
      }
    }
    for (const int entry : bands_[static_cast<std::size_t>(index)]) {
      const Command& command = commands_[static_cast<std::size_t>(entry)];
      // Cutting to the band's rows keeps each thread on its own pixels, so filling needs no lock.
      const Rect clip = command.clip.intersection(rows);
      if (clip.is_empty()) continue;
      fill(vertices_.data() + command.first, command.count, command.texture, command.blend, clip);
    }
  }
}

void SoftwareRaster::draw(const SDL_Vertex* vertices, const int* indices, int index_count,
                          const SDL_Surface* texture, bool blend) {
  // One or two indices left over at the end are ignored.
  for (int i = 0; i + 2 < index_count; i += 3) {
    const SDL_Vertex corners[3] = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
    polygon(corners, 3, texture, blend);
  }
}

namespace {
// Also the size of the edge array in `fill`, which relies on `polygon` refusing longer shapes.
constexpr int MAX_POINTS = 96;
}  // namespace

void SoftwareRaster::polygon(const SDL_Vertex* v, int count, const SDL_Surface* texture, bool blend) {
  // A first corner with alpha 0 drops the shape even when blending is off.
  if (count < 3 || count > MAX_POINTS || v[0].color.a == 0 || clip_.w <= 0 || clip_.h <= 0) return;
  float top = v[0].position.y;
  float bottom = top;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, v[i].position.y);
    bottom = std::max(bottom, v[i].position.y);
  }
  // A shape far outside the target (a camera zoomed past any use) or one with a corner
  // that is not a number is not drawn: its rows could not even be counted in an int.
  const float reach = static_cast<float>(clip_.y + clip_.h) + 1.0e6f;
  for (int i = 0; i < count; ++i) {
    // Written as "not less" because every comparison with NaN is false, so such a corner is
    // refused too.
    if (!(std::fabs(v[i].position.x) < reach && std::fabs(v[i].position.y) < reach)) return;
  }
  Command command;
  command.first = static_cast<int>(vertices_.size());
  command.count = count;
  command.texture = texture;
  command.blend = blend;
  command.clip = clip_;
  // One row of margin on each side, so rounding cannot leave out a band; `fill` works out the
  // exact rows. A shape from y 100.5 to 130.2 gets rows 99 to 132, hence bands 1 and 2.
  command.top = static_cast<int>(std::floor(top)) - 1;
  command.bottom = ceil_int(bottom) + 1;
  const int first_band = std::max(0, std::max(command.top, clip_.y) / BAND_ROWS);
  const int last_band = std::min(static_cast<int>(bands_.size()) - 1,
                                 std::min(command.bottom, clip_.y + clip_.h - 1) / BAND_ROWS);
  if (first_band > last_band) return;
  const int index = static_cast<int>(commands_.size());
  for (int band = first_band; band <= last_band; ++band) bands_[static_cast<std::size_t>(band)].push_back(index);
  vertices_.insert(vertices_.end(), v, v + count);
  commands_.push_back(command);
}

void SoftwareRaster::fill(const SDL_Vertex* v, int count, const SDL_Surface* texture, bool blend,
                          const Rect& clip) {
  const SDL_Color colour = v[0].color;
  float top = v[0].position.y;
  float bottom = top;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, v[i].position.y);
    bottom = std::max(bottom, v[i].position.y);
  }
  // Rows whose pixel centres lie inside; within a row, [left, right) by centres, so
  // shapes that share an edge never paint a pixel twice.
  const int row_begin = std::max(clip.y, ceil_int(top - 0.5f));
  const int row_end = std::min(clip.y + clip.h, ceil_int(bottom - 0.5f));
  if (row_begin >= row_end) return;

  // Texture coordinates as planes over the screen, from the first corner that makes
  // a proper triangle with its neighbours: u = u0 + du_dx (x - x0) + du_dy (y - y0).
  float du_dx = 0, du_dy = 0, dv_dx = 0, dv_dy = 0, u_origin = 0, v_origin = 0;
  int tex_w = 0, tex_h = 0, tex_pitch = 0;
  const std::uint32_t* texels = nullptr;
  const float x0 = v[0].position.x, y0 = v[0].position.y;
  if (texture != nullptr) {
    tex_w = texture->w;
    tex_h = texture->h;
    // From bytes to pixels, as rows may be padded.
    tex_pitch = texture->pitch / 4;
    texels = static_cast<const std::uint32_t*>(texture->pixels);
    bool found = false;
    for (int k = 1; k + 1 < count && !found; ++k) {
      const float x1 = v[k].position.x, y1 = v[k].position.y;
      const float x2 = v[k + 1].position.x, y2 = v[k + 1].position.y;
      const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
      // Twice the triangle's area; near zero, the corners lie almost on a line and the division
      // below would blow up.
      if (std::fabs(area) < 1e-6f) continue;
      found = true;
      const float inv = 1.0f / area;
      const float u0 = v[0].tex_coord.x * tex_w, u1 = v[k].tex_coord.x * tex_w, u2 = v[k + 1].tex_coord.x * tex_w;
      const float w0 = v[0].tex_coord.y * tex_h, w1 = v[k].tex_coord.y * tex_h, w2 = v[k + 1].tex_coord.y * tex_h;
      // Solves for the change per pixel from two sides of the triangle. Corners (0,0), (10,0),
      // (0,10) with u of 0, 20, 0 texels have an area term of 100, so du_dx is 20 * 10 / 100 = 2
      // and du_dy is 0.
      du_dx = ((u1 - u0) * (y2 - y0) - (u2 - u0) * (y1 - y0)) * inv;
      du_dy = ((u2 - u0) * (x1 - x0) - (u1 - u0) * (x2 - x0)) * inv;
      dv_dx = ((w1 - w0) * (y2 - y0) - (w2 - w0) * (y1 - y0)) * inv;
      dv_dy = ((w2 - w0) * (x1 - x0) - (w1 - w0) * (x2 - x0)) * inv;
      u_origin = u0;
      v_origin = w0;
    }
    if (!found) return;
  }

  // Each edge as its top, bottom and the x it has per unit of y.
  struct Edge {
    float y_top, y_bottom, x_at_top, slope;
  };
  Edge edges[MAX_POINTS];
  int edge_count = 0;
  for (int i = 0; i < count; ++i) {
    const SDL_FPoint a = v[i].position;
    const SDL_FPoint b = v[(i + 1) % count].position;
    // A level edge has no slope to divide by, and its neighbours already bound the rows.
    if (a.y == b.y) continue;
    const bool down = a.y < b.y;
    const SDL_FPoint upper = down ? a : b;
    const SDL_FPoint lower = down ? b : a;
    edges[edge_count++] = {upper.y, lower.y, upper.x, (lower.x - upper.x) / (lower.y - upper.y)};
  }

  auto* pixels = static_cast<std::uint32_t*>(target_->pixels);
  const int pitch = target_->pitch / 4;
  const int clip_left = clip.x;
  const int clip_right = clip.x + clip.w;
  const std::uint32_t cr = colour.r, cg = colour.g, cb = colour.b, ca = colour.a;
  const std::uint32_t solid = 0xFF000000u | (cr << 16) | (cg << 8) | cb;

  for (int row = row_begin; row < row_end; ++row) {
    const float py = static_cast<float>(row) + 0.5f;
    // Start values that leave left above right when no edge crosses the row.
    float left = 1e30f;
    float right = -1e30f;
    for (int e = 0; e < edge_count; ++e) {
      const Edge& edge = edges[e];
      // The bottom end is left out, so where one edge continues another, a row through their
      // shared corner uses only the lower one.
      if (py < edge.y_top || py >= edge.y_bottom) continue;
      const float x = edge.x_at_top + (py - edge.y_top) * edge.slope;
      // Taking the outermost crossings is right only for convex shapes; a notch would be filled
      // in.
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left > right) continue;
    const int begin = std::max(clip_left, ceil_int(left - 0.5f));
    const int end = std::min(clip_right, ceil_int(right - 0.5f));
    if (begin >= end) continue;
    std::uint32_t* out = pixels + row * pitch;

    if (texels == nullptr) {
      if (!blend || ca == 255) {
        std::fill(out + begin, out + end, solid);
      } else {
        for (int x = begin; x < end; ++x) out[x] = blend_pixel(out[x], cr, cg, cb, ca);
      }
      continue;
    }
    const float dy = py - y0;
    // Sampled at the pixel's centre, then stepped by a fixed amount per pixel.
    const float dx = static_cast<float>(begin) + 0.5f - x0;
    float u = u_origin + du_dx * dx + du_dy * dy;
    float w = v_origin + dv_dx * dx + dv_dy * dy;
    const bool plain = cr == 255 && cg == 255 && cb == 255 && ca == 255;
    for (int x = begin; x < end; ++x, u += du_dx, w += dv_dx) {
      // Rounding can carry a coordinate past the texture: u = 20 in a texture 20 wide must read
      // texel 19.
      const int tx = std::clamp(static_cast<int>(u), 0, tex_w - 1);
      const int ty = std::clamp(static_cast<int>(w), 0, tex_h - 1);
      const std::uint32_t texel = texels[ty * tex_pitch + tx];
      // Untinted texels that need no blending are copied without any multiplying.
      if (plain && (!blend || (texel >> 24) == 255)) {
        out[x] = texel | 0xFF000000u;
        continue;
      }
      // Texel and vertex alpha multiply: 128 and 128 give 64.
      const std::uint32_t ta = div255((texel >> 24) * ca);
      if (ta == 0 && blend) continue;
      const std::uint32_t tr = div255(((texel >> 16) & 0xFF) * cr);
      const std::uint32_t tg = div255(((texel >> 8) & 0xFF) * cg);
      const std::uint32_t tb = div255((texel & 0xFF) * cb);
      // Without blending even a transparent texel writes its colour, made opaque.
      out[x] = !blend || ta == 255 ? 0xFF000000u | (tr << 16) | (tg << 8) | tb : blend_pixel(out[x], tr, tg, tb, ta);
    }
  }
}

}  // namespace quillon
