// The whole application under random input: from the splash through sign-in, the menu,
// the store, the settings, how to play, matches and their fights, a seeded stream of taps
// (mostly on controls the screen shows, some anywhere), drags, pinches, wheels, keys, the
// back action and window resizes, for a fixed number of frames per seed. After every frame
// the match, when there is one, must hold its own invariants, and no screen may hold the
// player for long with nothing to press. A run that asks to quit starts again.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/base/rng.hpp"
#include "core/match/game_state.hpp"
#include "core/online/http_client.hpp"
#include "engine/button.hpp"
#include "engine/input_event.hpp"
#include "engine/scene_tree.hpp"
#include "support/front_fixture.hpp"
#include "support/match_consistency.hpp"
#include "ui/front/splash_screen.hpp"
#include "ui/match/game_screen.hpp"

namespace quillon::testing {
namespace {

class OfflineHttpClient : public HttpClient {
 public:
  bool get(const std::string&, double, Callback) override { return false; }
};

constexpr int FRAMES_PER_SEED = 2400;
// Longer than any fade, hold or pause of the game: a screen showing nothing to press for
// this long has left the player stuck.
constexpr double MOST_TIME_WITHOUT_A_CONTROL = 12.0;
constexpr std::array<std::pair<int, int>, 5> WINDOWS{{{540, 960}, {360, 640}, {390, 844}, {960, 540}, {844, 390}}};

void collect_buttons(Node& node, const Rect& window, std::vector<Button*>& found) {
  if (!node.visible() || node.is_queued_for_removal()) return;
  if (auto* button = dynamic_cast<Button*>(&node); button != nullptr && !button->disabled()) {
    const Rect r = button->global_rect();
    const Vec2 c = r.centre();
    if (r.size.x > 0.0f && r.size.y > 0.0f && window.contains(c)) found.push_back(button);
  }
  for (const auto& child : node.children()) collect_buttons(*child, window, found);
}

class Monkey {
 public:
  float chance() { return static_cast<float>(rng_.randf()); }
  float between(float low, float high) { return static_cast<float>(rng_.randf_range(low, high)); }

  Monkey(AppHarness& harness, std::uint64_t seed) : harness_(harness), rng_(seed) {}

  std::vector<Button*> buttons() {
    std::vector<Button*> found;
    Node* root = harness_.tree().top_overlay() != nullptr ? harness_.tree().top_overlay() : harness_.tree().screen();
    if (root != nullptr) collect_buttons(*root, {{0, 0}, harness_.tree().size()}, found);
    return found;
  }

  // One thing a restless player does, now and then.
  void act() {
    if (chance() > 0.35f) return;
    const Vec2 size = harness_.tree().size();
    const Vec2 anywhere{chance() * size.x, chance() * size.y};
    const float roll = chance();
    if (roll < 0.45f) {
      const std::vector<Button*> shown = buttons();
      if (shown.empty()) return;
      const Button* button = shown[static_cast<std::size_t>(rng_.randi_range(0, static_cast<int>(shown.size()) - 1))];
      tap(button->global_rect().centre());
    } else if (roll < 0.62f) {
      tap(anywhere);
    } else if (roll < 0.72f) {
      const Vec2 to = anywhere + Vec2{between(-300.0f, 300.0f), between(-300.0f, 300.0f)};
      harness_.app().inject(InputEvent::press(anywhere));
      for (int i = 1; i <= 4; ++i) harness_.app().inject(InputEvent::motion(anywhere + (to - anywhere) * (static_cast<float>(i) / 4.0f), (to - anywhere) / 4.0f, 2u));
      harness_.app().inject(InputEvent::release(to));
    } else if (roll < 0.78f) {
      pinch(anywhere);
    } else if (roll < 0.83f) {
      harness_.app().inject(InputEvent::wheel(anywhere, between(-3.0f, 3.0f)));
    } else if (roll < 0.89f) {
      harness_.app().inject(InputEvent::cancel());
    } else if (roll < 0.95f) {
      InputEvent key;
      key.type = chance() < 0.5f ? InputEvent::Type::ACCEPT : InputEvent::Type::KEY_DOWN;
      key.key = static_cast<std::int32_t>(rng_.randi_range(0, 300));
      harness_.app().inject(key);
    } else if (roll < 0.965f) {
      const auto& [w, h] = WINDOWS[static_cast<std::size_t>(rng_.randi_range(0, static_cast<int>(WINDOWS.size()) - 1))];
      harness_.app().resize(w, h);
    }
  }

 private:
  void tap(Vec2 at) {
    harness_.app().inject(InputEvent::motion(at, {}));
    harness_.app().inject(InputEvent::press(at));
    harness_.app().inject(InputEvent::release(at));
  }
  void pinch(Vec2 at) {
    auto touch = [&](InputEvent::Type type, std::int64_t finger, Vec2 where) {
      InputEvent event;
      event.type = type;
      event.finger = finger;
      event.position = where;
      event.from_touch = true;
      harness_.app().inject(event);
    };
    const Vec2 other = at + Vec2{180.0f, 60.0f};
    touch(InputEvent::Type::TOUCH_DOWN, 1, at);
    touch(InputEvent::Type::TOUCH_DOWN, 2, other);
    InputEvent spread;
    spread.type = InputEvent::Type::PINCH;
    spread.position = at;
    spread.factor = between(0.7f, 1.4f);
    harness_.app().inject(spread);
    touch(InputEvent::Type::TOUCH_UP, 2, other);
    touch(InputEvent::Type::TOUCH_UP, 1, at);
  }

  AppHarness& harness_;
  Rng rng_;
};

class RandomInputTest : public FrontTest, public ::testing::WithParamInterface<std::uint64_t> {
 protected:
  void open_from_the_splash() {
    harness.open_node(std::make_unique<SplashScreen>(std::make_unique<OfflineHttpClient>()));
  }
};

TEST_P(RandomInputTest, NoScreenHoldsThePlayerStuckAndEveryMatchStaysConsistent) {
  Monkey monkey(harness, GetParam());
  open_from_the_splash();
  double without_a_control = 0.0;
  int restarts = 0;
  for (int frame = 0; frame < FRAMES_PER_SEED; ++frame) {
    monkey.act();
    harness.step();
    if (harness.app().quit_requested() || harness.tree().screen() == nullptr) {
      // The player quit: the game is opened again, as a phone would.
      ++restarts;
      harness.app().resize(540, 960);
      open_from_the_splash();
      continue;
    }
    Node* screen = harness.tree().screen();
    if (auto* game = dynamic_cast<GameScreen*>(screen); game != nullptr && game->state() != nullptr) {
      ASSERT_TRUE(match_is_consistent(*game->state())) << "seed " << GetParam() << ", frame " << frame;
    }
    // The board takes taps everywhere, and the splash goes on by itself.
    const bool waits_for_nothing = harness.tree().top_overlay() == nullptr &&
                                   (dynamic_cast<GameScreen*>(screen) != nullptr ||
                                    dynamic_cast<SplashScreen*>(screen) != nullptr);
    if (waits_for_nothing || !monkey.buttons().empty()) {
      without_a_control = 0.0;
    } else {
      without_a_control += AppHarness::FRAME;
      ASSERT_LT(without_a_control, MOST_TIME_WITHOUT_A_CONTROL)
          << "seed " << GetParam() << ", frame " << frame << ": '"
          << (harness.tree().top_overlay() != nullptr ? harness.tree().top_overlay()->name() : screen->name())
          << "' shows nothing to press";
    }
  }
  RecordProperty("restarts", restarts);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInputTest, ::testing::Values(1u, 2u));

}  // namespace
}  // namespace quillon::testing
