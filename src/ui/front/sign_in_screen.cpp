/*
 * Builds a column of provider buttons and runs one sign-in attempt at a time. A button press goes
 * through choose, which locks the buttons and starts the provider; its completed signal comes back
 * to on_completed, which either reopens the buttons for another try or fades out to the main menu.
 * The flags busy_ and leaving_ keep a second attempt from starting during the first or after a
 * success. When a session already exists nothing but the background is built, and entered_tree
 * goes straight on.
 */
#include "ui/front/sign_in_screen.hpp"

#include "core/account/user_session.hpp"
#include "core/base/format.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/texture_cache.hpp"
#include "engine/texture_rect.hpp"
#include "engine/ui_theme.hpp"
#include "ui/screen_router.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {

}  // namespace

// With a session present the constructor returns early, so content_ and status_ stay null and
// choices_ stays empty; code that touches them has to be kept off the skipped path.
SignInScreen::SignInScreen(std::vector<std::unique_ptr<AuthProvider>> providers) : Node("SignInScreen") {
  set_full_rect();
  set_mouse_filter(MouseFilter::STOP);
  auto& background = add<Panel>("SignInBackground", UiTheme::BACKGROUND);
  background.set_full_rect();
  background.set_mouse_filter(MouseFilter::IGNORE);
  if (UserSession::has_session()) {
    skipped_ = true;
    return;
  }
  if (providers.empty()) providers = UserSession::providers();

  content_ = &add<VBox>("SignInContent");
  content_->set_full_rect(60.0f);
  content_->set_alignment(BoxContainer::Align::CENTRE);
  content_->set_separation(26.0f);
  content_->set_opacity(0.0f);
  auto& logo = content_->add<TextureRect>("SignInLogo", TextureCache::shared().get(LOGO_PATH));
  // A missing logo takes no height and is hidden, so the rest of the column still centres
  // properly.
  logo.set_custom_minimum_size({0.0f, logo.texture() ? 380.0f : 0.0f});
  logo.set_visible(logo.texture() != nullptr);
  auto& heading = content_->add<Label>("SignInHeading", "Who's playing?");
  heading.set_font_size(UIScale::f(22));
  heading.set_face(FontFace::BOLD);
  heading.set_align(HAlign::CENTRE);
  status_ = &content_->add<Label>("SignInStatus", WELCOME);
  status_->set_font_size(UIScale::f(11));
  status_->set_color(UiTheme::TEXT_DIM);
  status_->set_align(HAlign::CENTRE);
  status_->set_wrap(true);

  for (auto& provider : providers) {
    Choice choice;
    choice.live = provider->is_available();
    choice.button = &content_->add<Button>(button_name(*provider), provider->button_label());
    choice.button->set_font_size(UIScale::f(15));
    choice.button->set_custom_minimum_size({0.0f, 130.0f});
    choice.button->set_disabled(!choice.live);
    // The index is taken before the push_back below, so it equals the place this choice will get.
    // The handler keeps the index and not a pointer, because choices_ may move its elements as it
    // grows.
    const std::size_t index = choices_.size();
    choice.button->pressed.connect([this, index] { choose(index); });
    if (!choice.live) {
      auto& reason = content_->add<Label>(reason_name(*provider), provider->unavailable_reason());
      reason.set_font_size(UIScale::f(9));
      reason.set_color(UiTheme::TEXT_DIM);
      reason.set_align(HAlign::CENTRE);
      reason.set_wrap(true);
    }
    // Moved last, since the button, its name and the reason line above still read from the
    // provider.
    choice.provider = std::move(provider);
    choices_.push_back(std::move(choice));
  }
}

// The handler captures this screen, so an attempt still running is cut off before the members go.
// The provider itself is alive here, because choices_ is destroyed only after this body.
SignInScreen::~SignInScreen() {
  if (running_ != nullptr) running_->completed.disconnect(connection_);
}

std::string SignInScreen::button_name(const AuthProvider& provider) {
  return "ProviderButton_" + provider.provider_id();
}

std::string SignInScreen::reason_name(const AuthProvider& provider) {
  return "ProviderReason_" + provider.provider_id();
}

// A skipped screen must return before the tween, whose getter and setter use content_.
void SignInScreen::entered_tree() {
  if (skipped_) {
    after(0.0, [this] { ScreenRouter::go_to_main_menu(tree()); });
    return;
  }
  create_tween().property([this] { return content_->opacity(); },
                          [this](double value) { content_->set_opacity(static_cast<float>(value)); }, 1.0, FADE_IN);
}

// Providers that were unavailable at construction stay disabled whatever is passed.
void SignInScreen::set_live_enabled(bool enabled) {
  for (Choice& choice : choices_) {
    if (choice.live) choice.button->set_disabled(!enabled);
  }
}

// Also callable from outside, so a bad index or an unavailable provider is ignored here and not
// only by the disabled button.
void SignInScreen::choose(std::size_t index) {
  if (busy_ || leaving_ || index >= choices_.size() || !choices_[index].live) return;
  busy_ = true;
  running_ = choices_[index].provider.get();
  set_live_enabled(false);
  status_->set_text("Signing in...");
  // Attached first: the guest provider answers inside begin.
  connection_ = running_->completed.connect(
      [this](bool success, const AccountRecord& account, const std::string& reason) {
        // The connection serves one attempt: dropping it keeps a retry of the same provider from
        // reporting twice, and clearing running_ tells the destructor there is nothing left to
        // cut.
        if (running_ != nullptr) running_->completed.disconnect(connection_);
        running_ = nullptr;
        on_completed(success, account, reason);
      });
  running_->begin();
}

// A success counts only once the session adopts the account; adopt is not tried after a failure.
// The provider's reason is shown just for its own failure, so a refused adoption gets the general
// text. On success busy_ stays true and the buttons stay locked through the fade.
void SignInScreen::on_completed(bool success, const AccountRecord& account, const std::string& reason) {
  if (!success || !UserSession::adopt(account)) {
    busy_ = false;
    set_live_enabled(true);
    status_->set_text(!success && !reason.empty() ? reason : "That did not work. Try again.");
    return;
  }
  status_->set_text(format("Signed in as %s", UserSession::display_name().c_str()));
  if (leaving_) return;
  leaving_ = true;
  auto& tween = create_tween();
  tween.property([this] { return content_->opacity(); },
                 [this](double value) { content_->set_opacity(static_cast<float>(value)); }, 0.0, FADE_OUT);
  tween.callback([this] { ScreenRouter::go_to_main_menu(tree()); });
}

}  // namespace quillon
