/*
 * Checks that button presses ask the platform for a vibration through one shared service, and that
 * the user preference can silence it. The platform's request counter runs on across tests, so the
 * tests compare it with a value read just before the taps. The service exists only while an
 * application does, which is why the first two tests build a harness and the last one does not.
 */
#include "ui/widgets/haptics.hpp"

#include <gtest/gtest.h>

#include "core/settings/user_prefs.hpp"
#include "engine/check_button.hpp"
#include "engine/platform.hpp"
#include "support/app_harness.hpp"

namespace quillon {
namespace {

using testing::AppHarness;

TEST(Haptics, EveryButtonOldOrNewVibratesOncePerPress) {
  AppHarness harness;
  auto& screen = harness.open<Node>("Screen");
  // This button is in the tree before the test first asks for the service and LateSwitch joins
  // after, so the service has to pick up both.
  auto& early = screen.add<Button>("Early", "Early");
  early.set_rect({0, 0, 300, 100});
  harness.step();
  ASSERT_NE(Haptics::instance(), nullptr);
  EXPECT_EQ(Haptics::instance(), Haptics::instance());
  harness.step();

  auto& late = screen.add<CheckButton>("LateSwitch", "Vibrate on button press");
  late.set_rect({0, 200, 600, 100});
  harness.step();
  const int before = Platform::vibrations_requested();
  harness.tap("Early");
  EXPECT_EQ(Platform::vibrations_requested(), before + 1);
  harness.tap("LateSwitch");
  EXPECT_EQ(Platform::vibrations_requested(), before + 2) << "switches vibrate too";
}

TEST(Haptics, ThePreferenceTurnsItOffAndOnAgain) {
  AppHarness harness;
  auto& screen = harness.open<Node>("Screen");
  auto& button = screen.add<Button>("Play", "Play");
  button.set_rect({0, 0, 300, 100});
  int presses = 0;
  button.pressed.connect([&] { ++presses; });
  Haptics::instance();
  harness.step();

  EXPECT_TRUE(Haptics::enabled()) << "on when the preference is absent";
  Haptics::set_enabled(false);
  EXPECT_FALSE(UserPrefs::haptics_enabled());
  const int before = Platform::vibrations_requested();
  harness.tap("Play");
  // The press itself must still arrive; only the vibration is held back.
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(Platform::vibrations_requested(), before);
  Haptics::set_enabled(true);
  harness.tap("Play");
  EXPECT_EQ(Platform::vibrations_requested(), before + 1);
}

// Relies on the other tests' harnesses being locals, gone with their application by the time this
// runs.
TEST(Haptics, NoServiceBeforeTheApplication) { EXPECT_EQ(Haptics::instance(), nullptr); }

}  // namespace
}  // namespace quillon
