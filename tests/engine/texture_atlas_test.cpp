// The atlas that small images and text share, and the batches a GPU frame is sent in.
// Drawn through a window of SDL's dummy video driver, whose renderer batches geometry
// the way a GPU's does, unlike the offscreen target of the tests' harness.
#include "engine/texture_atlas.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/app.hpp"
#include "engine/canvas.hpp"
#include "engine/texture.hpp"
#include "engine/texture_cache.hpp"
#include "support/temp_folder.hpp"

namespace quillon {
namespace {

// The caller owns the surface and frees it. The colour can be passed as a raw pixel value because
// the surface is created in the same ARGB layout.
SDL_Surface* solid(int width, int height, Uint32 argb) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, argb);
  return surface;
}

// An application in a window of the dummy video driver: a renderer that batches.
class WindowedApp : public ::testing::Test {
 protected:
  // The driver must be chosen before the App is built, as SDL reads it when video starts. The
  // final 0 leaves a driver already set in the environment alone.
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    AppOptions options;
    options.width = 540;
    options.height = 960;
    app_ = std::make_unique<App>(options);
    ASSERT_TRUE(app_->ok()) << app_->error();
    ASSERT_NE(TextureCache::shared().atlas(), nullptr) << "a window's renderer packs into the atlas";
  }
  // Textures local to a test body are destroyed before this runs, so they go while the renderer
  // still exists.
  void TearDown() override { app_.reset(); }

  std::unique_ptr<App> app_;
};

TEST_F(WindowedApp, SmallImagesShareAPageAndGiveTheirPlaceBack) {
  TextureAtlas& atlas = *TextureCache::shared().atlas();
  SDL_Renderer* renderer = app_->canvas().renderer();
  std::vector<std::unique_ptr<Texture>> images;
  // Widths run from 20 to 293 and heights from 30 to 74, a mix that the packer has to fit
  // together.
  for (int i = 0; i < 40; ++i) {
    SDL_Surface* surface = solid(20 + i * 7, 30 + (i % 5) * 11, 0xFF336699u);
    images.push_back(Texture::from_surface(renderer, surface, &atlas));
    // The pixels have been handed over by now, so the surface can go while the texture lives on.
    SDL_FreeSurface(surface);
  }
  for (const auto& image : images) {
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->in_atlas());
    EXPECT_EQ(image->sdl(), atlas.page(0)) << "forty small images fit one page";
    EXPECT_EQ(image->pixels(), nullptr) << "a GPU keeps no copy of the pixels";
  }
  // No two places overlap, gutters included.
  for (std::size_t a = 0; a < images.size(); ++a) {
    for (std::size_t b = a + 1; b < images.size(); ++b) {
      // GUTTER is divided to bring it to the 0 to 1 scale of uv(). Growing one of the two is
      // enough to demand a full gutter between them.
      const Rect pa = images[a]->uv().grown(TextureAtlas::GUTTER / 2048.0f);
      const Rect pb = images[b]->uv();
      // A gap on one axis is enough, and edges that just touch count as apart.
      const bool apart = pa.right() <= pb.left() || pb.right() <= pa.left() || pa.bottom() <= pb.top() ||
                         pb.bottom() <= pa.top();
      EXPECT_TRUE(apart) << a << " and " << b;
    }
  }
  const long long used = atlas.used_pixels();
  images.clear();
  // The bound is a tenth and not zero, which leaves room for places held by others.
  EXPECT_LT(atlas.used_pixels(), used / 10) << "released places are free again";

  // One pixel too wide and only 16 high: a single long side is enough to keep an image out of the
  // atlas.
  SDL_Surface* large = solid(TextureAtlas::MAX_SIDE + 1, 16, 0xFFFFFFFFu);
  const auto own = Texture::from_surface(renderer, large, &atlas);
  SDL_FreeSurface(large);
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->in_atlas()) << "a large picture keeps a texture of its own";
  EXPECT_EQ(own->uv().size, Vec2(1.0f, 1.0f));
}

TEST_F(WindowedApp, ShapesImagesAndTextRunOnInOneBatchUntilAPictureOfItsOwnOrAClip) {
  TextureAtlas& atlas = *TextureCache::shared().atlas();
  SDL_Renderer* renderer = app_->canvas().renderer();
  SDL_Surface* small = solid(64, 64, 0x80FF0000u);
  SDL_Surface* large = solid(700, 900, 0xFF00FF00u);
  const auto icon = Texture::from_surface(renderer, small, &atlas);
  const auto picture = Texture::from_surface(renderer, large, &atlas);
  SDL_FreeSurface(small);
  SDL_FreeSurface(large);
  Canvas& canvas = app_->canvas();
  TextStyle style;
  style.size = 30.0f;
  // Draws one frame of 50 rounds with five kinds of drawing each, 250 calls, and returns how many
  // batches it took.
  auto draw = [&](bool with_picture, bool with_clip) {
    canvas.begin_frame(Transform2D::scaling({0.5f, 0.5f}), {540, 960});
    for (int i = 0; i < 50; ++i) {
      const float x = static_cast<float>(i * 20);
      canvas.fill_rect({x, 10, 15, 15}, Color::hex("336699"));
      canvas.texture(*icon, {x, 40, 15, 15});
      canvas.line({x, 70}, {x + 10, 80}, Color(1, 1, 1, 0.5f), 2.0f);
      canvas.text("Round 3", style, {x, 100});
      canvas.disc({x, 150}, 8.0f, Color::hex("ffcc00"));
      // Placed halfway, so there is drawing both before and after it: one batch, the picture, and
      // one more make three.
      if (with_picture && i == 25) canvas.texture(*picture, {0, 300, 200, 260});
      if (with_clip && i == 25) {
        // The clip splits the frame the same way: what came before, what is inside, and what
        // follows.
        canvas.push_clip({0, 0, 100, 100});
        canvas.fill_rect({0, 0, 50, 50}, Color::hex("ff0000"));
        canvas.pop_clip();
      }
    }
    canvas.end_frame();
    // Read after end_frame, once the whole frame has been sent.
    return canvas.flushes();
  };
  EXPECT_EQ(draw(false, false), 1) << "every shape, image and line of text in one batch";
  EXPECT_EQ(draw(true, false), 3) << "a picture of its own comes in between";
  EXPECT_EQ(draw(false, true), 3) << "a clip closes the batch before it and after it";
}

}  // namespace
}  // namespace quillon
