// One frame of the real board view at the phone's full resolution with the software
// renderer: the largest board (six characters) in the middle of a generated match with
// every layer on (textured bands, tints, blazes, badges, tokens with pips, the ring,
// routes, outlines and cost labels), at the zoom of BM_BoardSceneFrame, to be read
// beside it. Terrain textures and ability icons are the packaged art where it exists
// and striped stand-ins of the same kind where it does not, so the textured path is
// what is timed either way.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/rules/board.hpp"
#include "core/base/log.hpp"
#include "core/platform/packaged_files.hpp"
#include "core/rules/terrain.hpp"
#include "engine/app.hpp"
#include "headless_app.hpp"
#include "support/temp_folder.hpp"
#include "ui/board/ability_icons.hpp"
#include "ui/board/board_palette.hpp"
#include "showcase/board_preview_screen.hpp"
#include "ui/board/hex_board_view.hpp"

namespace quillon {
namespace {

namespace fs = std::filesystem;

void save_stand_in(const fs::path& target, int width, int height, Color color) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  auto channel = [](float value, float shade) { return static_cast<Uint32>(value * shade * 255.0f); };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float shade = ((x / 6 + y / 4) % 2) ? 1.0f : 0.85f;
      static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
          0xFF000000u | channel(color.r, shade) << 16 | channel(color.g, shade) << 8 |
          channel(color.b, shade);
    }
  }
  fs::create_directories(target.parent_path());
  IMG_SavePNG(surface, target.string().c_str());
  SDL_FreeSurface(surface);
}

// A packaged folder that is the real one plus stand-ins for the board art it lacks.
class BoardArtRoot {
 public:
  BoardArtRoot() : real_(PackagedFiles::root()) {
    const fs::path real(real_);
    fs::create_directories(folder_.path() / "assets");
    fs::create_directory_symlink(real / "data", folder_.path() / "data");
    for (const char* kept : {"fonts", "characters"}) {
      fs::create_directory_symlink(real / "assets" / kept, folder_.path() / "assets" / kept);
    }
    for (Terrain::Kind kind : Terrain::ALL) {
      provide(BoardPalette::terrain_texture_path(kind), 96, 16, BoardPalette::terrain_color(kind));
    }
    for (const char* ability : {"boost", "quicksand", "gold_mine", "loot", "teleport", "magnet", "ring"}) {
      provide(AbilityIcons::path_of(ability), 64, 64, BoardPalette::ability_color(ability));
    }
    PackagedFiles::set_root(folder_.path().string());
  }
  ~BoardArtRoot() { PackagedFiles::set_root(""); }

 private:
  void provide(const std::string& packaged_path, int width, int height, Color color) {
    const fs::path target = folder_.path() / packaged_path;
    const fs::path shipped = fs::path(real_) / packaged_path;
    if (fs::exists(shipped)) {
      fs::create_directories(target.parent_path());
      fs::create_symlink(shipped, target);
    } else {
      save_stand_in(target, width, height, color);
    }
  }

  std::string real_;
  testing::TempFolder folder_;
};

void BM_HexBoardViewFrame(benchmark::State& state) {
  Log::set_level(Log::Level::ERROR);
  const std::unique_ptr<App> target = bench::headless_app(state);
  if (!target) return;
  App& app = *target;
  BoardArtRoot art;
  auto screen = std::make_unique<BoardPreviewScreen>(42);
  BoardPreviewScreen* preview = screen.get();
  if (!preview->failure().empty()) {
    state.SkipWithError(preview->failure().c_str());
    return;
  }
  // The zoom BM_BoardSceneFrame draws its board at, so both fill the same pixels.
  preview->set_zoom(1080.0f / (HexBoardView::HEX_SIZE * 2.0f * 13.5f));
  const HexBoardView& view = preview->view();
  app.tree().set_screen(std::move(screen));
  // The first frames load every texture; the rest only draw.
  app.frame(1.0 / 60.0);
  app.frame(1.0 / 60.0);
  for (auto _ : state) app.frame(1.0 / 60.0);
  state.counters["tiles"] = static_cast<double>(view.board()->size());
  state.counters["reachable"] = static_cast<double>(view.reachable.size());
  state.counters["burning"] = static_cast<double>(view.burning.size());
  state.counters["routes"] = static_cast<double>(view.routes.size());
  Log::set_level(Log::Level::INFO);
}
BENCHMARK(BM_HexBoardViewFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quillon
