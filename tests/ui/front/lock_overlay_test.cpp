/*
 * Checks the lock badge laid over a portrait: which of its two forms appears, how large it is, and
 * whether it takes taps. Each test attaches an overlay to a portrait and runs a step before
 * reading the layout. The prefix given when attaching begins the names of the image and text
 * nodes, which is how the tests find them.
 */
#include "ui/front/lock_overlay.hpp"

#include <gtest/gtest.h>

#include "engine/label.hpp"
#include "engine/texture_rect.hpp"
#include "support/app_harness.hpp"
#include "support/packaged_root.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using testing::PackagedRoot;

TEST(LockOverlay, WithTheArtALockedPortraitShowsTheImageSizedToItsSmallerSide) {
  AppHarness harness;
  auto& screen = harness.open<Node>("Screen");
  auto& portrait = screen.add<TextureRect>("Portrait");
  portrait.set_rect({100, 100, 400, 600});
  auto& lock = LockOverlay::attach_to(portrait, "Menu", 0.25f);
  harness.step();
  ASSERT_TRUE(lock.has_art());
  // Attaching alone shows nothing; the badge waits for show_lock.
  EXPECT_FALSE(harness.visible("MenuLockImage"));
  EXPECT_FALSE(harness.visible("MenuLockText"));
  lock.show_lock(true);
  harness.step();
  EXPECT_TRUE(harness.visible("MenuLockImage"));
  EXPECT_FALSE(harness.visible("MenuLockText"));
  const float side = LockOverlay::LOCK_FRACTION * 400;
  // The rectangle is relative to the portrait, so its offset of 100, 100 plays no part. The centre
  // lies at half the width, 200, and at 0.25 of the height, 150, and half the side is taken off
  // each to reach the corner.
  EXPECT_EQ(lock.image_badge().rect(), Rect(200 - side / 2, 150 - side / 2, side, side));
  lock.show_lock(false);
  harness.step();
  EXPECT_FALSE(harness.visible("MenuLockImage"));
}

TEST(LockOverlay, WithoutTheArtItSaysLocked) {
  // Declared before the harness so that it is in place when the harness is built and outlives it.
  PackagedRoot root;
  AppHarness harness;
  auto& screen = harness.open<Node>("Screen");
  auto& portrait = screen.add<TextureRect>("Portrait");
  auto& lock = LockOverlay::attach_to(portrait, "Store");
  lock.show_lock(true);
  harness.step();
  EXPECT_FALSE(lock.has_art());
  EXPECT_TRUE(harness.visible("StoreLockText"));
  EXPECT_EQ(harness.text("StoreLockText"), "LOCKED");
  EXPECT_FALSE(harness.visible("StoreLockImage"));
}

TEST(LockOverlay, APortraitWithoutASizeGetsItsBadgeOnceItHasOne) {
  AppHarness harness;
  auto& screen = harness.open<Node>("Screen");
  auto& portrait = screen.add<TextureRect>("Portrait");
  auto& lock = LockOverlay::attach_to(portrait, "Late");
  lock.show_lock(true);
  harness.step();
  EXPECT_EQ(lock.image_badge().size(), Vec2(0, 0));
  // The lock was switched on while there was nothing to measure. Giving the portrait a size is
  // enough, with no second show_lock call, and the height of 200 is now the smaller side.
  portrait.set_rect({0, 0, 300, 200});
  harness.step();
  const float side = LockOverlay::LOCK_FRACTION * 200;
  EXPECT_EQ(lock.image_badge().size(), Vec2(side, side));
}

TEST(LockOverlay, ATappableBadgeRaisesPressedAndAPlainOneLetsTheTapThrough) {
  AppHarness harness;
  auto& screen = harness.open<Node>("Screen");
  auto& portrait = screen.add<TextureRect>("Portrait");
  portrait.set_rect({0, 0, 500, 500});
  auto& lock = LockOverlay::attach_to(portrait, "Card");
  lock.show_lock(true);
  int presses = 0;
  lock.pressed.connect([&] { ++presses; });
  harness.step();
  const Vec2 centre = lock.image_badge().global_rect().centre();
  // A false result means that nothing took the press, so a plain badge does not block what lies
  // beneath it.
  EXPECT_FALSE(harness.app().inject(InputEvent::press(centre)));
  harness.app().inject(InputEvent::release(centre));
  EXPECT_EQ(presses, 0);
  // Called on a badge that is already showing, so the change has to take effect without attaching
  // or showing it again.
  lock.make_tappable("Unlock this character in the Store");
  EXPECT_TRUE(harness.app().inject(InputEvent::press(centre)));
  harness.app().inject(InputEvent::release(centre));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(lock.image_badge().tooltip(), "Unlock this character in the Store");
}

}  // namespace
}  // namespace quillon
