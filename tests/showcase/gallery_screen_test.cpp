/*
 * Drives the showcase gallery twice over: inside the process through AppHarness, and from outside
 * through the `shot` command line. The harness tests open a screen by its catalogue name, tap
 * controls by name or by point, and read the outcome from the status label or from `last_event()`.
 * Each check builds on the taps before it, so their order matters. The command tests run in a
 * TempFolder and judge the exit code, the error text and the files left behind.
 */
#include "showcase/gallery_screen.hpp"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "engine/check_button.hpp"
#include "engine/rich_text_label.hpp"
#include "engine/slider.hpp"
#include "support/app_harness.hpp"
#include "support/cli_run.hpp"
#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"
#include "showcase/screen_catalog.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using testing::run_cli;
using testing::TempFolder;

TEST(GalleryScreen, ControlsAnswerTapsByName) {
  AppHarness harness;
  testing::LogCapture quiet;
  harness.open_node(ScreenCatalog::make("gallery"));
  auto& gallery = *dynamic_cast<GalleryScreen*>(harness.tree().screen());
  EXPECT_EQ(harness.text("GalleryStatus"), "Nothing pressed yet");
  ASSERT_TRUE(harness.tap("PlainButton"));
  EXPECT_EQ(harness.text("GalleryStatus"), "Plain button pressed");
  // The disabled button is shown to do nothing by the last event still being the plain button's,
  // so this tap has to follow that one.
  harness.tap("DisabledButton");
  EXPECT_EQ(gallery.last_event(), "Plain button pressed");
  harness.tap("VibrateSwitch");
  EXPECT_FALSE(harness.find_as<CheckButton>("VibrateSwitch")->checked());
  EXPECT_EQ(gallery.last_event(), "Switch off");

  auto* slider = harness.find_as<Slider>("VolumeSlider");
  const Rect track = slider->global_rect();
  // One unit inside the left edge and halfway down the track. The value is compared exactly, so a
  // tap this close to the end must count as 0, not as a small fraction.
  harness.tap_at({track.left() + 1, track.centre().y});
  EXPECT_EQ(slider->value(), 0.0);
  EXPECT_EQ(harness.text("VolumeLabel"), "Music volume: 0%");

  auto* rich = harness.find_as<RichTextLabel>("GalleryRichText");
  for (const auto& piece : rich->pieces()) {
    // A piece's box is in the label's own coordinates while `tap_at` takes a point on the screen,
    // hence the transform. If no piece carries this link nothing is tapped, and the check after
    // the loop fails.
    if (piece.url == "breakdown") harness.tap_at(rich->global_transform().apply(piece.box.centre()));
  }
  EXPECT_EQ(gallery.last_event(), "Link breakdown");
}

TEST(GalleryScreen, TheQuestionIsAskedAndAnswered) {
  AppHarness harness;
  testing::LogCapture quiet;
  harness.open_node(ScreenCatalog::make("gallery_confirm"));
  // The question is looked for only after one step of the harness.
  harness.step();
  ASSERT_TRUE(harness.visible("ConfirmPanel"));
  harness.tap("PlainButton");
  EXPECT_EQ(harness.text("GalleryStatus"), "Nothing pressed yet") << "the panel keeps the screen out of reach";
  harness.tap("CancelButton");
  EXPECT_EQ(harness.text("GalleryStatus"), "Cancelled");
  EXPECT_FALSE(harness.visible("ConfirmPanel"));
}

TEST(ShotCommand, WritesTheNamedScreenAsAPictureOfTheAskedSize) {
  TempFolder folder;
  testing::LogCapture quiet;
  const std::string file = folder.file("gallery.png");
  const auto outcome = run_cli({"shot", "--screen", "gallery", "--out", file, "--size", "270x480", "--frames", "3",
                                "--storage", folder.file("storage")});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  // The caller owns the surface IMG_Load returns, so it is freed once its size has been read.
  SDL_Surface* picture = IMG_Load(file.c_str());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 270);
  EXPECT_EQ(picture->h, 480);
  SDL_FreeSurface(picture);
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("storage")));
}

TEST(ShotCommand, BadArgumentsAreRefusedWithTheirReason) {
  TempFolder folder;
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // Six of the seven cases name this same path, so the single check after the loop shows that none
  // of them wrote a picture.
  const std::string out = folder.file("x.png");
  const Case cases[] = {
      {{"shot", "--screen", "nowhere", "--out", out}, "unknown screen 'nowhere'; known screens: gallery"},
      {{"shot", "--screen", "gallery", "--out", out, "--size", "12"}, "--size must be WxH"},
      {{"shot", "--screen", "gallery", "--out", out, "--size", "0x10"}, "--size must be WxH"},
      {{"shot", "--screen", "gallery", "--out", out, "--frames", "0"}, "--frames must be between"},
      {{"shot", "--screen", "gallery", "--out", out, "--seed", "x1"}, "--seed must be a whole number"},
      {{"shot", "--screen", "gallery", "--out", folder.file("x.bmp")}, "--out must name a .png file"},
      {{"shot", "--screen", "gallery", "--out", out, "--data", folder.file("empty")}, "holds neither data/ nor assets/"},
  };
  for (const Case& c : cases) {
    const auto outcome = run_cli(c.arguments);
    EXPECT_EQ(outcome.code, 2) << c.message;
    // Each expected message is only a fragment, such as "--frames must be between", so the rest of
    // the wording may change freely.
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
  }
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace quillon
