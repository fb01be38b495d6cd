/*
 * Runs one match on screen, from the hand-over of seats to the end screen and the way back to the
 * menu. Entering the tree builds the camera, board view and HUD, starts, resumes or replays a
 * match, and subscribes to the signals of its state. From then on update moves the match one step
 * at a time through step_match, while taps and buttons go to the same MatchFlow behind the
 * player_may_act check. State signals queue animations, prompts, moments and recap lines, and
 * refresh redraws the HUD from the state as it stands. busy_ marks a moment, fight or ending being
 * shown, and holding_overlays_ marks panels the match must wait for; update does not step the
 * match while either applies.
 */
#include "ui/match/game_screen.hpp"

#include <algorithm>
#include <map>

#include "audio/audio_director.hpp"
#include "audio/sound_effects.hpp"
#include "core/base/format.hpp"
#include "core/base/rng.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/match/collapse.hpp"
#include "core/match/game_state.hpp"
#include "core/match/no_rewards.hpp"
#include "core/match/turn_options.hpp"
#include "core/profile/account_rewards.hpp"
#include "core/account/user_session.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/rules/game_config.hpp"
#include "core/rules/powerup_data.hpp"
#include "core/settings/user_prefs.hpp"
#include "engine/app.hpp"
#include "engine/rich_text.hpp"
#include "engine/scene_tree.hpp"
#include "engine/text_layout.hpp"
#include "engine/ui_theme.hpp"
#include "ui/board/format_cost.hpp"
#include "ui/board/hex_board_view.hpp"
#include "ui/cards/ability_flourish.hpp"
#include "ui/cards/powerup_hand_panel.hpp"
#include "ui/cards/powerup_reveal_panel.hpp"
#include "ui/combat/combat_screen.hpp"
#include "ui/match/action_row.hpp"
#include "ui/match/board_camera.hpp"
#include "ui/match/combat_banner.hpp"
#include "ui/match/defeat_screen.hpp"
#include "ui/match/elimination_screen.hpp"
#include "ui/match/event_log_panel.hpp"
#include "ui/match/hint_panel.hpp"
#include "ui/match/inspect_card.hpp"
#include "ui/match/log_history_panel.hpp"
#include "ui/match/magnet_notice.hpp"
#include "ui/match/match_hud.hpp"
#include "ui/match/match_summary_panel.hpp"
#include "core/base/seed_code.hpp"
#include "core/journal/journal_store.hpp"
#include "ui/match/move_confirm_bar.hpp"
#include "ui/match/powerup_bar.hpp"
#include "ui/match/recap_card.hpp"
#include "ui/match/roster_panel.hpp"
#include "ui/match/victory_screen.hpp"
#include "ui/screen_router.hpp"
#include "ui/widgets/confirm_panel.hpp"

namespace quillon {
namespace {

// A watched match when the hand-over names nobody.
const std::vector<const char*> WATCH_CAST{"wild_bill", "alice", "old_growth", "nyx_9"};
// A board card refused for a moment of the screen, not by the rules.
constexpr const char* WAIT_FOR_THE_BOARD = "Wait for the board to settle";

// Escapes the text before wrapping it, so brackets in a name or reason are shown as written and
// not read as markup. The result is markup itself and goes to on_log as it is.
std::string coloured(Color colour, const std::string& text) {
  return format("[color=#%s]%s[/color]", colour.to_hex().c_str(), RichText::escape(text).c_str());
}

// Duplicates count separately: a hand with the same card twice gives 2, and a hand without it
// gives 0. The refusal prompt shows this number to the defender.
int count_in_hand(const Character& c, const std::string& card) {
  return static_cast<int>(std::count(c.hand().begin(), c.hand().end(), card));
}

}  // namespace

// Fills in the combat, settings and menu hooks and leaves end unset, so on_match_over falls back
// to its own victory and defeat screens. Each hook can be replaced or left empty, and the code
// that uses it tests for that first.
GameScreen::Hooks GameScreen::Hooks::standard() {
  Hooks hooks;
  hooks.combat = [](MatchFlow& flow, std::function<void()> closed) -> std::unique_ptr<Node> {
    auto screen = std::make_unique<CombatScreen>(flow);
    screen->closed.connect(std::move(closed));
    return screen;
  };
  hooks.settings = ScreenRouter::make_match_settings;
  hooks.menu = ScreenRouter::make_main_menu;
  return hooks;
}

GameScreen::GameScreen() : GameScreen(Hooks::standard()) {}

// The delegated constructor runs first with an empty record; the flag set afterwards makes
// entered_tree replace that record with the one from GameHandoff. A screen built with an explicit
// record leaves the hand-over untouched.
GameScreen::GameScreen(Hooks hooks) : GameScreen(HandoffRecord{}, std::move(hooks)) { take_handoff_ = true; }

GameScreen::GameScreen(HandoffRecord record, Hooks hooks)
    : Node("GameScreen"), record_(std::move(record)), hooks_(std::move(hooks)) {
  set_mouse_filter(MouseFilter::PASS);
}

GameScreen::~GameScreen() {
  // The panels go before the match they read.
  connections_.clear();
  // Members of this class are destroyed before the Node base, so children left for the base to
  // remove would outlive match_ and rewards_. Removing them here keeps their pointers into the
  // match valid to the end.
  clear_children();
}

// These accessors dereference parts that build_parts makes, so the screen must have entered the
// tree before they are called. is_landscape is the exception: it answers false while there is no
// HUD.
HexBoardView& GameScreen::view() { return *view_; }
const HexBoardView& GameScreen::view() const { return *view_; }
const Camera2D& GameScreen::camera() const { return camera_->camera(); }
EventLogPanel& GameScreen::event_log() { return hud_->log_strip(); }
bool GameScreen::is_landscape() const { return hud_ != nullptr && hud_->is_landscape(); }
const std::string& GameScreen::hint_key() const { return hud_->hint().key(); }
bool GameScreen::opening_sweep_running() const { return camera_->sweep_running(); }
bool GameScreen::camera_animating() const { return camera_->animating(); }

// Outside a tree there is no window to ask, so the node's own size stands in.
Vec2 GameScreen::screen_size() const { return tree() != nullptr ? tree()->size() : size(); }

// Starting --------------------------------------------------------------------------

void GameScreen::entered_tree() {
  // The parts and the match are made on the first entry; entering the tree again must not add a
  // second camera and HUD or start another match.
  if (started_) return;
  started_ = true;
  if (take_handoff_) record_ = GameHandoff::take();
  watch_mode_ = record_.watch_mode;
  replay_ = record_.replay;
  selections_ = record_.selections;
  // A resumed or replayed match names its seats in its journal.
  if (selections_.empty() && !record_.resume && !replay_) {
    // With no seats and neither a resume nor a replay, nobody is there to play, so the four
    // characters of WATCH_CAST are seated and the match becomes a watched one. This has to come
    // before the speed and the rewards are chosen, as both depend on watch_mode_.
    watch_mode_ = true;
    for (const char* id : WATCH_CAST) selections_.push_back({id, true});
  }
  if (watch_mode_) {
    // A watched match has no player, so seats handed over as a player's are given to the computer
    // too.
    for (HandoffSeat& seat : selections_) seat.is_ai = true;
  }
  ambient_requested_ = true;
  resized_ = tree()->size_changed.connect_scoped([this](Vec2 size) { on_window_resized(size); });
  speed_ = UserPrefs::computer_speed();
  // Speed 0 plays the computer's turns out at once, which would leave nothing to look at in a
  // watched match or a replay. Such a match starts at 4 instead, and the stored preference is not
  // changed here.
  if ((watch_mode_ || replay_) && speed_ == 0) speed_ = 4;
  build_parts();
  hud_->show_speed(speed_);
  hud_->hint().set_enabled(UserPrefs::hints_enabled());
  start_match();
}

// Makes the parts once and connects their signals to this screen. The camera comes first because
// it owns the board view, and the HUD must exist before start_match, whose failures and log lines
// are written to its strip.
void GameScreen::build_parts() {
  camera_ = &add<BoardCamera>();
  camera_->set_chrome({MatchHud::TOP_PANEL_HEIGHT, MatchHud::BOTTOM_CHROME_HEIGHT, MatchHud::SIDE_CHROME_WIDTH});
  camera_->set_window_size(screen_size());
  view_ = &camera_->board_view();
  view_->tile_clicked.connect([this](HexCoord coord) {
    // A tap on the board puts an open card away and keeps its own meaning.
    if (inspect_ != nullptr) inspect_->close();
    press_tile(coord);
  });
  view_->tile_inspected.connect([this](HexCoord coord) { inspect(coord); });
  view_->tile_hovered.connect([this](HexCoord coord) { on_tile_hovered(coord); });

  hud_ = &add<MatchHud>();
  const Vec2 screen = screen_size();
  hud_->place(screen.x > screen.y);
  hud_->settings_pressed.connect([this] { open_settings(); });
  hud_->recentre_pressed.connect([this] { recentre(); });
  hud_->speed_pressed.connect([this] { press_speed(); });
  hud_->roster().toggled.connect([this] { refresh_roster(); });
  hud_->log_strip().tapped.connect([this] { show_log_history(); });

  PowerupBar& powerups = hud_->powerups();
  powerups.chip_pressed.connect([this](const std::string& card) { press_powerup(card); });
  powerups.chip_refused.connect([this](const std::string& reason) { log_coloured(UiTheme::ACCENT, reason); });
  powerups.manage_pressed.connect([this] { open_powerup_hand(); });

  MoveConfirmBar& confirm = hud_->confirm_bar();
  confirm.confirmed.connect([this] { confirm_preview(); });
  confirm.cancelled.connect([this] {
    // Cancelling is ignored while the player may not act, the same rule that confirm_preview and
    // next_route apply to the other buttons of the bar.
    if (player_may_act()) cancel_preview();
  });
  confirm.next_route.connect([this] { next_route(); });

  ActionRow& actions = hud_->actions();
  actions.end_turn_pressed.connect([this] { press_end_turn(); });
  actions.switch_twin_pressed.connect([this] { press_switch_twin(); });
  actions.drop_ring_pressed.connect([this] { press_drop_ring(); });
  actions.undo_pressed.connect([this] { press_undo(); });
  actions.refused.connect([this](const std::string& reason) { log_coloured(UiTheme::ACCENT, reason); });

  hud_->hint().dismissed.connect([this] { dismiss_hints(); });

  inspect_ = &add<InspectCard>();
  place_inspect_card(screen.x > screen.y);

  // The prompts only carry the answer back; the match stays at its question until the flow
  // receives it. The refresh that follows shows whatever the answer changed.
  prompts_.refusal_answered.connect([this](bool refuse) {
    if (match_) match_->flow().answer_refusal(refuse);
    refresh();
  });
  prompts_.ring_answered.connect([this](bool hand_over) {
    if (match_) match_->flow().answer_ring(hand_over);
    refresh();
  });
  prompts_.ring_dropped.connect([this] {
    if (match_) match_->flow().drop_ring();
    refresh();
  });
}

void GameScreen::on_window_resized(Vec2 size) {
  if (hud_ == nullptr) return;
  hud_->place(size.x > size.y);
  place_inspect_card(size.x > size.y);
  camera_->set_window_size(size);
  // The board keeps its centre; a zoom below the new fit is raised to it.
  camera_->zoom_by(1.0f);
  // A resize moves the confirm bar, which may now cover the previewed tile, so the board is lifted
  // clear of it again. This needs the HUD already placed and the camera already told the new size.
  if (preview_coord_ != NOWHERE) {
    camera_->lift_clear_of(HexBoardView::centre_of(preview_coord_), hud_->confirm_bar_rect(size));
  }
}

void GameScreen::place_inspect_card(bool landscape) {
  const Vec2 screen = size();
  // Below the top panel and the roster, clear of the corner buttons on the right, and as
  // tall as what it says (a larger text size makes it taller); centred in landscape.
  constexpr float top = MatchHud::TOP_PANEL_HEIGHT + 100.0f;
  // In portrait the card spans from the left inset to this right margin. The width is clamped at
  // 0, so a window narrower than the two margins gives an empty card and not a negative one.
  constexpr float right = MatchHud::CORNER_BUTTON + 3.0f * MatchHud::EDGE_INSET;
  const float width = landscape ? InspectCard::WIDTH : std::max(0.0f, screen.x - MatchHud::EDGE_INSET - right);
  const float room = landscape ? screen.y - 2.0f * MatchHud::EDGE_INSET : screen.y - top - MatchHud::EDGE_INSET;
  // The card is as tall as its text asks, up to the room there is: text needing 300 in a room of
  // 250 gets 250, and text needing 120 gets 120. A negative room gives 0.
  const float height = std::max(0.0f, std::min(inspect_->height_for_width(width), room));
  // The first element records the orientation, so turning the window places the card again even
  // when width and height come out the same. An identical placement returns early and leaves the
  // anchors alone.
  const std::array<float, 3> placed{landscape ? 1.0f : 0.0f, width, height};
  // Recorded before the early return: otherwise a text size change that leaves the height as it
  // was would make layout_children measure the card again at every layout.
  inspect_reading_ = TextLayout::reading_generation();
  if (placed == inspect_placed_) return;
  inspect_placed_ = placed;
  if (landscape) {
    inspect_->set_anchored_centre({0.5f, 0.5f}, {width, height});
    return;
  }
  inspect_->set_anchors(0.0f, 0.0f, 1.0f, 0.0f);
  inspect_->set_offsets(MatchHud::EDGE_INSET, top, -right, top + height);
}

void GameScreen::layout_children() {
  // The card's height follows its text, which a change of text size makes taller or shorter.
  if (inspect_ != nullptr && inspect_->visible() && TextLayout::reading_generation() != inspect_reading_) {
    // Runs before the base lays out the children, so the card gets its new height in the same
    // pass.
    place_inspect_card(size().x > size().y);
  }
  Node::layout_children();
}

// Makes the match in one of three ways: replayed from the last finished journal, resumed from the
// saved one, or started from the seats. Each gives either a match or a refusal, so one failure
// path below serves them all. The screen stays open after a failure with the reason in the log,
// and update does not step it because match_running_ is not set here.
void GameScreen::start_match() {
  if (watch_mode_) {
    rewards_ = std::make_unique<NoRewards>();
  } else {
    rewards_ = std::make_unique<AccountRewards>();
  }
  LiveMatch::Options options;
  // The match is given a bare pointer, so rewards_ has to live as long as the match. It is also
  // read later for the match summary and the abandon question.
  options.rewards = rewards_.get();
  // A watched match keeps no journal: there is nobody's match to resume.
  if (!watch_mode_) options.account = UserSession::account_id();
  // Subscribes before the match starts, so that signals raised during the start are heard. match_
  // is still empty at that point, which is why code reached from those signals has to test it.
  options.before_start = [this](GameState& s) {
    state_ = &s;
    subscribe(s);
  };
  LiveMatch::Made made;
  if (replay_) {
    const JournalStore::Loaded last = JournalStore(UserSession::account_id()).load_replay();
    if (last.journal) {
      made = LiveMatch::watch(*last.journal);
    } else {
      made.refusal = last.refusal.empty() ? "There is no finished match to watch." : last.refusal;
    }
  } else if (record_.resume) {
    made = LiveMatch::resume(options);
  } else {
    LiveMatch::Setup setup;
    for (const HandoffSeat& seat : selections_) setup.seats.push_back({seat.id, seat.is_ai});
    setup.seed = record_.seed;
    setup.daily = record_.daily;
    made = LiveMatch::start(options, setup);
  }
  if (!made.match) {
    // before_start may already have tied this screen to a state that did not become a match. Both
    // the connections and the pointer go before anything can read them again.
    connections_.clear();
    state_ = nullptr;
    // A saved match that cannot be played again says why; a new one that cannot start says so.
    on_log((record_.resume || replay_) && !made.refusal.empty() ? made.refusal : "Failed to start match");
    return;
  }
  // A new match keeps the state_ pointer that before_start set: moving the unique_ptr changes the
  // owner and leaves the match where it is in memory.
  match_ = std::move(made.match);
  if (record_.resume || replay_) {
    // A rebuilt match was rebuilt unheard: it is heard from now on and drawn as it stands.
    state_ = &match_->state();
    subscribe(*state_);
    // The seats are rebuilt from the characters so that restart_match can offer the same cast
    // again. Characters sharing an id get one seat: the ids a, b, b give the seats a and b, with
    // the computer flag taken from the first of them.
    selections_.clear();
    for (const Character& c : state_->characters()) {
      if (std::none_of(selections_.begin(), selections_.end(),
                       [&](const HandoffSeat& seat) { return seat.id == c.id(); })) {
        selections_.push_back({c.id(), c.is_ai()});
      }
    }
  }
  match_running_ = true;
  // The view needs its board and characters before snap_all can put the figures in place, and
  // before the camera looks for the player's tile.
  view_->set_board(&state_->board());
  view_->set_characters(&state_->characters());
  view_->snap_all();
  hud_->roster().build_rows(state_->characters());
  camera_->sweep_from_whole_board(player_focus());
  refresh();
  // Called by hand because a rebuilt match began its turn while nobody listened. It lays out the
  // player's options or sets the computer's walking speed, now that the view has its board.
  if (const Character* active = state_->active_character()) on_turn_began(*active);
}

// Ties this screen to one state. The connections are scoped and kept in connections_, so that list
// has to be cleared before another state is subscribed, as press_undo does, or the handlers for
// the old one would stay connected.
void GameScreen::subscribe(GameState& s) {
  connections_.push_back(s.log_message.connect_scoped([this](const std::string& text) { on_log(text); }));
  connections_.push_back(
      s.character_moved.connect_scoped([this](const Character& c, HexCoord from, HexCoord to) {
        view_->queue_move(c, from, to);
        // The walk is queued for every mover, but what follows concerns the computers' moves.
        // recording_recap is false on the player's own turn and in a replay, so both stop here
        // unless the match is a watched one.
        if (!recording_recap() && !watch_mode_) return;
        if (recording_recap()) recap_.moved(c);
        const Character* active = state_->active_character();
        // The comparison is by address: a character moved during somebody else's turn does not
        // pull the camera along, only the one whose turn it is does.
        if (&c == active && (watch_mode_ || UserPrefs::follow_computer())) camera_->follow(HexBoardView::centre_of(to));
      }));
  connections_.push_back(s.turn_began.connect_scoped([this](const Character& c) { on_turn_began(c); }));
  connections_.push_back(s.ability_triggered.connect_scoped(
      [this](const Character& c, const std::string& ability, HexCoord) { on_ability(c, ability); }));
  connections_.push_back(s.refusal_choice_required.connect_scoped(
      [this](const Character& defender, const Character& attacker) {
        // A replay answers from its journal.
        if (!replay_) prompts_.ask_refusal(attacker, count_in_hand(defender, "right_of_refusal"));
      }));
  connections_.push_back(
      s.ring_choice_required.connect_scoped([this](const Character& holder, const Character& opponent) {
        if (!replay_) prompts_.ask_ring(opponent, state_ && state_->active_character() == &holder);
      }));
  connections_.push_back(s.ring_changed.connect_scoped([this](const Character* holder, HexCoord) {
    if (recording_recap()) recap_.ring_changed(holder);
    refresh();
  }));
  connections_.push_back(s.loot_collected.connect_scoped([this](const Character& c, int, HexCoord) {
    if (!c.is_ai() || watch_mode_) SoundEffects::play(SoundEffect::GOLD);
    refresh_credits();
  }));
  // on_combat_finished switches back to the ambient music, unless the match ended with the fight.
  connections_.push_back(s.combat_started.connect_scoped([](Combat&) {
    if (AudioDirector* music = AudioDirector::instance()) music->play_battle();
  }));
  connections_.push_back(s.combat_finished.connect_scoped([this](Combat& fight) { on_combat_finished(fight); }));
  connections_.push_back(s.powerup_drawn.connect_scoped([this](const Character& c, const std::string& card) {
    if (!c.is_ai()) {
      // In a replay the card is told by the log; nothing waits for a tap.
      if (!replay_) moments_.add_reveal(card);
    } else if (recording_recap()) {
      recap_.found_card(c);
    }
  }));
  connections_.push_back(s.character_eliminated.connect_scoped([this](const Character& c) {
    if (recording_recap()) recap_.knocked_out(c);
    log_coloured(UiTheme::DANGER, format("%s is out", c.display_name().c_str()));
    refresh();
  }));
  connections_.push_back(s.match_won.connect_scoped([this](const Character& winner) {
    on_match_over(format("%s wins", winner.short_name().c_str()), Ending::VICTORY, winner);
  }));
  connections_.push_back(s.player_defeated.connect_scoped([this](const Character& fallen) {
    on_match_over(format("%s is out", fallen.short_name().c_str()), Ending::DEFEAT, fallen);
  }));
  connections_.push_back(s.board_collapsed.connect_scoped([this](const std::vector<HexCoord>& fallen) {
    if (recording_recap()) recap_.collapsed(fallen.size());
    // The preview, routes and tinted tiles may name tiles that have just fallen, so they are
    // dropped before the board is redrawn. Figures are snapped into place and do not finish walks
    // across tiles that are gone.
    cancel_preview();
    clear_board_marks();
    view_->snap_all();
    refresh();
  }));
  connections_.push_back(s.blaze_changed.connect_scoped([this](const std::vector<HexCoord>& coords) {
    // The whole set is replaced, so tiles that have stopped burning go out without being named.
    view_->burning = std::set<HexCoord>(coords.begin(), coords.end());
  }));
  connections_.push_back(
      s.magnet_pulled.connect_scoped([this](const Character& puller, const Character& victim, HexCoord, HexCoord) {
        // Only remembered here. step_match shows the notice just before the fight the pull leads
        // to, or forgets it when no fight comes of it.
        if (!victim.is_ai() && !replay_) moments_.add_magnet_pull(puller);
      }));
  connections_.push_back(s.board_powerup_played.connect_scoped(
      [this](const Character& c, const std::string& card) { on_board_powerup(c, card); }));
  connections_.push_back(s.blaze_burned.connect_scoped([this](const Character& c, HexCoord, bool fatal) {
    on_log(RichText::escape(
        format(fatal ? "%s is burned away by the blaze" : "%s is caught in the blaze", c.short_name().c_str())));
    refresh();
  }));
}

// Camera ------------------------------------------------------------------------------

float GameScreen::min_zoom() const { return camera_->min_zoom(); }
void GameScreen::zoom_by(float factor) { camera_->zoom_by(factor); }

// Gives the tile of the first living character the player controls. A watched match, a match not
// yet made, or a player already knocked out gives the middle of the board.
Vec2 GameScreen::player_focus() const {
  if (state_ && !watch_mode_) {
    for (const Character& c : state_->characters()) {
      if (!c.is_ai() && c.is_alive()) return HexBoardView::centre_of(c.coord());
    }
  }
  return view_->board_bounds().centre();
}

void GameScreen::recentre() {
  if (view_ == nullptr) return;
  camera_->recentre(player_focus());
}

// Watches the input and lets it pass: the answer is false on every path, so the children and the
// camera still receive the event. The fingers are tracked first because the pinch check at the end
// reads the updated count.
bool GameScreen::intercept_input(const InputEvent& event) {
  if (camera_ != nullptr) camera_->track_fingers(event);
  // A secondary click on a tile inspects it; a secondary drag stays the camera's pan, so
  // neither the press nor the release is taken here.
  if (view_ != nullptr && event.button == InputEvent::Button::SECONDARY) {
    if (event.type == InputEvent::Type::POINTER_DOWN) {
      inspect_press_ = event.position;
      inspect_pressed_ = true;
    } else if (event.type == InputEvent::Type::POINTER_UP && inspect_pressed_) {
      inspect_pressed_ = false;
      // Tells a click from a pan by the distance between press and release. A press at (100, 100)
      // released at (103, 104) has moved 5, and inspects the tile if that is within TAP_SLOP.
      if ((event.position - inspect_press_).length() <= HexBoardView::TAP_SLOP) {
        inspect(view_->coord_at_screen(event.position));
      }
    }
  }
  // Two fingers are a pinch or a pan, never a tap on a tile.
  if (view_ != nullptr && event.type == InputEvent::Type::TOUCH_DOWN && camera_->fingers_down() > 1) {
    view_->cancel_tap();
  }
  return false;
}

bool GameScreen::handle_input(const InputEvent& event) { return camera_ != nullptr && camera_->take_gesture(event); }

// HUD ----------------------------------------------------------------------------------

void GameScreen::refresh() {
  if (!state_ || state_->characters().empty()) return;
  const GameState& s = *state_;
  const Character* active = s.active_character();
  // After the end the turn display is left alone, so a late refresh does not write over what
  // show_ending put there.
  if (!s.finished() && active != nullptr) {
    hud_->show_turn(*active, s.round_number(), s.movement_left());
    if (active->is_ai()) {
      hud_->show_carried(active->credits_found());
    } else {
      refresh_credits();
    }
  }
  if (active != nullptr) view_->active_coord = active->coord();
  // A finished match gets an empty forecast, which takes the collapse marks off the board.
  view_->collapse_forecast = s.finished() ? std::map<HexCoord, int>{} : Collapse::forecast(s.round_number(), s.board());
  if (s.finished() || (active != nullptr && active->is_ai())) hud_->set_hover("");
  refresh_roster();
  refresh_actions(active);
  refresh_powerups(active);
  refresh_hint(active);
}

// Asks TurnOptions why each action is refused; an empty reason means the action is open. An action
// that does not apply, such as switching without a twin, is left at its default and not given a
// reason.
void GameScreen::refresh_actions(const Character* active) {
  const GameState& s = *state_;
  ActionRow::Actions actions;
  const bool players = !s.finished() && active != nullptr && !active->is_ai();
  if (players) {
    const TurnOptions options(s);
    actions.end_turn = options.end_turn_reason();
    if (options.twin() != nullptr) actions.switch_twin = options.twin_reason();
    if (options.holds_ring() && !options.fight_pending()) actions.drop_ring = options.drop_ring_reason();
    // Offered once the turn has a move in it; its reason says when that move is for keeps.
    if (match_ && s.moved_this_turn()) actions.undo = match_->flow().why_not_undo_move();
  }
  hud_->actions().show_actions(actions);
  hud_->powerups().set_manage_visible(players && !active->hand().empty());
}

// Makes one chip for each card in hand, duplicates included. The rules' own reason comes first,
// and the wait for the board is given only when the rules would allow the card. With no player's
// turn the list is empty, which clears the bar.
void GameScreen::refresh_powerups(const Character* active) {
  std::vector<PowerupBar::Chip> chips;
  if (!state_->finished() && active != nullptr && !active->is_ai()) {
    const TurnOptions options(*state_);
    for (const std::string& card : active->hand()) {
      std::string refusal = options.card_reason(card);
      if (refusal.empty() && busy_) refusal = WAIT_FOR_THE_BOARD;
      chips.push_back({card, std::move(refusal)});
    }
  }
  hud_->powerups().show_chips(chips);
}

void GameScreen::refresh_hint(const Character* active) {
  const GameState& s = *state_;
  // The recap of the computer's turns stands where the hint would.
  const bool quiet = watch_mode_ || replay_ || !match_running_ || s.finished() || active == nullptr || active->is_ai() ||
                     hud_->recap().visible();
  HintPanel::Turn turn;
  // Quiet also covers the case of no active character, so the hand may be read here without
  // another test.
  if (!quiet) {
    turn.threats = !view_->threat_tiles.empty();
    turn.out_of_movement = s.movement_left() <= 0.0;
    turn.holding_powerups = !active->hand().empty();
    turn.confirm_moves = UserPrefs::confirm_moves();
    // Movement left but no tinted tiles means the options have not been laid out yet; the hint is
    // told so and need not take it for a player with nowhere to go.
    turn.options_pending = view_->reachable.empty() && s.movement_left() > 0.0;
  }
  hud_->hint().show_for(quiet, turn);
}

void GameScreen::dismiss_hints() {
  UserPrefs::set_hints_enabled(false);
  hud_->hint().set_enabled(false);
  log_coloured(UiTheme::TEXT_DIM, "Hints off. How to Play is on the main menu.");
}

void GameScreen::refresh_roster() {
  if (!state_) return;
  hud_->roster().refresh(state_->characters(), state_->active_character());
}

// Shows the purse of the first character the player controls, whoever's turn it is. A match with
// only computers has no such purse and hides the display.
void GameScreen::refresh_credits() {
  if (!state_) return;
  for (const Character& c : state_->characters()) {
    if (!c.is_ai()) {
      hud_->show_credits(CreditWallet::balance(), c.credits_found(), CreditWallet::can_earn());
      return;
    }
  }
  hud_->hide_credits();
}

void GameScreen::on_tile_hovered(HexCoord coord) {
  if (!state_ || state_->finished()) {
    hud_->set_hover("");
    return;
  }
  const auto found = view_->reachable.find(coord);
  // Engage targets are stored with a cost of 0, so hovering over them gives no movement text;
  // neither does a tile outside the reachable set.
  if (found == view_->reachable.end() || found->second <= 0.0) {
    hud_->set_hover("");
    return;
  }
  const double cost = found->second;
  const double left = state_->movement_left();
  // With 5 movement left and a cost of 2, the text ends by saying that 3 are left after; with a
  // cost of 5 that part is dropped. A tile that starts a fight says so instead of giving the
  // remainder.
  std::string text = format("Move here: %s of %s movement", format_cost(cost).c_str(), format_cost(left).c_str());
  if (view_->threat_tiles.count(coord) > 0) {
    text += "   •   starts a fight";
  } else if (left - cost > 0.0) {
    text += format("   •   %s left after", format_cost(left - cost).c_str());
  }
  hud_->set_hover(text);
}

// Takes markup, so plain text has to be escaped by the caller. The line goes to two places:
// log_history_ drops its oldest entries beyond LOG_HISTORY_LIMIT, while the strip keeps every line
// of the match.
void GameScreen::on_log(const std::string& markup) {
  log_history_.push_back(markup);
  while (log_history_.size() > static_cast<std::size_t>(LOG_HISTORY_LIMIT)) log_history_.pop_front();
  hud_->log_strip().append(markup);
}

void GameScreen::log_coloured(Color colour, const std::string& text) { on_log(coloured(colour, text)); }

void GameScreen::show_log_history() {
  // The reference turns empty once the panel is gone, so a second tap on the strip does not open a
  // second panel over the first.
  if (log_history_panel_) return;
  std::vector<std::string> whole;
  EventLogPanel& strip = hud_->log_strip();
  for (std::size_t i = 0; i < strip.line_count(); ++i) whole.push_back(strip.line(i));
  std::vector<std::string> names;
  if (state_ != nullptr && !watch_mode_) {
    for (const Character& c : state_->characters()) {
      if (!c.is_ai()) names = {c.short_name(), c.display_name()};
    }
  }
  log_history_panel_ =
      NodeRef(open_holding_overlay(std::make_unique<LogHistoryPanel>(log_history_, std::move(whole), std::move(names))));
}

// Gives null when the screen is not in a tree; the overlay is then destroyed on return, since this
// function owns it.
Node* GameScreen::open_overlay(std::unique_ptr<Node> overlay) {
  if (tree() == nullptr) return nullptr;
  return tree()->open_overlay(std::move(overlay));
}

// For panels the player opens during play, such as settings or the hand: the match stands still
// while one is up. The match's own moments and fights use busy_ instead and go through
// open_overlay.
Node* GameScreen::open_holding_overlay(std::unique_ptr<Node> overlay) {
  Node* opened = open_overlay(std::move(overlay));
  if (opened != nullptr) holding_overlays_.emplace_back(opened);
  return opened;
}

// An overlay already queued for removal no longer counts, so the match need not wait for its node
// to be destroyed.
bool GameScreen::is_held_for_player() const {
  return std::any_of(holding_overlays_.begin(), holding_overlays_.end(), [](const NodeRef& overlay) {
    const Node* node = overlay.get();
    return node != nullptr && !node->is_queued_for_removal();
  });
}

// Turn flow ------------------------------------------------------------------------------

bool GameScreen::is_players_turn() const {
  if (!state_) return false;
  const Character* active = state_->active_character();
  return active != nullptr && !active->is_ai();
}

// The gate for nearly everything the player can press. It is false while a moment or a fight is
// shown, after the end, and throughout a replay.
bool GameScreen::player_may_act() const {
  return match_running_ && !replay_ && state_ && !state_->finished() && !busy_ && is_players_turn();
}

void GameScreen::on_turn_began(const Character& character) {
  refresh();
  if (!state_ || state_->finished()) return;
  // on_ability put the player here when the quicksand caught them. The entry is erased on the next
  // turn whether or not movement is left, so the notice appears at most once for each catch.
  if (held_.erase(character.player_index()) > 0 && state_->movement_left() <= 0.0) {
    // The match passes the turn on at once: only the board can say it was lost.
    hud_->banner().show_notice(format("%s is held fast by quicksand — this turn is lost", character.display_name().c_str()),
                               NOTICE_TIME);
  }
  view_->active_coord = character.coord();
  const Vec2 at = HexBoardView::centre_of(character.coord());
  if (!character.is_ai()) {
    // The player's own walks run at normal pace whatever the computer speed, and the camera gives
    // up following before it centres on the player.
    view_->set_walk_speed(1.0f);
    camera_->release_hold();
    camera_->centre_on(at);
    if (!recap_.empty() && UserPrefs::turn_recap()) hud_->show_recap(recap_.lines(), screen_size());
    // Cleared even when the preference hides the recap, so the next one tells only of the turns
    // since this one.
    recap_.clear();
    show_player_options();
    return;
  }
  view_->set_walk_speed(static_cast<float>(speed_factor()));
  hud_->recap().put_away();
  if (watch_mode_) camera_->release_hold();
  // At speed 0 the computers' turns are played out at once, and chasing each of them would only
  // throw the camera about.
  if (speed_ != 0 && (watch_mode_ || UserPrefs::follow_computer())) camera_->follow(at);
}

bool GameScreen::recording_recap() const { return !watch_mode_ && !replay_ && state_ && !is_players_turn(); }

// Steps through 1, 2, 4, 0 and back to 1. A watched match goes from 4 straight to 1, because at 0
// it would be over without being seen. The choice is stored, and a computer already walking takes
// the new pace at once.
void GameScreen::press_speed() {
  switch (speed_) {
    case 1:
      speed_ = 2;
      break;
    case 2:
      speed_ = 4;
      break;
    case 4:
      speed_ = watch_mode_ ? 1 : 0;
      break;
    default:
      speed_ = 1;
      break;
  }
  UserPrefs::set_computer_speed(speed_);
  hud_->show_speed(speed_);
  if (state_ && !is_players_turn()) view_->set_walk_speed(static_cast<float>(speed_factor()));
}

// Clears what the view shows, not the preview data this screen keeps; cancel_preview does that.
void GameScreen::clear_board_marks() {
  view_->reachable.clear();
  view_->threat_tiles.clear();
  view_->previewed = NOWHERE;
  view_->routes.clear();
  view_->route_index = 0;
}

// Starts the player's choices afresh: disarms Engage, drops the preview and asks the rules again
// which tiles can be reached. refresh comes last because the hint reads the new tiles. Callers
// check that it is the player's turn.
void GameScreen::show_player_options() {
  if (!state_) return;
  engage_armed_ = false;
  cancel_preview();
  clear_board_marks();
  const Character* active = state_->active_character();
  if (active == nullptr) return;
  const TurnOptions options(*state_);
  for (const ReachMap::Entry& entry : options.reachable()) view_->reachable[entry.coord] = entry.cost;
  view_->threat_tiles = options.threat_tiles();
  refresh();
}

void GameScreen::inspect(HexCoord coord) {
  if (!state_ || inspect_ == nullptr) return;
  const HexTile* tile = state_->board().get_tile(coord);
  if (tile == nullptr) return;
  // Costs and the hand are told as the player's own character sees them; a watched
  // match has nobody's hand to show.
  const Character* viewer = nullptr;
  if (!watch_mode_ && !replay_) {
    // The player's active character is preferred, which matters when they control more than one.
    // Otherwise the first living one is used, so costs can be read during a computer's turn as
    // well.
    const Character* active = state_->active_character();
    if (active != nullptr && !active->is_ai()) viewer = active;
    for (const Character& c : state_->characters()) {
      if (viewer == nullptr && !c.is_ai() && c.is_alive()) viewer = &c;
    }
  }
  if (tile->is_occupied()) {
    inspect_->show_character(state_->characters()[static_cast<std::size_t>(tile->occupant)], viewer);
  } else {
    inspect_->show_tile(*state_, coord, viewer);
  }
  // Placed after the content is set, since the height is measured from the new text.
  place_inspect_card(size().x > size().y);
}

bool GameScreen::is_inspecting() const { return inspect_ != nullptr && inspect_->visible(); }

// Handles a tap on a tinted tile in three ways: Engage when armed, a preview on the first tap when
// moves are confirmed, and the move itself otherwise. With confirmation on, tapping A, then B,
// then B again previews A, previews B and moves to B.
void GameScreen::press_tile(HexCoord coord) {
  if (!player_may_act() || view_->reachable.count(coord) == 0) return;
  hud_->recap().put_away();
  if (engage_armed_) {
    engage_armed_ = false;
    if (!match_->flow().engage(coord)) log_coloured(UiTheme::ACCENT, "Engage cannot reach that tile");
    cancel_preview();
    refresh();
    // New options are laid out only when nothing else is waiting. A fight, a reveal or an open
    // engagement comes first, and its own ending lays them out.
    if (!state_->finished() && is_players_turn() && state_->pending_combat() == nullptr &&
        !moments_.reveals_waiting() && !state_->engagement_waiting()) {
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

// Prepares the preview in a fixed order: the routes and the index first, then the rehearsal, then
// the line of text that reads the rehearsal's result. The camera is moved after the bar is open,
// to keep the tile clear of it.
void GameScreen::set_preview(HexCoord coord) {
  preview_coord_ = coord;
  view_->previewed = coord;
  preview_routes_ = TurnOptions(*state_).routes_to(coord);
  view_->routes.clear();
  for (const TurnOptions::Route& route : preview_routes_) view_->routes.push_back(route.tiles);
  view_->route_index = 0;
  MoveConfirmBar& bar = hud_->confirm_bar();
  bar.set_route(view_->route_index, static_cast<int>(view_->routes.size()));
  rehearse_route();
  write_preview_line();
  hud_->hint().put_away();
  bar.open();
  camera_->lift_clear_of(HexBoardView::centre_of(coord), hud_->confirm_bar_rect(screen_size()));
}

double GameScreen::preview_cost() const {
  const auto index = static_cast<std::size_t>(view_->route_index);
  // Without a listed route the cost is the one the reachable tiles carry. With routes, each has
  // its own cost, so a longer way round is priced as such.
  if (index >= preview_routes_.size()) {
    const auto found = view_->reachable.find(preview_coord_);
    return found != view_->reachable.end() ? found->second : 0.0;
  }
  return preview_routes_[index].cost;
}

// Drops the last route's rehearsal and odds before anything else, so an early return leaves the
// bar with no odds and not with those of another route. It then walks the chosen route through the
// rules without playing it, and starts an estimate if that walk ends in a fight.
void GameScreen::rehearse_route() {
  route_preview_.reset();
  odds_.reset();
  odds_text_.clear();
  hud_->confirm_bar().set_odds("");
  const auto index = static_cast<std::size_t>(view_->route_index);
  if (index >= preview_routes_.size()) return;
  route_preview_ = TurnOptions(*state_).preview(preview_routes_[index]);
  const std::optional<RoutePreview::Fight>& fight = route_preview_->fight();
  if (!route_preview_->walkable() || !fight || !fight->mover_then || !fight->opponent_then ||
      !UserPrefs::show_fight_odds()) {
    return;
  }
  FightOdds::Fight odds;
  // The mover may turn out to be the defender, so the sides are set from the rehearsal. The odds
  // are still told for the mover, as the fighters would stand on arrival.
  odds.attacker = fight->mover_attacks ? fight->mover_then.get() : fight->opponent_then.get();
  odds.defender = fight->mover_attacks ? fight->opponent_then.get() : fight->mover_then.get();
  odds.defender_tile = fight->defender_tile ? &*fight->defender_tile : nullptr;
  odds.player = fight->mover_then.get();
  odds.allowances = fight->given;
  // The same position and route give the same odds every time they are looked at.
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(preview_coord_.q)) << 32) ^
                            static_cast<std::uint32_t>(preview_coord_.r) ^ (static_cast<std::uint64_t>(index) << 48);
  // q fills the upper 32 bits of the key and r the lower 32, with the route index mixed in from
  // bit 48. The cast to unsigned keeps a negative r out of q's half. For q 1, r 2 and route 0 the
  // key is 4294967298, and in round 3 the value mixed with the match seed is 4294967301.
  odds_ = std::make_unique<FightOdds>(odds, Rng::mix_seed(match_->seed(), key + state_->round_number()));
  if (!odds_->valid()) odds_.reset();
}

// Writes the line on the confirm bar from the rehearsal, with a fallback to the tile when there is
// nothing to tell. A cost of 2 with 5 movement left reads as 2 of 5, leaving 3; when nothing is
// left over, the last part is dropped.
void GameScreen::write_preview_line() {
  const double cost = preview_cost();
  const double left = state_->movement_left();
  std::string line = format("Move here for %s of %s movement", format_cost(cost).c_str(), format_cost(left).c_str());
  if (left - cost > 0.0) line += format(", leaving %s", format_cost(left - cost).c_str());
  line += ".";
  bool told = false;
  if (route_preview_ && route_preview_->walkable()) {
    const RoutePreview& walk = *route_preview_;
    bool stops = false;
    for (const RoutePreview::Effect& effect : walk.effects()) {
      // Quicksand and teleport have sentences of their own that say the walk stops, so the general
      // remarks below are held back for them.
      stops = stops || effect.kind == RoutePreview::Effect::Kind::QUICKSAND ||
              effect.kind == RoutePreview::Effect::Kind::TELEPORT;
    }
    for (const std::string& sentence : walk.sentences()) {
      line += "  " + sentence + ".";
      told = true;
    }
    // Said once, unless the tile that does it already said so.
    if (walk.costs_next_turn() && !stops) {
      line += "  This move costs you your next turn.";
    } else if (walk.ends_turn_early() && !stops && !walk.knocks_out()) {
      line += "  Your turn ends there.";
    }
  }
  const HexTile* tile = state_->board().get_tile(preview_coord_);
  if (told) {
    // The rules walked the route and said what it does.
  } else if (view_->threat_tiles.count(preview_coord_) > 0 && !route_preview_) {
    line += "  This starts a fight you cannot decline.";
  } else if (tile != nullptr && tile->ability) {
    line += format("  Tile: %s.", PowerupData::title_form(std::string(TileAbilities::name(*tile->ability))).c_str());
  }
  if (view_->routes.size() > 1) line += "  Tap Route to take a different way round.";
  hud_->confirm_bar().set_line(line);
}

// Refines the estimate a little each frame, within ODDS_BUDGET, so the screen does not stall while
// the fight is worked out. The bar is written only when the text has changed, and nothing more is
// done once the estimate has settled.
void GameScreen::step_fight_odds() {
  if (!odds_ || odds_->settled()) return;
  const std::string text = odds_->step_within(ODDS_BUDGET, odds_clock_).text();
  if (text == odds_text_) return;
  odds_text_ = text;
  hud_->confirm_bar().set_odds(text);
}

void GameScreen::on_ability(const Character& character, const std::string& ability) {
  if (character.is_ai() || replay_ || watch_mode_ || ability != TileAbilities::name(TileAbility::QUICKSAND)) return;
  // Kept until this player's next turn begins, when on_turn_began uses it to explain why that turn
  // was lost.
  held_.insert(character.player_index());
  hud_->banner().show_notice(format("%s is caught in quicksand — the walk stops here and the next turn is lost",
                                    character.display_name().c_str()),
                             NOTICE_TIME);
}

void GameScreen::next_route() {
  if (!player_may_act() || view_->routes.size() < 2) return;
  // Goes round in a circle: with three routes the index runs 0, 1, 2 and back to 0. The odds and
  // the text are then made again for the new route.
  view_->route_index = (view_->route_index + 1) % static_cast<int>(view_->routes.size());
  hud_->confirm_bar().set_route(view_->route_index, static_cast<int>(view_->routes.size()));
  rehearse_route();
  write_preview_line();
}

// Drops both halves of the preview: the data kept here and the marks on the view, together with
// the confirm bar. Calling it with no preview open is harmless, so other actions use it without
// asking first.
void GameScreen::cancel_preview() {
  preview_coord_ = NOWHERE;
  preview_routes_.clear();
  route_preview_.reset();
  odds_.reset();
  odds_text_.clear();
  if (view_ == nullptr) return;
  view_->previewed = NOWHERE;
  view_->routes.clear();
  view_->route_index = 0;
  hud_->confirm_bar().close();
}

void GameScreen::confirm_preview() {
  if (!player_may_act() || preview_coord_ == NOWHERE) return;
  // The reachable tiles may have changed since the preview was opened, so a tile no longer among
  // them cancels the preview and is not moved to.
  if (view_->reachable.count(preview_coord_) == 0) {
    cancel_preview();
    return;
  }
  commit_move(preview_coord_);
}

void GameScreen::commit_move(HexCoord coord) {
  if (hud_->confirm_bar().dont_ask_again()) {
    UserPrefs::set_confirm_moves(false);
    log_coloured(UiTheme::TEXT_DIM, "Move confirmations off. Turn them back on in Settings.");
  }
  std::vector<HexCoord> route;
  // Copied before cancel_preview, which empties the view's routes. Without a preview the route
  // stays empty and the flow is given just the destination.
  if (!view_->routes.empty()) route = view_->routes[static_cast<std::size_t>(view_->route_index)];
  cancel_preview();
  view_->selected = coord;
  // What the pointer rested on said what this move would cost; it is spent now.
  view_->hovered = NOWHERE;
  hud_->set_hover("");
  match_->flow().move(coord, route);
  // The move may have led to a fight, a found card or an engagement. These are handled by
  // step_match in later frames, so new options are not laid out over them.
  if (state_->pending_combat() == nullptr && !moments_.reveals_waiting() && !state_->engagement_waiting()) {
    show_player_options();
  } else {
    refresh();
  }
}

void GameScreen::toggle_engage() {
  // A second press on the card disarms it, and the ordinary options come back.
  if (engage_armed_) {
    show_player_options();
    return;
  }
  const TurnOptions options(*state_);
  std::map<HexCoord, double> targets;
  for (const HexCoord coord : options.engage_targets()) targets[coord] = 0.0;
  if (targets.empty()) {
    log_coloured(UiTheme::ACCENT, options.engage_reason());
    return;
  }
  engage_armed_ = true;
  cancel_preview();
  // The targets take the place of the movement tiles, so press_tile accepts just these while
  // Engage is armed.
  view_->reachable = std::move(targets);
  view_->threat_tiles.clear();
  refresh();
  hud_->show_status("Engage — tap any tile, or tap the card again to cancel");
}

void GameScreen::press_powerup(const std::string& card_id) {
  if (!player_may_act()) return;
  // Engage needs a target, so pressing it arms the board and plays nothing yet; the card goes to
  // the flow once a tile is tapped. Other cards are played at once.
  if (card_id == "engage") {
    toggle_engage();
    return;
  }
  if (!match_->flow().play_card(card_id)) {
    log_coloured(UiTheme::ACCENT, format("%s cannot be used right now", PowerupData::display_name(card_id).c_str()));
    return;
  }
  cancel_preview();
  refresh();
  // A card can change movement or the tiles within reach, so the options are asked for again.
  show_player_options();
}

void GameScreen::open_powerup_hand() {
  if (!player_may_act() || state_->active_character()->hand().empty()) return;
  const Character& me = *state_->active_character();
  // The panel gets its own copy of the hand, so a discard can change the hand while the panel is
  // open.
  auto panel = std::make_unique<PowerupHandPanel>(std::vector<std::string>(me.hand().begin(), me.hand().end()),
                                                  *state_);
  panel->discard_requested.connect([this](const std::string& card) { discard(card); });
  open_holding_overlay(std::move(panel));
}

void GameScreen::discard(const std::string& card_id) {
  if (!state_ || state_->finished() || !is_players_turn()) return;
  const std::string card = card_id;  // the panel's copy goes with the panel
  if (!match_->flow().discard_card(card)) return;
  log_coloured(UiTheme::TEXT_DIM, format("Discarded %s.", PowerupData::display_name(card).c_str()));
  refresh();
  show_player_options();
}

void GameScreen::press_switch_twin() {
  if (!player_may_act()) return;
  if (!match_->flow().switch_twin()) return;
  // Read again after the switch: the other twin is now the active character, and the marker, the
  // camera and the options have to follow it.
  const Character& now = *state_->active_character();
  view_->active_coord = now.coord();
  camera_->centre_on(HexBoardView::centre_of(now.coord()));
  show_player_options();
  refresh();
}

void GameScreen::press_drop_ring() {
  if (!player_may_act() || !state_->active_character()->has_ring()) return;
  prompts_.ask_drop_ring();
}

// Taking a move back gives a whole new match, not a change to the present one. If it is refused,
// the present match goes on and the reason is logged.
void GameScreen::press_undo() {
  if (!player_may_act()) return;
  LiveMatch::Made made = match_->undo_move();
  if (!made.match) {
    log_coloured(UiTheme::ACCENT, made.refusal);
    return;
  }
  // The old match is read by the board and the HUD until they are given the new one.
  std::unique_ptr<LiveMatch> old = std::move(match_);
  // Cuts the old state's handlers before the new one is subscribed, since both use the same list.
  connections_.clear();
  match_ = std::move(made.match);
  state_ = &match_->state();
  subscribe(*state_);
  view_->set_board(&state_->board());
  view_->set_characters(&state_->characters());
  view_->selected = NOWHERE;
  view_->snap_all();
  hud_->roster().build_rows(state_->characters());
  // The old match goes only now that the board, the figures and the roster all point at the new
  // one.
  old.reset();
  log_coloured(UiTheme::TEXT_DIM, "Move taken back.");
  refresh();
  show_player_options();
}

void GameScreen::press_end_turn() {
  if (!player_may_act()) return;
  const std::string refusal = TurnOptions(*state_).end_turn_reason();
  if (!refusal.empty()) {
    log_coloured(UiTheme::ACCENT, refusal);
    return;
  }
  end_turn();
}

void GameScreen::end_turn() {
  // Checked here as well as in press_end_turn, because finish_auto_end comes this way without
  // asking for the reason.
  if (!state_ || TurnOptions(*state_).must_still_move()) return;
  hud_->recap().put_away();
  // The marks go before the flow ends the turn: a turn that begins inside that call may lay out
  // new ones, which must not be wiped afterwards.
  clear_board_marks();
  hud_->set_hover("");
  match_->flow().end_turn();
}

// The frame's work. The hint, the odds and the music go on whatever the match waits for; the match
// itself moves only when it is running, nothing is being shown and no panel holds it. Walks are
// waited for except when the computers' turns are played out at once.
void GameScreen::update(double seconds) {
  if (hud_ != nullptr) hud_->hint().new_frame();
  step_fight_odds();
  if (ambient_requested_) {
    // Asked for after the frame that built the screen, so a director made by the request
    // is set up first.
    ambient_requested_ = false;
    if (AudioDirector* music = AudioDirector::instance()) music->play_ambient();
  }
  std::erase_if(holding_overlays_, [](const NodeRef& overlay) { return !overlay; });
  if (!match_running_ || !state_ || state_->finished() || busy_ || is_held_for_player()) return;
  if (speed_ == 0 && !is_players_turn() && !replay_) {
    play_out_computer_turns();
    return;
  }
  if (view_->is_animating()) return;
  // Only the computer's part and a replay are sped up. With a factor of 4, a frame of 0.05 seconds
  // counts as 0.2 towards the computer's pause, while the player's turn runs in real time.
  step_match(is_players_turn() && !replay_ ? seconds : seconds * speed_factor());
}

// One step of the match in its fixed order of waits: a moment to show, the player's
// answer to a question, a fight, the player's turn, the computer's. True when the match
// moved on and may take the next step at once.
bool GameScreen::step_match(double seconds) {
  if (show_next_moment()) return false;
  // The player's answer to a refusal or ring question is never overtaken by the match.
  if (prompts_.any_open()) return false;
  MatchFlow& flow = match_->flow();
  const MatchFlow::Next next = flow.next();
  if (replay_) return step_replay(next, seconds);
  // A pull whose engagement ended without a fight (refused, stood down) is not announced
  // later before some other fight.
  if (state_->pending_combat() == nullptr) moments_.forget_magnet_pull();
  switch (next) {
    case MatchFlow::Next::OVER:
      return false;
    case MatchFlow::Next::REFUSAL:
    case MatchFlow::Next::RING:
      // Asked as the engagement raised it; a match rebuilt at the question asks it here.
      if (const auto question = flow.question()) {
        if (question->ring) {
          prompts_.ask_ring(*question->other, state_->active_character() == question->asked);
        } else {
          prompts_.ask_refusal(*question->other, count_in_hand(*question->asked, "right_of_refusal"));
        }
      }
      return false;
    case MatchFlow::Next::COMPUTER_FIGHT:
      // The match moves on by itself here, and what it changes shows.
      request_redraw();
      flow.step();
      refresh();
      return true;
    case MatchFlow::Next::PLAYER_FIGHT:
    case MatchFlow::Next::FIGHT_OVER:
      // A magnet pull is explained before the fight it caused. Closing the notice opens the fight,
      // so this step must not open it too.
      if (const Character* puller = moments_.take_magnet_pull()) {
        show_magnet_notice(*puller);
        return false;
      }
      present_combat();
      return false;
    case MatchFlow::Next::PLAYER_TURN:
      maybe_auto_end_turn();
      return false;
    case MatchFlow::Next::COMPUTER_TURN:
      break;
  }
  // The computer's pause is counted here, frame by frame.
  request_update();
  // The pause is counted in the seconds passed in, already scaled by the speed.
  // play_out_computer_turns passes the whole AI_TURN_DELAY, so a pause just reset to that length
  // falls to 0 and the step is taken at once.
  ai_cooldown_ -= seconds;
  if (ai_cooldown_ > 0.0) return false;
  request_redraw();
  ai_cooldown_ = AI_TURN_DELAY;
  flow.step();
  computer_turn_taken.emit();
  refresh();
  return true;
}

// A replay: the computer's part as in a match, the player's decisions read back from the
// journal at the same pace.
bool GameScreen::step_replay(MatchFlow::Next next, double seconds) {
  if (next == MatchFlow::Next::OVER) return false;
  ai_cooldown_ -= seconds;
  if (ai_cooldown_ > 0.0) return false;
  ai_cooldown_ = AI_TURN_DELAY;
  MatchFlow& flow = match_->flow();
  // The computer's part is worked out again by the flow, while the player's decisions come one by
  // one from the journal. Each kind of step waits for the same pause.
  if (next == MatchFlow::Next::COMPUTER_TURN || next == MatchFlow::Next::COMPUTER_FIGHT) {
    flow.step();
  } else if (MatchReplayer* replayer = match_->replayer(); replayer != nullptr && !replayer->play_next()) {
    // The journal has no more decisions: the replay stops where the match was left.
    match_running_ = false;
    log_coloured(UiTheme::TEXT_DIM, replayer->refusal().empty() ? "End of the replay." : replayer->refusal());
    offer_replay_end();
    return false;
  }
  computer_turn_taken.emit();
  refresh();
  return true;
}

void GameScreen::offer_replay_end() {
  auto panel = std::make_unique<ConfirmPanel>("Replay over", "That was the match as it was played.", "Main Menu", "",
                                              false);
  panel->set_name("ReplayOverPrompt");
  panel->confirmed.connect([this] { leave_to_menu(); });
  open_overlay(std::move(panel));
}

void GameScreen::watch_replay() {
  HandoffRecord record;
  record.replay = true;
  if (tree() != nullptr) tree()->set_screen(std::make_unique<GameScreen>(std::move(record), hooks_));
}

// Straight to the player's turn: the same steps in the same order, without the waits
// between them; the recap tells what happened.
void GameScreen::play_out_computer_turns() {
  request_redraw();
  // The limit keeps one frame from running on without end; what remains is played in the next
  // frame. The loop also stops at the player's turn, at the end of the match, or when something
  // needs to be shown.
  for (int i = 0; i < MAX_STEPS_AT_ONCE; ++i) {
    if (busy_ || state_->finished() || is_players_turn() || is_held_for_player()) break;
    // Walks queued by the step before are finished at once, so each step starts with the figures
    // where the match has them.
    view_->snap_all();
    if (!step_match(AI_TURN_DELAY)) break;
  }
  view_->snap_all();
}

bool GameScreen::show_next_moment() {
  const std::optional<MatchMoments::Moment> moment = moments_.take_next();
  if (!moment) return false;
  // Stays set until the overlay's closed signal reaches after_overlay_closed, so the match does
  // not move on beneath the picture or the card.
  busy_ = true;
  std::unique_ptr<Node> overlay;
  if (moment->knockout) {
    auto screen = std::make_unique<EliminationScreen>(*moment->knockout->winner, *moment->knockout->loser);
    screen->closed.connect([this] { after_overlay_closed(); });
    overlay = std::move(screen);
  } else {
    auto panel = std::make_unique<PowerupRevealPanel>(moment->reveal);
    panel->closed.connect([this] { after_overlay_closed(); });
    overlay = std::move(panel);
  }
  open_overlay(std::move(overlay));
  return true;
}

void GameScreen::after_overlay_closed() {
  busy_ = false;
  refresh();
  if (state_ && !state_->finished() && is_players_turn()) show_player_options();
}

void GameScreen::show_magnet_notice(const Character& puller) {
  busy_ = true;
  cancel_preview();
  auto notice = std::make_unique<MagnetNotice>(puller.short_name());
  notice->closed.connect([this] {
    // Has to be cleared first, because present_combat returns without doing anything while busy_
    // is set.
    busy_ = false;
    present_combat();
  });
  open_overlay(std::move(notice));
}

void GameScreen::present_combat() {
  if (busy_ || !state_) return;
  Combat* fight = state_->pending_combat();
  if (fight == nullptr) return;
  busy_ = true;
  cancel_preview();
  view_->hovered = NOWHERE;
  hud_->set_hover("");
  view_->reachable.clear();
  view_->threat_tiles.clear();
  if (hooks_.combat && tree() != nullptr) {
    // The combat screen may close after this screen has gone. The reference is tested before this
    // object is touched, since the captured pointer alone could not tell.
    NodeRef self(this);
    auto overlay = hooks_.combat(match_->flow(), [this, self] {
      if (self) finish_presented_combat();
    });
    // A hook may also give no screen; the fight is then settled without one, as if there were no
    // hook.
    if (overlay) {
      open_overlay(std::move(overlay));
      return;
    }
  }
  // Without a combat screen the player's side is played with the computer's choices, and
  // the fight is settled at once.
  match_->flow().fight_auto();
  finish_presented_combat();
}

void GameScreen::finish_presented_combat() {
  if (!state_) return;
  // Tells on_combat_finished that the player has just seen this fight, so no banner repeats it. It
  // is set before the calls that can finish the fight and cleared again after them.
  player_fought_ = true;
  // A fight its screen left unfinished is played to its end with the computer's choices;
  // a computer's turn that the fight cut short ends with it.
  MatchFlow& flow = match_->flow();
  if (flow.next() == MatchFlow::Next::PLAYER_FIGHT) flow.fight_auto();
  flow.leave_fight();
  player_fought_ = false;  // also when the fight ended without a result
  // busy_ stays set when the fight ended the match, so nothing moves behind the end screen.
  if (state_->finished()) return;
  busy_ = false;
  ai_cooldown_ = AI_TURN_DELAY;
  refresh();
  if (is_players_turn()) show_player_options();
}

void GameScreen::maybe_auto_end_turn() {
  // This is reached each frame of the player's turn, so the flag keeps the message and the timer
  // to one for each ending.
  if (auto_ending_ || state_->finished()) return;
  const bool movement_left = state_->movement_left() > 0.0;
  // Read from the match rather than the tinted tiles, so movement given by a powerup
  // counts even before the options are shown again.
  const bool stranded = !TurnOptions(*state_).can_move();
  // Ends the turn in two cases: no movement left, or movement left but no tile it can pay for.
  // With 2 movement and every way closed, the log says there is nowhere to go.
  if (movement_left && !stranded) return;
  auto_ending_ = true;
  log_coloured(UiTheme::TEXT_DIM, movement_left ? "Nowhere left to go — ending turn." : "Out of movement — ending turn.");
  after(AUTO_END_DELAY, [this] { finish_auto_end(); });
}

void GameScreen::finish_auto_end() {
  // auto_ending_ stays set while this waits, so maybe_auto_end_turn does not start a second timer
  // meanwhile.
  if (is_held_for_player()) {
    // The turn ends once the player is back, without announcing it twice.
    after(AI_TURN_DELAY, [this] { finish_auto_end(); });
    return;
  }
  // Cleared before the checks below, so a turn they keep alive can still be ended automatically
  // later on.
  auto_ending_ = false;
  // The player may have ended the turn by hand during the delay; a late timer must not end
  // somebody else's.
  if (!state_ || state_->finished() || !is_players_turn()) return;
  // A powerup that gave movement, a fight, a reveal or a question keeps the turn going.
  if (state_->movement_left() > 0.0 && TurnOptions(*state_).can_move()) return;
  if (state_->pending_combat() != nullptr || moments_.reveals_waiting()) return;
  if (prompts_.any_open() || state_->engagement_waiting() || busy_) return;
  end_turn();
}

void GameScreen::on_combat_finished(Combat& fight) {
  const CombatSide* won = fight.winner();
  const CombatSide* lost = fight.loser();
  bool knockout = false;
  // Only a fatal win by the player earns the elimination screen. It is queued as a moment and
  // shown by step_match once the fight is out of the way.
  if (fight.was_fatal() && won != nullptr && lost != nullptr && !won->character->is_ai() && !replay_) {
    moments_.add_knockout(*won->character, *lost->character);
    knockout = true;
  }
  if (recording_recap()) recap_.fought(fight);
  if (player_fought_) {
    player_fought_ = false;
  } else if (!knockout && speed_ != 0) {
    // The banner's time shrinks with the speed, so a factor of 4 shows it for a quarter as long.
    // At speed 0 there is none, as the computers' turns run through in one go.
    hud_->banner().show_fight(fight, CombatBanner::SHOW_TIME / speed_factor());
  }
  if (state_ && !state_->finished()) {
    if (AudioDirector* music = AudioDirector::instance()) music->play_ambient();
  }
  refresh();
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

void GameScreen::on_match_over(const std::string& character_text, Ending ending, const Character& character) {
  // A replay has no rewards to sum up and no rematch to offer, so it shows the result and asks
  // only about leaving.
  if (replay_) {
    hud_->show_ending(character_text, state_ ? state_->round_number() : 0);
    clear_board_marks();
    hud_->actions().show_actions({});
    busy_ = true;
    offer_replay_end();
    return;
  }
  hud_->show_ending(character_text, state_ ? state_->round_number() : 0);
  inspect_->close();
  engage_armed_ = false;
  cancel_preview();
  clear_board_marks();
  hud_->actions().show_actions({});
  hud_->powerups().hide();
  hud_->hint().put_away();
  hud_->banner().hide();  // the end screen tells how the last fight went
  // Reveals and knockouts still waiting would otherwise have nobody left to show them to once the
  // end screen is up.
  moments_.clear();
  busy_ = true;
  std::unique_ptr<EndScreen> end_screen;
  // The hook is asked first; an unset hook or an empty answer gives the built-in screen for the
  // ending. Whichever it is, closing it leads to the offer of another match.
  if (hooks_.end) end_screen = hooks_.end(ending, character);
  if (!end_screen) {
    if (ending == Ending::VICTORY) {
      end_screen = std::make_unique<VictoryScreen>(&character);
    } else {
      end_screen = std::make_unique<DefeatScreen>(&character);
    }
  }
  end_screen->closed.connect([this] { offer_another_match(); });
  open_overlay(std::move(end_screen));
}

void GameScreen::offer_another_match() {
  std::unique_ptr<ConfirmPanel> offer = MatchSummaryPanel::play_again_offer(state_, rewards_.get());
  // The offer may be a plain question or a full summary. Only the summary can show the seed and
  // the replay button, so the cast decides whether they are added.
  if (auto* summary = dynamic_cast<MatchSummaryPanel*>(offer.get()); summary != nullptr && match_) {
    summary->show_seed(SeedCode::grouped(match_->seed()), match_->journal().daily);
    // The stored journal is loaded here just to see that it can be read, so the button does not
    // lead to a replay that would be refused at once.
    if (JournalStore(UserSession::account_id()).load_replay().journal) {
      summary->offer_replay();
      summary->replay_requested.connect([this] { watch_replay(); });
    }
  }
  offer_another_match_(std::move(offer));
}

void GameScreen::offer_another_match_(std::unique_ptr<ConfirmPanel> panel) {
  panel->set_name("PlayAgainPrompt");
  panel->confirmed.connect([this] { restart_match(); });
  panel->cancelled.connect([this] { leave_to_menu(); });
  open_overlay(std::move(panel));
}

// Leaving ---------------------------------------------------------------------------------

void GameScreen::open_settings() {
  if (!hooks_.settings) return;
  // The settings panel keeps this callback and may use it after the screen has gone, so the
  // reference is tested before the call.
  std::function<void()> abandon = [self = NodeRef(this), this] {
    if (self) request_abandon();
  };
  const std::uint64_t seed = match_ ? match_->seed() : 0;
  const std::string daily = match_ ? match_->journal().daily : std::string();
  if (std::unique_ptr<Node> panel = hooks_.settings(abandon, seed, daily)) open_holding_overlay(std::move(panel));
}

void GameScreen::request_abandon() {
  // With no match under way there is nothing to lose, so the player goes to the menu without being
  // asked.
  if (!match_running_ || !state_ || state_->finished()) {
    leave_to_menu();
    return;
  }
  std::unique_ptr<ConfirmPanel> panel = MatchSummaryPanel::abandon_question(state_, rewards_.get());
  panel->set_name("AbandonPrompt");
  panel->confirmed.connect([this] { leave_to_menu(); });
  open_holding_overlay(std::move(panel));
}

void GameScreen::restart_match() {
  HandoffRecord record;
  // The same cast plays again on a new screen. For a resumed match these are the seats start_match
  // rebuilt from its characters.
  record.selections = selections_;
  record.watch_mode = watch_mode_;
  record.seed = 0;
  if (tree() != nullptr) tree()->set_screen(std::make_unique<GameScreen>(std::move(record), hooks_));
}

// Goes to the menu if the hook gives one. Nothing may follow set_screen here, as this screen may
// be gone after it.
void GameScreen::leave_to_menu() {
  if (tree() == nullptr) return;
  if (hooks_.menu) {
    if (auto screen = hooks_.menu()) {
      tree()->set_screen(std::move(screen));
      return;
    }
  }
  // No menu to go back to: leaving the match leaves the game.
  if (App* app = App::current()) app->quit();
}

}  // namespace quillon
