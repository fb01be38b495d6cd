/*
 * Runs the app in a test harness and looks at what a frame does: scaling the layout, pumping
 * queued work, turning system events into input, drawing, and tracking tooltips. Tests typically
 * put nodes on a screen, push or inject input, step some frames and then inspect the tree, the log
 * or a saved picture. The later ones turn to texture loading, web addresses and the choice of
 * storage and data folders. Caches and folder overrides are shared by the whole process, so counts
 * are taken relative to the start and overrides are cleared at the end.
 */
#include "engine/app.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "core/platform/main_thread_queue.hpp"
#include "core/platform/packaged_files.hpp"
#include "engine/panel.hpp"
#include "engine/texture_cache.hpp"
#include "engine/user_storage.hpp"
#include "engine/platform.hpp"
#include "support/app_harness.hpp"
#include "support/log_capture.hpp"
#include "support/packaged_root.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using testing::LogCapture;
using testing::TempFolder;

// Records the kinds of input that reach the screen.
class InputLog : public Node {
 public:
  InputLog() : Node("InputLog") {}
  std::vector<InputEvent> events;

 protected:
  // Returns true to mark the event as handled, after keeping it in order of arrival.
  bool handle_input(const InputEvent& event) override {
    events.push_back(event);
    return true;
  }
};

TEST(App, TheLayoutSpaceIsTheReferenceExtendedToTheWindowsAspect) {
  struct Case {
    int width, height;
    Vec2 layout;
  };
  // The smaller of width / 1080 and height / 1920 is the scale, and the window divided by it is
  // the layout. For 960x540 that is 540 / 1920 = 0.28125, and 960 / 0.28125 gives 3413.33. For
  // 540x1200 the width decides: the scale is 0.5 and the height 2400. Neither side falls below the
  // reference.
  for (const Case& c : {Case{540, 960, {1080, 1920}}, Case{1080, 1920, {1080, 1920}},
                        Case{960, 540, {3413.33f, 1920}},
                        Case{600, 960, {1200, 1920}}, Case{540, 1200, {1080, 2400}}}) {
    AppHarness harness(c.width, c.height);
    ASSERT_TRUE(harness.app().ok()) << harness.app().error();
    EXPECT_NEAR(harness.app().layout_size().x, c.layout.x, 0.5f) << c.width << "x" << c.height;
    EXPECT_NEAR(harness.app().layout_size().y, c.layout.y, 0.5f) << c.width << "x" << c.height;
  }
}

TEST(App, EveryFramePumpsTheMainThreadQueueOnce) {
  AppHarness harness;
  int ran = 0;
  // The inner task is posted while the queue is being run. If it ran in the same pump, a task that
  // keeps reposting itself could hold up the frame for good.
  MainThreadQueue::shared().post([&] {
    ++ran;
    MainThreadQueue::shared().post([&] { ++ran; });
  });
  harness.step();
  EXPECT_EQ(ran, 1) << "work posted while pumping waits for the next frame";
  harness.step();
  EXPECT_EQ(ran, 2);
}

TEST(App, DrawsIntoAnOffscreenTargetAndWritesItAsPng) {
  // A tenth of the 1080x1920 layout, so the 540x960 panel covers 54x96 pixels: (10, 10) lies
  // inside it and (100, 180) outside.
  AppHarness harness(108, 192);
  auto& screen = harness.open<Node>("Screen");
  auto& red = screen.add<Panel>("Red", Color::hex("ff0000"));
  red.set_rect({0, 0, 540, 960});
  harness.step();
  const std::string file = harness.storage().file("shot.png");
  ASSERT_TRUE(harness.app().save_png(file));
  SDL_Surface* picture = IMG_Load(file.c_str());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 108);
  EXPECT_EQ(picture->h, 192);
  // The loaded PNG may use another pixel layout; converting it fixes the byte order that the pixel
  // reader below depends on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  auto pixel = [&](int x, int y) {
    const auto* bytes = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return std::array<int, 3>{bytes[0], bytes[1], bytes[2]};
  };
  EXPECT_EQ(pixel(10, 10), (std::array<int, 3>{255, 0, 0})) << "the panel covers the top-left quarter";
  EXPECT_NE(pixel(100, 180), (std::array<int, 3>{255, 0, 0}));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(picture);
}

TEST(App, TextIsRasterisedOnceAndReusedFromFrameToFrame) {
  AppHarness harness;
  auto& screen = harness.open<Node>("Screen");
  for (int i = 0; i < 5; ++i) {
    auto& label = screen.add<Label>("Same" + std::to_string(i), "Round 3");
    label.set_rect({0, 100.0f * i, 500, 80});
  }
  harness.step();
  // The counter after one frame is the baseline; ten more frames with unchanged text must not
  // raise it.
  const auto after_first = harness.app().canvas().text_cache().rasterised();
  harness.step(10);
  EXPECT_EQ(harness.app().canvas().text_cache().rasterised(), after_first);
  EXPECT_LE(after_first, 2u) << "five labels of one text share one texture";
}

TEST(App, TouchesArriveAsTouchesAndAsPrimaryPresses) {
  AppHarness harness;
  auto& log = harness.open<InputLog>();
  SDL_Event event{};
  event.type = SDL_FINGERDOWN;
  // Finger positions run from 0 to 1 across the window, so 0.5 and 0.25 become 540 and 480 in a
  // 1080x1920 layout, as checked at the end.
  event.tfinger.fingerId = 7;
  event.tfinger.x = 0.5f;
  event.tfinger.y = 0.25f;
  SDL_PushEvent(&event);
  // SDL copies an event when it is pushed, so the same struct can be altered and sent again.
  event.type = SDL_FINGERUP;
  SDL_PushEvent(&event);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  // Until the player touches the page a browser lets it make no sound.
  EXPECT_FALSE(harness.app().touched());
  // Pushed events wait in SDL's queue until a frame runs, which is why the touch is not yet known
  // on the line above.
  harness.step();
  EXPECT_TRUE(harness.app().touched());

  std::vector<InputEvent::Type> types;
  for (const auto& input : log.events) types.push_back(input.type);
  using Type = InputEvent::Type;
  // Each finger event arrives first as a touch and then as a pointer event, and Escape becomes a
  // cancel. The assertion is fatal because events[1] is read next.
  ASSERT_EQ(types, std::vector<Type>({Type::TOUCH_DOWN, Type::POINTER_DOWN, Type::TOUCH_UP, Type::POINTER_UP,
                                      Type::CANCEL}));
  EXPECT_TRUE(log.events[1].from_touch);
  EXPECT_EQ(log.events[1].button, InputEvent::Button::PRIMARY);
  EXPECT_NEAR(log.events[1].position.x, 540.0f, 0.01f);
  EXPECT_NEAR(log.events[1].position.y, 480.0f, 0.01f);
}

TEST(TextureCache, LoadsOnceAndRemembersAMissingFileWithOneWarning) {
  AppHarness harness;
  LogCapture log;
  auto& cache = TextureCache::shared();
  // The cache is shared with other tests, so only the difference is checked.
  const int before = cache.lookups();
  auto lock = cache.get("assets/icons/ui_locked.png");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(cache.get("assets/icons/ui_locked.png"), lock);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cache.get("assets/icons/no_such_icon.png"), nullptr);
  // Five requests cost two lookups, one for each path: the missing file is remembered as well as
  // the found one.
  EXPECT_EQ(cache.lookups() - before, 2);
  EXPECT_EQ(log.count("[WARN ] Missing image assets/icons/no_such_icon.png"), 1);
}

TEST(TextureCache, AnImageStillArrivingStandsInAtItsSizeAndIsFilledInWhereverItIsHeld) {
  testing::PackagedRoot root;
  AppHarness harness;
  LogCapture log;
  auto& cache = TextureCache::shared();
  const std::string path = "assets/characters/alice/card.png";
  std::vector<std::string> hurried;
  // The courier is told which files are wanted; this one merely notes them, so the test decides
  // when a file arrives.
  PackagedFiles::set_courier([&](const std::string& wanted) { hurried.push_back(wanted); });
  PackagedFiles::expect_later(path);
  cache.expect(path, 128, 128);

  const std::shared_ptr<Texture> held = cache.get(path);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->size(), Vec2(128, 128)) << "laid out as the picture will be";
  EXPECT_EQ(held->pixels(), nullptr) << "and draws nothing yet";
  EXPECT_EQ(hurried, std::vector<std::string>{path}) << "asked for first, being wanted on screen";
  harness.step();
  // The frame above has used up any earlier request to redraw, so the one seen later must come
  // from the arrival.
  EXPECT_FALSE(harness.tree().redraw_requested());

  // The file is written before it is marked as arrived, since marking it makes the cache load the
  // picture.
  root.image(path);
  PackagedFiles::mark_arrived(path);
  // The texture object is filled in place, so pointers handed out earlier stay valid and need no
  // refresh.
  EXPECT_NE(held->pixels(), nullptr) << "whoever holds the stand-in now has the picture";
  EXPECT_EQ(cache.get(path), held);
  EXPECT_TRUE(harness.tree().redraw_requested()) << "and it shows at the next frame";
  EXPECT_EQ(log.count("[WARN ]"), 0);

  // A picture that never came is missing, with the usual warning.
  const std::string lost = "assets/characters/alice/token.png";
  PackagedFiles::expect_later(lost);
  const std::shared_ptr<Texture> waiting = cache.get(lost);
  // Marked as arrived without a file being written, which is how a failed delivery looks.
  PackagedFiles::mark_arrived(lost);
  EXPECT_EQ(waiting->pixels(), nullptr);
  EXPECT_EQ(log.count("[WARN ] Missing image " + lost), 1);
  // The courier holds a reference to a local list, so it must be removed before the test returns.
  PackagedFiles::set_courier(nullptr);
  PackagedFiles::forget_arrivals();
}

TEST(Platform, OnlyHttpsAddressesAreHandedToTheSystem) {
  LogCapture log;
  // Beyond other schemes, the list has an https address with nothing after the slashes, one with a
  // space, and one with a quote and shell characters.
  for (const char* address : {"http://example.org", "javascript:alert(1)", "file:///etc/passwd", "https://",
                              "https://example.org/a b", "https://x\"; rm -rf ~"}) {
    EXPECT_FALSE(Platform::open_url(address)) << address;
  }
  // Six addresses and six lines: each refusal is logged once.
  EXPECT_EQ(log.lines().size(), 6u);
  EXPECT_FALSE(Platform::os_name().empty());
}

TEST(UserStorage, TheCommandLineThenTheEnvironmentThenTheSystemsFolder) {
  TempFolder folder;
  const char* previous_xdg = std::getenv("XDG_DATA_HOME");
  // Copied into a string because the pointer from getenv may no longer hold after setenv.
  const std::string saved_xdg = previous_xdg != nullptr ? previous_xdg : "";
  ::setenv("XDG_DATA_HOME", folder.file("xdg").c_str(), 1);
  ::setenv(UserStorage::ENVIRONMENT_VARIABLE, folder.file("env").c_str(), 1);
  UserStorage::set_root(folder.file("cli/"));
  // The trailing slash given above is dropped.
  EXPECT_EQ(UserStorage::root(), folder.file("cli"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("cli")));
  // An empty root clears the command line's choice, and the environment takes over.
  UserStorage::set_root("");
  EXPECT_EQ(UserStorage::root(), folder.file("env"));
  ::unsetenv(UserStorage::ENVIRONMENT_VARIABLE);
  // rfind from position 0 tests for a prefix: the system's folder may add a subfolder of its own.
  EXPECT_EQ(UserStorage::root().rfind(folder.file("xdg"), 0), 0u) << UserStorage::root();
  // Restores the variable as it was, unset included, since the environment is shared with the
  // tests that follow.
  if (previous_xdg != nullptr) {
    ::setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

TEST(PackagedFiles, AFolderBesideTheExecutableComesAfterTheEnvironment) {
  TempFolder installed;
  // This file inside data is what marks a packaged folder; the data folder itself does not count
  // as one.
  installed.write("data/characters.json", "{}");
  ASSERT_TRUE(PackagedFiles::is_packaged_folder(installed.path().string()));
  EXPECT_FALSE(PackagedFiles::is_packaged_folder(installed.file("data")));
  const std::string before = PackagedFiles::root();
  PackagedFiles::set_installed_root(installed.path().string());
  // The environment variable outranks the installed folder, so the check makes sense only when it
  // is not set.
  if (std::getenv("QUILLON_DATA_ROOT") == nullptr) {
    EXPECT_EQ(PackagedFiles::root(), installed.path().string());
  }
  // An explicit root comes first and is taken as given, even where no such folder exists.
  PackagedFiles::set_root("/elsewhere");
  EXPECT_EQ(PackagedFiles::root(), "/elsewhere");
  PackagedFiles::set_root("");
  PackagedFiles::set_installed_root("");
  EXPECT_EQ(PackagedFiles::root(), before);
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

TEST(App, ATooltipShowsAfterThePointerRestsOnItsControl) {
  testing::AppHarness harness;
  auto& screen = harness.open<Node>("Screen");
  auto& button = screen.add<Button>("Recentre", "✥");
  button.set_rect({100, 100, 200, 200});
  button.set_tooltip("Recentre on your character");
  harness.step();
  // The button spans 100 to 300 on both axes, so this point is inside it.
  harness.app().inject(InputEvent::motion({150, 150}, {}));
  harness.run_for(0.3);
  // The button is tracked from the start of the hover; only the time grows. It is about 0.3
  // seconds here and 0.7 after the next wait, on either side of the 0.6 threshold.
  EXPECT_EQ(harness.tree().tooltip_node(), &button);
  EXPECT_LT(harness.tree().tooltip_hover_time(), 0.6);
  harness.run_for(0.4);
  EXPECT_GE(harness.tree().tooltip_hover_time(), 0.6);
  EXPECT_TRUE(button.is_hovered());
  harness.app().inject(InputEvent::motion({900, 900}, {}));
  // No frame is stepped in between: injected motion takes effect at once.
  EXPECT_EQ(harness.tree().tooltip_node(), nullptr);
  EXPECT_FALSE(button.is_hovered());
}

// A tap on the menu button opens an overlay; its tooltip must not then appear over it.
TEST(App, NoTooltipAfterATouchOrUnderAnOverlay) {
  testing::AppHarness harness;
  auto& screen = harness.open<Node>("Screen");
  auto& button = screen.add<Button>("Menu", "⚙");
  button.set_rect({100, 100, 200, 200});
  button.set_tooltip("Settings");
  harness.step();
  InputEvent down = InputEvent::press({150, 150});
  InputEvent up = InputEvent::release({150, 150});
  // Marks both events as coming from a finger, which hovers over nothing once it is lifted.
  down.from_touch = up.from_touch = true;
  harness.app().inject(down);
  harness.app().inject(up);
  // Waits well past the 0.6 seconds a tooltip needs, so an absent one is not just a late one.
  harness.run_for(1.0);
  EXPECT_EQ(harness.tree().tooltip_node(), nullptr);

  harness.app().inject(InputEvent::motion({150, 150}, {}));
  harness.run_for(0.1);
  // Confirms that a real pointer still starts a tooltip after the touch, and that there is one for
  // the overlay to take away.
  ASSERT_EQ(harness.tree().tooltip_node(), &button);
  auto shade = std::make_unique<Node>("Overlay");
  shade->set_rect({0, 0, 1080, 1920});
  // The tree takes ownership of the overlay, which covers the whole layout and so the resting
  // pointer. No motion follows, so opening it must be enough to end the hover.
  harness.tree().open_overlay(std::move(shade));
  harness.run_for(1.0);
  EXPECT_EQ(harness.tree().tooltip_node(), nullptr);
}

}  // namespace
}  // namespace quillon
