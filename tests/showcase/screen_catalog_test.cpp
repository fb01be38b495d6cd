// The staged screens drawn as a phone's GPU would be sent them: in how many batches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app.hpp"
#include "showcase/screen_catalog.hpp"
#include "support/temp_folder.hpp"
#include "core/platform/private_storage.hpp"
#include "core/settings/user_prefs.hpp"

namespace quillon {
namespace {

// The video driver is set without overwriting, so one already chosen in the environment is kept.
TEST(ScreenCatalog, AFrameOfTheBoardOrAScreenAroundItReachesTheRendererInAFewDozenBatches) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  testing::TempFolder storage;
  PrivateStorage::set_folder(storage.path().string());
  // Preferences cached from the folder used before must not reach these screens.
  UserPrefs::forget_cache();
  struct Case {
    const char* screen;
    int width, height;
    // An upper limit, not an exact count: small changes in drawing pass, while a screen whose
    // batching breaks up does not.
    int most;  // batches
  };
  for (const Case& c : {Case{"match", 390, 844, 12}, Case{"match_landscape", 844, 390, 12},
                        Case{"match_preview", 390, 844, 12}, Case{"combat_draw", 390, 844, 40},
                        Case{"menu", 390, 844, 12}, Case{"signin", 390, 844, 12}}) {
    AppOptions options;
    options.width = c.width;
    options.height = c.height;
    App app(options);
    ASSERT_TRUE(app.ok()) << app.error();
    app.tree().set_screen(ScreenCatalog::make(c.screen, 7));
    ScreenCatalog::settle(app.tree());
    // Half a second of frames at 60 a second; the counts are read after the last.
    for (int i = 0; i < 30; ++i) app.frame(1.0 / 60.0);
    // Without this a frame that drew nothing would pass the limit.
    EXPECT_GT(app.stats().draw_calls, 0) << c.screen;
    EXPECT_LE(app.stats().draw_calls, c.most) << c.screen;
  }
  PrivateStorage::set_folder("");
  UserPrefs::forget_cache();
}

}  // namespace
}  // namespace quillon
