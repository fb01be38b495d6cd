#include "ui/match/game_screen.hpp"

#include "ui/combat/combat_screen.hpp"
#include "ui/widgets/screen_router.hpp"

#include <algorithm>
#include <cmath>

#include "audio/audio_director.hpp"
#include "core/base/format.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/match/game_state.hpp"
#include "core/match/no_rewards.hpp"
#include "core/profile/account_rewards.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/rules/game_config.hpp"
#include "core/rules/powerup_data.hpp"
#include "core/settings/user_prefs.hpp"
#include "engine/app.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/camera_view.hpp"
#include "engine/check_button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/rich_text.hpp"
#include "engine/rich_text_label.hpp"
#include "engine/scene_tree.hpp"
#include "engine/texture_cache.hpp"
#include "engine/tween.hpp"
#include "engine/ui_theme.hpp"
#include "ui/cards/ability_flourish.hpp"
#include "ui/board/board_palette.hpp"
#include "ui/widgets/confirm_panel.hpp"
#include "ui/match/defeat_screen.hpp"
#include "ui/match/elimination_screen.hpp"
#include "ui/match/event_log_panel.hpp"
#include "ui/board/format_cost.hpp"
#include "ui/board/hex_board_view.hpp"
#include "ui/match/hud_layout.hpp"
#include "ui/match/log_history_panel.hpp"
#include "ui/match/magnet_notice.hpp"
#include "ui/cards/powerup_hand_panel.hpp"
#include "ui/cards/powerup_reveal_panel.hpp"
#include "ui/match/roster_panel.hpp"
#include "ui/widgets/ui_scale.hpp"
#include "ui/match/victory_screen.hpp"

namespace quillon {
namespace {

// A watched match when the hand-over names nobody.
const std::vector<const char*> WATCH_CAST{"wild_bill", "alice", "old_growth", "nyx_9"};
constexpr const char* RECENTRE_ICON = "assets/icons/ui_recentre.png";
constexpr float CORNER_BUTTON = 120.0f;
constexpr float EDGE_INSET = 16.0f;
constexpr float HINT_HEIGHT = 170.0f;
constexpr float HINT_HEIGHT_LANDSCAPE = 200.0f;
constexpr float BANNER_WIDTH = 900.0f;
constexpr float BANNER_HEIGHT = 330.0f;
constexpr Color RING_COLOUR{1.0f, 0xb0 / 255.0f, 0x20 / 255.0f, 1.0f};  // ffb020
constexpr float DIMMED_CHIP = 0.4f;
constexpr float CHIP_SIZE = 112.0f;

// The player's fights are played on the combat screen unless a test asks otherwise.
GameScreen::CombatScreenFactory& default_combat_factory() {
  static GameScreen::CombatScreenFactory factory = [](Combat& fight, const CombatSide& human,
                                                      std::function<void()> closed) -> std::unique_ptr<Node> {
    auto screen = std::make_unique<CombatScreen>(fight, human);
    screen->closed.connect(std::move(closed));
    return screen;
  };
  return factory;
}
// The settings panel's in-match form and the main menu, unless a test asks otherwise.
GameScreen::SettingsPanelFactory& default_settings_factory() {
  static GameScreen::SettingsPanelFactory factory = ScreenRouter::make_match_settings;
  return factory;
}
GameScreen::MenuFactory& default_menu_factory() {
  static GameScreen::MenuFactory factory = ScreenRouter::make_main_menu;
  return factory;
}

// What the screen reads of the match, gathered here so that a change in how the match
// exposes its state is made in this one place.
bool is_over(const GameState& state) { return state.finished(); }
int round_of(const GameState& state) { return state.round_number(); }
double movement_left_of(const GameState& state) { return state.movement_left(); }
const Board& board_of(const GameState& state) { return state.board(); }
const std::deque<Character>& characters_of(const GameState& state) { return state.characters(); }
Combat* pending_fight(GameState& state) { return state.pending_combat(); }
bool is_computer(const Character& c) { return c.is_ai(); }
HexCoord coord_of(const Character& c) { return c.coord(); }
int index_of(const Character& c) { return c.player_index(); }
int range_of(const Character& c) { return c.range_stat(); }
int credits_found_by(const Character& c) { return c.credits_found(); }
const std::string& short_name_of(const Character& c) { return c.short_name(); }
int occupant_at(const Board& board, HexCoord coord) {
  const HexTile* tile = board.get_tile(coord);
  return tile != nullptr ? tile->occupant : -1;
}
bool holds_ring(const Character& c) { return c.has_ring(); }
bool crosses_rivers(const Character& c) { return c.has_crossing(Crossing::RIVERS); }
std::optional<TileAbility> tile_ability(const Board& board, HexCoord coord) {
  const HexTile* tile = board.get_tile(coord);
  return tile != nullptr ? tile->ability : std::nullopt;
}
int count_in_hand(const Character& c, const std::string& card) {
  return static_cast<int>(std::count(c.hand().begin(), c.hand().end(), card));
}

std::string coloured(const char* colour, const std::string& text) {
  return format("[color=#%s]%s[/color]", colour, RichText::escape(text).c_str());
}

std::string hex_of(Color color) {
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return format("%02x%02x%02x", channel(color.r), channel(color.g), channel(color.b));
}

// gold_mine gives Gold Mine.
std::string words_of(const std::string& id) {
  std::string out;
  bool start = true;
  for (char ch : id) {
    if (ch == '_') {
      out += ' ';
      start = true;
      continue;
    }
    out += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
    start = false;
  }
  return out;
}

Label& hud_label(Node& parent, const std::string& name, float base, Color color) {
  auto& label = parent.add<Label>(name);
  label.set_font_size(static_cast<float>(UIScale::f(base)));
  label.set_color(color);
  label.set_mouse_filter(Node::MouseFilter::IGNORE);
  return label;
}

}  // namespace

void GameScreen::set_default_combat_screen_factory(CombatScreenFactory factory) {
  default_combat_factory() = std::move(factory);
}
void GameScreen::set_default_settings_panel_factory(SettingsPanelFactory factory) {
  default_settings_factory() = std::move(factory);
}
void GameScreen::set_default_menu_factory(MenuFactory factory) { default_menu_factory() = std::move(factory); }

GameScreen::GameScreen() : GameScreen(HandoffRecord{}) { take_handoff_ = true; }

GameScreen::GameScreen(HandoffRecord record)
    : Node("GameScreen"),
      record_(std::move(record)),
      combat_factory_(default_combat_factory()),
      settings_factory_(default_settings_factory()) {
  set_mouse_filter(MouseFilter::PASS);
}

GameScreen::~GameScreen() {
  // The panels go before the match they read.
  connections_.clear();
  clear_children();
}

const Camera2D& GameScreen::camera() const { return camera_view_->camera(); }

Vec2 GameScreen::screen_size() const { return tree() != nullptr ? tree()->size() : size(); }

// Starting --------------------------------------------------------------------------

void GameScreen::entered_tree() {
  if (started_) return;
  started_ = true;
  if (take_handoff_) record_ = GameHandoff::take();
  watch_mode_ = record_.watch_mode;
  selections_ = record_.selections;
  if (selections_.empty()) {
    watch_mode_ = true;
    for (const char* id : WATCH_CAST) selections_.push_back({id, true});
  }
  if (watch_mode_) {
    for (HandoffSeat& seat : selections_) seat.is_ai = true;
  }
  ambient_requested_ = true;
  hints_on_ = UserPrefs::hints_enabled();
  build_panels();
  start_match();
}

void GameScreen::build_panels() {
  const Vec2 screen = screen_size();
  landscape_ = screen.x > screen.y;

  camera_view_ = &add<CameraView>("BoardCamera");
  camera_view_->set_full_rect();
  view_ = &camera_view_->world().add<HexBoardView>("HexBoardView");
  view_->tile_clicked.connect([this](HexCoord coord) { press_tile(coord); });
  view_->tile_hovered.connect([this](HexCoord coord) { on_tile_hovered(coord); });

  // The HUD lets every press it does not take through to the board.
  hud_ = &add<Node>("HUD");
  hud_->set_mouse_filter(MouseFilter::IGNORE);
  hud_->set_full_rect();

  top_panel_ = &hud_->add<Panel>("TopPanel", UiTheme::PANEL.faded(0.9f));
  top_panel_->set_anchors(0, 0, 1, 0);
  top_panel_->set_offsets(0, 0, 0, TOP_PANEL_HEIGHT);
  auto& lines = top_panel_->add<VBox>("TopPanelLines");
  lines.set_full_rect();
  lines.set_padding(32.0f, 20.0f, 32.0f, 12.0f);
  lines.set_separation(4.0f);
  lines.set_mouse_filter(MouseFilter::IGNORE);
  character_label_ = &hud_label(lines, "CharacterLabel", 17, UiTheme::TEXT);
  character_label_->set_face(FontFace::BOLD);
  status_label_ = &hud_label(lines, "StatusLabel", 13, UiTheme::TEXT_DIM);
  credits_label_ = &hud_label(lines, "CreditsLabel", 13, BoardPalette::rgb(LOOT_COLOUR));
  hover_label_ = &hud_label(lines, "HoverLabel", 13, BoardPalette::ACTIVE_RING);

  roster_ = &hud_->add<RosterPanel>();
  roster_->set_position({EDGE_INSET, TOP_PANEL_HEIGHT + LANDSCAPE_COLUMN_GAP});
  roster_->toggled.connect([this] { refresh_roster(); });

  settings_button_ = &hud_->add<Button>("SettingsButton", "⚙");
  settings_button_->set_tooltip("Settings");
  settings_button_->set_font_size(static_cast<float>(UIScale::f(20)));
  settings_button_->set_anchors(1, 0, 1, 0);
  settings_button_->set_offsets(-EDGE_INSET - CORNER_BUTTON, TOP_PANEL_HEIGHT + LANDSCAPE_COLUMN_GAP, -EDGE_INSET,
                                TOP_PANEL_HEIGHT + LANDSCAPE_COLUMN_GAP + CORNER_BUTTON);
  settings_button_->pressed.connect([this] { open_settings(); });

  recentre_button_ = &hud_->add<Button>("RecentreButton");
  recentre_button_->set_tooltip("Recentre on your character");
  if (auto icon = TextureCache::shared().get(RECENTRE_ICON)) {
    recentre_button_->set_icon(std::move(icon));
    recentre_button_->set_icon_size(72.0f);
  } else {
    recentre_button_->set_text("✥");
    recentre_button_->set_font_size(static_cast<float>(UIScale::f(20)));
  }
  const float recentre_top = TOP_PANEL_HEIGHT + LANDSCAPE_COLUMN_GAP * 2.0f + CORNER_BUTTON;
  recentre_button_->set_anchors(1, 0, 1, 0);
  recentre_button_->set_offsets(-EDGE_INSET - CORNER_BUTTON, recentre_top, -EDGE_INSET, recentre_top + CORNER_BUTTON);
  recentre_button_->pressed.connect([this] { recentre(); });

  // The four bars in build order: log strip, powerup bar, confirm bar, action row.
  log_panel_ = &hud_->add<EventLogPanel>();
  log_panel_->tapped.connect([this] { show_log_history(); });
  powerup_bar_ = &hud_->add<Panel>("BoardPowerupBar", UiTheme::PANEL.faded(0.9f));
  powerup_bar_->set_corner_radius(UiTheme::CORNER);
  powerup_bar_->hide();
  build_powerup_bar();
  confirm_bar_ = &hud_->add<Panel>("MoveConfirmBar", UiTheme::PANEL.faded(0.94f));
  confirm_bar_->set_corner_radius(UiTheme::CORNER);
  confirm_bar_->hide();
  build_confirm_bar();
  auto& row = hud_->add<HBox>("ActionRow");
  row.set_alignment(BoxContainer::Align::END);
  row.set_separation(16.0f);
  row.set_mouse_filter(MouseFilter::IGNORE);
  action_row_ = &row;
  drop_ring_button_ = &row.add<Button>("DropRingButton", "Drop Ring");
  drop_ring_button_->set_tooltip("Give up the ring and its shields. It reappears elsewhere on the board.");
  drop_ring_button_->set_text_color(RING_COLOUR);
  drop_ring_button_->set_font_size(static_cast<float>(UIScale::f(15)));
  drop_ring_button_->set_custom_minimum_size({220.0f, 92.0f});
  drop_ring_button_->hide();
  drop_ring_button_->pressed.connect([this] { press_drop_ring(); });
  switch_twin_button_ = &row.add<Button>("SwitchTwinButton", "Other Twin");
  switch_twin_button_->set_font_size(static_cast<float>(UIScale::f(15)));
  switch_twin_button_->set_custom_minimum_size({220.0f, 92.0f});
  switch_twin_button_->hide();
  switch_twin_button_->pressed.connect([this] { press_switch_twin(); });
  end_turn_button_ = &row.add<Button>("EndTurnButton");
  end_turn_button_->set_tooltip("End your turn");
  if (auto icon = TextureCache::shared().get("assets/icons/ui_end_turn.png")) {
    end_turn_button_->set_icon(std::move(icon));
  } else {
    end_turn_button_->set_text("End Turn");
    end_turn_button_->set_font_size(static_cast<float>(UIScale::f(18)));
  }
  end_turn_button_->set_disabled(true);
  end_turn_button_->pressed.connect([this] { press_end_turn(); });
  build_notices();
  place_bars();
}

void GameScreen::build_confirm_bar() {
  auto& column = confirm_bar_->add<VBox>("MoveConfirmColumn");
  column.set_full_rect();
  column.set_padding(24.0f, 10.0f, 24.0f, 10.0f);
  column.set_separation(8.0f);
  column.set_alignment(BoxContainer::Align::CENTRE);
  preview_label_ = &column.add<Label>("PreviewLabel");
  preview_label_->set_font_size(static_cast<float>(UIScale::f(11)));
  preview_label_->set_color(UiTheme::TEXT);
  preview_label_->set_align(HAlign::CENTRE);
  preview_label_->set_wrap(true);
  preview_label_->set_mouse_filter(MouseFilter::IGNORE);
  route_button_ = &column.add<Button>("RouteButton", "Route 1/1");
  route_button_->set_tooltip("Take a different way to the same tile");
  route_button_->set_text_color(Color::hex(YELLOW));
  route_button_->set_font_size(static_cast<float>(UIScale::f(12)));
  route_button_->set_size_flags(SizeFlag::SHRINK_CENTER, SizeFlag::FILL);
  route_button_->set_custom_minimum_size({240.0f, 54.0f});
  route_button_->hide();
  route_button_->pressed.connect([this] { next_route(); });
  auto& choices = column.add<HBox>("MoveConfirmRow");
  choices.set_alignment(BoxContainer::Align::CENTRE);
  choices.set_separation(24.0f);
  choices.set_mouse_filter(MouseFilter::IGNORE);
  dont_ask_check_ = &choices.add<CheckButton>("DontAskAgainCheck", "Don't ask again");
  dont_ask_check_->set_font_size(static_cast<float>(UIScale::f(12)));
  dont_ask_check_->set_flat(true);
  auto& cancel = choices.add<Button>("CancelMoveButton", "Cancel");
  cancel.set_font_size(static_cast<float>(UIScale::f(14)));
  cancel.set_custom_minimum_size({200.0f, 66.0f});
  cancel.pressed.connect([this] {
    if (player_may_act()) cancel_preview();
  });
  auto& go = choices.add<Button>("ConfirmMoveButton", "Move");
  go.set_font_size(static_cast<float>(UIScale::f(14)));
  go.set_face(FontFace::BOLD);
  go.set_custom_minimum_size({200.0f, 66.0f});
  go.pressed.connect([this] { confirm_preview(); });
}

void GameScreen::build_powerup_bar() {
  auto& column = powerup_bar_->add<VBox>("BoardPowerupColumn");
  column.set_full_rect();
  column.set_padding(24.0f, 6.0f, 24.0f, 8.0f);
  column.set_separation(4.0f);
  column.set_mouse_filter(MouseFilter::IGNORE);
  auto& head = column.add<HBox>("BoardPowerupHead");
  head.set_separation(12.0f);
  head.set_mouse_filter(MouseFilter::IGNORE);
  powerup_header_ = &head.add<Label>("BoardPowerupHeader");
  powerup_header_->set_font_size(static_cast<float>(UIScale::f(12)));
  powerup_header_->set_color(UiTheme::TEXT_DIM);
  powerup_header_->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::SHRINK_CENTER);
  powerup_header_->set_mouse_filter(MouseFilter::IGNORE);
  manage_button_ = &head.add<Button>("PowerupManageButton", "▲");
  manage_button_->set_tooltip("Show every powerup you are holding");
  manage_button_->set_font_size(static_cast<float>(UIScale::f(13)));
  manage_button_->set_custom_minimum_size({90.0f, 52.0f});
  manage_button_->pressed.connect([this] { open_powerup_hand(); });
  auto& chips = column.add<HBox>("BoardPowerupChips");
  chips.set_alignment(BoxContainer::Align::CENTRE);
  chips.set_separation(14.0f);
  chips.set_size_flags(SizeFlag::FILL, SizeFlag::EXPAND_FILL);
  chips.set_mouse_filter(MouseFilter::IGNORE);
  chip_row_ = &chips;
}

void GameScreen::build_notices() {
  hint_panel_ = &hud_->add<Panel>("HintPanel", UiTheme::PANEL.faded(0.94f));
  hint_panel_->set_corner_radius(UiTheme::CORNER);
  // Over the board's lower edge: only its button takes a tap, drags carry the board.
  hint_panel_->set_mouse_filter(MouseFilter::IGNORE);
  hint_panel_->hide();
  auto& line = hint_panel_->add<HBox>("HintRow");
  line.set_full_rect();
  line.set_padding(24.0f, 12.0f, 16.0f, 12.0f);
  line.set_separation(16.0f);
  line.set_mouse_filter(MouseFilter::IGNORE);
  hint_label_ = &line.add<Label>("HintText");
  hint_label_->set_font_size(static_cast<float>(UIScale::f(12)));
  hint_label_->set_color(UiTheme::TEXT);
  hint_label_->set_wrap(true);
  hint_label_->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::SHRINK_CENTER);
  hint_label_->set_mouse_filter(MouseFilter::IGNORE);
  auto& got_it = line.add<Button>("DismissHintsButton", "Got it");
  got_it.set_tooltip("Stop showing these hints");
  got_it.set_font_size(static_cast<float>(UIScale::f(13)));
  got_it.set_custom_minimum_size({200.0f, 72.0f});
  got_it.set_size_flags(SizeFlag::SHRINK_END, SizeFlag::SHRINK_CENTER);
  got_it.pressed.connect([this] { dismiss_hints(); });

  banner_ = &hud_->add<Panel>("CombatBanner", UiTheme::PANEL.faded(0.92f));
  banner_->set_corner_radius(UiTheme::CORNER);
  banner_->set_mouse_filter(MouseFilter::IGNORE);
  banner_->hide();
  banner_text_ = &banner_->add<RichTextLabel>("CombatBannerText");
  banner_text_->set_full_rect(20.0f);
  banner_text_->set_all_font_sizes(static_cast<float>(UIScale::f(15)));
  banner_text_->set_align(HAlign::CENTRE);
  banner_text_->set_mouse_filter(MouseFilter::IGNORE);
}

void GameScreen::place_bars() {
  auto place = [](Node& node, float left, float top, float right, float bottom, bool from_bottom, bool from_right) {
    node.set_anchors(from_right ? 1.0f : 0.0f, from_bottom ? 1.0f : 0.0f, 1.0f, from_bottom ? 1.0f : 0.0f);
    node.set_offsets(left, top, right, bottom);
  };
  if (!landscape_) {
    // From the bottom up; each spans the width.
    place(*action_row_, 16.0f, -52.0f - 92.0f, -56.0f, -52.0f, true, false);
    place(*log_panel_, EDGE_INSET, -160.0f - 90.0f, -EDGE_INSET, -160.0f, true, false);
    place(*powerup_bar_, EDGE_INSET, -250.0f - 216.0f, -EDGE_INSET, -250.0f, true, false);
    place(*confirm_bar_, EDGE_INSET, -BOTTOM_CHROME_HEIGHT, -EDGE_INSET, -480.0f, true, false);
    // The hint shares the confirm bar's slot, clear of the board around the player; a
    // preview puts it away.
    place(*hint_panel_, EDGE_INSET, -480.0f - HINT_HEIGHT, -EDGE_INSET, -480.0f, true, false);
    banner_->set_anchored_centre({0.5f, 0.42f}, {BANNER_WIDTH, BANNER_HEIGHT});
    return;
  }
  // Landscape: the hint sits low on the left, clear of the column of bars.
  hint_panel_->set_anchors(0, 1, 0, 1);
  hint_panel_->set_offsets(EDGE_INSET, -EDGE_INSET - HINT_HEIGHT_LANDSCAPE, EDGE_INSET + LANDSCAPE_WIDE_COLUMN_WIDTH,
                           -EDGE_INSET);
  banner_->set_anchored_centre({0.32f, 0.5f}, {BANNER_WIDTH, BANNER_HEIGHT});
  // A column whose right edge stands in from the screen's, stacked down from the top panel;
  // a hidden bar keeps its slot.
  float y = TOP_PANEL_HEIGHT + LANDSCAPE_COLUMN_GAP;
  auto stack = [&](Node& node, float width, float height) {
    place(node, LANDSCAPE_COLUMN_RIGHT - width, y, LANDSCAPE_COLUMN_RIGHT, y + height, false, true);
    y += height + LANDSCAPE_COLUMN_GAP;
  };
  stack(*log_panel_, LANDSCAPE_COLUMN_WIDTH, 160.0f);
  stack(*powerup_bar_, LANDSCAPE_WIDE_COLUMN_WIDTH, 216.0f);
  stack(*confirm_bar_, LANDSCAPE_WIDE_COLUMN_WIDTH, 300.0f);
  stack(*action_row_, LANDSCAPE_COLUMN_WIDTH, 92.0f);
}

void GameScreen::start_match() {
  if (watch_mode_) {
    rewards_ = std::make_unique<NoRewards>();
  } else {
    rewards_ = std::make_unique<AccountRewards>();
  }
  state_ = std::make_unique<GameState>(*rewards_);
  state_->set_computer_chooser(fight_chooser_);
  const auto seed = static_cast<std::uint64_t>(record_.seed);
  subscribe();

  std::vector<GameState::Selection> seats;
  for (const HandoffSeat& seat : selections_) seats.push_back({seat.id, seat.is_ai});
  if (!state_->start_match(seats, seed)) {
    on_log("Failed to start match");
    state_.reset();
    return;
  }
  // The computer draws from the match's own seed, so a seeded match replays exactly.
  ai_ = std::make_unique<AIPlayer>(state_->seed());
  match_running_ = true;
  view_->set_board(&board_of(*state_));
  view_->set_characters(&characters_of(*state_));
  view_->snap_all();
  roster_->build_rows(characters_of(*state_));
  frame_board();
  refresh();
  if (const Character* active = state_->active_character()) on_turn_began(*active);
}

void GameScreen::subscribe() {
  GameState& s = *state_;
  connections_.push_back(s.log_message.connect_scoped([this](const std::string& text) { on_log(text); }));
  connections_.push_back(s.character_moved.connect_scoped(
      [this](const Character& c, HexCoord from, HexCoord to) { view_->queue_move(c, from, to); }));
  connections_.push_back(s.turn_began.connect_scoped([this](const Character& c) { on_turn_began(c); }));
  connections_.push_back(s.refusal_choice_required.connect_scoped(
      [this](const Character& defender, const Character& attacker) { ask_refusal(defender, attacker); }));
  connections_.push_back(s.ring_choice_required.connect_scoped(
      [this](const Character& holder, const Character& opponent) { ask_ring(holder, opponent); }));
  connections_.push_back(s.ring_changed.connect_scoped([this](const Character*, HexCoord) { refresh(); }));
  connections_.push_back(
      s.loot_collected.connect_scoped([this](const Character&, int, HexCoord) { refresh_credits_label(); }));
  connections_.push_back(s.combat_started.connect_scoped([](Combat&) {
    if (AudioDirector* music = AudioDirector::instance()) music->play_battle();
  }));
  connections_.push_back(s.combat_finished.connect_scoped([this](Combat& fight) { on_combat_finished(fight); }));
  connections_.push_back(s.powerup_drawn.connect_scoped([this](const Character& c, const std::string& card) {
    if (!is_computer(c)) pending_reveals_.push_back(card);
  }));
  connections_.push_back(s.character_eliminated.connect_scoped([this](const Character& c) {
    log_coloured(RED, format("%s is out", c.display_name().c_str()));
    refresh();
  }));
  connections_.push_back(s.match_won.connect_scoped([this](const Character& winner) {
    on_match_over(format("%s wins", short_name_of(winner).c_str()), std::make_unique<VictoryScreen>(&winner));
  }));
  connections_.push_back(s.player_defeated.connect_scoped([this](const Character& fallen) {
    on_match_over(format("%s is out", short_name_of(fallen).c_str()), std::make_unique<DefeatScreen>(&fallen));
  }));
  connections_.push_back(s.board_collapsed.connect_scoped([this](const std::vector<HexCoord>&) {
    cancel_preview();
    clear_board_marks();
    view_->snap_all();
    refresh();
  }));
  connections_.push_back(s.blaze_changed.connect_scoped([this](const std::vector<HexCoord>& coords) {
    view_->burning = std::set<HexCoord>(coords.begin(), coords.end());
  }));
  connections_.push_back(
      s.magnet_pulled.connect_scoped([this](const Character& puller, const Character& victim, HexCoord, HexCoord) {
        if (!is_computer(victim)) pending_magnet_ = &puller;
      }));
  connections_.push_back(s.board_powerup_played.connect_scoped(
      [this](const Character& c, const std::string& card) { on_board_powerup(c, card); }));
  connections_.push_back(s.blaze_burned.connect_scoped([this](const Character& c, HexCoord, bool fatal) {
    on_log(RichText::escape(format(fatal ? "%s is burned away by the blaze" : "%s is caught in the blaze",
                                   short_name_of(c).c_str())));
    refresh();
  }));
}

// Camera ------------------------------------------------------------------------------

float GameScreen::min_zoom() const {
  const Vec2 usable =
      HUDLayout::usable_board_size(screen_size(), TOP_PANEL_HEIGHT, BOTTOM_CHROME_HEIGHT, SIDE_CHROME_WIDTH);
  const Rect bounds = view_ != nullptr ? view_->board_bounds() : Rect{};
  return HUDLayout::fit_zoom(usable, bounds.size, MIN_ZOOM_FALLBACK);
}

void GameScreen::zoom_by(float factor) {
  const float low = min_zoom();
  Camera2D& cam = camera_view_->camera();
  cam.zoom = std::clamp(cam.zoom * factor, low, std::max(MAX_ZOOM, low));
}

bool GameScreen::opening_sweep_running() const {
  return opening_sweep_ != nullptr && owns_running_tween(opening_sweep_);
}

bool GameScreen::camera_animating() const {
  return opening_sweep_running() || (camera_tween_ != nullptr && owns_running_tween(camera_tween_));
}

void GameScreen::frame_board() {
  const Rect bounds = view_->board_bounds();
  if (bounds.size.x <= 0.0f || bounds.size.y <= 0.0f) return;
  const float fit = min_zoom();
  Camera2D& cam = camera_view_->camera();
  cam.position = bounds.centre();
  cam.zoom = fit;
  const Vec2 focus = opening_focus();
  Tween& sweep = create_tween();
  sweep.property([&cam] { return cam.position.x; }, [&cam](double v) { cam.position.x = static_cast<float>(v); },
                 focus.x, OPENING_SWEEP_TIME, Easing::CUBIC_IN_OUT)
      .delay(OPENING_SWEEP_HOLD)
      .parallel()
      .property([&cam] { return cam.position.y; }, [&cam](double v) { cam.position.y = static_cast<float>(v); },
                focus.y, OPENING_SWEEP_TIME, Easing::CUBIC_IN_OUT)
      .delay(OPENING_SWEEP_HOLD)
      .parallel()
      .property([&cam] { return cam.zoom; }, [&cam](double v) { cam.zoom = static_cast<float>(v); },
                std::max(DEFAULT_ZOOM, fit), OPENING_SWEEP_TIME, Easing::CUBIC_IN_OUT)
      .delay(OPENING_SWEEP_HOLD);
  opening_sweep_ = &sweep;
}

Vec2 GameScreen::opening_focus() const {
  const Rect bounds = view_->board_bounds();
  if (state_ && !watch_mode_) {
    for (const Character& c : characters_of(*state_)) {
      if (!is_computer(c) && c.is_alive()) return HexBoardView::centre_of(coord_of(c));
    }
  }
  return bounds.centre();
}

void GameScreen::stop_camera_tween() {
  if (camera_tween_ != nullptr && owns_running_tween(camera_tween_)) camera_tween_->kill();
  camera_tween_ = nullptr;
}

void GameScreen::centre_on(const Character& character) {
  if (opening_sweep_running()) return;
  stop_camera_tween();
  Camera2D& cam = camera_view_->camera();
  const Vec2 target = HexBoardView::centre_of(coord_of(character));
  Tween& move = create_tween();
  move.property([&cam] { return cam.position.x; }, [&cam](double v) { cam.position.x = static_cast<float>(v); },
                target.x, CENTRE_ON_TURN_TIME, Easing::CUBIC_OUT)
      .parallel()
      .property([&cam] { return cam.position.y; }, [&cam](double v) { cam.position.y = static_cast<float>(v); },
                target.y, CENTRE_ON_TURN_TIME, Easing::CUBIC_OUT);
  camera_tween_ = &move;
}

void GameScreen::recentre() {
  if (opening_sweep_running()) opening_sweep_->kill();
  opening_sweep_ = nullptr;
  stop_camera_tween();
  if (view_ == nullptr) return;
  Camera2D& cam = camera_view_->camera();
  const Vec2 focus = opening_focus();
  Tween& move = create_tween();
  move.property([&cam] { return cam.position.x; }, [&cam](double v) { cam.position.x = static_cast<float>(v); },
                focus.x, CENTRE_ON_TURN_TIME, Easing::CUBIC_OUT)
      .parallel()
      .property([&cam] { return cam.position.y; }, [&cam](double v) { cam.position.y = static_cast<float>(v); },
                focus.y, CENTRE_ON_TURN_TIME, Easing::CUBIC_OUT)
      .parallel()
      .property([&cam] { return cam.zoom; }, [&cam](double v) { cam.zoom = static_cast<float>(v); },
                std::max(DEFAULT_ZOOM, min_zoom()), CENTRE_ON_TURN_TIME, Easing::CUBIC_OUT);
  camera_tween_ = &move;
}

void GameScreen::pan_by(Vec2 screen_motion) {
  Camera2D& cam = camera_view_->camera();
  cam.position = cam.position - screen_motion * (1.0f / std::max(cam.zoom, 1e-3f));
}

bool GameScreen::intercept_input(const InputEvent& event) {
  // Fingers are counted on the way down, whatever takes them, so that a finger lifted over
  // a control is not left behind.
  using Type = InputEvent::Type;
  if (event.type == Type::TOUCH_DOWN) {
    if (std::find(fingers_.begin(), fingers_.end(), event.finger) == fingers_.end()) fingers_.push_back(event.finger);
  } else if (event.type == Type::TOUCH_UP) {
    std::erase(fingers_, event.finger);
  } else if (event.type == Type::POINTER_UP && event.button == InputEvent::Button::SECONDARY) {
    drag_active_ = false;
  }
  return false;
}

bool GameScreen::handle_input(const InputEvent& event) {
  if (camera_view_ == nullptr) return false;
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::WHEEL:
      if (event.delta.y == 0.0f) return false;
      zoom_by(std::pow(WHEEL_ZOOM_STEP, event.delta.y));
      return true;
    case Type::PINCH:
      zoom_by(event.factor);
      return true;
    case Type::PAN:
      pan_by(event.delta * PAN_GESTURE_SPEED);
      return true;
    case Type::TOUCH_DRAG:
      // Two fingers moving together pan by their shared motion; spreading them cancels out.
      pan_by(event.delta * (1.0f / static_cast<float>(std::max<std::size_t>(1, fingers_.size()))));
      return true;
    case Type::POINTER_DOWN:
      if (event.button == InputEvent::Button::SECONDARY) {
        drag_active_ = true;
        return true;
      }
      return false;
    case Type::POINTER_MOTION:
      if (drag_active_ && event.holds(InputEvent::Button::SECONDARY) && !event.from_touch) {
        pan_by(event.delta);
        return true;
      }
      return false;
    default:
      return false;
  }
}

// HUD ----------------------------------------------------------------------------------

void GameScreen::refresh() {
  if (!state_ || characters_of(*state_).empty()) return;
  const GameState& s = *state_;
  const Character* active = state_->active_character();
  if (is_over(s)) {
    end_turn_button_->set_disabled(true);
  } else if (active != nullptr) {
    character_label_->set_text(
        format("%s — %s", active->roster_name().c_str(), is_computer(*active) ? "AI" : "Your turn"));
    status_label_->set_text(format("Round %d   •   Movement %s   •   Powerups %d/%d", round_of(s),
                                   format_cost(movement_left_of(s)).c_str(), static_cast<int>(active->hand().size()),
                                   GameConfig::POWERUP_HAND_LIMIT));
    refresh_credits_label();
  }
  if (active != nullptr) view_->active_coord = coord_of(*active);
  if (is_over(s) || (active != nullptr && is_computer(*active))) hover_label_->set_text("");
  refresh_roster();
  refresh_actions(active);
  rebuild_powerup_bar(active);
  refresh_hint(active);
}

void GameScreen::refresh_actions(const Character* active) {
  const bool over = is_over(*state_);
  const bool players = !over && active != nullptr && !is_computer(*active);
  const bool fight_pending = pending_fight(*state_) != nullptr;
  end_turn_button_->set_disabled(!players || state_->must_still_move());
  switch_twin_button_->set_visible(players && state_->twin_ready_to_switch() != nullptr);
  drop_ring_button_->set_visible(players && holds_ring(*active) && !fight_pending);
  manage_button_->set_visible(players && !active->hand().empty());
}

std::string GameScreen::chip_refusal(const Character& character, const std::string& card_id) {
  if (!GameConfig::is_movement_powerup(card_id)) return "Played during a fight, not here";
  if (card_id == "ford" && crosses_rivers(character)) return "You already cross rivers";
  if (card_id == "money_grab" && state_->richest_rival(character) == nullptr) return "Nobody is carrying credits yet";
  if (busy_) return "Wait for the board to settle";
  return {};
}

void GameScreen::rebuild_powerup_bar(const Character* active) {
  chip_row_->clear_children();
  const bool show = !is_over(*state_) && active != nullptr && !is_computer(*active) && !active->hand().empty();
  powerup_bar_->set_visible(show);
  if (!show) return;
  bool any_enabled = false;
  // A copy: a chip's press may change the hand that the chips were made from.
  const std::vector<std::string> hand(active->hand().begin(), active->hand().end());
  for (const std::string& card : hand) {
    const std::string reason = chip_refusal(*active, card);
    auto& chip = chip_row_->add<Button>("BoardPowerup_" + card);
    if (auto path = PowerupData::art(card)) {
      if (auto icon = TextureCache::shared().get(*path)) {
        chip.set_icon(std::move(icon));
        chip.set_icon_size(CHIP_SIZE - 24.0f);
      }
    }
    if (!chip.icon()) {
      chip.set_text(PowerupData::display_name(card));
      chip.set_font_size(static_cast<float>(UIScale::f(10)));
    }
    chip.set_custom_minimum_size({CHIP_SIZE, CHIP_SIZE});
    const auto info = PowerupData::info(card);
    const std::string name = info ? info->display_name() : words_of(card);
    const std::string text = info ? info->text : "";
    chip.set_tooltip(format("%s — %s%s", name.c_str(), text.c_str(),
                            reason.empty() ? "" : format("\n(%s)", reason.c_str()).c_str()));
    if (!reason.empty()) {
      chip.set_disabled(true);
      chip.set_opacity(DIMMED_CHIP);
    } else {
      any_enabled = true;
    }
    chip.pressed.connect([this, card] { press_powerup(card); });
  }
  powerup_header_->set_text(any_enabled ? "Powerups — tap one to use it now"
                                        : "Powerups — these are played during a fight");
}

void GameScreen::refresh_hint(const Character* active) {
  const bool hidden = !hints_on_ || watch_mode_ || !match_running_ || is_over(*state_) || active == nullptr ||
                      is_computer(*active);
  if (!hidden && hint_picked_this_frame_ && !hint_key_.empty()) return;
  // Before the options of the turn are on the board there is nothing to explain yet.
  const bool options_pending = view_->reachable.empty() && movement_left_of(*state_) > 0.0;
  hint_key_.clear();
  if (!hidden && !options_pending) {
    const bool confirm = UserPrefs::confirm_moves();
    struct Row {
      const char* key;
      bool applies;
      const char* text;
    };
    const Row rows[] = {
        {"threat", !view_->threat_tiles.empty(),
         "Red tiles put an enemy in range — moving there starts a fight you cannot decline."},
        {"end_turn", movement_left_of(*state_) <= 0.0,
         "Out of movement — your turn ends by itself. You can also press End Turn early at any time."},
        {"powerup", !active->hand().empty(), "You are holding a powerup. You can play it during your next fight."},
        {"move", true,
         confirm ? "Tap a blue tile to see what the move costs, then tap it again to go. Your character is the one "
                   "ringed in yellow."
                 : "Tap a blue tile to move. Your character is the one ringed in yellow."},
    };
    for (const Row& row : rows) {
      if (!row.applies || seen_hints_.count(row.key) > 0) continue;
      hint_key_ = row.key;
      hint_picked_this_frame_ = true;
      seen_hints_.insert(row.key);
      hint_label_->set_text(row.text);
      break;
    }
  }
  hint_panel_->set_visible(!hint_key_.empty());
}

void GameScreen::dismiss_hints() {
  hints_on_ = false;
  UserPrefs::set_hints_enabled(false);
  hint_key_.clear();
  hint_panel_->hide();
  log_coloured(GREY, "Hints off. How to Play is on the main menu.");
}

void GameScreen::refresh_roster() {
  if (!state_) return;
  roster_->refresh(characters_of(*state_), state_->active_character());
}

void GameScreen::refresh_credits_label() {
  if (!state_) return;
  const Character* player = nullptr;
  for (const Character& c : characters_of(*state_)) {
    if (!is_computer(c)) {
      player = &c;
      break;
    }
  }
  if (player == nullptr) {
    credits_label_->set_text("");
    return;
  }
  const int balance = CreditWallet::balance();
  const int found = credits_found_by(*player);
  if (found <= 0) {
    credits_label_->set_text(format("Credits %d", balance));
  } else if (CreditWallet::can_earn()) {
    credits_label_->set_text(format("Credits %d   (+%d this match, kept when it ends)", balance, found));
  } else {
    // Promising to keep what a guest or a signed-out player finds would be untrue: the
    // match's end banks nothing for them and its log line gives the reason. The reason
    // itself is too long for this line on a phone held upright.
    credits_label_->set_text(format("Credits %d   (+%d this match, not kept)", balance, found));
  }
}

void GameScreen::on_tile_hovered(HexCoord coord) {
  if (!state_ || is_over(*state_)) {
    hover_label_->set_text("");
    return;
  }
  const auto found = view_->reachable.find(coord);
  if (found == view_->reachable.end() || found->second <= 0.0) {
    hover_label_->set_text("");
    return;
  }
  const double cost = found->second;
  const double left = movement_left_of(*state_);
  std::string text = format("Move here: %s of %s movement", format_cost(cost).c_str(), format_cost(left).c_str());
  if (view_->threat_tiles.count(coord) > 0) {
    text += "   •   starts a fight";
  } else if (left - cost > 0.0) {
    text += format("   •   %s left after", format_cost(left - cost).c_str());
  }
  hover_label_->set_text(text);
}

void GameScreen::on_log(const std::string& markup) {
  log_history_.push_back(markup);
  while (log_history_.size() > static_cast<std::size_t>(LOG_HISTORY_LIMIT)) log_history_.pop_front();
  log_panel_->append(markup);
}

void GameScreen::log_coloured(const char* colour, const std::string& text) { on_log(coloured(colour, text)); }

void GameScreen::show_log_history() {
  if (log_history_panel_) return;
  log_history_panel_ = NodeRef(open_overlay(std::make_unique<LogHistoryPanel>(log_history_)));
}

Node* GameScreen::open_overlay(std::unique_ptr<Node> overlay) {
  if (tree() == nullptr) return nullptr;
  return tree()->open_overlay(std::move(overlay));
}

// Turn flow ------------------------------------------------------------------------------

bool GameScreen::is_players_turn() const {
  if (!state_) return false;
  const Character* active = state_->active_character();
  return active != nullptr && !is_computer(*active);
}

bool GameScreen::player_may_act() const {
  return match_running_ && state_ && !is_over(*state_) && !busy_ && is_players_turn();
}

void GameScreen::on_turn_began(const Character& character) {
  refresh();
  if (!state_ || is_over(*state_)) return;
  view_->active_coord = coord_of(character);
  if (!is_computer(character)) {
    centre_on(character);
    show_player_options();
  }
}

void GameScreen::clear_board_marks() {
  view_->reachable.clear();
  view_->threat_tiles.clear();
  view_->previewed = NOWHERE;
  view_->routes.clear();
  view_->route_index = 0;
}

void GameScreen::show_player_options() {
  if (!state_) return;
  engage_armed_ = false;
  cancel_preview();
  clear_board_marks();
  const Character* active = state_->active_character();
  if (active == nullptr) return;
  const Board& board = board_of(*state_);
  for (const ReachMap::Entry& entry : state_->legal_moves()) {
    view_->reachable[entry.coord] = entry.cost;
    for (const HexCoord other : board.occupied_within(entry.coord, range_of(*active))) {
      const int occupant = occupant_at(board, other);
      if (occupant >= 0 && occupant != index_of(*active)) {
        view_->threat_tiles.insert(entry.coord);
        break;
      }
    }
  }
  refresh();
}

void GameScreen::press_tile(HexCoord coord) {
  if (!player_may_act() || view_->reachable.count(coord) == 0) return;
  if (engage_armed_) {
    engage_armed_ = false;
    const Character& me = *state_->active_character();
    if (!state_->play_engage(me, coord)) log_coloured(YELLOW, "Engage cannot reach that tile");
    cancel_preview();
    refresh();
    if (!is_over(*state_) && is_players_turn() && pending_fight(*state_) == nullptr && pending_reveals_.empty() &&
        !state_->engagement_waiting()) {
      show_player_options();
    }
    return;
  }
  if (UserPrefs::confirm_moves() && coord != preview_coord_) {
    set_preview(coord);
    return;
  }
  commit_move(coord);
}

void GameScreen::set_preview(HexCoord coord) {
  const Character& me = *state_->active_character();
  preview_coord_ = coord;
  view_->previewed = coord;
  view_->routes = board_of(*state_).alternative_paths(coord_of(me), coord, movement_left_of(*state_), me, MAX_ROUTES);
  view_->route_index = 0;
  refresh_route_button();
  write_preview_line();
  dont_ask_check_->set_checked(false);
  hint_panel_->hide();
  confirm_bar_->show();
  keep_clear_of_confirm_bar(coord);
}

Rect GameScreen::confirm_bar_rect() const {
  const Vec2 screen = screen_size();
  if (!landscape_) return {{0.0f, screen.y - BOTTOM_CHROME_HEIGHT}, {screen.x, BOTTOM_CHROME_HEIGHT - 480.0f}};
  const float top = TOP_PANEL_HEIGHT + LANDSCAPE_COLUMN_GAP * 3.0f + 160.0f + 216.0f;
  return {{screen.x + LANDSCAPE_COLUMN_RIGHT - LANDSCAPE_WIDE_COLUMN_WIDTH, top}, {LANDSCAPE_WIDE_COLUMN_WIDTH, 300.0f}};
}

// A tile previewed under the bar would take the second tap on the bar instead, so the
// board slides up until the tile stands clear of it.
void GameScreen::keep_clear_of_confirm_bar(HexCoord coord) {
  Camera2D& cam = camera_view_->camera();
  const Vec2 screen = screen_size();
  const Rect bar = confirm_bar_rect();
  const float reach = HexBoardView::HEX_SIZE * cam.zoom;
  const Vec2 at = cam.to_view(HexBoardView::centre_of(coord), screen);
  if (at.x + reach < bar.position.x || at.x - reach > bar.position.x + bar.size.x) return;
  if (at.y + reach < bar.position.y || at.y - reach > bar.position.y + bar.size.y) return;
  const float lift = at.y - (bar.position.y - reach * 1.5f);
  if (opening_sweep_running()) return;
  stop_camera_tween();
  const float target_y = cam.position.y + lift / std::max(cam.zoom, 1e-3f);
  Tween& move = create_tween();
  move.property([&cam] { return cam.position.y; }, [&cam](double v) { cam.position.y = static_cast<float>(v); },
                target_y, CENTRE_ON_TURN_TIME, Easing::CUBIC_OUT);
  camera_tween_ = &move;
}

double GameScreen::preview_cost() const {
  if (view_->routes.empty()) {
    const auto found = view_->reachable.find(preview_coord_);
    return found != view_->reachable.end() ? found->second : 0.0;
  }
  const auto index = static_cast<std::size_t>(view_->route_index);
  return board_of(*state_).path_cost(view_->routes[index], *state_->active_character());
}

void GameScreen::write_preview_line() {
  const double cost = preview_cost();
  const double left = movement_left_of(*state_);
  std::string line = format("Move here for %s of %s movement", format_cost(cost).c_str(), format_cost(left).c_str());
  if (left - cost > 0.0) line += format(", leaving %s", format_cost(left - cost).c_str());
  line += ".";
  const std::optional<TileAbility> ability = tile_ability(board_of(*state_), preview_coord_);
  if (view_->threat_tiles.count(preview_coord_) > 0) {
    line += "  This starts a fight you cannot decline.";
  } else if (ability) {
    line += format("  Tile: %s.", words_of(std::string(TileAbilities::name(*ability))).c_str());
  }
  if (view_->routes.size() > 1) line += "  Tap Route to take a different way round.";
  preview_label_->set_text(line);
}

void GameScreen::refresh_route_button() {
  const std::size_t count = view_->routes.size();
  route_button_->set_visible(count > 1);
  route_button_->set_text(format("Route %d/%d", view_->route_index + 1, static_cast<int>(count)));
}

void GameScreen::next_route() {
  if (!player_may_act() || view_->routes.size() < 2) return;
  view_->route_index = (view_->route_index + 1) % static_cast<int>(view_->routes.size());
  refresh_route_button();
  write_preview_line();
}

void GameScreen::cancel_preview() {
  preview_coord_ = NOWHERE;
  if (view_ == nullptr) return;
  view_->previewed = NOWHERE;
  view_->routes.clear();
  view_->route_index = 0;
  route_button_->hide();
  confirm_bar_->hide();
}

void GameScreen::confirm_preview() {
  if (!player_may_act() || preview_coord_ == NOWHERE) return;
  if (view_->reachable.count(preview_coord_) == 0) {
    cancel_preview();
    return;
  }
  commit_move(preview_coord_);
}

void GameScreen::commit_move(HexCoord coord) {
  if (dont_ask_check_->checked()) {
    UserPrefs::set_confirm_moves(false);
    log_coloured(GREY, "Move confirmations off. Turn them back on in Settings.");
  }
  std::vector<HexCoord> route;
  if (!view_->routes.empty()) route = view_->routes[static_cast<std::size_t>(view_->route_index)];
  cancel_preview();
  view_->selected = coord;
  state_->move_active_to(coord, route);
  if (pending_fight(*state_) == nullptr && pending_reveals_.empty() && !state_->engagement_waiting()) {
    show_player_options();
  } else {
    refresh();
  }
}

void GameScreen::toggle_engage() {
  if (engage_armed_) {
    show_player_options();
    return;
  }
  const Character& me = *state_->active_character();
  std::map<HexCoord, double> targets;
  for (const HexCoord coord : board_of(*state_).all_coords()) {
    if (state_->can_engage_to(me, coord)) targets[coord] = 0.0;
  }
  if (targets.empty()) {
    log_coloured(YELLOW, "Nowhere to engage to");
    return;
  }
  engage_armed_ = true;
  cancel_preview();
  view_->reachable = std::move(targets);
  view_->threat_tiles.clear();
  refresh();
  status_label_->set_text("Engage — tap any tile, or tap the card again to cancel");
}

void GameScreen::press_powerup(const std::string& card_id) {
  if (!player_may_act()) return;
  if (card_id == "engage") {
    toggle_engage();
    return;
  }
  const Character& me = *state_->active_character();
  if (!state_->play_movement_powerup(me, card_id)) {
    log_coloured(YELLOW, format("%s cannot be used right now", PowerupData::display_name(card_id).c_str()));
    return;
  }
  cancel_preview();
  refresh();
  show_player_options();
}

void GameScreen::open_powerup_hand() {
  if (!player_may_act() || state_->active_character()->hand().empty()) return;
  const Character& me = *state_->active_character();
  auto panel = std::make_unique<PowerupHandPanel>(std::vector<std::string>(me.hand().begin(), me.hand().end()),
                                                  *state_);
  panel->discard_requested.connect([this](const std::string& card) { discard(card); });
  open_overlay(std::move(panel));
}

void GameScreen::discard(const std::string& card_id) {
  if (!state_ || is_over(*state_) || !is_players_turn()) return;
  const std::string card = card_id;  // the panel's copy goes with the panel
  if (!state_->discard_powerup(*state_->active_character(), card)) return;
  log_coloured(GREY, format("Discarded %s.", PowerupData::display_name(card).c_str()));
  refresh();
  show_player_options();
}

void GameScreen::press_switch_twin() {
  if (!player_may_act()) return;
  if (!state_->switch_twin()) return;
  const Character& now = *state_->active_character();
  view_->active_coord = coord_of(now);
  centre_on(now);
  show_player_options();
  refresh();
}

void GameScreen::press_drop_ring() {
  if (!player_may_act() || !holds_ring(*state_->active_character())) return;
  auto panel = std::make_unique<ConfirmPanel>(
      "Drop the ring?",
      "You lose the shield you regain every round, and your full attack strength comes back. The ring reappears "
      "somewhere else on the board for anyone to find.",
      "Drop it", "Keep it", false);
  panel->set_name("DropRingPrompt");
  ++prompts_open_;
  panel->confirmed.connect([this] {
    --prompts_open_;
    if (state_ && state_->active_character() != nullptr) state_->discard_ring(*state_->active_character());
    refresh();
  });
  panel->cancelled.connect([this] { --prompts_open_; });
  open_overlay(std::move(panel));
}

void GameScreen::press_end_turn() {
  if (!player_may_act()) return;
  if (state_->must_still_move()) {
    log_coloured(YELLOW, "Move at least one tile before ending your turn.");
    return;
  }
  end_turn();
}

void GameScreen::end_turn() {
  if (!state_ || state_->must_still_move()) return;
  clear_board_marks();
  hover_label_->set_text("");
  state_->end_turn();
}

void GameScreen::update(double seconds) {
  hint_picked_this_frame_ = false;
  if (ambient_requested_) {
    // Asked for after the frame that built the screen, so a director made by the request
    // is set up first.
    ambient_requested_ = false;
    if (AudioDirector* music = AudioDirector::instance()) music->play_ambient();
  }
  if (!match_running_ || !state_ || is_over(*state_) || busy_) return;
  if (view_->is_animating()) return;
  // From here on the match moves on by itself, and what it changes shows.
  if (pending_elimination_) {
    request_redraw();
    show_elimination();
    return;
  }
  if (!pending_reveals_.empty()) {
    request_redraw();
    show_next_reveal();
    return;
  }
  // The player's answer to a refusal or ring question is never overtaken by the match.
  if (prompts_open_ > 0 || state_->engagement_waiting()) return;
  // A pull whose engagement ended without a fight (refused, stood down) is not announced
  // later before some other fight.
  if (pending_magnet_ != nullptr && pending_fight(*state_) == nullptr) pending_magnet_ = nullptr;
  if (pending_fight(*state_) != nullptr) {
    request_redraw();
    if (state_->pending_combat_needs_player()) {
      if (pending_magnet_ != nullptr) {
        show_magnet_notice();
        return;
      }
      present_combat();
    } else {
      state_->resolve_pending_combat(true);
      refresh();
    }
    return;
  }
  if (is_players_turn()) {
    maybe_auto_end_turn();
    return;
  }
  // The computer's pause is counted here, frame by frame.
  request_update();
  ai_cooldown_ -= seconds;
  if (ai_cooldown_ > 0.0) return;
  request_redraw();
  ai_cooldown_ = AI_TURN_DELAY;
  ai_->take_turn(*state_);
  computer_turn_taken.emit();
  refresh();
}

void GameScreen::show_magnet_notice() {
  if (busy_ || pending_magnet_ == nullptr) return;
  busy_ = true;
  const Character& puller = *pending_magnet_;
  pending_magnet_ = nullptr;
  cancel_preview();
  auto notice = std::make_unique<MagnetNotice>(short_name_of(puller));
  notice->closed.connect([this] {
    busy_ = false;
    present_combat();
  });
  open_overlay(std::move(notice));
}

void GameScreen::present_combat() {
  if (busy_ || !state_) return;
  Combat* fight = pending_fight(*state_);
  if (fight == nullptr) return;
  busy_ = true;
  cancel_preview();
  const CombatSide& human = is_computer(*fight->attacker().character) ? fight->defender() : fight->attacker();
  const Character* active = state_->active_character();
  const bool was_computer_turn = active != nullptr && is_computer(*active);
  view_->reachable.clear();
  view_->threat_tiles.clear();
  if (combat_factory_ && tree() != nullptr) {
    NodeRef self(this);
    auto overlay = combat_factory_(*fight, human, [this, self, was_computer_turn] {
      if (self) finish_presented_combat(was_computer_turn);
    });
    if (overlay) {
      open_overlay(std::move(overlay));
      return;
    }
  }
  // Without a combat screen the player's side is played with the computer's choices, and
  // the fight is settled at once.
  finish_presented_combat(was_computer_turn);
}

void GameScreen::finish_presented_combat(bool was_computer_turn) {
  if (!state_) return;
  player_fought_ = true;
  state_->resolve_pending_combat(true);
  player_fought_ = false;  // also when the fight ended without a result
  if (was_computer_turn && !is_over(*state_) && pending_fight(*state_) == nullptr) state_->end_turn();
  if (is_over(*state_)) return;
  busy_ = false;
  ai_cooldown_ = AI_TURN_DELAY;
  refresh();
  if (is_players_turn()) show_player_options();
}

void GameScreen::maybe_auto_end_turn() {
  if (auto_ending_ || is_over(*state_)) return;
  const bool movement_left = movement_left_of(*state_) > 0.0;
  // Read from the match rather than the tinted tiles, so movement given by a powerup
  // counts even before the options are shown again.
  const bool stranded = state_->legal_moves().size() <= 1;
  if (movement_left && !stranded) return;
  auto_ending_ = true;
  log_coloured(GREY, movement_left ? "Nowhere left to go — ending turn." : "Out of movement — ending turn.");
  after(AUTO_END_DELAY, [this] {
    auto_ending_ = false;
    if (!state_ || is_over(*state_) || !is_players_turn()) return;
    // A powerup that gave movement, a fight, a reveal or a question keeps the turn going.
    if (movement_left_of(*state_) > 0.0 && state_->legal_moves().size() > 1) return;
    if (pending_fight(*state_) != nullptr || !pending_reveals_.empty()) return;
    if (prompts_open_ > 0 || state_->engagement_waiting() || busy_) return;
    end_turn();
  });
}

void GameScreen::ask_refusal(const Character& defender, const Character& attacker) {
  auto panel = std::make_unique<ConfirmPanel>(
      "Right of Refusal",
      format("%s is attacking. Play your Right of Refusal to walk away with no damage, then withdraw up to %d "
             "tiles?\n\nYou hold %d.",
             short_name_of(attacker).c_str(), GameConfig::REFUSAL_RETREAT_TILES,
             count_in_hand(defender, "right_of_refusal")),
      "Refuse the fight", "Fight", false);
  panel->set_name("RefusalPrompt");
  ++prompts_open_;
  panel->confirmed.connect([this] {
    --prompts_open_;
    if (state_) state_->resolve_refusal_choice(true);
    refresh();
  });
  panel->cancelled.connect([this] {
    --prompts_open_;
    if (state_) state_->resolve_refusal_choice(false);
    refresh();
  });
  open_overlay(std::move(panel));
}

void GameScreen::ask_ring(const Character& holder, const Character& opponent) {
  const bool attacking = state_ && state_->active_character() == &holder;
  const std::string opening =
      attacking ? "You are carrying the ring, so you attack with no strength at all. "
                : "You are carrying the ring. You defend at full strength, so there is little reason to give it up "
                  "here. ";
  auto panel = std::make_unique<ConfirmPanel>(
      "The ring",
      opening + format("Hand it to %s to fight normally?\n\nGiving it up also ends the shield you regain every round.",
                       short_name_of(opponent).c_str()),
      "Hand it over", "Keep the ring", false);
  panel->set_name("RingPrompt");
  ++prompts_open_;
  panel->confirmed.connect([this] {
    --prompts_open_;
    if (state_) state_->resolve_ring_choice(true);
    refresh();
  });
  panel->cancelled.connect([this] {
    --prompts_open_;
    if (state_) state_->resolve_ring_choice(false);
    refresh();
  });
  open_overlay(std::move(panel));
}

void GameScreen::show_next_reveal() {
  if (busy_ || pending_reveals_.empty()) return;
  busy_ = true;
  const std::string card = pending_reveals_.front();
  pending_reveals_.pop_front();
  auto panel = std::make_unique<PowerupRevealPanel>(card);
  panel->closed.connect([this] {
    busy_ = false;
    refresh();
    if (state_ && !is_over(*state_) && is_players_turn()) show_player_options();
  });
  open_overlay(std::move(panel));
}

void GameScreen::show_elimination() {
  if (busy_ || !pending_elimination_) return;
  busy_ = true;
  const Knockout knockout = *pending_elimination_;
  pending_elimination_.reset();
  auto screen = std::make_unique<EliminationScreen>(*knockout.winner, *knockout.loser);
  screen->closed.connect([this] {
    busy_ = false;
    refresh();
    if (state_ && !is_over(*state_) && is_players_turn()) show_player_options();
  });
  open_overlay(std::move(screen));
}

void GameScreen::on_combat_finished(Combat& fight) {
  const CombatSide* won = fight.winner();
  const CombatSide* lost = fight.loser();
  bool knockout = false;
  if (fight.was_fatal() && won != nullptr && lost != nullptr && !is_computer(*won->character)) {
    pending_elimination_ = Knockout{won->character, lost->character};
    knockout = true;
  }
  if (player_fought_) {
    player_fought_ = false;
  } else if (!knockout) {
    show_combat_banner(fight);
  }
  if (state_ && !is_over(*state_)) {
    if (AudioDirector* music = AudioDirector::instance()) music->play_ambient();
  }
  refresh();
}

void GameScreen::show_combat_banner(const Combat& fight) {
  const CombatSide* won = fight.winner();
  const CombatSide* lost = fight.loser();
  if (won == nullptr || lost == nullptr) return;
  const Character& winner = *won->character;
  const Character& loser = *lost->character;
  auto name = [](const Character& c) {
    return format("[color=#%s]%s[/color]", hex_of(BoardPalette::player_color(index_of(c))).c_str(),
                  RichText::escape(short_name_of(c)).c_str());
  };
  std::string outcome;
  if (fight.damage_prevented()) {
    outcome = "[i]Counterpunch — no damage[/i]";
  } else if (fight.was_fatal()) {
    outcome = format("[b][color=#%s]%s is eliminated[/color][/b]", RED, RichText::escape(short_name_of(loser)).c_str());
  } else {
    outcome = RichText::escape(format("%s takes a hit", short_name_of(loser).c_str()));
  }
  banner_text_->set_markup(format("[center][b]%s[/b] defeats %s\n\n[b]%s[/b]  over  %s\n\n%s[/center]",
                                  name(winner).c_str(), name(loser).c_str(),
                                  std::string(HandEvaluator::category_name(won->final_score)).c_str(),
                                  std::string(HandEvaluator::category_name(lost->final_score)).c_str(),
                                  outcome.c_str()));
  banner_->show();
  // Each banner's own timer hides the panel, so a second banner does not keep it up longer.
  after(COMBAT_BANNER_TIME, [this] { banner_->hide(); });
}

void GameScreen::on_board_powerup(const Character& character, const std::string& card_id) {
  if (!AbilityFlourish::has_title(card_id)) return;
  // Laid over the screen as its last child rather than as an overlay, so that it never
  // holds up the board: the flourish takes no input.
  auto& flourish = add<AbilityFlourish>(card_id);
  flourish.set_full_rect();
  flourish.finished.connect([this] { refresh(); });
  flourish.play(character);
}

void GameScreen::on_match_over(const std::string& character_text, std::unique_ptr<EndScreen> end_screen) {
  character_label_->set_text(character_text);
  status_label_->set_text(format("Match over after %d rounds", state_ ? round_of(*state_) : 0));
  hover_label_->set_text("");
  engage_armed_ = false;
  cancel_preview();
  clear_board_marks();
  end_turn_button_->set_disabled(true);
  switch_twin_button_->hide();
  drop_ring_button_->hide();
  powerup_bar_->hide();
  hint_panel_->hide();
  hint_key_.clear();
  banner_->hide();  // the end screen tells how the last fight went
  pending_elimination_.reset();
  pending_magnet_ = nullptr;
  busy_ = true;
  end_screen->closed.connect([this] { offer_another_match(); });
  open_overlay(std::move(end_screen));
}

void GameScreen::offer_another_match() {
  auto panel = std::make_unique<ConfirmPanel>("Play again?", "Same characters, a freshly generated board.",
                                              "Play Again", "Main Menu", false);
  panel->set_name("PlayAgainPrompt");
  panel->confirmed.connect([this] { restart_match(); });
  panel->cancelled.connect([this] { leave_to_menu(); });
  open_overlay(std::move(panel));
}

// Leaving ---------------------------------------------------------------------------------

void GameScreen::open_settings() {
  std::function<void()> abandon = [self = NodeRef(this), this] {
    if (self) request_abandon();
  };
  std::unique_ptr<Node> panel =
      settings_factory_ ? settings_factory_(abandon) : ScreenRouter::make_match_settings(abandon);
  if (panel) open_overlay(std::move(panel));
}

void GameScreen::request_abandon() {
  if (!match_running_ || !state_ || is_over(*state_)) {
    leave_to_menu();
    return;
  }
  auto panel = std::make_unique<ConfirmPanel>("Abandon match?", "This match will be lost and cannot be resumed.",
                                              "Abandon", "Keep playing", true);
  panel->set_name("AbandonPrompt");
  panel->confirmed.connect([this] { leave_to_menu(); });
  open_overlay(std::move(panel));
}

void GameScreen::restart_match() {
  HandoffRecord record;
  record.selections = selections_;
  record.watch_mode = watch_mode_;
  record.seed = 0;
  GameHandoff::put(record);
  if (tree() != nullptr) tree()->set_screen(std::make_unique<GameScreen>());
}

void GameScreen::leave_to_menu() {
  if (tree() == nullptr) return;
  if (MenuFactory& menu = default_menu_factory()) {
    if (auto screen = menu()) {
      tree()->set_screen(std::move(screen));
      return;
    }
  }
  // No menu to go back to: leaving the match leaves the game.
  if (App* app = App::current()) app->quit();
}

}  // namespace quillon
