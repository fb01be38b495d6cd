/*
 * Runs LayoutAudit over every catalogue screen at each window size and text size, and holds the
 * findings against a table of accepted ones. A finding that no table row matches is a failure, and
 * so is a row for this window that matched nothing, which keeps the table exact in both
 * directions. Each window size is a test of its own with its own record of used rows. The text
 * size is a global of TextLayout, so the test sets it before each layout and a scope guard puts it
 * back.
 */
#include "support/layout_audit.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <set>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/format.hpp"
#include "engine/text_layout.hpp"
#include "showcase/screen_catalog.hpp"
#include "support/app_harness.hpp"
#include "support/log_capture.hpp"

namespace quillon {
namespace {

using testing::LayoutAudit;

// The test's parameter. Its "WxH" spelling links a window to the rows of the known list, so a size
// added to SIZES is covered at once by rows saying "*", "portrait" or "landscape", but by a row of
// spelled-out sizes only when it is added there.
struct WindowSize {
  int width;
  int height;
};

// Phones in both turns, a large phone, a phone at 3x and a tablet.
const WindowSize SIZES[] = {{360, 640},  {390, 844},  {540, 960}, {1080, 1920},
                            {1536, 2048}, {844, 390}, {960, 540}, {1920, 1080}};
// The player's text sizes.
const int TEXT_PERCENTS[] = {100, 125, 150};
// Passed to every screen the audit makes. Another seed may stage other content, with other lines
// of text and other controls, so changing it can both raise new findings and leave rows of the
// known list unmatched.
constexpr std::uint64_t SEED = 7;

// What the audit finds today that belongs to a screen's layout rather than to its text,
// each with why; the list may only shrink: an entry that matches nothing at a size it
// names fails the run there, so it goes as soon as its fault is mended. Every field but
// `why` is "*" or a comma-separated list; `sizes` may also say "portrait" or "landscape";
// `control` is the end of a control's path of names ("TopPanelLines/StatusLabel").
struct Known {
  const char* screens;
  const char* sizes;
  const char* percents;
  // Matched on whole names: "CancelButton" takes in a path ending in "/CancelButton" but not one
  // ending in "/MyCancelButton". Adding the parent's name narrows a row to one place.
  const char* control;
  // Compared whole with the finding's check, with neither "*" nor a comma list, so a control that
  // fails two checks needs two rows, as ConfirmBody has for "cut through a line" and "outside its
  // box".
  const char* check;
  // For the reader of the table: it takes no part in the matching and is not printed with a
  // failure.
  const char* why;
};

// The 0.56 is the short side over the 1920 units: at 1920x1080 that is 1080 / 1920 = 0.5625, where
// the same phone upright shows them at full size. These reasons are named constants because many
// rows share one.
constexpr const char* LAND_FINGER =
    "Landscape lays the portrait's 1920 units into the short side, so every control is 0.56 of its portrait size; the landscape layout in two columns is to give controls their portrait size";
constexpr const char* LAND_TEXT =
    "Landscape lays the portrait's 1920 units into the short side, so text is 0.56 of its portrait size; the landscape layout in two columns is to give text its portrait size";
// A dp is 1/160 inch, so 25 dp is about 4 mm, while the 7 mm aimed at is about 44 dp.
constexpr const char* FINGER =
    "Controls are as tall as their text and padding (about 25 dp at a 360 dp phone); the screens' layouts are to make them 7 mm";
constexpr const char* HEXES =
    "At the automatic zoom a hex is about 5 mm across; the match camera is to keep a hex a fingertip wide";
constexpr const char* FLOURISH =
    "The flourish is a moment's picture over the card it names and takes no touch; the card is seen again when it ends";
constexpr const char* HUD =
    "The match screen's HUD panels keep fixed sizes, so at a large text size or with a long line their text leaves them or meets what is next to them";
constexpr const char* CONFIRMBAR =
    "The move confirmation bar's buttons keep fixed sizes; at a large text size their labels are wider than they are, and the route button reaches into the row under it";
constexpr const char* QUESTION =
    "The question box does not scroll: at a large text size the deletion warning is taller than the window";
constexpr const char* QUESTION_ROW =
    "Two buttons share the question box's row; at a large text size a one-word label is wider than its half";
constexpr const char* TABLE =
    "The stats table shares its width by the columns' natural widths; at 150 % a header is wider than its column";
constexpr const char* CAPTION =
    "The board preview's caption has a fixed height; at 150 % its line wraps into a second";
constexpr const char* CHOICE =
    "The pickpocket choice's mark column has a fixed width; at 150 % \"weakest\" is wider than it";

// The order of rows has no meaning, since every row is tried against every finding. The two
// landscape rows at the top take in all controls for their checks, so the finger rows below them
// need only portrait sizes. Rows that spell out four sizes leave out the tablet, 1536x2048, and
// rows with "100,125" leave out 150 %: a finding there is a failure. Keep a row as narrow as what
// is really found, because a wider one hides new faults.
const Known KNOWN[] = {
    {"*", "landscape", "*", "*", "text too small", LAND_TEXT},
    {"*", "landscape", "*", "*", "smaller than a fingertip", LAND_FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "AbandonButton", "smaller than a fingertip", FINGER},
    {"*", "portrait", "100,125", "AskButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "BackButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "BoardPowerup_engage", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "BoardPowerup_right_of_refusal", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "BoardPowerup_second_wind", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "BoardPowerup_sprint", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "BuyButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "100,125", "CancelButton", "smaller than a fingertip", FINGER},
    {"*", "portrait", "*", "CancelMoveButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "CardNextButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "CardPrevButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "CharacterNextButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "CharacterPrevButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "CharactersTabButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "CloseButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "100,125", "CloseLogButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "100,125", "ConfirmButton", "smaller than a fingertip", FINGER},
    {"*", "portrait", "*", "ConfirmMoveButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "ConfirmMovesSwitch", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "100,125", "ContinueButton", "smaller than a fingertip", FINGER},
    {"*", "390x844", "100,125", "DeleteAccountButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "DiscardButton0", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "DiscardButton1", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "DiscardButton2", "smaller than a fingertip", FINGER},
    {"*", "portrait", "*", "DismissHintsButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "100,125", "DoneButton", "smaller than a fingertip", FINGER},
    {"*", "portrait", "*", "DontAskAgainCheck", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "EndTurnButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "FourColourSwitch", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "100,125", "HapticsSwitch", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "HintsSwitch", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "HowToPlayButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "100", "IconButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "MuteSwitch", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "100,125", "NextCharacterButton", "smaller than a fingertip", FINGER},
    {"*", "portrait", "*", "PowerupManageButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "PowerupsTabButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "100,125", "PrevCharacterButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "ProviderButton_guest", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "ProviderButton_play_games", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "QuitButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "RecentreButton", "smaller than a fingertip", FINGER},
    {"*", "portrait", "*", "RosterToggle", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "RoundButton", "smaller than a fingertip", FINGER},
    {"*", "portrait", "*", "RouteButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "SettingsButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "SignOutButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "SpeedButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "TextSize100", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "TextSize125", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "TextSize150", "smaller than a fingertip", FINGER},
    {"*", "portrait", "*", "VibrateSwitch", "smaller than a fingertip", FINGER},
    {"*", "portrait", "*", "VolumeSlider", "smaller than a fingertip", FINGER},
    {"*", "portrait", "*", "EffectsVolumeSlider", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "AchievementsButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "WatchReplayButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "100,125", "ProviderButton_device", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "*", "WatchButton", "smaller than a fingertip", FINGER},
    {"*", "360x640,390x844,540x960,1080x1920", "100,125", "WholeLogButton", "smaller than a fingertip", FINGER},
    {"board,match_opening,settings_match", "portrait", "*", "World/HexBoardView", "smaller than a fingertip", HEXES},
    {"combat_banner,magnet_notice,match_collapse,match_powerups,powerup_reveal_in_match", "landscape", "150", "RecapColumn/RecapLine_1", "cut through a line", HUD},
    {"abandon,log_history,match,match_landscape,prompt_refusal,prompt_ring", "landscape", "125", "RecapColumn/RecapLine_3", "cut through a line", HUD},
    {"match_powerups", "*", "125,150", "BoardPowerupChips/BoardPowerup_engage", "outside its box", HUD},
    {"prompt_refusal", "*", "125,150", "BoardPowerupChips/BoardPowerup_right_of_refusal", "outside its box", HUD},
    {"match_powerups", "*", "125,150", "BoardPowerupChips/BoardPowerup_second_wind", "outside its box", HUD},
    {"match_powerups", "*", "125,150", "BoardPowerupChips/BoardPowerup_sprint", "outside its box", HUD},
    {"combat_banner,magnet_notice,match_collapse,match_powerups,powerup_reveal_in_match", "*", "125,150", "RecapColumn/RecapLine_1", "outside its box", HUD},
    {"abandon,log_history,match,match_landscape,prompt_refusal,prompt_ring", "*", "150", "RecapColumn/RecapLine_2", "outside its box", HUD},
    {"abandon,log_history,match,match_landscape,prompt_refusal,prompt_ring", "*", "125,150", "RecapColumn/RecapLine_3", "outside its box", HUD},
    {"match_inspect_rival,match_inspect_tile", "360x640,540x960,1080x1920,1536x2048", "150", "RecapColumn/RecapLine_0", "overlaps", HUD},
    {"match_inspect_rival,match_inspect_tile", "844x390,960x540,1920x1080", "150", "RecapColumn/RecapLine_1", "cut through a line", HUD},
    {"match_inspect_rival,match_inspect_tile", "360x640,390x844,540x960,1080x1920,1536x2048,844x390,960x540,1920x1080", "125,150", "RecapColumn/RecapLine_1", "outside its box", HUD},
    {"match_inspect_rival,match_inspect_tile", "360x640,540x960,1080x1920,1536x2048", "150", "RecapColumn/RecapLine_1", "overlaps", HUD},
    {"match_inspect_rival,match_inspect_tile", "360x640,540x960,1080x1920", "125,150", "RecapColumn/RecapTitle", "overlaps", HUD},
    {"match_inspect_rival,match_inspect_tile", "1536x2048", "150", "RecapColumn/RecapTitle", "overlaps", HUD},
    {"match_inspect_rival,match_inspect_tile", "360x640,390x844,540x960,1080x1920,1536x2048", "150", "RosterHeader/RosterHeaderHealth", "overlaps", HUD},
    {"match_inspect_rival,match_inspect_tile", "360x640,390x844,540x960,1080x1920,1536x2048", "150", "RosterHeader/RosterHeaderName", "overlaps", HUD},
    {"match_inspect_rival,match_inspect_tile", "360x640,390x844,540x960,1080x1920,1536x2048", "150", "RosterHeader/RosterHeaderShields", "overlaps", HUD},
    {"match_inspect_rival,match_inspect_tile", "360x640,390x844,540x960,1080x1920,1536x2048", "150", "RosterHeader/RosterToggle", "overlaps", HUD},
    {"*", "*", "150", "TopPanelLines/CreditsLabel", "outside its box", HUD},
    {"prompt_refusal", "portrait", "150", "BoardPowerupHead/BoardPowerupHeader", "overlaps", HUD},
    {"match_powerups,prompt_refusal", "portrait", "125,150", "BoardPowerupHead/PowerupManageButton", "overlaps", HUD},
    {"match_powerups,prompt_refusal", "360x640,390x844,540x960,1080x1920,844x390,960x540,1920x1080", "125,150", "BoardPowerupHead/BoardPowerupHeader", "text does not fit", HUD},
    {"*", "*", "150", "HUD/SpeedButton", "text does not fit", HUD},
    {"match_hint", "*", "125,150", "HintRow/HintText", "text does not fit", HUD},
    {"elimination", "360x640,390x844,540x960,1080x1920", "150", "TopPanelLines/CreditsLabel", "text does not fit", HUD},
    {"summary_win,summary_defeat", "portrait", "125,150", "TopPanelLines/CreditsLabel", "text does not fit", HUD},
    {"*", "360x640,390x844,540x960,1080x1920", "125,150", "TopPanelLines/StatusLabel", "text does not fit", HUD},
    {"match_preview,match_fight_odds", "*", "150", "MoveConfirmRow/CancelMoveButton", "text does not fit", CONFIRMBAR},
    {"match_preview,match_fight_odds", "*", "150", "MoveConfirmRow/ConfirmMoveButton", "text does not fit", CONFIRMBAR},
    {"match_preview,match_fight_odds", "360x640,390x844,540x960,1080x1920,844x390,960x540,1920x1080", "150", "MoveConfirmRow/DontAskAgainCheck", "text does not fit", CONFIRMBAR},
    {"settings_delete", "*", "125,150", "ConfirmColumn/ConfirmBody", "cut through a line", QUESTION},
    {"settings_delete", "390x844", "125", "ConfirmButtons/CancelButton", "outside its box", QUESTION},
    {"settings_delete", "390x844", "125", "ConfirmButtons/ConfirmButton", "outside its box", QUESTION},
    {"settings_delete", "*", "125,150", "ConfirmColumn/ConfirmBody", "outside its box", QUESTION},
    {"prompt_refusal", "*", "150", "ConfirmButtons/CancelButton", "text does not fit", QUESTION_ROW},
    {"abandon", "*", "125,150", "ConfirmButtons/ConfirmButton", "text does not fit", QUESTION_ROW},
    {"how_to_play", "360x640,390x844,540x960,1080x1920", "150", "HowToPlayColumn/IntroText", "text does not fit", TABLE},
    {"board", "portrait", "150", "BoardPreviewScreen/BoardCaption", "text does not fit", CAPTION},
    {"combat_pickpocket", "portrait", "150", "PickpocketChoice1Lines/PickpocketChoice1Mark", "text does not fit", CHOICE},
    {"flourish", "*", "*", "BackdropPowerups/PowerupCard", "covered by a picture", FLOURISH},
    {"flourish", "*", "*", "PowerupCard/PowerupTitle", "covered by a picture", FLOURISH},
};

// One spelling serves three uses: matching the `sizes` of a row, the text of failures and the
// names of the test instances. A change of format here has to be made in the table as well.
std::string size_name(const WindowSize& size) { return format("%dx%d", size.width, size.height); }

// The comparison is strict, so a square window would count as landscape.
bool portrait(const WindowSize& size) { return size.height > size.width; }

// Whether `value` is one of the comma-separated items of `list`, or the list is "*".
template <typename Item>
bool in_list(std::string_view list, Item&& matches) {
  // Only a list that is "*" as a whole means everything; a "*" among other items is handed to
  // `matches` like any other text.
  if (list == "*") return true;
  std::size_t at = 0;
  while (at <= list.size()) {
    // The last item has no comma after it, so `find` gives npos, which is cut down to the list's
    // length. For "100,125" the items are [0, 3) and [4, 7), then `at` becomes 8 and the loop
    // ends. Without the cut, npos + 1 would wrap to 0 and the loop would start over for ever.
    // Spaces are not trimmed, so none may follow a comma.
    const std::size_t comma = std::min(list.find(',', at), list.size());
    if (matches(list.substr(at, comma - at))) return true;
    at = comma + 1;
  }
  return false;
}

// Used on its own as well as by `matches`: the closing check needs to know whether a row speaks of
// this window at all, whatever its other fields say. Names and exact sizes may be mixed in one
// list, as in "portrait,844x390".
bool matches_size(const Known& known, const WindowSize& size) {
  return in_list(known.sizes, [&](std::string_view item) {
    return item == size_name(size) || (item == "portrait" && portrait(size)) || (item == "landscape" && !portrait(size));
  });
}

// A row accepts a finding only when check, window, screen, text size and control all agree. The
// fields are independent lists, so a row with two screens and two percents covers all four
// combinations.
bool matches(const Known& known, const std::string& screen, const WindowSize& size, int percent,
             const LayoutAudit::Finding& finding) {
  if (finding.check != known.check || !matches_size(known, size)) return false;
  const std::string percent_text = std::to_string(percent);
  return in_list(known.screens, [&](std::string_view item) { return item == screen; }) &&
         in_list(known.percents, [&](std::string_view item) { return item == percent_text; }) &&
         in_list(known.control, [&](std::string_view item) {
           const std::string& path = finding.control;
           // Either the whole path, or its end starting just after a slash. For
           // "ConfirmButtons/CancelButton" (27 characters) and the item "CancelButton" (12), the
           // character at 27 - 12 - 1 = 14 is the slash, so it matches. The length test comes
           // first to keep that index from going below zero.
           return path == item || (path.size() > item.size() && path.ends_with(item) &&
                                   path[path.size() - item.size() - 1] == '/');
         });
}

// Remembers the global reading scale and puts it back when the scope ends, however the test leaves
// it, so that tests run later in the same process do not inherit 150 % text. It cannot be copied,
// as each copy would put the scale back at its own end.
class ScopedReadingScale {
 public:
  ScopedReadingScale() : previous_(TextLayout::reading_scale()) {}
  ~ScopedReadingScale() { TextLayout::set_reading_scale(previous_); }
  ScopedReadingScale(const ScopedReadingScale&) = delete;
  ScopedReadingScale& operator=(const ScopedReadingScale&) = delete;

 private:
  float previous_;
};

// Empty on purpose: it only gives TEST_P a fixture that carries a WindowSize.
class LayoutAuditTest : public ::testing::TestWithParam<WindowSize> {};

// Every screen that `quillon shot` knows, settled once at this size, then checked at
// each text size. Set QUILLON_AUDIT_REPORT=1 to print every finding, known ones too.
TEST_P(LayoutAuditTest, EveryScreenIsReadableAndTappable) {
  const WindowSize size = GetParam();
  // Only the variable's presence counts, so an empty value or 0 turns the report on too.
  const bool report = std::getenv("QUILLON_AUDIT_REPORT") != nullptr;
  testing::LogCapture quiet;
  testing::AppHarness harness(size.width, size.height);
  // Declared after the harness and so destroyed before it: the scale is put back while the harness
  // still exists.
  const ScopedReadingScale restore;
  // Indices into KNOWN of the rows that matched at this window, gathered over all screens and text
  // sizes. One match anywhere is enough to keep a row, so a screen that no longer needs naming in
  // a longer list is not reported.
  std::set<std::size_t> used;
  for (const std::string& screen : ScreenCatalog::names()) {
    // The screen before this one left the scale at 1.5. Going back to 1 first means every screen
    // is built and settled under the same conditions, whatever its place in the catalogue.
    TextLayout::set_reading_scale(1.0f);
    // A fixed seed: the staged matches are the same at every run.
    harness.tree().set_screen(ScreenCatalog::make(screen, SEED));
    harness.tree().flush();
    ScreenCatalog::settle(harness.tree());
    harness.tree().advance(testing::AppHarness::FRAME);
    for (const int percent : TEXT_PERCENTS) {
      // 125 becomes 1.25. The same screen is kept for all three sizes, so the larger ones are
      // reached by laying out a live screen again, not by building a new one.
      TextLayout::set_reading_scale(static_cast<float>(percent) / 100.0f);
      // A frame lays the screen out again at the new size of text, and one more lets what
      // the frame's update decides from the layout (the log strip's whole lines) catch up.
      harness.tree().advance(testing::AppHarness::FRAME);
      harness.tree().advance(testing::AppHarness::FRAME);
      const LayoutAudit audit(harness.tree(), {static_cast<float>(size.width), static_cast<float>(size.height)});
      for (const LayoutAudit::Finding& finding : audit.run()) {
        bool known = false;
        // No early exit after a match: where two rows fit the same finding both must be marked as
        // used, or the second would be reported as mended.
        for (std::size_t i = 0; i < std::size(KNOWN); ++i) {
          if (matches(KNOWN[i], screen, size, percent, finding)) {
            known = true;
            used.insert(i);
          }
        }
        const std::string line = format("%s at %s, text %d%%: %s: %s: %s", screen.c_str(), size_name(size).c_str(),
                                        percent, finding.control.c_str(), finding.check.c_str(),
                                        finding.detail.c_str());
        if (report) std::cout << (known ? "known   " : "FAILURE ") << line << "\n";
        // ADD_FAILURE does not stop the test, so one run lists every unknown finding at this
        // window.
        if (!known) ADD_FAILURE() << line;
      }
    }
  }
  // Has to come after all screens and text sizes, when `used` is complete. Rows that do not name
  // this window are passed over: one for "390x844" is judged only in that window's test, while one
  // with "*" must find something in each of the eight.
  for (std::size_t i = 0; i < std::size(KNOWN); ++i) {
    const Known& known = KNOWN[i];
    if (!matches_size(known, size) || used.count(i) != 0) continue;
    ADD_FAILURE() << "mended at " << size_name(size) << ", take it off the known list: " << known.screens << " "
                  << known.sizes << " " << known.percents << "% " << known.control << ": " << known.check;
  }
}

// The size becomes the end of each test's name, such as "360x640", which lets one window be run by
// filter. GoogleTest wants these names unique and made of letters, digits and underscores, so a
// size may stand in SIZES only once.
INSTANTIATE_TEST_SUITE_P(Windows, LayoutAuditTest, ::testing::ValuesIn(SIZES),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return size_name(info.param); });

}  // namespace
}  // namespace quillon
