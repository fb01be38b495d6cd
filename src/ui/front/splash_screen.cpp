/*
 * Shows the opening titles for a fixed hold while a version check runs beside it. entered_tree
 * starts the fade-in and the check, update counts the hold, and on_checked stores a newer release
 * if it answers in time. When the hold ends, leave either opens the update offer or goes directly
 * to fade_out, and both answers to the offer end in fade_out as well. The flags leaving_ and
 * fading_out_ make each of these stages run once.
 */
#include "ui/front/splash_screen.hpp"

#include "audio/audio_director.hpp"
#include "core/base/format.hpp"
#include "core/online/http_client.hpp"
#include "engine/box_container.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/platform.hpp"
#include "engine/scene_tree.hpp"
#include "engine/texture_cache.hpp"
#include "engine/texture_rect.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/confirm_panel.hpp"
#include "ui/widgets/haptics.hpp"
#include "ui/screen_router.hpp"
#include "ui/widgets/ui_scale.hpp"
#include "ui/widgets/ui_kit.hpp"

namespace quillon {
namespace {

}  // namespace

// Only builds the nodes and settles which client to use; the version check waits for entered_tree.
// The content starts at zero opacity for the fade-in there.
SplashScreen::SplashScreen(std::unique_ptr<HttpClient> client, VersionCheck::Settings settings)
    : Node("SplashScreen"), client_(std::move(client)), settings_(std::move(settings)), open_url_(Platform::open_url) {
  set_full_rect();
  set_mouse_filter(MouseFilter::STOP);
  if (!client_) client_ = Platform::make_http_client();

  auto& background = add<Panel>("SplashBackground", UiTheme::BACKGROUND);
  background.set_full_rect();
  background.set_mouse_filter(MouseFilter::IGNORE);

  content_ = &add<VBox>("SplashContent");
  content_->set_full_rect(40.0f);
  content_->set_alignment(BoxContainer::Align::CENTRE);
  content_->set_separation(24.0f);
  content_->set_opacity(0.0f);
  auto& logo = content_->add<TextureRect>("SplashLogo", TextureCache::shared().get(LOGO_PATH));
  // Without its texture the logo is hidden and given no height, and the title moves up into the
  // centre.
  logo.set_custom_minimum_size({0.0f, logo.texture() ? 520.0f : 0.0f});
  logo.set_visible(logo.texture() != nullptr);
  auto& title = UiKit::text(*content_, "SplashTitle", "QUILLON", UiKit::centred(26, UiTheme::TEXT));
  title.set_face(FontFace::BOLD);
  title.set_outline(5.0f, Color(0.02f, 0.02f, 0.03f, 1.0f));
  UiKit::text(*content_, "SplashTagline", "Hex-tile skirmish, settled with a hand of Hold'em", UiKit::centred(10, UiTheme::TEXT_DIM));
  UiKit::text(*content_, "SplashCredit", CREDIT_LINE, UiKit::centred(14, UiTheme::TEXT));
  UiKit::text(*content_, "SplashVersion", "v" + settings_.version, UiKit::centred(10, UiTheme::TEXT_DIM.faded(0.6f)));
}

SplashScreen::~SplashScreen() {
  // The check holds the client; it goes first.
  check_.reset();
  client_.reset();
}

void SplashScreen::entered_tree() {
  Haptics::instance();
  // The director is looked up when the callback runs, not when it is scheduled, and without one
  // the splash stays silent.
  after(0.0, [] {
    if (AudioDirector* director = AudioDirector::instance()) director->play_ambient();
  });
  create_tween().property([this] { return content_->opacity(); },
                          [this](double value) { content_->set_opacity(static_cast<float>(value)); }, 1.0, FADE_IN);
  // Entering the tree again keeps the existing check and does not ask a second time. The handler
  // is connected before start, so an answer given inside start is not lost.
  if (!check_) {
    check_ = std::make_unique<VersionCheck>(*client_, settings_);
    check_->finished.connect([this](bool newer, const std::string& latest, const std::string& url) {
      on_checked(newer, latest, url);
    });
    check_->start();
  }
}

// Dropping answers once leaving_ is set also keeps url_ fixed while the offer is open, so the
// address opened is the one that was offered.
void SplashScreen::on_checked(bool newer_available, const std::string& latest, const std::string& url) {
  // An answer after the hold is over comes too late to be offered.
  if (leaving_ || !newer_available) return;
  latest_ = latest;
  url_ = url;
}

// Adds up frame times until HOLD_SECONDS: with frames of half a second, the tenth reaches 5.0 and
// leaves. The check's answer neither shortens nor lengthens the hold.
void SplashScreen::update(double seconds) {
  if (leaving_) return;
  // The hold is counted here, so it needs every frame though nothing moves.
  request_update();
  elapsed_ += seconds;
  if (elapsed_ >= HOLD_SECONDS) leave();
}

std::string SplashScreen::offer_title(const std::string& latest) { return format("Quillon %s is out", latest.c_str()); }

// The beta flag changes a single word, "beta" or "build"; the version named is the one running,
// not the new one.
std::string SplashScreen::offer_body(const std::string& mine, bool beta) {
  return format("You are on %s. Opening the download page will take you out of the game; ", mine.c_str()) +
         format("the new %s installs over this one and keeps your progress.", beta ? "beta" : "build");
}

// An empty url_ means that there is nothing to offer, either because no newer release was reported
// in time or because it came without an address.
void SplashScreen::leave() {
  if (leaving_) return;
  leaving_ = true;
  if (url_.empty() || tree() == nullptr) {
    fade_out();
    return;
  }
  auto offer = std::make_unique<ConfirmPanel>(offer_title(latest_), offer_body(settings_.version, settings_.beta),
                                              "Get it", "Not now", false);
  offer->confirmed.connect([this] {
    // Whether or not a browser opens, the game goes on.
    if (open_url_) open_url_(url_);
    fade_out();
  });
  offer->cancelled.connect([this] { fade_out(); });
  tree()->open_overlay(std::move(offer));
}

// Leaves through the tween's callback, so left is emitted and the router called only after the
// content has faded. The guard keeps a second call from starting another fade and emitting left
// twice.
void SplashScreen::fade_out() {
  if (fading_out_) return;
  fading_out_ = true;
  auto& tween = create_tween();
  tween.property([this] { return content_->opacity(); },
                 [this](double value) { content_->set_opacity(static_cast<float>(value)); }, 0.0, FADE_OUT);
  tween.callback([this] {
    left.emit();
    ScreenRouter::go_to_sign_in(tree());
  });
}

}  // namespace quillon
