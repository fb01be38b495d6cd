/*
 * Opens the board showcase from the catalogue and checks the staged match and the view drawn over
 * it, then takes the same screen through the command line as a picture. The first test reads the
 * live screen inside an AppHarness, so it can compare the view's layers with the match state. The
 * second sees only the exit code and the file written.
 */
#include "showcase/board_preview_screen.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "core/match/game_state.hpp"
#include "support/app_harness.hpp"
#include "support/cli_run.hpp"
#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"
#include "ui/board/hex_board_view.hpp"
#include "showcase/screen_catalog.hpp"

namespace quillon {
namespace {

TEST(BoardPreviewScreen, ShowsASixCharacterMatchInItsMiddleWithEveryLayerOn) {
  testing::AppHarness harness(1080, 1920);
  auto made = ScreenCatalog::make("board", 7);
  ASSERT_NE(dynamic_cast<BoardPreviewScreen*>(made.get()), nullptr);
  // The type was asserted just above, so the static cast holds. The reference is taken before the
  // harness is given ownership, and serves for as long as the harness keeps the screen open.
  auto& screen = static_cast<BoardPreviewScreen&>(*made);
  harness.open_node(std::move(made));
  ASSERT_EQ(screen.failure(), "");

  const GameState& state = screen.state();
  const HexBoardView& view = screen.view();
  EXPECT_EQ(state.characters().size(), 6u);
  EXPECT_FALSE(state.finished());
  EXPECT_GE(state.round_number(), BoardPreviewScreen::FIRST_ROUND_SHOWN);
  EXPECT_TRUE(std::any_of(state.characters().begin(), state.characters().end(),
                          [](const Character& c) { return c.has_ring() && c.is_alive(); }));
  EXPECT_FALSE(view.burning.empty());
  EXPECT_EQ(view.routes.size(), 3u);
  // Asserted, not just expected, because at() on the next line would throw for a tile that is
  // missing.
  ASSERT_TRUE(view.reachable.count(view.previewed));
  EXPECT_GT(view.reachable.at(view.previewed), 0.0);
  for (const HexCoord tile : view.threat_tiles) EXPECT_TRUE(view.reachable.count(tile)) << tile.to_string();
  EXPECT_FALSE(view.is_animating()) << "every walk is over before the picture";
  EXPECT_EQ(view.active_coord, state.active_character()->coord());

  // Fitted to the screen: the whole board is in view.
  harness.step();
  // Both corners are taken through the view's transform into screen space. One pixel of slack on
  // each side of 1080 by 1920 allows for rounding.
  const Rect bounds = view.board_bounds();
  const Vec2 near_corner = view.global_transform().apply(bounds.position);
  const Vec2 far_corner = view.global_transform().apply({bounds.right(), bounds.bottom()});
  EXPECT_GE(near_corner.x, -1.0f);
  EXPECT_GE(near_corner.y, -1.0f);
  EXPECT_LE(far_corner.x, 1081.0f);
  EXPECT_LE(far_corner.y, 1921.0f);
}

TEST(BoardPreviewScreen, IsAShotInPortraitAndLandscape) {
  testing::TempFolder folder;
  testing::LogCapture quiet;
  // The same seed is shot in both orientations, and the file is loaded back so that the size
  // checked is that of the picture and not of the request.
  for (const auto& [size, w, h] : {std::tuple{"540x960", 540, 960}, std::tuple{"960x540", 960, 540}}) {
    const std::string file = folder.file(std::string("board-") + size + ".png");
    const auto outcome =
        testing::run_cli({"shot", "--screen", "board", "--seed", "3", "--out", file, "--size", size,
                          "--frames", "2", "--storage", folder.file("storage")});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    SDL_Surface* picture = IMG_Load(file.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, w);
    EXPECT_EQ(picture->h, h);
    // IMG_Load hands the surface to the caller, so each round frees its own.
    SDL_FreeSurface(picture);
  }
}

}  // namespace
}  // namespace quillon
