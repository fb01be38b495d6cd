#pragma once
// The application every screen benchmark draws into: the headless target at the layout's
// reference size, 1080 x 1920, so the figures of different screens compare.

#include <memory>

#include <benchmark/benchmark.h>

#include "engine/app.hpp"

namespace quillon::bench {

// Null, with the benchmark marked as skipped and why, when the target cannot start.
inline std::unique_ptr<App> headless_app(benchmark::State& state) {
  AppOptions options;
  options.width = 1080;
  options.height = 1920;
  options.headless = true;
  auto app = std::make_unique<App>(options);
  if (!app->ok()) {
    state.SkipWithError(app->error().c_str());
    return nullptr;
  }
  return app;
}

}  // namespace quillon::bench
