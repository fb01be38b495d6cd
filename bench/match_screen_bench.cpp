// One frame of the whole match screen at the phone's full resolution with the software
// renderer: the largest board (six seats) in the middle of a match, every HUD panel up, the
// roster open and the log strip full of the match's lines. Read beside BM_HexBoardViewFrame.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/base/log.hpp"
#include "core/match/game_state.hpp"
#include "engine/app.hpp"
#include "headless_app.hpp"
#include "ui/match/event_log_panel.hpp"
#include "ui/match/game_screen.hpp"
#include "ui/board/hex_board_view.hpp"
#include "showcase/screen_catalog.hpp"

namespace quillon {
namespace {

void BM_MatchScreenFrame(benchmark::State& state) {
  Log::set_level(Log::Level::ERROR);
  const std::unique_ptr<App> target = bench::headless_app(state);
  if (!target) return;
  App& app = *target;
  app.tree().set_screen(ScreenCatalog::make("match_opening", 42));
  ScreenCatalog::settle(app.tree());
  auto* screen = dynamic_cast<GameScreen*>(app.tree().screen());
  if (screen == nullptr || screen->state() == nullptr) {
    state.SkipWithError("the match did not start");
    return;
  }
  // A strip that has seen a long match.
  for (int i = 0; i < 400; ++i) screen->state()->log_message.emit("Nyx-9 is blocked and stops short");
  screen->recentre();
  for (int i = 0; i < 60; ++i) app.frame(1.0 / 60.0);
  for (auto _ : state) app.frame(1.0 / 60.0);
  state.counters["tiles"] = static_cast<double>(screen->view().board()->size());
  state.counters["log_lines"] = static_cast<double>(screen->event_log().line_count());
  Log::set_level(Log::Level::INFO);
}
BENCHMARK(BM_MatchScreenFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quillon
