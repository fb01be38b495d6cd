// The running loop of App: drawing on demand, sleeping when still, game time that
// follows the clock, and a hidden window. Driven with a clock of the test's own.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/platform/main_thread_queue.hpp"
#include "engine/app.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "support/app_harness.hpp"

namespace quillon {
namespace {

using testing::AppHarness;

constexpr double FRAME = 1.0 / 60.0;

// The loop's clock, moved on by the test a display frame at a time.
struct Clock {
  App& app;
  double now = 100.0;
  // Ticks for `seconds`; returns how many of the ticks drew.
  int run(double seconds, double step = FRAME) {
    int drawn = 0;
    const int ticks = static_cast<int>(std::lround(seconds / step));
    for (int i = 0; i < ticks; ++i) {
      now += step;
      if (app.tick(now)) ++drawn;
    }
    return drawn;
  }
};

// Counts its own updates and draws; grows its width with a tween when asked.
class Counter : public Node {
 public:
  Counter() : Node("Counter") {}
  int updates = 0;
  int draws = 0;

 protected:
  void update(double /*seconds*/) override { ++updates; }
  void draw(Canvas& /*canvas*/) override { ++draws; }
};

TEST(FrameLoop, AStillScreenIsDrawnOnceThenNeitherDrawnNorUpdatedUntilSomethingChanges) {
  AppHarness harness;
  auto& screen = harness.open<Node>("Screen");
  auto& counter = screen.add<Counter>();
  auto& label = screen.add<Label>("Caption", "Hello");
  Clock clock{harness.app()};
  EXPECT_EQ(clock.run(0.1), 1) << "the first turn draws what the frames before left";
  clock.run(App::SETTLE_SECONDS);
  const auto updates = harness.app().stats().updates;
  const int draws = counter.draws;
  EXPECT_EQ(clock.run(3.0), 0);
  EXPECT_FALSE(harness.app().active());
  // Only the rare wake that keeps polled logic going, a few times a second.
  EXPECT_LE(harness.app().stats().updates - updates, 2 * static_cast<std::uint64_t>(3.0 / App::IDLE_WAKE_SECONDS) + 2);
  EXPECT_EQ(counter.draws, draws);

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Change> changes{
      {"a label's text", [&] { label.set_text("Changed"); }},
      {"a node's position", [&] { label.set_position({40, 40}); }},
      {"a node hidden", [&] { label.hide(); }},
      {"a press", [&] { harness.app().inject(InputEvent::press({10, 10})); }},
      {"a node added", [&] { screen.add<Panel>("Late"); }},
      {"work handed back from another thread", [&] { MainThreadQueue::shared().post([] {}); }},
  };
  for (const Change& change : changes) {
    clock.run(2.0);
    const int before = counter.draws;
    change.make();
    EXPECT_EQ(clock.run(FRAME), 1) << change.what;
    EXPECT_EQ(counter.draws, before + 1) << change.what;
  }
  clock.run(2.0);
  const int before = counter.draws;
  label.set_position({40, 40});
  label.set_text("Changed");
  EXPECT_EQ(clock.run(FRAME), 0) << "setting what is already there changes nothing";
  EXPECT_EQ(counter.draws, before);
}

TEST(FrameLoop, ATimerWakesAStillLoopAtItsTimeAndATweenRunsAtTheDisplaysRate) {
  AppHarness harness;
  auto& screen = harness.open<Node>("Screen");
  auto& counter = screen.add<Counter>();
  Clock clock{harness.app()};
  clock.run(1.0);
  ASSERT_FALSE(harness.app().active());
  // Timers started by work handed back while the loop slept count from its arrival,
  // and a sleeping loop wakes for them on time.
  for (const double delay : {0.1, 1.3}) {
    double fired_at = -1.0;
    double posted_at = -1.0;
    MainThreadQueue::shared().post([&] {
      posted_at = clock.now;
      screen.after(delay, [&] { fired_at = clock.now; });
    });
    clock.run(3.0);
    EXPECT_GE(fired_at - posted_at, delay - 1e-9) << delay;
    EXPECT_LE(fired_at - posted_at, delay + FRAME + 1e-9) << delay;
  }

  clock.run(1.0);
  const int draws = counter.draws;
  float width = 0.0f;
  counter.create_tween().property_from([&](double value) { width = static_cast<float>(value); }, 0.0, 100.0, 0.5);
  EXPECT_EQ(clock.run(0.5), 30) << "every display frame of the tween is drawn";
  EXPECT_NEAR(width, 100.0f, 0.01f);
  EXPECT_EQ(counter.draws, draws + 30);
}

TEST(FrameLoop, GameTimeFollowsTheClockHoweverSlowTheFrames) {
  struct Case {
    double frame;  // seconds between ticks
  };
  for (const Case c : {Case{FRAME}, Case{0.125}, Case{0.25}, Case{0.5}}) {
    AppHarness harness;
    auto& screen = harness.open<Node>("Screen");
    auto& pieces = screen.add<Counter>();
    Clock clock{harness.app()};
    clock.run(FRAME);
    double value = 0.0;
    screen.create_tween().property_from([&](double v) { value = v; }, 0.0, 1.0, 2.0);
    const double start = harness.tree().time();
    const int updates = pieces.updates;
    clock.run(1.0, c.frame);
    EXPECT_NEAR(harness.tree().time() - start, 1.0, 1e-6) << "one second at ticks of " << c.frame;
    EXPECT_NEAR(value, 0.5, 1e-6) << c.frame;
    // A slow tick is cut into pieces no longer than the step.
    EXPECT_GE(pieces.updates - updates, static_cast<int>(std::lround(1.0 / App::MAX_STEP_SECONDS))) << c.frame;
  }
  AppHarness harness;
  harness.open<Node>("Screen");
  Clock clock{harness.app()};
  clock.run(0.1);
  const double before = harness.tree().time();
  harness.app().inject(InputEvent::press({10, 10}));
  clock.run(30.0, 30.0);
  EXPECT_NEAR(harness.tree().time() - before, App::MAX_CATCH_UP_SECONDS, 1e-6)
      << "after a stall the game catches up a second at most";
}

TEST(FrameLoop, HiddenNoFramesRunAndGameTimeWaitsForTheReturn) {
  AppHarness harness;
  auto& screen = harness.open<Node>("Screen");
  auto& counter = screen.add<Counter>();
  Clock clock{harness.app()};
  std::vector<bool> seen;
  bool hidden_when_told = false;
  harness.app().hidden_changed.connect([&](bool hidden) {
    seen.push_back(hidden);
    hidden_when_told = harness.app().hidden();
  });
  counter.create_tween().interval(100.0);
  clock.run(0.5);
  harness.app().set_hidden(true);
  harness.app().set_hidden(true);
  EXPECT_FALSE(hidden_when_told) << "told before anything stops, so that it can still be saved";
  const int updates = counter.updates;
  const double time = harness.tree().time();
  EXPECT_EQ(clock.run(5.0), 0);
  EXPECT_EQ(counter.updates, updates);
  harness.app().set_hidden(false);
  EXPECT_EQ(clock.run(FRAME), 1) << "back in sight, the picture is drawn again";
  EXPECT_LT(harness.tree().time() - time, 0.1) << "the hidden time is not played through";
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace quillon
