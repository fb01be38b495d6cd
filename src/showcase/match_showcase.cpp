/*
 * Plays a seeded match by script until a chosen moment is on screen. make finds the name in a
 * table, builds the seats and returns the screen, and settle advances the tree in fixed steps
 * until the screen reports ready. The work is done in update, which stages the characters once and
 * then, call by call, recognises the moment, closes an overlay in the way or takes one step of the
 * player's turn. clock_ runs through it all, and the two seen-at times stay negative until the
 * moment first appears, so that the waits count from there.
 */
#include "showcase/match_showcase.hpp"

#include <map>

#include <algorithm>

#include "core/account/device_auth.hpp"
#include "core/account/user_session.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/fight/combat.hpp"
#include "core/hex/hex.hpp"
#include "core/match/game_state.hpp"
#include "core/match/turn_options.hpp"
#include "showcase/match_scenario.hpp"
#include "showcase/shot_profile.hpp"
#include "core/rules/game_config.hpp"
#include "engine/scene_tree.hpp"
#include "ui/widgets/confirm_panel.hpp"
#include "ui/match/defeat_screen.hpp"
#include "ui/match/end_screen.hpp"
#include "ui/match/elimination_screen.hpp"
#include "ui/board/hex_board_view.hpp"
#include "ui/match/magnet_notice.hpp"
#include "ui/match/match_summary_panel.hpp"
#include "ui/cards/powerup_reveal_panel.hpp"
#include "ui/match/roster_panel.hpp"
#include "ui/match/victory_screen.hpp"
#include "core/settings/user_prefs.hpp"
#include "ui/match/combat_banner.hpp"
#include "ui/match/hint_panel.hpp"
#include "ui/match/match_hud.hpp"

namespace quillon {
namespace {

// The step settle advances by, in seconds; its cap of 72,000 such frames comes to twenty minutes
// of match time.
constexpr double FRAME = 1.0 / 60.0;
constexpr int MIDDLE_ROUND = 4;
constexpr int SUMMARY_BALANCE = 120;
constexpr double OPENING_MOMENT = 0.75;
// End screens are shown once their fade and most of their frames have played.
constexpr double END_SCREEN_SETTLE = 1.5;

// The flag is worked out before the push, so with a player the first id gets false and the later
// ones true; when watching, each id gets true. The order of ids therefore decides who the player
// is. A seed beyond the signed range wraps to a negative number.
HandoffRecord seats(const std::vector<const char*>& ids, bool player, std::uint64_t seed) {
  HandoffRecord record;
  record.seed = static_cast<std::int64_t>(seed);
  record.watch_mode = !player;
  for (const char* id : ids) record.selections.push_back({id, !player || !record.selections.empty()});
  return record;
}

// Which moment each picture is of, and who plays it.
enum class Cast { FOUR, SIX, DUEL_OF_THREE, THREE, DUEL };
struct Entry {
  const char* name;
  MatchShowcase::Moment moment;
  Cast cast;
  bool player;
};
using M = MatchShowcase::Moment;
// A row's place here is its place in the list of names. The two rows without a player, victory and
// play_again, are watched matches. A name beginning with "summary_" also makes the screen use the
// made-up profile, so a new summary row has to keep that prefix.
constexpr Entry ENTRIES[] = {
    {"match", M::MIDDLE, Cast::FOUR, true},
    {"match_landscape", M::MIDDLE, Cast::FOUR, true},
    {"match_opening", M::OPENING, Cast::SIX, true},
    {"log_history", M::HISTORY, Cast::FOUR, true},
    {"prompt_refusal", M::REFUSAL, Cast::FOUR, true},
    {"prompt_ring", M::RING, Cast::FOUR, true},
    {"abandon", M::ABANDON, Cast::FOUR, true},
    {"victory", M::VICTORY, Cast::FOUR, false},
    {"defeat", M::DEFEAT, Cast::DUEL_OF_THREE, true},
    {"elimination", M::ELIMINATION, Cast::SIX, true},
    {"match_preview", M::PREVIEW, Cast::FOUR, true},
    {"match_powerups", M::POWERUPS, Cast::FOUR, true},
    {"match_hint", M::HINT, Cast::FOUR, true},
    {"combat_banner", M::BANNER, Cast::FOUR, true},
    {"magnet_notice", M::MAGNET, Cast::FOUR, true},
    {"powerup_reveal_in_match", M::REVEAL, Cast::FOUR, true},
    {"match_collapse", M::COLLAPSE, Cast::FOUR, true},
    {"match_inspect_tile", M::INSPECT_TILE, Cast::FOUR, true},
    {"match_inspect_rival", M::INSPECT_RIVAL, Cast::FOUR, true},
    {"match_fight_odds", M::FIGHT_ODDS, Cast::FOUR, true},
    {"play_again", M::PLAY_AGAIN, Cast::FOUR, false},
    {"summary_win", M::SUMMARY_WIN, Cast::THREE, true},
    {"summary_defeat", M::SUMMARY_DEFEAT, Cast::DUEL, true},
    {"summary_elimination", M::SUMMARY_ELIMINATION, Cast::SIX, true},
};

// The first id is the one that takes the player's seat when there is a player. FOUR leaves the
// switch for the last return, so that the function ends in a value whatever it is given.
std::vector<const char*> cast_of(Cast cast) {
  switch (cast) {
    case Cast::SIX:
      return {"zyxtal", "alice", "old_growth", "nyx_9", "fabe", "malone"};
    case Cast::DUEL_OF_THREE:
      return {"wild_bill", "zyxtal", "alice"};
    case Cast::THREE:
      return {"wild_bill", "alice", "fabe"};
    case Cast::DUEL:
      return {"wild_bill", "zyxtal"};
    case Cast::FOUR:
      break;
  }
  return {"wild_bill", "alice", "old_growth", "nyx_9"};
}

}  // namespace

std::vector<std::string> MatchShowcase::screen_names() {
  std::vector<std::string> names;
  for (const Entry& entry : ENTRIES) names.emplace_back(entry.name);
  return names;
}

std::unique_ptr<Node> MatchShowcase::make(const std::string& name, std::uint64_t seed) {
  for (const Entry& entry : ENTRIES) {
    if (name != entry.name) continue;
    if (name.starts_with("summary_")) {
      // The profile has to be switched first: the account and the credits that follow would
      // otherwise go to the storage in use before. The credits are topped up by the difference, so
      // a balance of 150 banks -30.
      ShotProfile::use();
      UserSession::adopt({{"id", DeviceAuth::ACCOUNT_ID}, {"kind", DeviceAuth::KIND}, {"display_name", "Player"}});
      // The same balance whichever screens were shot before, so the summary reads alike.
      CreditWallet::bank(SUMMARY_BALANCE - CreditWallet::balance());
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<Node>(new MatchShowcase(seats(cast_of(entry.cast), entry.player, seed), entry.moment));
  }
  return nullptr;
}

void MatchShowcase::settle(SceneTree& tree) {
  auto* showcase = dynamic_cast<MatchShowcase*>(tree.screen());
  if (showcase == nullptr) {
    // A screen just set arrives with the changes of the frame; apply them now.
    tree.flush();
    showcase = dynamic_cast<MatchShowcase*>(tree.screen());
  }
  // Stops at the frame cap even when the moment never came, so returning is no proof of success;
  // is_ready tells. Another kind of screen leaves showcase null and no frames are run.
  for (int i = 0; showcase != nullptr && !showcase->is_ready() && i < MAX_SETTLE_FRAMES; ++i) tree.advance(FRAME);
}

MatchShowcase::MatchShowcase(HandoffRecord record, Moment moment)
    : GameScreen(std::move(record), GameScreen::Hooks::standard()), moment_(moment) {
  // The player's fights are played with the computer's choices, so nothing waits on a tap.
  set_combat_screen_factory(nullptr);
}

// Takes the first living computer character in the match's own order, so the choice does not vary
// between calls while that one lives. Null when none is left, which callers must check.
const Character* MatchShowcase::a_rival() {
  for (const Character& c : state()->characters()) {
    if (c.is_ai() && c.is_alive()) return &c;
  }
  return nullptr;
}

void MatchShowcase::stage_characters() {
  // Set before the check for a match, so staging is tried once only; update then finds no match
  // either and reports ready.
  staged_ = true;
  if (state() == nullptr) return;
  // The endings are brought on sooner: a frail player for the defeat, frail rivals for a
  // knock-out that leaves the match going.
  for (const Character& shown : state()->characters()) {
    const bool player_frail =
        moment_ == Moment::DEFEAT || moment_ == Moment::SUMMARY_DEFEAT || moment_ == Moment::SUMMARY_ELIMINATION;
    const bool rivals_frail = moment_ == Moment::ELIMINATION || moment_ == Moment::SUMMARY_WIN;
    // A frail player rules out frail rivals: the rivals' flag is read only when the player's is
    // false. Those chosen are hit until no shields are left and health is one at most.
    const bool frail = player_frail ? !shown.is_ai() : (rivals_frail && shown.is_ai());
    if (!frail) continue;
    // Worn down by hits, as a fight would leave it.
    Character& c = *MatchScenario(*state()).character(shown);
    while (c.shields() > 0 || c.health() > 1) c.take_hit();
  }
  if (moment_ == Moment::HINT) {
    // The stored preference may have turned hints off; the picture is of one.
    hud().hint().set_enabled(true);
  }
  // The larger of the two rounds is taken so that the match never goes backwards: with a collapse
  // due in round 8, round 1 becomes 7 but round 9 stays 9. The signal is connected here, before
  // the script plays on, so that the collapse is not missed.
  if (moment_ == Moment::COLLAPSE) {
    // Brought forward to the round before the board starts to fall in.
    MatchScenario(*state()).jump_to_round(std::max(state()->round_number(), GameConfig::ROUND_BOARD_COLLAPSE_BEGINS - 1));
    state()->board_collapsed.connect([this](const std::vector<HexCoord>&) { collapsed_ = true; });
  }
  refresh();
}

// Starting from one route means a tile with a single way to it is never chosen, and on a tie the
// first tile met stays. It needs an active character, which the quiet turn checked by update
// provides.
HexCoord MatchShowcase::tile_with_most_routes() const {
  const GameState& s = *state();
  const Character& me = *s.active_character();
  HexCoord best = NOWHERE;
  std::size_t most = 1;
  for (const auto& [coord, cost] : view().reachable) {
    if (cost <= 0.0) continue;
    const std::size_t routes = s.board().alternative_paths(me.coord(), coord, s.movement_left(), me, MAX_ROUTES).size();
    if (routes > most) {
      most = routes;
      best = coord;
    }
  }
  // Three routes make the better picture; two do after a few rounds without.
  const std::size_t wanted = s.round_number() <= 6 ? static_cast<std::size_t>(MAX_ROUTES) : 2;
  // With a best of two routes, round 5 still answers NOWHERE and the script plays on, while round
  // 7 accepts the tile.
  return most >= wanted ? best : NOWHERE;
}

// Called on a quiet turn of the player's. False means the moment cannot be set up yet: update then
// plays a step and asks again on a later quiet turn.
bool MatchShowcase::stage_turn_moment() {
  GameState& s = *state();
  Character& me = *MatchScenario(s).character(*s.active_character());
  switch (moment_) {
    case Moment::PREVIEW: {
      // Once the player has moved, the question has to wait for the next turn.
      if (s.moved_this_turn()) return false;
      const HexCoord tile = tile_with_most_routes();
      if (tile == NOWHERE) return false;
      // The picture is of the question a move asks.
      if (!UserPrefs::confirm_moves()) UserPrefs::set_confirm_moves(true);
      press_tile(tile);
      next_route();
      return true;
    }
    case Moment::POWERUPS:
      me.start_with_hand({"sprint", "engage", "second_wind"});
      refresh();
      return true;
    case Moment::HINT:
      // Hints used up on the way are shown afresh: the picture is of the first one.
      hud().hint().set_enabled(true);
      refresh();
      // With no hint showing yet the answer is false, and play goes on until one turns up.
      return !hint_key().empty();
    case Moment::BANNER: {
      std::vector<Character*> rivals;
      for (const Character& c : s.characters()) {
        if (c.is_ai() && c.is_alive()) rivals.push_back(MatchScenario(s).character(c));
      }
      // The banner needs two different living rivals, as the player takes no part in this fight.
      if (rivals.size() < 2) return false;
      // A fight of its own, never made the match's pending one. Its seed comes from the match's,
      // so the same match seed deals the same fight.
      Combat fight(*rivals[0], *rivals[1], nullptr, s.seed() + 1);
      fight.auto_resolve(chooser_);
      hud().banner().show_fight(fight);
      return true;
    }
    case Moment::MAGNET:
      if (const Character* rival = a_rival()) {
        auto notice = std::make_unique<MagnetNotice>(rival->short_name());
        tree()->open_overlay(std::move(notice));
        return true;
      }
      return false;
    case Moment::REVEAL:
      moments().add_reveal("sprint");
      return true;
    case Moment::COLLAPSE:
      // Set by the signal connected in stage_characters; until it fires the script keeps ending
      // turns.
      return collapsed_;
    case Moment::INSPECT_TILE: {
      // The tile with the most to say nearest the player: an ability or a landmark.
      HexCoord best = NOWHERE;
      // Larger than any distance on a board, so the first tile that qualifies is taken.
      int nearest = 1 << 20;
      for (const HexTile& tile : s.board().tiles()) {
        if (tile.is_occupied() || (!tile.ability && !tile.landmark)) continue;
        // A landmark counts as two tiles nearer: one at distance 4 scores 2 and beats an ability
        // at distance 3. On equal scores the tile met first stays.
        const int distance = Hex::distance(tile.coord, me.coord()) - (tile.landmark ? 2 : 0);
        if (distance < nearest) {
          nearest = distance;
          best = tile.coord;
        }
      }
      if (best == NOWHERE) return false;
      inspect(best);
      return true;
    }
    case Moment::INSPECT_RIVAL:
      if (const Character* rival = a_rival()) {
        inspect(rival->coord());
        return true;
      }
      return false;
    case Moment::FIGHT_ODDS:
      return stage_fight_preview();
    default:
      return true;
  }
}

// A rival set down beside a plain tile the player can reach, and that tile previewed: the
// preview names the fight and its odds grow over the frames before the picture.
bool MatchShowcase::stage_fight_preview() {
  GameState& s = *state();
  const Character* rival = a_rival();
  if (rival == nullptr || s.moved_this_turn()) return false;
  // A copy, because pressing tiles and snapping the view inside the loop could change the view's
  // own map while it is being walked.
  const std::map<HexCoord, double> reachable = view().reachable;
  for (const auto& [coord, cost] : reachable) {
    // Tiles already under threat are passed over, so that the fight previewed is with the rival
    // set down here and no other.
    const HexTile* stop = s.board().get_tile(coord);
    if (cost <= 0.0 || stop == nullptr || stop->ability || stop->landmark || view().threat_tiles.count(coord) > 0) {
      continue;
    }
    // A quiet walk there, so that the fight is all the preview has to tell.
    const std::vector<TurnOptions::Route> routes = TurnOptions(s).routes_to(coord);
    if (routes.empty() || !TurnOptions(s).preview(routes.front()).sentences().empty()) continue;
    for (const HexCoord next : s.board().neighbors_in_bounds(coord)) {
      const HexTile* beside = s.board().get_tile(next);
      if (beside->is_occupied() || beside->ability || beside->landmark) continue;
      if (!MatchScenario(s).place(*rival, next)) continue;
      view().snap_all();
      if (!UserPrefs::confirm_moves()) UserPrefs::set_confirm_moves(true);
      press_tile(coord);
      // Odds on show prove that the preview found the fight. Without them the preview is taken
      // back before the next neighbour is tried, and when no tile works the caller plays on.
      if (fight_odds() != nullptr) return true;
      cancel_preview();
    }
  }
  return false;
}

bool MatchShowcase::is_summary() const {
  return moment_ == Moment::SUMMARY_WIN || moment_ == Moment::SUMMARY_DEFEAT || moment_ == Moment::SUMMARY_ELIMINATION;
}

// The gate for the script and for staging. The match is checked for null before anything reads it,
// and a true answer promises an active character who is not the computer's, so callers may use it
// without a check of their own.
bool MatchShowcase::at_a_quiet_turn() const {
  const GameState* s = state();
  return s != nullptr && !s->finished() && !is_busy() && !view().is_animating() && s->active_character() != nullptr &&
         !s->active_character()->is_ai() && s->pending_combat() == nullptr && !s->engagement_waiting() &&
         !camera_animating();
}

// Looks at the top overlay alone, so a stack is cleared over several frames. Prompts are
// cancelled, never accepted, and the knock-out screen stays when it is the picture itself.
void MatchShowcase::close_passing_overlays() {
  Node* top = tree() != nullptr ? tree()->top_overlay() : nullptr;
  if (top == nullptr) return;
  if (auto* reveal = dynamic_cast<PowerupRevealPanel*>(top)) reveal->close();
  if (auto* knockout = dynamic_cast<EliminationScreen*>(top); knockout != nullptr && moment_ != Moment::ELIMINATION) {
    knockout->close();
  }
  if (auto* prompt = dynamic_cast<ConfirmPanel*>(top)) prompt->cancel();
}

void MatchShowcase::play_for_the_player() {
  if (!at_a_quiet_turn() || is_auto_ending()) return;
  GameState& s = *state();
  const bool seek_fights = moment_ == Moment::DEFEAT || moment_ == Moment::ELIMINATION || is_summary();
  HexCoord best = NOWHERE;
  double best_worth = -1.0;
  for (const auto& [coord, cost] : view().reachable) {
    if (cost <= 0.0) continue;
    const bool threat = view().threat_tiles.count(coord) > 0;
    if (threat && !seek_fights) continue;
    // The bonus puts a threatened tile ahead of a longer plain walk: cost 2 with a threat is worth
    // 102, against 5 for a plain tile at cost 5. When fights are not sought, threatened tiles were
    // skipped above and the costliest walk wins.
    const double worth = cost + (threat ? 100.0 : 0.0);
    if (worth > best_worth) {
      best = coord;
      best_worth = worth;
    }
  }
  // One press a call. The move comes first, and a later quiet turn finds the player moved and ends
  // the turn. With nowhere to go while a move is still owed, nothing is pressed.
  if (best != NOWHERE && !s.moved_this_turn()) {
    press_tile(best);
  } else if (!s.must_still_move()) {
    press_end_turn();
  }
}

void MatchShowcase::update(double seconds) {
  // The match advances first, so the checks below see this frame's state. It goes on running after
  // ready_ is set; only the script stops.
  GameScreen::update(seconds);
  clock_ += seconds;
  if (ready_) return;
  if (!staged_) stage_characters();
  GameState* s = state();
  if (s == nullptr) {
    // Nothing can be staged without a match, and reporting ready keeps settle from running to its
    // cap.
    ready_ = true;
    return;
  }
  Node* top = tree() != nullptr ? tree()->top_overlay() : nullptr;
  switch (moment_) {
    case Moment::OPENING:
      ready_ = clock_ >= OPENING_MOMENT;
      return;
    case Moment::VICTORY:
    case Moment::DEFEAT:
    case Moment::ELIMINATION: {
      const bool wanted = moment_ == Moment::ELIMINATION ? dynamic_cast<EliminationScreen*>(top) != nullptr
                                                         : dynamic_cast<EndScreen*>(top) != nullptr;
      if (wanted) {
        // Noted on the first sighting only, or the wait would start again each frame. An end
        // screen first seen at 40.0 is ready at 41.5.
        if (end_seen_at_ < 0.0) end_seen_at_ = clock_;
        ready_ = clock_ - end_seen_at_ >= END_SCREEN_SETTLE;
        return;
      }
      // A match that ended otherwise still ends on its own end screen.
      if (s->finished() && dynamic_cast<EndScreen*>(top) != nullptr) {
        if (end_seen_at_ < 0.0) end_seen_at_ = clock_;
        ready_ = clock_ - end_seen_at_ >= END_SCREEN_SETTLE;
        return;
      }
      close_passing_overlays();
      // For the victory the seats play on by themselves; the script only clears overlays.
      if (moment_ != Moment::VICTORY) play_for_the_player();
      return;
    }
    // close_passing_overlays is left out on purpose here, since it would cancel the very prompt
    // being waited for. Closing the end screen clears the way to it.
    case Moment::PLAY_AGAIN: {
      auto* prompt = dynamic_cast<ConfirmPanel*>(top);
      if (prompt != nullptr && prompt->name() == "PlayAgainPrompt") {
        if (end_seen_at_ < 0.0) end_seen_at_ = clock_;
        ready_ = clock_ - end_seen_at_ >= 0.4;
      } else if (auto* end = dynamic_cast<EndScreen*>(top)) {
        end->close();
      }
      return;
    }
    case Moment::SUMMARY_WIN:
    case Moment::SUMMARY_DEFEAT:
    case Moment::SUMMARY_ELIMINATION: {
      if (dynamic_cast<MatchSummaryPanel*>(top) != nullptr) {
        if (end_seen_at_ < 0.0) end_seen_at_ = clock_;
        ready_ = clock_ - end_seen_at_ >= 0.4;
        return;
      }
      // The end screen lies before the summary, so it is closed and the panel looked for on the
      // following frames.
      if (auto* end = dynamic_cast<EndScreen*>(top)) {
        end->close();
        return;
      }
      if (moment_ == Moment::SUMMARY_WIN && !s->finished()) {
        // The winner is never worn down: every shield lost comes back at once.
        for (const Character& shown : s->characters()) {
          if (shown.is_ai()) continue;
          Character& me = *MatchScenario(*s).character(shown);
          // Stops at full shields or at the first refusal to restore one; without the second test
          // a refusal would loop forever.
          while (me.shields() < me.max_shields() && me.restore_shield()) {
          }
        }
      }
      close_passing_overlays();
      if (!s->finished()) play_for_the_player();
      return;
    }
    case Moment::PREVIEW:
    case Moment::POWERUPS:
    case Moment::HINT:
    case Moment::BANNER:
    case Moment::MAGNET:
    case Moment::REVEAL:
    case Moment::COLLAPSE:
    case Moment::INSPECT_TILE:
    case Moment::INSPECT_RIVAL:
    case Moment::FIGHT_ODDS: {
      // Once the moment is set the script presses nothing more, so the picture stays as staged
      // while the entrance plays.
      if (moment_seen_at_ >= 0.0) {
        // Long enough for a notice's entrance to play and a shown bar to be laid out.
        ready_ = clock_ - moment_seen_at_ >= 0.6;
        return;
      }
      if (!at_a_quiet_turn() || is_auto_ending()) {
        close_passing_overlays();
        if (!s->finished()) play_for_the_player();
        return;
      }
      // Most of these moments wait for round 2, while a hint or the collapse may be taken in the
      // first round. The test stands before stage_turn_moment because staging changes the match.
      const bool early = moment_ != Moment::HINT && moment_ != Moment::COLLAPSE && s->round_number() < 2;
      if (!early && stage_turn_moment()) {
        moment_seen_at_ = clock_;
        return;
      }
      play_for_the_player();
      return;
    }
    default:
      break;
  }
  close_passing_overlays();
  // Shared by the mid-match pictures: the script plays through rounds 1 to 3, and from round 4 the
  // picture waits for the player's next quiet turn.
  if (s->round_number() < MIDDLE_ROUND || !at_a_quiet_turn() || s->finished()) {
    if (!s->finished()) play_for_the_player();
    if (!s->finished()) return;
  }
  Character& me = *MatchScenario(*s).character(*s->active_character());
  switch (moment_) {
    case Moment::MIDDLE:
      // toggle would shut a roster that is already open.
      if (!hud().roster().is_open()) hud().roster().toggle();
      break;
    case Moment::HISTORY:
      show_log_history();
      break;
    case Moment::REFUSAL:
      if (const Character* rival = a_rival()) {
        me.receive_card("right_of_refusal");
        refresh();
        // Counted after the card is dealt, so copies the player already held are included in the
        // number shown.
        prompts().ask_refusal(*rival, static_cast<int>(std::count(me.hand().begin(), me.hand().end(),
                                                                  "right_of_refusal")));
      }
      break;
    case Moment::RING:
      if (const Character* rival = a_rival()) prompts().ask_ring(*rival, state()->active_character() == &me);
      break;
    case Moment::ABANDON:
      request_abandon();
      break;
    default:
      break;
  }
  ready_ = true;
}

}  // namespace quillon
