// One frame of the match screen's board at the phone's full resolution with the
// software renderer: the largest board with every tile filled, its six textured edge
// bands, outline, a badge and a cost label, drawn the way the board view draws them.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/rules/board_generator.hpp"
#include "core/hex/hex.hpp"
#include "core/base/log.hpp"
#include "engine/app.hpp"
#include "headless_app.hpp"
#include "engine/canvas.hpp"
#include "engine/texture.hpp"

namespace quillon {
namespace {

// Centre to corner in board units, before the zoom; in a regular hexagon it is also the length of
// each edge, so a band is 46 long.
constexpr float HEX_SIZE = 46.0f;
constexpr float EDGE_BAND_WIDTH = 9.0f;
constexpr float PI = std::numbers::pi_v<float>;

// A striped edge texture of one colour, made in memory (the art files are not needed).
std::shared_ptr<Texture> edge_texture(SDL_Renderer* renderer, Uint32 rgb) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 96, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 96; ++x) {
      const Uint32 shade = ((x / 6 + y / 4) % 2) ? 0xFF000000u : 0xFF202020u;
      // Even cells lose 0x20 from each channel, so 0x6b9e5a becomes 0x4b7e3a. A channel below 0x20
      // would borrow from its neighbour; the colours passed in stay above that. The pitch is in
      // bytes, hence the division by 4.
      static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = (rgb | 0xFF000000u) - (shade & 0x00202020u);
    }
  }
  std::shared_ptr<Texture> texture = Texture::from_surface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

// Draws the board in board units under one camera transform. It keeps only a reference to the
// board, which must outlive it.
class BoardScene : public Node {
 public:
  BoardScene(const Board& board, SDL_Renderer* renderer) : Node("BoardScene"), board_(board) {
    const std::array<Uint32, 5> colours{0x6b9e5a, 0xd9b26a, 0x7d7568, 0x4a8fc7, 0xd5cdbb};
    for (std::size_t i = 0; i < colours.size(); ++i) textures_[i] = edge_texture(renderer, colours[i]);
    for (int i = 0; i < 6; ++i) {
      const float angle = PI / 3 * static_cast<float>(i);
      // Corner 0 lies at (46, 0) and the rest follow in 60 degree steps, giving a hexagon with
      // flat top and bottom edges.
      corners_[static_cast<std::size_t>(i)] = Vec2{std::cos(angle), std::sin(angle)} * HEX_SIZE;
    }
    set_mouse_filter(MouseFilter::IGNORE);
  }

  // Animation time in seconds, advanced by the benchmark loop.
  double pulse = 0.0;

 protected:
  void draw(Canvas& canvas) override {
    // The camera: the board fitted to the screen, centred.
    const float zoom = std::min(size().x, size().y) / (HEX_SIZE * 2.0f * 13.5f);
    canvas.push(Transform2D::translation(size() * 0.5f) * Transform2D::scaling({zoom, zoom}));
    // Separate passes, because bands reach half their width into neighbouring tiles and labels
    // overlap badges; a single pass would let a later tile's body cover them.
    for (const HexTile& tile : board_.tiles()) body(canvas, tile);
    for (const HexTile& tile : board_.tiles()) badge(canvas, tile);
    for (const HexTile& tile : board_.tiles()) cost_label(canvas, tile);
    canvas.pop();
  }

 private:
  Vec2 centre_of(const HexTile& tile) const {
    const ScreenPoint p = Hex::to_pixel(tile.coord, HEX_SIZE);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
  }

  void body(Canvas& canvas, const HexTile& tile) {
    const Vec2 c = centre_of(tile);
    std::array<Vec2, 6> hex;
    for (std::size_t i = 0; i < 6; ++i) hex[i] = c + corners_[i];
    canvas.fill_polygon(hex, !tile.landmark ? Color::black() : Color::hex("3d5c3a"));
    for (int d = 0; d < 6; ++d) {
      // Edge d runs from corner d + 4 to corner d + 5, so edge 0 joins corners 4 and 5. The
      // terrain value indexes the five textures directly and must stay within 0 to 4.
      band(canvas, hex[static_cast<std::size_t>((d + 4) % 6)], hex[static_cast<std::size_t>((d + 5) % 6)],
           *textures_[static_cast<std::size_t>(tile.edge(d))]);
    }
    canvas.polyline(hex, Color::hex("1b1e24"), 1.5f, true);
  }

  void band(Canvas& canvas, Vec2 a, Vec2 b, const Texture& texture) {
    const float length = (b - a).length();
    Vec2 dir = (b - a) / length;
    Vec2 start = a;
    // Both tiles sharing an edge walk it in opposite directions; turning it rightwards gives them
    // the same stripes and the same light and dark sides.
    if (dir.x < -0.0001f || (std::fabs(dir.x) < 0.0001f && dir.y < 0)) {
      dir = -dir;
      start = b;
    }
    // The phase comes from the position along the edge's direction. fmod keeps the sign, so -23
    // becomes 73 in a 96 wide texture; 73 + 46 would run past the end, so that band starts at 0.
    float phase = std::fmod(start.dot(dir), static_cast<float>(texture.width()));
    if (phase < 0) phase += static_cast<float>(texture.width());
    if (phase + length > static_cast<float>(texture.width())) phase = 0;
    canvas.push(Transform2D::frame(start, dir));
    canvas.texture_region(texture, {phase, 0, length, static_cast<float>(texture.height())},
                          {0, -EDGE_BAND_WIDTH / 2, length, EDGE_BAND_WIDTH});
    canvas.line({0, -EDGE_BAND_WIDTH / 2}, {length, -EDGE_BAND_WIDTH / 2}, Color(1, 1, 1, 0.35f), 1.5f);
    canvas.line({0, EDGE_BAND_WIDTH / 2}, {length, EDGE_BAND_WIDTH / 2}, Color(0, 0, 0, 0.45f), 1.5f);
    canvas.pop();
  }

  void badge(Canvas& canvas, const HexTile& tile) {
    const Vec2 c = centre_of(tile);
    const float pulse = 1.0f + static_cast<float>(std::sin(pulse_time())) * 0.11f;
    const float radius = HEX_SIZE * 0.36f * pulse;
    const Color colour = Color::hex("f5e07a");
    canvas.disc(c, radius * 1.3f, colour.with_alpha(0.18f));
    canvas.disc(c, radius, colour.with_alpha(0.95f));
    // The pulse swings between 0.89 and 1.11; flooring limits the glyph to whole sizes from 24 to
    // 31.
    TextStyle glyph{FontFace::BOLD, std::floor(28.0f * pulse), Color::hex("1b1e24")};
    canvas.text(tile.has_ability() ? "$" : "»", glyph, c, HAlign::CENTRE, VAlign::CENTRE);
  }

  void cost_label(Canvas& canvas, const HexTile& tile) {
    const Vec2 anchor = centre_of(tile) - Vec2{0, HEX_SIZE * 0.4f};
    const std::string text = std::to_string(tile.coord.q * tile.coord.q % 5 + 1);
    const TextStyle style{FontFace::BOLD, 22, Color::hex("ffe066")};
    const Vec2 box = canvas.measure_text(text, style) + Vec2{22, 10};
    const Rect pill{anchor - box * 0.5f, box};
    canvas.fill_rounded_rect(pill, box.y * 0.5f, Color(0.05f, 0.06f, 0.08f, 0.92f));
    canvas.stroke_rounded_rect(pill, box.y * 0.5f, Color::hex("ffe066"), 2.0f);
    canvas.text(text, style, anchor, HAlign::CENTRE, VAlign::CENTRE);
  }

  double pulse_time() const { return pulse * 2.6; }

  const Board& board_;
  std::array<std::shared_ptr<Texture>, 5> textures_;
  std::array<Vec2, 6> corners_;
};

void BM_BoardSceneFrame(benchmark::State& state) {
  Log::set_level(Log::Level::WARN);
  // Declared before the app, so the board is destroyed after the scene that refers to it.
  BoardGenerator generator;
  generator.generate(6, 42);
  const std::unique_ptr<App> target = bench::headless_app(state);
  if (!target) return;
  App& app = *target;
  auto scene = std::make_unique<BoardScene>(generator.board(), app.canvas().renderer());
  // Ownership moves to the tree below; this pointer stays for advancing the pulse.
  BoardScene* view = scene.get();
  app.tree().set_screen(std::move(scene));
  // One untimed frame keeps first-draw work out of the figure.
  app.frame(1.0 / 60.0);
  for (auto _ : state) {
    // Moves the pulse on so that badge and glyph sizes vary between frames as in play.
    view->pulse += 1.0 / 60.0;
    app.frame(1.0 / 60.0);
  }
  state.counters["tiles"] = generator.board().size();
  Log::set_level(Log::Level::INFO);
}
BENCHMARK(BM_BoardSceneFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quillon
