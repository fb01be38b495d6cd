/*
 * Builds and runs the settings dialog: two volume sliders, switches, a row of text sizes, and then
 * actions that depend on whether it was opened from the menu or during a match. A changed control
 * is stored at once, so closing has nothing to save or undo. Actions that belong to the screen
 * underneath are only raised as signals, after which the dialog closes. Signing out and deleting
 * the account are handled here, through confirmation overlays opened on the scene tree. The volume
 * handlers share one mute switch and rewrite both volume lines together, and a single flag makes
 * sure the dialog closes only once.
 */
#include "ui/front/settings_panel.hpp"

#include <algorithm>
#include <cmath>

#include "audio/audio_director.hpp"
#include "audio/sound_effects.hpp"
#include "core/account/play_games_auth.hpp"
#include "core/account/user_session.hpp"
#include "core/base/format.hpp"
#include "core/base/seed_code.hpp"
#include "core/profile/account_deletion.hpp"
#include "core/settings/user_prefs.hpp"
#include "engine/box_container.hpp"
#include "engine/scene_tree.hpp"
#include "engine/button.hpp"
#include "engine/check_button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/scroll_container.hpp"
#include "engine/slider.hpp"
#include "engine/text_layout.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/confirm_panel.hpp"
#include "ui/front/content_credits.hpp"
#include "ui/widgets/haptics.hpp"
#include "ui/screen_router.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {

constexpr Color DESTRUCTIVE = UiTheme::DANGER;
constexpr Color DESTRUCTIVE_HOVER = Color(1.0f, 107 / 255.0f, 88 / 255.0f, 1.0f);  // ff6b58
// Padding around the scrolled column; layout_children also uses it to inset the close button and
// to reserve the strip that button sits in.
constexpr float MARGIN = 40.0f;

// Volume and mute belong to the music director while there is one; before it exists the
// preferences are the truth.
// The director writes both through to the preferences, so reading them is reading it.
double current_volume() { return UserPrefs::music_volume(); }
bool current_muted() { return UserPrefs::music_muted(); }
void store_volume(double value) {
  if (AudioDirector* director = AudioDirector::instance()) {
    director->set_music_volume(value);
  } else {
    UserPrefs::set_music_volume(value);
  }
}
void store_muted(bool muted) {
  if (AudioDirector* director = AudioDirector::instance()) {
    director->set_muted(muted);
  } else {
    UserPrefs::set_music_muted(muted);
  }
}

constexpr const char* GUEST_SIGN_OUT_BODY =
    "Takes you back to the sign-in screen so you can use a Google Play account.\n\nYour guest credits and unlocked "
    "characters stay with the guest profile on this phone — they do not move to the account you sign in to.";
constexpr const char* SIGN_OUT_BODY =
    "Takes you back to the sign-in screen.\n\nYour credits and unlocked characters stay with this account and come "
    "back when you sign in again.";
constexpr const char* DELETE_BODY =
    "This deletes everything Quillon has stored on this phone:\n\n  - your account\n  - your credit balance\n  - "
    "every character and card you have unlocked\n  - your settings\n\nThere is no server and no backup. Nothing "
    "here can be recovered, by you or by me, and reinstalling will not bring it back.";
// Appended to DELETE_BODY for linked accounts, so it starts with its own paragraph break.
constexpr const char* DELETE_BODY_LINKED =
    "\n\nYour Google and Play Games accounts are not affected - they belong to Google, not to this game. Quillon "
    "simply stops being linked to yours.";

}  // namespace

// The first argument picks the lower half of the dialog. With menu actions the seed and the daily
// text are ignored; without them a seed of 0 means there is none to show, and the daily text
// appears only together with a seed.
SettingsPanel::SettingsPanel(bool with_menu_actions, std::uint64_t match_seed, const std::string& daily)
    : Node("SettingsPanel"), with_menu_actions_(with_menu_actions) {
  set_full_rect();
  // The panel covers the whole screen and stops the pointer, so presses beside the box do not
  // reach the screen underneath.
  set_mouse_filter(MouseFilter::STOP);
  auto& shade = add<Panel>("SettingsShade", Color(0, 0, 0, 0.78f));
  shade.set_full_rect();
  box_ = &add<Panel>("SettingsBox", UiTheme::PANEL);
  box_->set_corner_radius(24.0f);
  box_->set_border(UiTheme::BORDER, 3.0f);
  scroll_ = &box_->add<ScrollContainer>("SettingsScroll");
  column_ = &scroll_->add<VBox>("SettingsColumn");
  column_->set_padding(MARGIN);
  column_->set_separation(24.0f);

  auto& title = column_->add<Label>("SettingsTitle", "Settings");
  title.set_font_size(UIScale::f(30));
  title.set_face(FontFace::BOLD);
  title.set_align(HAlign::CENTRE);

  volume_label_ = &column_->add<Label>("VolumeLabel");
  volume_label_->set_font_size(UIScale::f(14));
  volume_ = &column_->add<Slider>("VolumeSlider", 0.0, 1.0, 0.01);
  volume_->set_custom_minimum_size({0.0f, 80.0f});
  // The starting value goes in before the handler is connected. on_volume reaches effects_ and
  // mute_, which are still null at this point, so it must not run while the controls are being
  // built.
  volume_->set_value_quietly(current_volume());
  volume_->value_changed.connect([this](double value) { on_volume(value); });
  effects_label_ = &column_->add<Label>("EffectsVolumeLabel");
  effects_label_->set_font_size(UIScale::f(14));
  effects_ = &column_->add<Slider>("EffectsVolumeSlider", 0.0, 1.0, 0.01);
  effects_->set_custom_minimum_size({0.0f, 80.0f});
  effects_->set_value_quietly(SoundEffects::volume());
  effects_->value_changed.connect([this](double value) { on_effects_volume(value); });

  // Kept as a member, unlike the other switches, because the volume handlers read it and may clear
  // it.
  mute_ = &add_switch("MuteSwitch", "Mute music", current_muted());
  mute_->toggled.connect([this](bool muted) { on_mute(muted); });
  // The switch handlers from here on capture nothing and write straight to the stored setting,
  // since no other control in the dialog depends on them.
  add_switch("HintsSwitch", "Show in-game hints", UserPrefs::hints_enabled())
      .toggled.connect([](bool on) { UserPrefs::set_hints_enabled(on); });
  add_switch("HapticsSwitch", "Vibrate on button press", Haptics::enabled())
      .toggled.connect([](bool on) { Haptics::set_enabled(on); });
  add_switch("ConfirmMovesSwitch", "Confirm before moving", UserPrefs::confirm_moves())
      .toggled.connect([](bool on) { UserPrefs::set_confirm_moves(on); });
  build_text_size_row();
  add_switch("FourColourSwitch", "Four-colour deck", UserPrefs::four_colour_deck())
      .toggled.connect([](bool on) { UserPrefs::set_four_colour_deck(on); });

  add_separator();
  if (!with_menu_actions_) {
    // Read out or copied by hand to a friend, who plays the same board from the menu.
    if (match_seed != 0) {
      std::string line = format("Seed %s", SeedCode::grouped(match_seed).c_str());
      // The daily line goes above the seed line, so the label holds two lines for a daily board
      // and one for any other seeded match.
      if (!daily.empty()) line = format("Daily board of %s\n%s", daily.c_str(), line.c_str());
      auto& seed = column_->add<Label>("MatchSeedLabel", line);
      seed.set_font_size(UIScale::f(14));
      seed.set_color(UiTheme::TEXT_DIM);
      seed.set_align(HAlign::CENTRE);
      seed.set_wrap(true);
    }
    // The dialog does not end the match itself; whoever opened it listens for the request and does
    // so.
    add_action("AbandonButton", "Abandon match", true).pressed.connect([this] { raise_and_close(abandon_requested); });
  } else {
    add_action("WatchButton", "Watch an AI match", false).pressed.connect([this] { raise_and_close(watch_requested); });
    add_action("HowToPlayButton", "How to Play", false).pressed.connect([this] {
      raise_and_close(how_to_play_requested);
    });
    if (UserSession::has_session()) build_account_section();
  }

  auto& credits = column_->add<Label>("SettingsCredits", ContentCredits::LINE);
  credits.set_font_size(UIScale::f(9));
  credits.set_color(UiTheme::TEXT_DIM.faded(0.8f));
  credits.set_wrap(true);
  credits.set_align(HAlign::CENTRE);

  // A child of the box rather than of the scrolled column, so it stays in view however far the
  // settings are scrolled.
  close_ = &box_->add<Button>("CloseButton", "Close");
  close_->set_font_size(UIScale::f(16));
  close_->pressed.connect([this] { close(); });
  // Has to come after both sliders and the mute switch exist, because the text is read from all
  // three.
  write_volume_label();
}

// Adds one button for each entry of TEXT_SIZES and keeps them in that same order, because
// show_text_size pairs button and size by index. The buttons act like a radio group: pressing one
// applies its size and repaints the row.
void SettingsPanel::build_text_size_row() {
  auto& label = column_->add<Label>("TextSizeLabel", "Text size");
  label.set_font_size(UIScale::f(14));
  auto& row = column_->add<HBox>("TextSizeRow");
  row.set_separation(16.0f);
  for (const int percent : UserPrefs::TEXT_SIZES) {
    auto& choice = row.add<Button>(format("TextSize%d", percent), format("%d%%", percent));
    choice.set_font_size(UIScale::f(14));
    choice.set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
    choice.pressed.connect([this, percent] {
      UIScale::set_text_size(percent);
      show_text_size();
    });
    text_sizes_.push_back(&choice);
  }
  show_text_size();
}

// Repaints the whole row, so the button chosen before loses its mark in the same pass. The scale
// is turned into a whole percentage to compare it with the offered sizes: 1.0 becomes 100. A scale
// that matches no offered size leaves the row without a marked button.
void SettingsPanel::show_text_size() {
  // The size in effect, which is the stored one unless a shot asked for another.
  const int current = static_cast<int>(std::lround(TextLayout::reading_scale() * 100.0f));
  for (std::size_t i = 0; i < text_sizes_.size(); ++i) {
    const bool chosen = UserPrefs::TEXT_SIZES[i] == current;
    text_sizes_[i]->set_text_color(chosen ? UiTheme::ACCENT : UiTheme::TEXT);
    text_sizes_[i]->set_face(chosen ? FontFace::BOLD : FontFace::REGULAR);
    if (chosen) {
      // The normal and hover fills are the same here, so the chosen button does not light up under
      // the pointer as the others do.
      text_sizes_[i]->set_fill(UiTheme::PANEL_RAISED, UiTheme::PANEL_RAISED, UiTheme::BUTTON_PRESSED);
    } else {
      text_sizes_[i]->set_fill(UiTheme::BUTTON, UiTheme::BUTTON_HOVER, UiTheme::BUTTON_PRESSED);
    }
  }
}

void SettingsPanel::add_separator() {
  auto& line = column_->add<Panel>("", UiTheme::BORDER);
  line.set_custom_minimum_size({0.0f, 3.0f});
  line.set_mouse_filter(MouseFilter::IGNORE);
}

// The starting state is given at construction, before the caller connects to toggled on the
// returned reference, so building the dialog does not write the setting back. The column owns the
// switch.
CheckButton& SettingsPanel::add_switch(const std::string& name, const std::string& text, bool checked) {
  auto& toggle = column_->add<CheckButton>(name, text, checked);
  toggle.set_font_size(UIScale::f(14));
  toggle.set_align(HAlign::LEFT);
  return toggle;
}

// The destructive flag changes only the text colours. Asking for confirmation is up to the handler
// the caller connects.
Button& SettingsPanel::add_action(const std::string& name, const std::string& text, bool destructive) {
  auto& button = column_->add<Button>(name, text);
  button.set_font_size(UIScale::f(15));
  if (destructive) {
    button.set_text_color(DESTRUCTIVE);
    button.set_hover_text_color(DESTRUCTIVE_HOVER);
  }
  return button;
}

// A guest sees different wording on the sign-out button, but both wordings lead to
// ask_to_sign_out, which checks for a guest again to choose its own text.
void SettingsPanel::build_account_section() {
  add_separator();
  const bool guest = UserSession::is_guest();
  const std::string name = UserSession::display_name();
  auto& summary = column_->add<Label>(
      "AccountSummary", guest ? format("Playing as %s. Guest progress stays on this phone.", name.c_str())
                              : format("Signed in as %s.", name.c_str()));
  summary.set_font_size(UIScale::f(12));
  summary.set_color(UiTheme::TEXT_DIM);
  summary.set_wrap(true);
  add_action("SignOutButton", guest ? "Sign in to an account" : "Sign out", false).pressed.connect([this] {
    ask_to_sign_out();
  });
  add_action("DeleteAccountButton", "Delete my account and data", true).pressed.connect([this] { ask_to_delete(); });
}

std::string SettingsPanel::volume_text(double volume, bool muted) {
  const int percent = static_cast<int>(std::lround(volume * 100.0));
  return muted ? format("Music volume: %d%%  (muted)", percent) : format("Music volume: %d%%", percent);
}

std::string SettingsPanel::effects_text(double volume, bool muted) {
  const int percent = static_cast<int>(std::lround(volume * 100.0));
  return muted ? format("Effects volume: %d%%  (muted)", percent) : format("Effects volume: %d%%", percent);
}

// Reads the controls, not the stored settings, so a handler has to bring the controls up to date
// before calling this. The one mute switch marks both lines.
void SettingsPanel::write_volume_label() {
  volume_label_->set_text(volume_text(volume_->value(), mute_->checked()));
  effects_label_->set_text(effects_text(effects_->value(), mute_->checked()));
}

// The label is written last because unmute_for may clear the switch it reads. With the mute on,
// moving the slider to 0.4 stores 0.4, clears the mute and shows "Music volume: 40%".
void SettingsPanel::on_volume(double value) {
  store_volume(value);
  unmute_for(value);
  write_volume_label();
}

void SettingsPanel::on_effects_volume(double value) {
  SoundEffects::set_volume(value);
  unmute_for(value);
  write_volume_label();
}

// Any value above zero lifts the mute, even one lower than before, such as going from 0.8 to 0.3.
// Moving a slider to zero leaves the mute as it was. The switch and the stored flag are changed
// together so they cannot disagree.
void SettingsPanel::unmute_for(double value) {
  // Turning either volume up while muted means the player wants to hear it.
  if (value > 0.0 && mute_->checked()) {
    mute_->set_checked(false);
    store_muted(false);
  }
}

void SettingsPanel::on_mute(bool muted) {
  store_muted(muted);
  write_volume_label();
}

// The request is raised before closed, while the panel is still in place. A listener may close the
// panel itself: the flag is then set and the close below does nothing.
void SettingsPanel::raise_and_close(Signal<>& signal) {
  if (closing_) return;
  signal.emit();
  close();
}

void SettingsPanel::close() {
  if (closing_) return;
  // Set before the signal, so a listener that calls close again returns at once and closed is
  // raised only once. The panel is queued for removal, not destroyed here, because this often runs
  // inside a signal of one of its own buttons.
  closing_ = true;
  closed.emit();
  queue_free();
}

void SettingsPanel::ask_to_sign_out() {
  if (tree() == nullptr) return;
  const bool guest = UserSession::is_guest();
  const std::string question = guest ? "Sign in to an account" : "Sign out";
  auto dialog = std::make_unique<ConfirmPanel>(question + "?", guest ? GUEST_SIGN_OUT_BODY : SIGN_OUT_BODY,
                                               "Continue", "Cancel", false);
  // Captures the scene tree and not the panel, so the answer does not depend on the panel still
  // being there. The session is ended before the sign-in screen is opened.
  dialog->confirmed.connect([scene = tree()] {
    UserSession::sign_out();
    ScreenRouter::go_to_sign_in(scene);
  });
  tree()->open_overlay(std::move(dialog));
}

// The first of two questions. Accepting it deletes nothing and only leads to confirm_delete.
void SettingsPanel::ask_to_delete() {
  if (tree() == nullptr) return;
  std::string body = DELETE_BODY;
  // Only a Google Play Games account is linked to anything outside the game.
  if (UserSession::kind() == PlayGamesAuth::KIND) body += DELETE_BODY_LINKED;
  auto dialog = std::make_unique<ConfirmPanel>("Delete your account?", body, "Continue", "Cancel", true);
  dialog->confirmed.connect([this] { confirm_delete(); });
  tree()->open_overlay(std::move(dialog));
}

// The second question, and the only place that starts the deletion. The tree is checked again
// because the panel may have left it while the first question was open.
void SettingsPanel::confirm_delete() {
  if (tree() == nullptr) return;
  auto dialog = std::make_unique<ConfirmPanel>("Last chance", "Deleting now. This cannot be undone.",
                                               "Delete everything", "Keep my account", true);
  SceneTree* scene = tree();
  dialog->confirmed.connect([scene] {
    // Only a complete deletion leads to the sign-in screen. Otherwise the player stays on the
    // current screen and is told that some data remains.
    if (AccountDeletion::delete_everything()) {
      ScreenRouter::go_to_sign_in(scene);
      return;
    }
    scene->open_overlay(std::make_unique<ConfirmPanel>(
        "Deletion did not finish",
        "Some of your data could not be removed and is still on this phone. Uninstalling Quillon will remove all "
        "of it. Sorry - please tell me this happened.",
        "OK", "", false));
  });
  tree()->open_overlay(std::move(dialog));
}

// Reports each event as handled, whether or not it did anything, so input does not carry on to the
// screen underneath while the dialog is open.
bool SettingsPanel::handle_input(const InputEvent& event) {
  if (event.type == InputEvent::Type::CANCEL) close();
  return true;
}

// The box is as tall as its content needs, up to the screen height less 80, and is centred. On a
// 1080 by 1920 screen the width is 960; a column 1500 tall gives a box of 1500 + 120 + 40 = 1660,
// and nothing needs scrolling. A column of 2000 would want 2160, so the box stops at 1840 and the
// column scrolls within 1680.
void SettingsPanel::layout_children() {
  const float width = std::min(size().x - 60.0f, 960.0f);
  const float close_height = 120.0f;
  const float wanted = column_->height_for_width(width) + close_height + MARGIN;
  const float height = std::min(wanted, size().y - 80.0f);
  box_->set_rect({{(size().x - width) * 0.5f, (size().y - height) * 0.5f}, {width, height}});
  scroll_->set_rect({{0, 0}, {width, height - close_height - MARGIN}});
  // Positions are relative to the box. The strip below the scroll area is the button's height plus
  // MARGIN, and half of MARGIN goes above the button and half below: in a box 1660 tall the scroll
  // area ends at 1500 and the button runs from 1520 to 1640.
  close_->set_rect({{MARGIN, height - close_height - MARGIN * 0.5f}, {width - 2 * MARGIN, close_height}});
  Node::layout_children();
}

}  // namespace quillon
