// One frame of the combat screen at the phone's full resolution with the software
// renderer: a fight in its powerup window, with the opponent's cards, five community
// cards, the player's hole, the powerup row and the action bar, after every card has
// arrived.

#include <benchmark/benchmark.h>

#include "core/base/log.hpp"
#include "engine/app.hpp"
#include "headless_app.hpp"
#include "showcase/combat_showcase.hpp"

namespace quillon {
namespace {

void BM_CombatScreenFrame(benchmark::State& state) {
  Log::set_level(Log::Level::ERROR);
  const std::unique_ptr<App> target = bench::headless_app(state);
  if (!target) return;
  App& app = *target;
  auto screen = CombatShowcase::make("combat_powerups", 7);
  if (static_cast<CombatShowcase*>(screen.get())->combat_screen() == nullptr) {
    state.SkipWithError("the roster could not be read");
    return;
  }
  app.tree().set_screen(std::move(screen));
  // Past every arrival, so each measured frame draws the settled screen.
  for (int i = 0; i < 90; ++i) app.frame(1.0 / 60.0);
  for (auto _ : state) app.frame(1.0 / 60.0);
  Log::set_level(Log::Level::INFO);
}
BENCHMARK(BM_CombatScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
