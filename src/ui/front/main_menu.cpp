/*
 * Builds the start screen: a scrolling column with wallet, saved match, character card and other
 * starts, a dock below it with player count and start button, and round buttons in the top
 * corners. The card, its lock badge and the position label follow index_ and selected_, which
 * show_index sets together. New matches go through start, which may first ask the player, and then
 * launch, which stores a record in GameHandoff and changes screen; continuing a saved match puts
 * its own record. The store's signals lead back to refresh, since a purchase can change the
 * balance and the locks.
 */
#include "ui/front/main_menu.hpp"

#include <algorithm>
#include <iostream>

#include "audio/audio_director.hpp"
#include "core/account/account_prefs.hpp"
#include "core/account/user_session.hpp"
#include "ai/live_match.hpp"
#include "core/base/clock.hpp"
#include "core/base/format.hpp"
#include "core/base/seed_code.hpp"
#include "core/profile/achievements.hpp"
#include "core/profile/character_unlocks.hpp"
#include "core/profile/credit_wallet.hpp"
#include "engine/app_service.hpp"
#include "engine/box_container.hpp"
#include "engine/scene_tree.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/scroll_container.hpp"
#include "engine/texture_cache.hpp"
#include "engine/texture_rect.hpp"
#include "engine/ui_theme.hpp"
#include "ui/cards/character_art.hpp"
#include "ui/widgets/confirm_panel.hpp"
#include "ui/front/lock_overlay.hpp"
#include "ui/screen_router.hpp"
#include "ui/front/seed_panel.hpp"
#include "ui/front/settings_panel.hpp"
#include "ui/front/store_panel.hpp"
#include "ui/widgets/swipe.hpp"
#include "ui/widgets/ui_scale.hpp"
#include "ui/widgets/ui_kit.hpp"
#include "ui/front/roster_listing.hpp"

namespace quillon {
namespace {

constexpr Color UNLOCKED_LABEL = Color(1.0f, 224 / 255.0f, 102 / 255.0f, 1.0f);  // ffe066
constexpr Color LOCKED_LABEL = UiTheme::TEXT_DIM;
constexpr Color QUIT_RED = Color(224 / 255.0f, 90 / 255.0f, 74 / 255.0f, 1.0f);
constexpr float LOCKED_CARD_OPACITY = 0.35f;
constexpr float CORNER_BUTTON = 120.0f;
constexpr float CARD_SIDE_MARGIN = 60.0f;
// Shared by the saved match box and both steppers, so that they line up. In a stepper the arrows
// take 2 * 150 of the 900 and the gaps 2 * 20, which leaves 560 for the label between them.
constexpr float STEPPER_WIDTH = 900.0f;
// A fingertip's height on the narrowest phone, where 1080 units span 360 dp.
constexpr float FINGER_HEIGHT = 140.0f;

// Marks, for one run of the application, that the play session has been announced to
// the achievements; it lives with the application, so a new run announces again.
class SessionMark : public Node {
 public:
  SessionMark() : Node("MenuSessionMark") { set_mouse_filter(MouseFilter::IGNORE); }
  bool announced = false;
};

Button& stepper_arrow(HBox& row, const std::string& name, const std::string& glyph, float height = 110.0f) {
  auto& arrow = row.add<Button>(name, glyph);
  arrow.set_font_size(UIScale::f(20));
  arrow.set_custom_minimum_size({150.0f, height});
  return arrow;
}

Label& stepper_label(HBox& row, const std::string& name) {
  Label& label = UiKit::text(row, name, "", {16, UiTheme::TEXT, HAlign::CENTRE, false, FontFace::BOLD});
  label.set_custom_minimum_size({360.0f, 0.0f});
  label.set_size_flags(Node::SizeFlag::EXPAND_FILL, Node::SizeFlag::FILL);
  return label;
}

}  // namespace

// read_roster comes first and show_index near the end, because show_index needs the roster as well
// as the card, the lock badge and the position label. layout_children uses the pointers set here
// without a null check, so a control it places has to be made in this constructor.
MainMenu::MainMenu() : Node("MainMenu") {
  set_full_rect();
  set_mouse_filter(MouseFilter::STOP);
  read_roster();

  auto& background = add<Panel>("MenuBackground", UiTheme::BACKGROUND);
  background.set_full_rect();
  background.set_mouse_filter(MouseFilter::IGNORE);

  scroll_ = &add<ScrollContainer>("MenuScroll");
  scroll_->set_anchors(0, 0, 1, 1);
  scroll_->set_scroll_bar_visible(false);
  column_ = &scroll_->add<VBox>("MenuColumn");
  // The top padding of 150 clears the corner buttons, which start 30 down and are 120 tall, so the
  // title does not lie under them before the column is scrolled.
  column_->set_padding(30.0f, 150.0f, 30.0f, 30.0f);
  column_->set_separation(26.0f);

  auto& title = column_->add<Label>("MenuTitle", "QUILLON");
  title.set_font_size(UIScale::f(26));
  title.set_face(FontFace::BOLD);
  title.set_align(HAlign::CENTRE);
  title.set_outline(4.0f);
  auto& subtitle = column_->add<Label>("MenuSubtitle", "Hex-tile skirmish, settled with a hand of Hold'em");
  subtitle.set_font_size(UIScale::f(11));
  subtitle.set_color(UiTheme::TEXT_DIM);
  subtitle.set_align(HAlign::CENTRE);
  subtitle.set_wrap(true);

  wallet_ = &column_->add<Button>("WalletButton");
  wallet_->set_icon(TextureCache::shared().get("assets/icons/ui_chest.png"));
  wallet_->set_icon_size(64.0f);
  wallet_->set_font_size(UIScale::f(13));
  wallet_->set_tooltip("Open the Store");
  wallet_->set_size_flags(SizeFlag::SHRINK_CENTER, SizeFlag::FILL);
  wallet_->pressed.connect([this] { open_store(""); });

  saved_box_ = &column_->add<VBox>("SavedMatchBox");
  saved_box_->set_separation(14.0f);
  saved_box_->set_size_flags(SizeFlag::SHRINK_CENTER, SizeFlag::FILL);
  saved_box_->set_custom_minimum_size({STEPPER_WIDTH, 0.0f});

  auto& stepper = column_->add<HBox>("CharacterStepper");
  stepper.set_separation(20.0f);
  stepper.set_size_flags(SizeFlag::SHRINK_CENTER, SizeFlag::FILL);
  stepper.set_custom_minimum_size({STEPPER_WIDTH, 0.0f});
  stepper_arrow(stepper, "PrevCharacterButton", "◀").pressed.connect([this] { step_character(-1); });
  position_ = &stepper_label(stepper, "PositionLabel");
  stepper_arrow(stepper, "NextCharacterButton", "▶").pressed.connect([this] { step_character(1); });

  card_ = &column_->add<TextureRect>("CharacterCard");
  card_->set_size_flags(SizeFlag::SHRINK_CENTER, SizeFlag::FILL);
  Swipe::attach(*card_, [this](int step) { step_character(step); });
  lock_ = &LockOverlay::attach_to(*card_, "Menu");
  lock_->make_tappable("Unlock this character in the Store");
  // selected_ is read at the tap and not here, so the store opens on the character that is
  // selected at that moment.
  lock_->pressed.connect([this] { open_store(selected_); });

  // The start controls stand docked under the scrolling column, so that on a short phone
  // a match is one tap away however long the column above them grows.
  dock_ = &add<Panel>("StartDock", UiTheme::BACKGROUND);
  dock_->set_mouse_filter(MouseFilter::IGNORE);
  dock_column_ = &dock_->add<VBox>("StartDockColumn");
  dock_column_->set_full_rect();
  dock_column_->set_padding(30.0f, 20.0f, 30.0f, 30.0f);
  dock_column_->set_separation(20.0f);
  // A rule along the dock's top edge, so a card cut by it reads as the column running on
  // beneath, not as a card drawn short.
  auto& edge = dock_->add<Panel>("StartDockEdge", UiTheme::PANEL_RAISED);
  edge.set_mouse_filter(MouseFilter::IGNORE);
  edge.set_anchors(0, 0, 1, 0);
  edge.set_offsets(0.0f, 0.0f, 0.0f, 4.0f);

  auto& counter = dock_column_->add<HBox>("CountStepper");
  counter.set_separation(20.0f);
  counter.set_size_flags(SizeFlag::SHRINK_CENTER, SizeFlag::FILL);
  counter.set_custom_minimum_size({STEPPER_WIDTH, 0.0f});
  stepper_arrow(counter, "FewerPlayersButton", "◀", FINGER_HEIGHT).pressed.connect([this] { change_player_count(-1); });
  count_ = &stepper_label(counter, "PlayerCountLabel");
  stepper_arrow(counter, "MorePlayersButton", "▶", FINGER_HEIGHT).pressed.connect([this] { change_player_count(1); });

  auto& start = dock_column_->add<Button>("StartButton", "Start Match");
  start.set_icon(TextureCache::shared().get("assets/icons/ui_play.png"));
  start.set_icon_size(84.0f);
  start.set_font_size(UIScale::f(22));
  start.set_face(FontFace::BOLD);
  start.set_custom_minimum_size({0.0f, 170.0f});
  start.set_fill(UiTheme::BUTTON_HOVER, UiTheme::PANEL_RAISED, UiTheme::BUTTON_PRESSED);
  start.pressed.connect([this] { start_match(); });

  auto& others = UiKit::row(*column_, "OtherStarts", 20.0f);
  daily_ = &others.add<Button>("DailyButton", format("Daily board · %s", Clock::local_date_text().c_str()));
  daily_->set_font_size(UIScale::f(14));
  daily_->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  daily_->set_custom_minimum_size({0.0f, FINGER_HEIGHT});
  daily_->set_tooltip("Today's board, the same for every player");
  daily_->pressed.connect([this] { start_daily_match(); });
  auto& seeded = others.add<Button>("SeedButton", "Play a seed");
  seeded.set_font_size(UIScale::f(14));
  seeded.set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  seeded.set_custom_minimum_size({0.0f, FINGER_HEIGHT});
  seeded.pressed.connect([this] { open_seed_entry(); });

  // The round buttons are children of the menu itself, so they hold their corners while the column
  // scrolls.
  settings_ = &add<Button>("SettingsButton");
  settings_->set_round(true);
  settings_->set_icon(TextureCache::shared().get("assets/icons/ui_settings.png"));
  settings_->set_icon_size(68.0f);
  settings_->set_tooltip("Settings");
  settings_->pressed.connect([this] { open_settings(); });

  achievements_ = &add<Button>("AchievementsButton", "★");
  achievements_->set_round(true);
  achievements_->set_font_size(UIScale::f(18));
  achievements_->set_text_color(UiTheme::GOLD);
  achievements_->set_tooltip("Achievements");
  achievements_->pressed.connect([this] { ScreenRouter::go_to_achievements(tree()); });

  quit_ = &add<Button>("QuitButton", "✕");
  quit_->set_round(true);
  quit_->set_font_size(UIScale::f(18));
  quit_->set_text_color(QUIT_RED);
  quit_->set_tooltip("Quit Quillon");
  quit_->pressed.connect([this] { ask_to_quit(); });

  // The account's own choices from its last match.
  players_ = std::clamp(AccountPrefs::player_count(DEFAULT_PLAYERS), MIN_PLAYERS, MAX_PLAYERS);
  // A remembered character that is not in the roster gives end(), and the menu then falls back to
  // the first one.
  const auto last = std::find(roster_.begin(), roster_.end(), AccountPrefs::last_character());
  count_->set_text(format("%d players", players_));
  wallet_->set_text(wallet_text());
  show_index(last == roster_.end() ? 0 : static_cast<int>(last - roster_.begin()));
  saved_ = SavedMatch::of(UserSession::has_session() ? UserSession::account_id() : std::string());
  build_saved_section();
}

// Rebuilds the box from saved_ alone, so it can be called again whenever saved_ changes, as after
// a discard. With status NONE the box is hidden as well as emptied; a READY match gets a button to
// continue it, a REFUSED one the reason and a button to discard it.
void MainMenu::build_saved_section() {
  saved_box_->clear_children();
  saved_box_->set_visible(saved_.status != SavedMatch::Status::NONE);
  if (saved_.status == SavedMatch::Status::READY) {
    auto& resume = saved_box_->add<Button>("ContinueMatchButton", "Continue match");
    resume.set_icon(TextureCache::shared().get("assets/icons/ui_play.png"));
    resume.set_icon_size(64.0f);
    resume.set_font_size(UIScale::f(20));
    resume.set_face(FontFace::BOLD);
    resume.set_fill(UiTheme::BUTTON_HOVER, UiTheme::PANEL_RAISED, UiTheme::BUTTON_PRESSED);
    resume.pressed.connect([this] { continue_match(); });
    std::string detail = format("%s · round %d · %d players", saved_.character_name.c_str(), saved_.round,
                                saved_.players);
    if (!saved_.daily.empty()) detail += format("\nDaily board of %s", saved_.daily.c_str());
    UiKit::text(*saved_box_, "ContinueDetail", detail, UiKit::centred(13, UiTheme::TEXT_DIM));
  } else if (saved_.status == SavedMatch::Status::REFUSED) {
    UiKit::text(*saved_box_, "SavedMatchProblem",
                format("Your unfinished match cannot be continued. %s", saved_.refusal.c_str()),
                UiKit::centred(13, UiTheme::ACCENT));
    auto& discard = saved_box_->add<Button>("DiscardButton", "Discard");
    discard.set_font_size(UIScale::f(16));
    discard.set_text_color(UiTheme::DANGER);
    discard.set_size_flags(SizeFlag::SHRINK_CENTER, SizeFlag::FILL);
    discard.set_custom_minimum_size({360.0f, FINGER_HEIGHT});
    discard.pressed.connect([this] { ask_to_discard(); });
  }
}

void MainMenu::read_roster() {
  // Written straight to the platform's error output, as a screen's parse failures are.
  roster_ = RosterListing::available(
      ROSTER_PATH, {"Cannot open characters.json", "characters.json did not parse",
                    [](const std::string& line) { std::cerr << line << "\n"; }});
}

void MainMenu::entered_tree() {
  // The director may only just have been made; asking at the end of the frame lets it
  // finish its own set-up first.
  after(0.0, [] {
    if (AudioDirector* director = AudioDirector::instance()) director->play_ambient();
  });
  // Without a mark in the application nothing is announced. The flag lets a menu that is opened
  // again in the same run pass without announcing a second session.
  if (auto* mark = AppService::instance<SessionMark>(); mark != nullptr && !mark->announced) {
    mark->announced = true;
    Achievements::on_session_started();
  }
}

// Tells three states apart: no session, a session that cannot earn credits, and one that can,
// which alone shows a balance. The session is checked first, as the later cases ask for its
// display name.
std::string MainMenu::wallet_text() {
  if (!UserSession::has_session()) return "Not signed in";
  if (!CreditWallet::can_earn()) return format("%s — needs an account", UserSession::display_name().c_str());
  return format("%s   %d", UserSession::display_name().c_str(), CreditWallet::balance());
}

// An empty selection, which an empty roster leaves behind, counts as locked, so start never
// launches a played match without a character.
bool MainMenu::selected_is_locked() const {
  return selected_.empty() || !CharacterUnlocks::is_unlocked(selected_);
}

// Makes index the current character and brings the label, card and badge into line with it. The
// index is clamped and not wrapped: in a roster of 5, asking for 9 gives the last one, index 4. An
// empty roster clears the selection and hides the card.
void MainMenu::show_index(int index) {
  if (roster_.empty()) {
    index_ = 0;
    selected_.clear();
    position_->set_text("");
    card_->set_texture(nullptr);
    card_->hide();
    lock_->show_lock(false);
    return;
  }
  card_->show();
  index_ = std::clamp(index, 0, static_cast<int>(roster_.size()) - 1);
  selected_ = roster_[static_cast<std::size_t>(index_)];
  const bool locked = !CharacterUnlocks::is_unlocked(selected_);
  position_->set_text(format("%d of %d", index_ + 1, static_cast<int>(roster_.size())));
  position_->set_color(locked ? LOCKED_LABEL : UNLOCKED_LABEL);
  card_->set_texture(CharacterArt::character_card(selected_));
  // The tint, not the opacity: the slide animates the opacity, and the badge stays bright.
  card_->set_tint(Color(1.0f, 1.0f, 1.0f, locked ? LOCKED_CARD_OPACITY : 1.0f));
  lock_->show_lock(locked);
  size_card();
}

// Fits the picture into the screen width less 60 and into a share of the screen height, then works
// the width back from the height to keep the proportions. On a screen 1080 wide a picture with
// ratio 1.4 may be 1020 wide and 1428 tall; were the height limit 1000, the width would shrink to
// about 714.
void MainMenu::size_card() {
  const auto& texture = card_->texture();
  const float ratio = texture && texture->width() > 0
                          ? static_cast<float>(texture->height()) / static_cast<float>(texture->width())
                          : 1.4f;
  const float width = std::max(0.0f, size().x - CARD_SIDE_MARGIN);
  const float height = std::min(width * ratio, CARD_MAX_SCREEN_FRACTION * size().y);
  card_->set_custom_minimum_size({ratio > 0.0f ? height / ratio : 0.0f, height});
}

void MainMenu::layout_children() {
  // Comes before the base pass, as the card's minimum size bears on how the column is laid out.
  size_card();
  const float top = 30.0f;
  const float right = size().x - 30.0f;
  quit_->set_rect({{right - CORNER_BUTTON, top}, {CORNER_BUTTON, CORNER_BUTTON}});
  // With a width of 1080 the right edge is 1050: quit starts at 930 and settings at 1050 - 240 -
  // 20 = 790, which leaves 20 between them.
  settings_->set_rect({{right - 2 * CORNER_BUTTON - 20.0f, top}, {CORNER_BUTTON, CORNER_BUTTON}});
  achievements_->set_rect({{30.0f, top}, {CORNER_BUTTON, CORNER_BUTTON}});
  // The dock takes what its controls need at the current text size; the column scrolls in
  // the rest.
  const float dock = std::min(dock_column_->minimum_size().y, size().y);
  scroll_->set_offsets(0.0f, 0.0f, 0.0f, -dock);
  dock_->set_rect({{0.0f, size().y - dock}, {size().x, dock}});
  Node::layout_children();
}

void MainMenu::step_character(int step) {
  if (roster_.empty() || step == 0) return;
  const int size = static_cast<int>(roster_.size());
  // Adding size before the second remainder keeps the result from going negative, since % in C++
  // takes the sign of its left side. From index 0 in a roster of 5, a step of -1 gives -1 and then
  // 4, the last character; from 4, a step of 1 gives 5 % 5 = 0.
  const int target = ((index_ + step) % size + size) % size;
  Swipe::slide(*card_, step, [this, target] { show_index(target); });
}

// Stops at both ends, unlike the character stepper, which wraps around. Nothing is stored here;
// launch writes the count to the account's preferences.
void MainMenu::change_player_count(int by) {
  players_ = std::clamp(players_ + by, MIN_PLAYERS, MAX_PLAYERS);
  count_->set_text(format("%d players", players_));
}

// Fills up to count places. In a played match the chosen character comes first with false, then
// the rest of the roster in its order with true; in a watched match each seat has true. With
// roster A, B, C, D, choice C and count 3 the result is C, A, B. A roster too short for count
// gives fewer seats.
std::vector<HandoffSeat> MainMenu::seats(bool watched, int count) const {
  std::vector<HandoffSeat> list;
  if (!watched && !selected_.empty()) list.push_back({selected_, false});
  for (const std::string& id : roster_) {
    if (static_cast<int>(list.size()) >= count) break;
    if (!watched && id == selected_) continue;
    list.push_back({id, true});
  }
  return list;
}

void MainMenu::start_match() { start({}); }
void MainMenu::start_watched_match() { start({.watched = true, .seed = 0, .daily = {}, .players = 0}); }

void MainMenu::start_daily_match() {
  // One reading of the date, so the seed and the day shown always agree.
  const Clock::Date today = Clock::local_date();
  start({.watched = false,
         .seed = SeedCode::of_day(today),
         .daily = Clock::date_text(today),
         .players = DAILY_PLAYERS});
}

void MainMenu::start_seeded_match(std::uint64_t seed) {
  start({.watched = false, .seed = seed, .daily = {}, .players = 0});
}

void MainMenu::open_seed_entry() {
  if (tree() == nullptr) return;
  auto panel = std::make_unique<SeedPanel>();
  panel->chosen.connect([this](std::uint64_t seed) { start_seeded_match(seed); });
  tree()->open_overlay(std::move(panel));
}

void MainMenu::continue_match() {
  if (saved_.status != SavedMatch::Status::READY) return;
  HandoffRecord record;
  record.resume = true;
  GameHandoff::put(std::move(record));
  ScreenRouter::go_to_match(tree());
}

void MainMenu::ask_to_discard() {
  if (tree() == nullptr || saved_.status != SavedMatch::Status::REFUSED) return;
  auto dialog = std::make_unique<ConfirmPanel>(
      "Discard the unfinished match?",
      "It cannot be continued with this version of the game. Only that match is deleted: your credits, "
      "characters and settings stay as they are.",
      "Discard", "Keep", true);
  dialog->confirmed.connect([this] {
    LiveMatch::discard(UserSession::account_id());
    // Read back and not just cleared, so the box shows what is really left after the discard.
    saved_ = SavedMatch::of(UserSession::account_id());
    build_saved_section();
  });
  tree()->open_overlay(std::move(dialog));
}

// Two questions can stand before a played match, in this order: a locked character ends the
// attempt, then a saved match that can be continued asks for consent to be replaced. A watched
// match skips both and launches at once.
void MainMenu::start(const Start& how) {
  if (!how.watched && selected_is_locked()) {
    auto dialog = std::make_unique<ConfirmPanel>(
        format("%s is locked", position_->text().c_str()),
        format("%s\n\nUnlock them in the Store.", CharacterUnlocks::blocked_reason(selected_).c_str()), "Open Store",
        "Back", true);
    dialog->confirmed.connect([this] { open_store(""); });
    if (tree() != nullptr) tree()->open_overlay(std::move(dialog));
    return;
  }
  // A watched match keeps no journal, so only a played one would replace the saved match.
  if (!how.watched && saved_.status == SavedMatch::Status::READY && tree() != nullptr) {
    auto dialog = std::make_unique<ConfirmPanel>(
        "Start a new match?",
        format("Your unfinished match (%s, round %d) will be lost.", saved_.character_name.c_str(), saved_.round),
        "Start new", "Back", true);
    dialog->set_name("ReplaceSavedPrompt");
    // how is captured by value: the dialog is answered after start has returned, when the caller's
    // Start no longer exists.
    dialog->confirmed.connect([this, how] { launch(how); });
    tree()->open_overlay(std::move(dialog));
    return;
  }
  launch(how);
}

void MainMenu::launch(const Start& how) {
  // A watched match has no seat for the chosen character, so it leaves the remembered one alone.
  if (!how.watched) AccountPrefs::set_last_character(selected_);
  // The day's count is the day's, not a choice to remember.
  if (how.players == 0) AccountPrefs::set_player_count(players_);
  HandoffRecord record;
  // A count above 0 overrides the stepper, as the daily board does with DAILY_PLAYERS.
  record.selections = seats(how.watched, how.players > 0 ? how.players : players_);
  record.watch_mode = how.watched;
  record.seed = how.seed;
  record.daily = how.daily;
  // The record is put before the router is asked to change screen, so that it is already waiting
  // when the match opens.
  GameHandoff::put(std::move(record));
  ScreenRouter::go_to_match(tree());
}

void MainMenu::open_store(const std::string& focus_character_id) {
  if (tree() == nullptr) return;
  auto store = std::make_unique<StorePanel>(focus_character_id);
  // Both signals refresh the menu: a purchase shows at once while the panel is still open, and
  // closing catches anything else that changed meanwhile.
  store->purchased.connect([this](const std::string&) { refresh(); });
  store->closed.connect([this] { refresh(); });
  tree()->open_overlay(std::move(store));
}

void MainMenu::open_settings() {
  if (tree() == nullptr) return;
  auto panel = std::make_unique<SettingsPanel>(true);
  panel->watch_requested.connect([this] { start_watched_match(); });
  panel->how_to_play_requested.connect([this] { ScreenRouter::go_to_how_to_play(tree()); });
  tree()->open_overlay(std::move(panel));
}

void MainMenu::ask_to_quit() {
  if (tree() == nullptr) return;
  auto dialog = std::make_unique<ConfirmPanel>("Quit Quillon?", "The game will close.", "Quit", "Stay", true);
  dialog->confirmed.connect([] { ScreenRouter::quit(); });
  tree()->open_overlay(std::move(dialog));
}

// Shows the same index again, which reads the lock state afresh along with the balance. The saved
// match box is left as it is.
void MainMenu::refresh() {
  wallet_->set_text(wallet_text());
  show_index(index_);
}

// Returns true for CANCEL so that it counts as handled here; other events go to the base class.
bool MainMenu::handle_input(const InputEvent& event) {
  // The back action on the menu is the way out of the game, asked first. Overlays take
  // it themselves while one is up.
  if (event.type == InputEvent::Type::CANCEL) {
    ask_to_quit();
    return true;
  }
  return Node::handle_input(event);
}

}  // namespace quillon
