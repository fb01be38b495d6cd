#include "engine/app.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/web/page_events.hpp"
#include "engine/web/web_paste.hpp"
#endif

#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/platform/main_thread_queue.hpp"
#include "engine/fonts.hpp"
#include "engine/platform.hpp"
#include "engine/text_layout.hpp"
#include "engine/texture_cache.hpp"
#include "engine/ui_theme.hpp"

namespace quillon {
namespace {

App*& current_app() {
  static App* app = nullptr;
  return app;
}

constexpr double TOOLTIP_DELAY = 0.6;

}  // namespace

App* App::current() { return current_app(); }

App::App(const AppOptions& options) : headless_(options.headless) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // An offscreen target needs no video driver at all.
  const Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (headless_ ? 0u : SDL_INIT_VIDEO);
  if (SDL_Init(systems) != 0) {
    error_ = format("Cannot start SDL: %s", SDL_GetError());
    Log::error(error_);
    return;
  }
  // Optional devices: the game carries on without them.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_InitSubSystem(SDL_INIT_HAPTIC);
  IMG_Init(IMG_INIT_PNG);
  if (!start_video(options)) {
    Log::error(error_);
    return;
  }
  start_audio();
  canvas_ = std::make_unique<Canvas>(renderer_, surface_);
  TextureCache::shared().attach_renderer(renderer_, !headless_);
  update_metrics();
  current_app() = this;
  // An image that arrived after the start shows at the next frame.
  TextureCache::shared().set_arrival_listener([this] { tree_.request_redraw(); });
#ifdef __EMSCRIPTEN__
  PageEvents::attach(*this);
#else
  // Work handed back by another thread wakes a loop that sleeps on its events.
  MainThreadQueue::shared().set_waker([] {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
  });
#endif
  ok_ = true;
}

App::~App() {
  if (current_app() == this) current_app() = nullptr;
  TextureCache::shared().set_arrival_listener(nullptr);
#ifdef __EMSCRIPTEN__
  PageEvents::detach(*this);
#else
  MainThreadQueue::shared().set_waker(nullptr);
#endif
  // Nodes may hold sounds and textures: they go before the devices.
  tree_.flush();
  for (const auto& child : tree_.root().children()) child->clear_children();
  tree_.flush();
  canvas_.reset();
  if (renderer_ != nullptr) {
    TextureCache::shared().detach_renderer(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (audio_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  Mix_Quit();
  IMG_Quit();
  if (SDL_WasInit(0) != 0) SDL_Quit();
}

bool App::start_video(const AppOptions& options) {
  const int width = std::max(options.width, 1);
  const int height = std::max(options.height, 1);
  points_size_ = {static_cast<float>(width), static_cast<float>(height)};
  if (headless_) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
      error_ = format("Cannot make an offscreen target: %s", SDL_GetError());
      return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    // With no display SDL quietly falls back to a driver that shows nothing, and the game
    // would run where nobody can see it. A driver asked for by name (tests ask for
    // "dummy") is taken at its word.
    const char* chosen = SDL_GetCurrentVideoDriver();
    const bool invisible = chosen != nullptr && (std::string_view(chosen) == "offscreen" ||
                                                 std::string_view(chosen) == "dummy");
    if (invisible && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
      error_ = "Cannot open a window: no display was found (is DISPLAY or WAYLAND_DISPLAY set?)";
      return false;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
      error_ = format("Cannot open a window: %s", SDL_GetError());
      return false;
    }
    const Uint32 flags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | flags);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) {
    error_ = format("Cannot start the renderer: %s", SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Typed text is asked for by a text field while it has the focus; a desktop starts it
  // by itself, which would also bring up a phone's keyboard.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
  WebPaste::listen();
#endif
  return true;
}

void App::start_audio() {
#ifdef __EMSCRIPTEN__
  // The browser plays the music itself (WebAudioTrack): no device of SDL's, which would
  // mix on the page's own thread all the time.
  return;
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warn(format("No audio: %s", SDL_GetError()));
    return;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::warn(format("No audio device, the game runs silently: %s", Mix_GetError()));
    return;
  }
  Mix_AllocateChannels(MUSIC_CHANNELS + EFFECT_CHANNELS);
  // Whatever plays on "any free channel" stays off the music's.
  Mix_ReserveChannels(MUSIC_CHANNELS);
  audio_ = true;
}

void App::update_metrics() {
  int pixel_w = static_cast<int>(points_size_.x);
  int pixel_h = static_cast<int>(points_size_.y);
  if (window_ != nullptr) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    points_size_ = {static_cast<float>(w), static_cast<float>(h)};
  }
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &pixel_w, &pixel_h);
  pixel_size_ = {static_cast<float>(std::max(pixel_w, 1)), static_cast<float>(std::max(pixel_h, 1))};
  layout_scale_ = std::min(pixel_size_.x / REFERENCE_WIDTH, pixel_size_.y / REFERENCE_HEIGHT);
  tree_.set_size(pixel_size_ / layout_scale_);
}

void App::resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (window_ != nullptr) {
    SDL_SetWindowSize(window_, width, height);
  } else if (headless_) {
    canvas_.reset();
    TextureCache::shared().detach_renderer(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    canvas_ = std::make_unique<Canvas>(renderer_, surface_);
    TextureCache::shared().attach_renderer(renderer_);
    points_size_ = {static_cast<float>(width), static_cast<float>(height)};
  }
  update_metrics();
}

Vec2 App::window_to_layout(float x, float y) const {
  const float ratio_x = pixel_size_.x / std::max(points_size_.x, 1.0f);
  const float ratio_y = pixel_size_.y / std::max(points_size_.y, 1.0f);
  return {x * ratio_x / layout_scale_, y * ratio_y / layout_scale_};
}

namespace {

double clock_seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

#ifdef __EMSCRIPTEN__
namespace {

struct BrowserLoop {
  App* app;
  bool drawn;
};

void browser_frame(void* data) {
  auto* loop = static_cast<BrowserLoop*>(data);
  if (loop->app->quit_requested()) {
    emscripten_cancel_main_loop();
    return;
  }
  // Called on every display frame; a frame with nothing to do costs next to nothing.
  if (loop->app->tick(clock_seconds()) && !loop->drawn) {
    loop->drawn = true;
    // The page takes its loading notice down once there is something to see.
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
}

}  // namespace
#endif

int App::run() {
  if (!ok_) return 1;
#ifdef __EMSCRIPTEN__
  // The browser owns the loop and calls back once per display frame; this returns at once,
  // so the application must outlive the call.
  static BrowserLoop loop;
  loop = {this, false};
  emscripten_set_main_loop_arg(&browser_frame, &loop, 0, 0);
  return 0;
#endif
  int refresh = 60;
  SDL_DisplayMode mode;
  if (window_ != nullptr && SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) == 0 &&
      mode.refresh_rate > 0) {
    refresh = mode.refresh_rate;
  }
  const double display_frame = 1.0 / refresh;
  while (!quit_requested_) {
    const double started = clock_seconds();
    tick(started);
    if (quit_requested_) break;
    // Waiting on the event queue rather than sleeping: input wakes the loop at once.
    // While something moves, turns come at the display's rate (vsync alone may not
    // hold them back); otherwise the loop sleeps until a timer is due.
    const double now = clock_seconds();
    const double wait = active() && !hidden_ ? display_frame - (now - started) : idle_wait(now);
    const int milliseconds = static_cast<int>(wait * 1000.0);
    if (milliseconds > 0) SDL_WaitEventTimeout(nullptr, milliseconds);
  }
  return 0;
}

bool App::running() const {
  return tree_.redraw_requested() || tree_.update_requested() || settle_left_ > 0.0;
}

bool App::active() const { return running() || !MainThreadQueue::shared().empty(); }

double App::idle_wait(double now) const {
  if (hidden_) return IDLE_WAKE_SECONDS;
  if (active()) return 0.0;
  const double since = last_update_ < 0.0 ? 0.0 : now - last_update_;
  return std::max(0.0, tree_.next_timer_due(IDLE_WAKE_SECONDS) - since);
}

bool App::tick(double now) {
  ++stats_.ticks;
  if (last_update_ < 0.0) last_update_ = now;
  // Hidden, frames stop and game time waits: nobody is watching it.
  if (hidden_ || quit_requested_) {
    poll_events();
    last_update_ = now;
    return false;
  }
  const double started = clock_seconds();
  if (!running()) {
    // Asleep: woken by input, work handed back, a timer that is due or, now and then,
    // for logic that polls. The game's clock first catches up with the sleep, so that
    // whatever the input or the work starts counts from now.
    SDL_PumpEvents();
    const bool woken = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE ||
                       !MainThreadQueue::shared().empty() ||
                       tree_.next_timer_due(IDLE_WAKE_SECONDS) <= now - last_update_;
    if (!woken) return false;
    advance(std::clamp(now - last_update_, 0.0, MAX_CATCH_UP_SECONDS));
    last_update_ = now;
  }
  poll_events();
  update_tree(now);
  if (!tree_.redraw_requested()) return false;
  render();
  ++stats_.drawn;
  stats_.draw_ms = (clock_seconds() - started) * 1000.0;
  stats_.total_draw_ms += stats_.draw_ms;
  return true;
}

void App::update_tree(double now) {
  const double since = std::clamp(now - last_update_, 0.0, MAX_CATCH_UP_SECONDS);
  last_update_ = now;
  ++stats_.updates;
  if (MainThreadQueue::shared().pump() > 0) tree_.request_redraw();
  advance(since);
  if (tree_.redraw_requested() || tree_.update_requested()) {
    settle_left_ = SETTLE_SECONDS;
  } else {
    settle_left_ = std::max(0.0, settle_left_ - since);
  }
}

void App::advance(double seconds) {
  const bool tip_shown = tree_.tooltip_node() != nullptr && tree_.tooltip_hover_time() >= TOOLTIP_DELAY;
  // A slow frame is caught up in pieces: a walk or a wait sees the time it would have
  // seen at a steady rate.
  const int pieces = std::max(1, static_cast<int>(std::ceil(seconds / MAX_STEP_SECONDS - 1e-9)));
  for (int i = 0; i < pieces; ++i) tree_.advance(seconds / pieces);
  if (tree_.tooltip_node() != nullptr) {
    const bool shown = tree_.tooltip_hover_time() >= TOOLTIP_DELAY;
    if (shown != tip_shown) tree_.request_redraw();
    if (!shown) tree_.request_update();
  }
}

void App::frame(double seconds) {
  poll_events();
  MainThreadQueue::shared().pump();
  tree_.advance(seconds);
  render();
}

void App::set_hidden(bool hidden) {
  if (hidden == hidden_) return;
  if (hidden) {
    // Before anything stops, so that saving still has every service to hand.
    hidden_changed.emit(true);
    hidden_ = true;
    if (audio_) Mix_Pause(-1);
#ifdef __EMSCRIPTEN__
    PageEvents::pause_sound(true);
#endif
    return;
  }
  hidden_ = false;
#ifdef __EMSCRIPTEN__
  PageEvents::pause_sound(false);
#endif
  if (audio_) Mix_Resume(-1);
  // Game time resumes where it stopped, and the picture may have been thrown away.
  last_update_ = -1.0;
  tree_.request_redraw();
  hidden_changed.emit(false);
}

void App::poll_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) translate(event);
}

void App::translate(const SDL_Event& event) {
  using Type = InputEvent::Type;
  InputEvent input;
  auto button_of = [](Uint8 button) {
    switch (button) {
      case SDL_BUTTON_LEFT:
        return InputEvent::Button::PRIMARY;
      case SDL_BUTTON_RIGHT:
        return InputEvent::Button::SECONDARY;
      case SDL_BUTTON_MIDDLE:
        return InputEvent::Button::MIDDLE;
      default:
        return InputEvent::Button::NONE;
    }
  };
  switch (event.type) {
    case SDL_QUIT:
      quit_requested_ = true;
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          update_metrics();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          tree_.request_redraw();
          break;
#ifndef __EMSCRIPTEN__
        // A page's visibility is followed as it changes (see start_page_events): these
        // arrive only once the page is back and its frames run again.
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          set_hidden(true);
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          set_hidden(false);
          break;
#endif
        default:
          break;
      }
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      set_hidden(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      set_hidden(false);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      if (event.type == SDL_MOUSEBUTTONDOWN) touched_ = true;
      input.type = event.type == SDL_MOUSEBUTTONDOWN ? Type::POINTER_DOWN : Type::POINTER_UP;
      input.button = button_of(event.button.button);
      input.position = window_to_layout(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      tree_.dispatch(input);
      return;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      input.type = Type::POINTER_MOTION;
      input.position = window_to_layout(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      input.delta = window_to_layout(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
      if (event.motion.state & SDL_BUTTON_LMASK) input.buttons_held |= 1u << static_cast<unsigned>(InputEvent::Button::PRIMARY);
      if (event.motion.state & SDL_BUTTON_RMASK) input.buttons_held |= 1u << static_cast<unsigned>(InputEvent::Button::SECONDARY);
      if (event.motion.state & SDL_BUTTON_MMASK) input.buttons_held |= 1u << static_cast<unsigned>(InputEvent::Button::MIDDLE);
      tree_.dispatch(input);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      int x = 0;
      int y = 0;
      SDL_GetMouseState(&x, &y);
      const float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.type = Type::WHEEL;
      input.position = window_to_layout(static_cast<float>(x), static_cast<float>(y));
      input.delta = {event.wheel.preciseX * direction, event.wheel.preciseY * direction};
      tree_.dispatch(input);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const Vec2 layout = tree_.size();
      const Vec2 at{event.tfinger.x * layout.x, event.tfinger.y * layout.y};
      const Vec2 by{event.tfinger.dx * layout.x, event.tfinger.dy * layout.y};
      auto& fingers = fingers_;
      input.finger = event.tfinger.fingerId;
      input.position = at;
      input.from_touch = true;
      if (event.type == SDL_FINGERDOWN) {
        touched_ = true;
        fingers[event.tfinger.fingerId] = at;
        input.type = Type::TOUCH_DOWN;
        tree_.dispatch(input);
        if (!primary_down_) {
          primary_down_ = true;
          primary_finger_ = event.tfinger.fingerId;
          InputEvent press = InputEvent::press(at);
          press.from_touch = true;
          tree_.dispatch(press);
        }
        if (fingers.size() == 2) pinch_distance_ = (fingers.begin()->second - fingers.rbegin()->second).length();
      } else if (event.type == SDL_FINGERUP) {
        fingers.erase(event.tfinger.fingerId);
        input.type = Type::TOUCH_UP;
        tree_.dispatch(input);
        if (primary_down_ && event.tfinger.fingerId == primary_finger_) {
          primary_down_ = false;
          InputEvent release = InputEvent::release(at);
          release.from_touch = true;
          tree_.dispatch(release);
        }
      } else {
        fingers[event.tfinger.fingerId] = at;
        input.type = Type::TOUCH_DRAG;
        input.delta = by;
        tree_.dispatch(input);
        if (primary_down_ && event.tfinger.fingerId == primary_finger_) {
          InputEvent motion = InputEvent::motion(at, by, 1u << static_cast<unsigned>(InputEvent::Button::PRIMARY));
          motion.from_touch = true;
          tree_.dispatch(motion);
        }
        if (fingers.size() == 2) {
          const Vec2 a = fingers.begin()->second;
          const Vec2 b = fingers.rbegin()->second;
          const float distance = (a - b).length();
          if (pinch_distance_ > 1.0f && distance > 1.0f) {
            InputEvent pinch;
            pinch.type = Type::PINCH;
            pinch.position = (a + b) * 0.5f;
            pinch.factor = distance / pinch_distance_;
            pinch.from_touch = true;
            tree_.dispatch(pinch);
          }
          pinch_distance_ = distance;
        }
      }
      return;
    }
    case SDL_TEXTINPUT:
      tree_.dispatch(InputEvent::typed(event.text.text));
      return;
    case SDL_KEYDOWN: {
      touched_ = true;
      const SDL_Keycode key = event.key.keysym.sym;
#ifndef __EMSCRIPTEN__
      // The page hands a browser's paste over by itself (WebPaste).
      if (key == SDLK_v && (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0) {
        if (std::string pasted = Platform::clipboard_text(); !pasted.empty()) {
          tree_.dispatch(InputEvent::typed(std::move(pasted)));
          return;
        }
      }
#endif
      if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        input.type = Type::CANCEL;
      } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        input.type = Type::ACCEPT;
      } else {
        input.type = Type::KEY_DOWN;
      }
      input.key = key;
      tree_.dispatch(input);
      return;
    }
    default:
      return;
  }
}

void App::render() {
  tree_.mark_drawn();
  if (renderer_ == nullptr || !canvas_) return;
  canvas_->begin_frame(Transform2D::scaling({layout_scale_, layout_scale_}), pixel_size_);
  canvas_->clear(UiTheme::BACKGROUND);
  tree_.draw(*canvas_);
  draw_tooltip();
  canvas_->end_frame();
  stats_.draw_calls = canvas_->flushes();
  if (window_ != nullptr) SDL_RenderPresent(renderer_);
}

void App::draw_tooltip() {
  Node* node = tree_.tooltip_node();
  if (node == nullptr || tree_.tooltip_hover_time() < TOOLTIP_DELAY) return;
  TextStyle style;
  style.size = UiTheme::TOOLTIP_TEXT_SIZE;
  style.color = UiTheme::TEXT;
  style = TextLayout::for_reading(style);
  const Vec2 box = canvas_->measure_text(node->tooltip(), style);
  const Vec2 padding{18.0f, 10.0f};
  const Vec2 size = box + padding * 2.0f;
  Vec2 at = tree_.pointer_position() + Vec2{24.0f, 36.0f};
  at.x = std::clamp(at.x, 0.0f, std::max(0.0f, tree_.size().x - size.x));
  at.y = std::clamp(at.y, 0.0f, std::max(0.0f, tree_.size().y - size.y));
  canvas_->fill_rounded_rect({at, size}, 10.0f, UiTheme::TOOLTIP_FILL);
  canvas_->stroke_rounded_rect({at, size}, 10.0f, UiTheme::BORDER, 2.0f);
  canvas_->text(node->tooltip(), style, at + padding);
}

bool App::save_png(const std::string& path) {
  if (renderer_ == nullptr) return false;
  canvas_->end_frame();
  SDL_Surface* shot = surface_;
  bool owned = false;
  if (shot == nullptr) {
    shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(pixel_size_.x), static_cast<int>(pixel_size_.y), 32,
                                          SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
      Log::error(format("Cannot read the picture back: %s", SDL_GetError()));
      if (shot != nullptr) SDL_FreeSurface(shot);
      return false;
    }
    owned = true;
  }
  const bool saved = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!saved) Log::error(format("Cannot write %s: %s", path.c_str(), IMG_GetError()));
  if (owned) SDL_FreeSurface(shot);
  return saved;
}

}  // namespace quillon
