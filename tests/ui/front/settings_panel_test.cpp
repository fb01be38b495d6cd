/*
 * Drives the settings panel by tapping its named nodes and moving its sliders, then checks the
 * outcome in the text on screen, in the values UserPrefs reports and in the stored file. A restart
 * is imitated by dropping the UserPrefs cache and opening the panel again, so what shows the
 * second time has to come from storage. The account tests begin from different kinds of session,
 * because the summary line, the dialogs and their wording depend on it. Leaving for the sign-in
 * screen takes one more harness step after the last confirmation.
 */
#include "ui/front/settings_panel.hpp"

#include <gtest/gtest.h>

#include "core/profile/account_deletion.hpp"
#include "engine/button.hpp"
#include "engine/check_button.hpp"
#include "engine/label.hpp"
#include "engine/scene_tree.hpp"
#include "engine/slider.hpp"
#include "engine/text_layout.hpp"
#include "engine/ui_theme.hpp"
#include "support/front_fixture.hpp"
#include "ui/front/main_menu.hpp"
#include "ui/front/sign_in_screen.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon::testing {
namespace {

class SettingsPanelTest : public FrontTest {
 protected:
  // The flag picks the form: true gives the one with the watch, how-to-play and account entries,
  // false the in-match one with the abandon button. The step after opening runs a frame before a
  // test looks up nodes or measures them.
  SettingsPanel& open_panel(bool with_menu_actions) {
    auto& panel = harness.tree().open<SettingsPanel>(with_menu_actions);
    harness.step();
    return panel;
  }
  // The lookup is dereferenced unchecked, so a panel holding that switch must be open.
  bool checked(const std::string& name) { return harness.find_as<CheckButton>(name)->checked(); }
};

TEST_F(SettingsPanelTest, EverySettingIsStoredAtOnceAndReadBackAfterARestart) {
  sign_in();
  harness.open<MainMenu>();
  open_panel(true);
  EXPECT_EQ(harness.text("VolumeLabel"), "Music volume: 70%");
  EXPECT_EQ(harness.text("EffectsVolumeLabel"), "Effects volume: 80%");
  // The three switches start on, so one tap each must store false.
  harness.tap("HintsSwitch");
  harness.tap("HapticsSwitch");
  harness.tap("ConfirmMovesSwitch");
  harness.find_as<Slider>("VolumeSlider")->set_value(0.25);
  harness.find_as<Slider>("EffectsVolumeSlider")->set_value(0.35);
  EXPECT_EQ(harness.text("EffectsVolumeLabel"), "Effects volume: 35%");
  // The file is read while the panel is still open, which proves that each change is written as it
  // happens and not on closing.
  const std::string stored = storage_text(UserPrefs::FILE_NAME);
  // Keys and values are matched as plain text, so renaming a key or formatting 0.25 differently
  // breaks this loop.
  for (const char* line : {"hints_enabled=false", "haptics_enabled=false", "confirm_moves=false", "music_volume=0.25",
                           "effects_volume=0.35"}) {
    EXPECT_NE(stored.find(line), std::string::npos) << line << " in\n" << stored;
  }
  harness.tap("CloseButton");

  // What a new run of the application would read.
  UserPrefs::forget_cache();
  open_panel(true);
  EXPECT_FALSE(checked("HintsSwitch"));
  EXPECT_FALSE(checked("HapticsSwitch"));
  EXPECT_FALSE(checked("ConfirmMovesSwitch"));
  EXPECT_EQ(harness.text("VolumeLabel"), "Music volume: 25%");
  EXPECT_EQ(harness.text("EffectsVolumeLabel"), "Effects volume: 35%");
}

TEST_F(SettingsPanelTest, TheTextSizeShowsAtOnceIsStoredAndComesBackAfterARestart) {
  open_panel(true);
  auto* title = harness.find_as<Label>("SettingsTitle");
  // The nominal style size stays the reference, while fitted() gives the size after the reading
  // scale. The two agree at scale 1.0, so the factor of 1.5 can be measured against base.
  const float base = title->style().size;
  EXPECT_FLOAT_EQ(title->fitted().style.size, base);
  const float height = title->size().y;
  ASSERT_TRUE(harness.tap("TextSize150"));
  harness.step();
  // The panel itself shows the new size at once, and grows with it.
  EXPECT_FLOAT_EQ(title->fitted().style.size, base * 1.5f);
  // The bound is a little below the full factor to leave room for layout: a title 40 high has to
  // exceed 56, where exact scaling would give 60.
  EXPECT_GT(title->size().y, height * 1.4f);
  EXPECT_EQ(harness.find_as<Button>("TextSize150")->style().color, UiTheme::ACCENT);
  EXPECT_EQ(harness.find_as<Button>("TextSize100")->style().color, UiTheme::TEXT);
  EXPECT_NE(storage_text(UserPrefs::FILE_NAME).find("text_size=150"), std::string::npos);
  harness.tap("FourColourSwitch");
  EXPECT_NE(storage_text(UserPrefs::FILE_NAME).find("four_colour_deck=true"), std::string::npos);

  // What a new run reads, and applies before its first screen.
  TextLayout::set_reading_scale(1.0f);
  UserPrefs::forget_cache();
  UIScale::apply_text_size();
  EXPECT_FLOAT_EQ(TextLayout::reading_scale(), 1.5f);
  EXPECT_TRUE(UserPrefs::four_colour_deck());
  harness.tap("CloseButton");
  open_panel(true);
  EXPECT_TRUE(checked("FourColourSwitch"));
  ASSERT_TRUE(harness.tap("TextSize100"));
  EXPECT_FLOAT_EQ(TextLayout::reading_scale(), 1.0f);
  EXPECT_EQ(UserPrefs::text_size(), 100);
}

TEST_F(SettingsPanelTest, MutingAndMovingTheSliderWhileMuted) {
  open_panel(true);
  // A volume of zero and the mute are separate states, so the label has to show both 0% and the
  // muted suffix.
  harness.find_as<Slider>("VolumeSlider")->set_value(0.0);
  harness.tap("MuteSwitch");
  EXPECT_EQ(harness.text("VolumeLabel"), "Music volume: 0%  (muted)");
  EXPECT_TRUE(UserPrefs::music_muted());
  // Raising the slider lifts the mute in all three places: the switch, the stored flag and the
  // label.
  harness.find_as<Slider>("VolumeSlider")->set_value(0.4);
  EXPECT_FALSE(checked("MuteSwitch"));
  EXPECT_FALSE(UserPrefs::music_muted());
  EXPECT_EQ(harness.text("VolumeLabel"), "Music volume: 40%");
}

// One mute silences the music and the effects alike, so either volume turned up lifts it.
TEST_F(SettingsPanelTest, TheMuteCoversTheEffectsAndTheirSliderLiftsIt) {
  open_panel(false);
  harness.tap("MuteSwitch");
  EXPECT_EQ(harness.text("EffectsVolumeLabel"), "Effects volume: 80%  (muted)");
  // Only a value above zero lifts the mute: 0.0 keeps it, 0.6 clears it.
  harness.find_as<Slider>("EffectsVolumeSlider")->set_value(0.0);
  EXPECT_TRUE(checked("MuteSwitch")) << "turning the effects down leaves the mute on";
  harness.find_as<Slider>("EffectsVolumeSlider")->set_value(0.6);
  EXPECT_FALSE(checked("MuteSwitch"));
  EXPECT_FALSE(UserPrefs::music_muted());
  EXPECT_EQ(harness.text("EffectsVolumeLabel"), "Effects volume: 60%");
  // The music label loses its suffix too, since the mute is shared, but its own 70% is untouched.
  EXPECT_EQ(harness.text("VolumeLabel"), "Music volume: 70%");
  EXPECT_DOUBLE_EQ(UserPrefs::effects_volume(), 0.6);
}

TEST_F(SettingsPanelTest, TheTwoFormsOfferTheirOwnActions) {
  sign_in();
  open_panel(true);
  EXPECT_NE(harness.find("WatchButton"), nullptr);
  EXPECT_NE(harness.find("HowToPlayButton"), nullptr);
  EXPECT_EQ(harness.text("AccountSummary"), "Signed in as Ada.");
  EXPECT_EQ(harness.find("AbandonButton"), nullptr);
  harness.tap("CloseButton");

  auto& in_match = open_panel(false);
  int abandoned = 0;
  int closed = 0;
  in_match.abandon_requested.connect([&abandoned] { ++abandoned; });
  in_match.closed.connect([&closed] { ++closed; });
  EXPECT_EQ(harness.find("WatchButton"), nullptr);
  EXPECT_EQ(harness.find("AccountSummary"), nullptr);
  // One tap has to emit both signals once each and remove the panel without a further step.
  harness.tap("AbandonButton");
  EXPECT_EQ(abandoned, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(harness.find("SettingsPanel"), nullptr);

  // The form the match screen opens through the router.
  int from_router = 0;
  harness.tree().open_overlay(ScreenRouter::make_match_settings([&from_router] { ++from_router; }));
  harness.step();
  harness.tap("AbandonButton");
  EXPECT_EQ(from_router, 1);

  // The counter still holds 1 from the abandoned panel, so this close brings it to 2.
  auto& again = open_panel(false);
  again.closed.connect([&closed] { ++closed; });
  EXPECT_TRUE(harness.cancel());
  EXPECT_EQ(closed, 2) << "the back action closes the panel";
}

TEST_F(SettingsPanelTest, AGuestIsOfferedAnAccountAndSigningOutLeadsToSignIn) {
  sign_in_as_guest();
  harness.open<MainMenu>();
  open_panel(true);
  EXPECT_EQ(harness.text("AccountSummary"), "Playing as Guest. Guest progress stays on this phone.");
  // For a guest the same button leads to an offer to sign in, under a different title, yet
  // confirming it still ends the guest session.
  press_now("SignOutButton");
  EXPECT_EQ(harness.text("ConfirmTitle"), "Sign in to an account?");
  harness.tap("ConfirmButton");
  harness.step();
  EXPECT_FALSE(UserSession::has_session());
  EXPECT_NE(screen_as<SignInScreen>(), nullptr);
}

TEST_F(SettingsPanelTest, DeletingEverythingLeavesNoFileAndReturnsToSignIn) {
  sign_in(30);
  harness.open<MainMenu>();
  open_panel(true);
  // The tap makes sure the preferences have been written. The loop then requires each listed path
  // to exist, since a file that was never there would let the later absence check pass for
  // nothing.
  harness.tap("HintsSwitch");
  for (const std::string& path : AccountDeletion::paths()) EXPECT_TRUE(std::filesystem::exists(path)) << path;

  press_now("DeleteAccountButton");
  EXPECT_EQ(harness.text("ConfirmTitle"), "Delete your account?");
  EXPECT_NE(harness.text("ConfirmBody").find("Your Google and Play Games accounts are not affected"), std::string::npos);
  harness.tap("CancelButton");
  EXPECT_TRUE(UserSession::has_session()) << "Cancel changes nothing";

  press_now("DeleteAccountButton");
  // Deleting takes two confirmations. Both dialogs name their button ConfirmButton, so the title
  // check between the taps shows that the second tap answers the second dialog.
  harness.tap("ConfirmButton");
  EXPECT_EQ(harness.text("ConfirmTitle"), "Last chance");
  harness.tap("ConfirmButton");
  harness.step();
  for (const std::string& path : AccountDeletion::paths()) EXPECT_FALSE(std::filesystem::exists(path)) << path;
  EXPECT_NE(screen_as<SignInScreen>(), nullptr);
}

TEST_F(SettingsPanelTest, TheDevicesAccountIsAnAccountThatSignsOutAndIsLinkedToNobody) {
  sign_in_on_device();
  harness.open<MainMenu>();
  open_panel(true);
  EXPECT_EQ(harness.text("AccountSummary"), "Signed in as Player.");
  EXPECT_EQ(harness.text("SignOutButton"), "Sign out");
  press_now("DeleteAccountButton");
  EXPECT_EQ(harness.text("ConfirmTitle"), "Delete your account?");
  EXPECT_EQ(harness.text("ConfirmBody").find("Google"), std::string::npos) << "nothing outside the game is linked";
  harness.tap("CancelButton");
  press_now("SignOutButton");
  EXPECT_EQ(harness.text("ConfirmTitle"), "Sign out?");
  // rfind with position 0 can match only at the very start, so a result of 0 means the body begins
  // with this text, and whatever follows is left open.
  EXPECT_EQ(harness.text("ConfirmBody").rfind("Takes you back to the sign-in screen.\n\nYour credits", 0), 0u);
  harness.tap("ConfirmButton");
  harness.step();
  EXPECT_FALSE(UserSession::has_session());
  EXPECT_NE(screen_as<SignInScreen>(), nullptr);
}

// A guest has no linked account either, so the sentence about Google has to be left out here as it
// is for the device account.
TEST_F(SettingsPanelTest, AGuestsDeleteDialogSaysNothingOfGoogle) {
  sign_in_as_guest();
  open_panel(true);
  press_now("DeleteAccountButton");
  EXPECT_EQ(harness.text("ConfirmBody").find("Google"), std::string::npos);
}

}  // namespace
}  // namespace quillon::testing
