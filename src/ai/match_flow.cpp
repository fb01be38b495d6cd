/*
 * Drives one match by asking the state whose turn it is and letting either the computer or the
 * player act. next() works out the stage afresh from the state, step() plays the computer's
 * stages, and the player's decisions run through decide(), which checks, performs and records them
 * in that order. Recording adds a digest and tells the journal's listeners, so giving the same
 * decisions again can be compared entry by entry. The turn counter, the open question, the
 * interrupted turn and the last move's report carry what the state alone does not tell from one
 * call to the next. start() must succeed before anything else is of use.
 */
#include "ai/match_flow.hpp"

#include <algorithm>
#include <utility>

#include "ai/ai_player.hpp"
#include "core/base/format.hpp"
#include "core/base/rng.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/journal/match_digest.hpp"
#include "core/rules/character.hpp"
#include "core/rules/game_config.hpp"

namespace quillon {

namespace {

using Kind = JournalEntry::Kind;

constexpr const char* MATCH_OVER = "The match is over.";
// Far beyond the longest match: a guard against a turn that never ends.
constexpr int MOST_STEPS = 200000;

// What of another character a move may change only by drawing an answer out of it.
struct Bystander {
  HexCoord coord;
  int health = 0;
  int shields = 0;
  bool ring = false;
  // Compared card by card in order, so a hand holding the same cards in another order counts as
  // changed.
  std::vector<std::string> hand;
  bool operator==(const Bystander&) const = default;
};

// Gives one entry per character in the state's order, so two snapshots taken around a move can be
// compared as a whole. With three characters and the second one moving, entry 1 is blank in both
// snapshots and only entries 0 and 2 can differ.
std::vector<Bystander> bystanders(const GameState& state, const Character* mover) {
  std::vector<Bystander> all;
  for (const Character& c : state.characters()) {
    // Whoever shares cards with the mover is blanked too, since the mover's own changes to the
    // hand would otherwise look like an answer. A blank is still pushed to keep the positions
    // aligned.
    if (&c == mover || (mover != nullptr && c.shares_cards_with(*mover))) {
      all.push_back({});
      continue;
    }
    all.push_back({c.coord(), c.health(), c.shields(), c.has_ring(), c.hand()});
  }
  return all;
}

// Accepts only ids of lower-case letters, digits and underscores, within the journal's length:
// "card_2" passes, "Card" fails at its first letter, and so does an empty id.
bool fits_journal(const std::string& card) {
  if (card.empty() || card.size() > JournalEntry::MAX_CARD_ID) return false;
  return std::all_of(card.begin(), card.end(),
                     [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_'; });
}

}  // namespace

// Hands the state the computer's choosers, so what the state settles by itself is decided by the
// same AIPlayer that takes the turns. Both references must outlive this object, and the handlers
// capture this, so the connections must not outlast it either.
MatchFlow::MatchFlow(GameState& state, AIPlayer& computer) : state_(state), computer_(computer) {
  state_.set_computer_chooser(computer_.fight_chooser());
  state_.set_engagement_chooser(computer_.engagement_chooser());
  // Runs on across start() without a reset; it is only compared for equality, to tell whether
  // another turn has begun since a remembered value.
  connections_.push_back(state_.turn_began.connect_scoped([this](const Character&) { ++turns_begun_; }));
  connections_.push_back(state_.refusal_choice_required.connect_scoped(
      [this](const Character& defender, const Character& attacker) {
        question_ = Question{false, &defender, &attacker};
      }));
  connections_.push_back(state_.ring_choice_required.connect_scoped(
      [this](const Character& holder, const Character& opponent) {
        question_ = Question{true, &holder, &opponent};
      }));
}

// The seats' flag turns round on the way: a selection says whether the computer plays it, a
// journal seat whether the player does.
bool MatchFlow::start(const std::vector<GameState::Selection>& seats, std::uint64_t seed) {
  MatchJournal header;
  for (const auto& seat : seats) header.seats.push_back({seat.id, !seat.is_ai});
  header.seed = seed;
  return start(header);
}

// Takes only the header's own fields: entries already in it are dropped and the rules version is
// replaced by the running one. When the state refuses the seats the result is false, but the
// journal and the remembered turn data have been overwritten by then.
bool MatchFlow::start(const MatchJournal& header) {
  journal_ = header;
  journal_.entries.clear();
  journal_.rules_version = GameConfig::RULES_VERSION;
  // A match kept in a journal needs a seed it can name: a fresh one is drawn here.
  if (journal_.seed == 0) journal_.seed = Rng::fresh_seed();
  std::vector<GameState::Selection> seats;
  for (const auto& seat : journal_.seats) seats.push_back({seat.id, !seat.player});
  question_.reset();
  interrupted_turn_.reset();
  last_move_.reset();
  over_told_ = false;
  // The fields above are cleared before this call, so a question raised through the connections
  // while the match starts is kept.
  if (!state_.start_match(seats, journal_.seed)) return false;
  // Must come before the digest, which includes this generator. From here on, the same seed gives
  // the computer the same run of random numbers.
  computer_.rng().reseed(journal_.seed);
  journal_.start_digest = digest();
  after_change_();
  return true;
}

// The computer's generator goes in beside the state, so two runs whose boards agree can still be
// told apart when the computer drew differently.
std::uint64_t MatchFlow::digest() const { return MatchDigest::of(state_, &computer_.rng()); }

Combat* MatchFlow::fight_() { return state_.pending_combat(); }
const Combat* MatchFlow::fight_() const { return state_.pending_combat(); }

// The order of the tests is the rule: the end of the match hides everything, an open question
// comes before a fight, and a fight before the turn. A finished fight on the player's own turn
// therefore gives FIGHT_OVER, not PLAYER_TURN, until it is left.
MatchFlow::Next MatchFlow::next() const {
  if (state_.finished() || state_.active_character() == nullptr) return Next::OVER;
  if (state_.engagement_waiting() && question_) return question_->ring ? Next::RING : Next::REFUSAL;
  if (const Combat* fight = fight_()) {
    if (!state_.pending_combat_needs_player()) return Next::COMPUTER_FIGHT;
    return fight->is_complete() ? Next::FIGHT_OVER : Next::PLAYER_FIGHT;
  }
  return state_.active_character()->is_ai() ? Next::COMPUTER_TURN : Next::PLAYER_TURN;
}

std::optional<MatchFlow::Question> MatchFlow::question() const {
  // A question can still be held for a moment after the engagement is settled, so the state is
  // asked first.
  if (!state_.engagement_waiting()) return std::nullopt;
  return question_;
}

// Null without a pending fight. When neither fighter is the computer's, the attacker's side is
// returned.
const CombatSide* MatchFlow::player_side() const {
  const Combat* fight = fight_();
  if (fight == nullptr) return nullptr;
  // As the fight screen seats it: the attacker, unless the computer steers the attacker.
  return fight->attacker().character->is_ai() ? &fight->defender() : &fight->attacker();
}

const Character* MatchFlow::player_active_() const {
  const Character* active = state_.active_character();
  return active != nullptr && !active->is_ai() ? active : nullptr;
}

// Plays one stage for the computer and tells whether anything came of it. False also stands for
// "the player must act" and "the match is over", which is what ends run_until_player().
bool MatchFlow::step() {
  const Next now = next();
  if (now == Next::COMPUTER_FIGHT) {
    // Kept only to be compared after the settling, never to be read, because the fight may be gone
    // by then.
    const Combat* fight = fight_();
    state_.resolve_pending_combat(true);
    after_change_();
    // A fight that could not be settled stays pending; stepping again would not help.
    return fight_() != fight;
  }
  if (now != Next::COMPUTER_TURN) return false;
  const std::uint64_t before = turns_begun_;
  // The turn counter alone is not enough: a turn cut short by a fight or a question begins no new
  // one, yet it has changed the state.
  const std::uint64_t digest_before = digest();
  computer_.take_turn(state_);
  // A fight with the player cut the turn short: it ends once the fight has been applied.
  if (turns_begun_ == before && state_.pending_combat_needs_player()) interrupted_turn_ = turns_begun_;
  after_change_();
  return turns_begun_ != before || digest() != digest_before;
}

// Returns the number of steps that achieved something, and stops at the first that did not, so a
// computer that is stuck cannot hold the loop.
int MatchFlow::run_until_player() {
  int steps = 0;
  while (steps < MOST_STEPS && step()) ++steps;
  return steps;
}

bool MatchFlow::turn_is_spent() const {
  if (next() != Next::PLAYER_TURN) return false;
  // A single legal move counts as none left to make.
  return state_.movement_left() <= 0.0 || state_.legal_moves().size() <= 1;
}

// -----------------------------------------------------------------------------------------
// Decisions

std::string MatchFlow::why_not_now_(Next wanted) const {
  // Turns the gap between the stage wanted and the stage reached into a sentence; empty means they
  // agree.
  const Next now = next();
  if (now == wanted) return {};
  switch (now) {
    case Next::OVER: return MATCH_OVER;
    case Next::REFUSAL:
    case Next::RING: return "Answer the question first.";
    case Next::COMPUTER_FIGHT:
    case Next::PLAYER_FIGHT:
    // Wanting to play on in a completed fight gives the first sentence; wanting to leave one still
    // being played, or to move during it, gives the second.
    case Next::FIGHT_OVER: return wanted == Next::PLAYER_FIGHT ? "The fight is over." : "Settle the fight first.";
    case Next::COMPUTER_TURN: return "It is not your turn.";
    case Next::PLAYER_TURN:
      return wanted == Next::PLAYER_FIGHT || wanted == Next::FIGHT_OVER ? "There is no fight." : "Nothing to answer.";
  }
  return "Not now.";
}

// Changes nothing and may be asked at any time. The stage is checked first, then the rules for the
// single decision; an empty string means decide() would attempt it.
std::string MatchFlow::why_not(const JournalEntry& decision) const {
  switch (decision.kind) {
    case Kind::MOVE:
    case Kind::BOARD_CARD:
    case Kind::ENGAGE:
    case Kind::DISCARD:
    case Kind::SWITCH_TWIN:
    case Kind::DROP_RING:
    case Kind::END_TURN: {
      if (std::string reason = why_not_now_(Next::PLAYER_TURN); !reason.empty()) return reason;
      // Not null here, since next() gives PLAYER_TURN only for an active character that the
      // computer does not play.
      const Character& me = *player_active_();
      switch (decision.kind) {
        case Kind::MOVE:
          // Only the length of the route is judged here; the rules are asked about the target
          // alone.
          if (decision.route.size() > JournalEntry::MAX_ROUTE) return "That route is too long.";
          return state_.why_not_move_to(decision.target);
        case Kind::BOARD_CARD:
          if (!fits_journal(decision.card)) return "Not in the hand";
          return state_.why_not_play_movement_powerup(me, decision.card);
        case Kind::ENGAGE: return state_.why_not_engage_to(me, decision.target);
        case Kind::DISCARD: return me.has_powerup(decision.card) && fits_journal(decision.card) ? "" : "Not in the hand";
        case Kind::SWITCH_TWIN: return state_.why_not_switch_twin();
        case Kind::DROP_RING: return state_.why_not_discard_ring(me);
        case Kind::END_TURN: return state_.why_not_end_turn();
        default: break;
      }
      return {};
    }
    case Kind::REFUSAL: return why_not_now_(Next::REFUSAL);
    case Kind::RING: return why_not_now_(Next::RING);
    case Kind::LEAVE_FIGHT: return why_not_now_(Next::FIGHT_OVER);
    case Kind::DRAW:
    case Kind::FIGHT_CARD:
    case Kind::HAND_SWAP:
    case Kind::ROOTED:
    case Kind::PICKPOCKET:
    case Kind::CALL:
    case Kind::FOLD:
    case Kind::AUTO:
      if (std::string reason = why_not_now_(Next::PLAYER_FIGHT); !reason.empty()) return reason;
      return why_not_fight_(decision);
  }
  return "Not now.";
}

// Needs the stage PLAYER_FIGHT, because the fight and the player's side are used without a null
// check.
std::string MatchFlow::why_not_fight_(const JournalEntry& decision) const {
  const Combat& fight = *fight_();
  // decide() opens the fight before it asks, so this answer is for a caller who asks before
  // open_fight().
  if (fight.phase() == Combat::Phase::DEAL || fight.phase() == Combat::Phase::FLOP) {
    return "The cards are not dealt yet.";
  }
  const CombatSide& side = *player_side();
  switch (decision.kind) {
    case Kind::DRAW: {
      if (!fight.is_draw_phase()) return "Cards are swapped in the draws only";
      // Keeping all cards is a draw as well, and is allowed even with no swaps left.
      if (decision.positions.empty()) return {};
      if (std::string reason = fight.why_not_swap(side); !reason.empty()) return reason;
      // Each card uses up one swap: with 2 remaining, three positions are refused.
      if (static_cast<int>(decision.positions.size()) > side.draws_remaining) {
        return format("Only %d swap(s) left in this fight", side.draws_remaining);
      }
      for (std::size_t i = 0; i < decision.positions.size(); ++i) {
        const int position = decision.positions[i];
        if (position < 0 || position >= static_cast<int>(side.hole.size())) return "No such card in the hand.";
        // Searches only the positions before this one. For {0, 3, 0} the third looks through {0,
        // 3}, finds 0 and is refused.
        if (std::find(decision.positions.begin(), decision.positions.begin() + static_cast<std::ptrdiff_t>(i),
                      position) != decision.positions.begin() + static_cast<std::ptrdiff_t>(i)) {
          return "Each card is swapped once.";
        }
      }
      return {};
    }
    case Kind::FIGHT_CARD:
      if (!fits_journal(decision.card)) return "Not in the hand";
      return fight.why_not_play_powerup(side, decision.card);
    case Kind::HAND_SWAP: return side.hand_swap_offered ? "" : "No hand swap is on offer.";
    case Kind::ROOTED:
      if (!side.has_rooted_choice()) return "No rooted choice is waiting.";
      return decision.index < static_cast<int>(side.rooted_choices.size()) ? "" : "No such choice.";
    case Kind::PICKPOCKET:
      if (!side.has_pickpocket_choice()) return "No pocket is being picked.";
      return decision.index < static_cast<int>(side.hole.size()) ? "" : "No such card in the hand.";
    case Kind::CALL:
      return fight.phase() == Combat::Phase::POWERUP_WINDOW ? "" : "The call comes after the last draw.";
    case Kind::FOLD: return fight.why_not_fold(side);
    case Kind::AUTO: return {};
    default: break;
  }
  return "Not now.";
}

// False has two meanings: the decision was refused and left no entry, or it was attempted without
// effect and is in the journal all the same.
bool MatchFlow::decide(const JournalEntry& decision) {
  outcome_ = {};
  // Leaving is excepted because it wants a completed fight. Opening writes no entry of its own, as
  // the first fight decision opens the fight again whenever it is repeated.
  if (decision.is_fight_decision() && decision.kind != Kind::LEAVE_FIGHT && next() == Next::PLAYER_FIGHT) {
    open_fight();
  }
  if (!why_not(decision).empty()) return false;
  // Allowed is attempted: even an attempt that comes to nothing may have drawn at random,
  // so it is written down to be attempted again on a replay.
  const bool done = perform_(decision);
  // Comes after the performing, so the entry's digest describes the position the decision led to.
  record_(decision);
  return done;
}

// Expects a decision that why_not() has allowed. Whatever is not a move clears the last move's
// report, which closes the way back for that move.
bool MatchFlow::perform_(const JournalEntry& decision) {
  if (decision.kind == Kind::MOVE) return perform_move_(decision);
  if (decision.is_fight_decision()) return perform_fight_(decision);
  last_move_.reset();
  // While a question is answered this may be the computer's character, whose turn raised it; the
  // two answers below do not use it.
  const Character& me = *state_.active_character();
  switch (decision.kind) {
    case Kind::BOARD_CARD: return state_.play_movement_powerup(me, decision.card);
    case Kind::ENGAGE: return state_.play_engage(me, decision.target);
    case Kind::DISCARD: return state_.discard_powerup(me, decision.card);
    case Kind::SWITCH_TWIN: return state_.switch_twin();
    case Kind::DROP_RING: return state_.discard_ring(me);
    case Kind::END_TURN: return state_.end_turn();
    case Kind::REFUSAL:
      // The answer may ask the next question; the one answered is done with.
      question_.reset();
      state_.resolve_refusal_choice(decision.yes);
      return true;
    case Kind::RING:
      question_.reset();
      state_.resolve_ring_choice(decision.yes);
      return true;
    default: break;
  }
  return false;
}

// Finds out what a move set off by listening for the length of one call and comparing the position
// before and after. why_not_undo_move() reads the report to decide whether the move can be taken
// back.
bool MatchFlow::perform_move_(const JournalEntry& decision) {
  const Character* mover = state_.active_character();
  MoveReport report;
  // Taken before the move: if the move itself brings on the next turn, say from 7 to 8, the report
  // still says 7 and no longer matches.
  report.turn = turns_begun_;
  // A different fingerprint afterwards means the state's generator was used.
  const std::uint64_t chance_before = state_.rng().fingerprint();
  const std::vector<Bystander> before = bystanders(state_, mover);
  std::vector<ScopedConnection> watch;
  watch.push_back(state_.combat_started.connect_scoped([&report](Combat&) { report.fight = true; }));
  watch.push_back(state_.magnet_pulled.connect_scoped(
      [&report](const Character&, const Character&, HexCoord, HexCoord) { report.magnet = true; }));
  // Once a named card has been seen, a later event with an empty id does not clear the flag.
  watch.push_back(state_.powerup_drawn.connect_scoped(
      [&report](const Character&, const std::string& card) { report.card = report.card || !card.empty(); }));
  watch.push_back(state_.ability_triggered.connect_scoped(
      [&report](const Character&, const std::string& ability, HexCoord) {
        report.teleport = report.teleport || ability == "teleport";
      }));
  const auto asked = [&report](const Character&, const Character&) { report.asked = true; };
  watch.push_back(state_.refusal_choice_required.connect_scoped(asked));
  watch.push_back(state_.ring_choice_required.connect_scoped(asked));

  const bool done = state_.move_active_to(decision.target, decision.route);
  watch.clear();
  report.chance = state_.rng().fingerprint() != chance_before;
  // Catches what no event above reports, such as a shield or a card another character lost.
  report.answered = report.answered || bystanders(state_, mover) != before;
  last_move_ = report;
  return done;
}

void MatchFlow::open_fight() {
  Combat* fight = fight_();
  if (fight == nullptr || !state_.pending_combat_needs_player()) return;
  while (fight->phase() == Combat::Phase::DEAL || fight->phase() == Combat::Phase::FLOP) fight->advance();
}

// Plays the player's part of a fight step and, where the step calls for it, the computer's reply
// and the advance to the next phase.
bool MatchFlow::perform_fight_(const JournalEntry& decision) {
  last_move_.reset();
  if (decision.kind == Kind::LEAVE_FIGHT) {
    state_.resolve_pending_combat(true);
    // The turn the fight cut short ends now, unless another began in the meantime.
    if (interrupted_turn_ && *interrupted_turn_ == turns_begun_ && !state_.finished() && fight_() == nullptr) {
      // If turn 5 was cut short and 5 is still the count, the turn is ended here. If settling the
      // fight has already begun turn 6, ending once more would cost that character its turn.
      state_.end_turn();
    }
    interrupted_turn_.reset();
    return true;
  }
  Combat& fight = *fight_();
  const CombatSide& me = *player_side();
  const CombatSide& them = fight.other_side(me);
  ComputerFightChooser& computer = computer_.fight_chooser();
  switch (decision.kind) {
    case Kind::DRAW:
      // The player's discards go in before the computer swaps, the same order as in the automatic
      // play below.
      if (!decision.positions.empty()) fight.submit_discards(me, decision.positions);
      computer.swap(fight, them);
      fight.advance();
      fight.advance();
      return true;
    case Kind::FIGHT_CARD:
      outcome_.line = fight.play_powerup(me, decision.card);
      return !outcome_.line.empty();
    case Kind::HAND_SWAP:
      if (decision.yes) return fight.swap_hands(me);
      return fight.decline_hand_swap(me);
    case Kind::ROOTED: return fight.choose_rooted(me, decision.index);
    case Kind::PICKPOCKET: return fight.choose_pickpocket(me, decision.index);
    case Kind::CALL:
      // Kept in the outcome for the caller to show until the next decide() clears it.
      outcome_.computer_signatures = computer.play_powerups(fight, them);
      fight.advance();
      fight.advance();
      return true;
    case Kind::FOLD:
      outcome_.line = fight.fold(me);
      return !outcome_.line.empty();
    case Kind::AUTO:
      // One entry covers the rest of the fight. Each pass ends with an advance, so phases in which
      // nobody chooses are simply passed through, and in the others the player's side acts first.
      while (!fight.is_complete()) {
        if (fight.is_draw_phase()) {
          computer.swap(fight, me);
          computer.swap(fight, them);
        } else if (fight.phase() == Combat::Phase::POWERUP_WINDOW) {
          computer.play_powerups(fight, me);
          // Nobody answers the player's hatter on the player's behalf: the offer lapses.
          fight.decline_hand_swap(me);
          computer.play_powerups(fight, them);
        }
        fight.advance();
      }
      return true;
    default: break;
  }
  return false;
}

// Listeners to the journal hear of the last decision before match_over is emitted, so LiveMatch
// saves the complete journal before it finishes the store.
void MatchFlow::record_(JournalEntry decision) {
  decision.digest = digest();
  journal_.entries.push_back(std::move(decision));
  journal_changed.emit(journal_);
  after_change_();
}

void MatchFlow::after_change_() {
  if (!state_.engagement_waiting()) question_.reset();
  if (state_.finished() && !over_told_) {
    // Set before the emit, so a listener whose actions lead back here does not announce the end
    // twice.
    over_told_ = true;
    match_over.emit();
  }
}

// This and the short methods below only build an entry and pass it to decide(), so nothing the
// player does through them bypasses the checks or the journal.
bool MatchFlow::move(HexCoord target, std::vector<HexCoord> route) {
  return decide(JournalEntry::move(target, std::move(route)));
}
bool MatchFlow::play_card(const std::string& card_id) { return decide(JournalEntry::board_card(card_id)); }
bool MatchFlow::engage(HexCoord target) { return decide(JournalEntry::engage(target)); }
bool MatchFlow::discard_card(const std::string& card_id) { return decide(JournalEntry::discard(card_id)); }
bool MatchFlow::switch_twin() { return decide(JournalEntry::plain(Kind::SWITCH_TWIN)); }
bool MatchFlow::drop_ring() { return decide(JournalEntry::plain(Kind::DROP_RING)); }
bool MatchFlow::end_turn() { return decide(JournalEntry::plain(Kind::END_TURN)); }
bool MatchFlow::answer_refusal(bool refuse) { return decide(JournalEntry::answer(Kind::REFUSAL, refuse)); }
bool MatchFlow::answer_ring(bool give_up) { return decide(JournalEntry::answer(Kind::RING, give_up)); }
bool MatchFlow::fight_draw(std::vector<int> positions) { return decide(JournalEntry::draw(std::move(positions))); }
// Empty when the card was refused and also when playing it came to nothing.
std::string MatchFlow::fight_play(const std::string& card_id) {
  return decide(JournalEntry::fight_card(card_id)) ? outcome_.line : std::string();
}
bool MatchFlow::fight_hand_swap(bool take) { return decide(JournalEntry::answer(Kind::HAND_SWAP, take)); }
bool MatchFlow::fight_rooted(int choice_index) { return decide(JournalEntry::choice(Kind::ROOTED, choice_index)); }
bool MatchFlow::fight_pickpocket(int own_position) {
  return decide(JournalEntry::choice(Kind::PICKPOCKET, own_position));
}
bool MatchFlow::fight_call() { return decide(JournalEntry::plain(Kind::CALL)); }
std::string MatchFlow::fight_fold() { return decide(JournalEntry::plain(Kind::FOLD)) ? outcome_.line : std::string(); }
bool MatchFlow::fight_auto() { return decide(JournalEntry::plain(Kind::AUTO)); }
bool MatchFlow::leave_fight() { return decide(JournalEntry::plain(Kind::LEAVE_FIGHT)); }

// -----------------------------------------------------------------------------------------
// Taking a move back

std::string MatchFlow::why_not_undo_move() const {
  if (state_.finished()) return MATCH_OVER;
  // The report must belong to the journal's last entry and to the turn still running; any later
  // decision or a new turn breaks one of these.
  const bool just_moved = !journal_.entries.empty() && journal_.entries.back().kind == Kind::MOVE && last_move_ &&
                          last_move_->turn == turns_begun_;
  if (just_moved) {
    const MoveReport& move = *last_move_;
    // The move's own effects are named before the general stage, so a move that led to a fight
    // says so instead of "Settle the fight first." Particular causes precede chance: a teleport
    // that used the generator gets its own sentence, while one that did not is no obstacle in
    // itself.
    if (move.magnet) return "The magnet has pulled someone in.";
    if (move.fight) return "The move started a fight.";
    if (move.card) return "The gold mine has dealt you a card.";
    if (move.teleport && move.chance) return "The teleport has sent you somewhere at random.";
    if (move.chance) return "The move has been left to chance.";
    if (move.asked) return "The move has started an engagement.";
    if (move.answered) return "Another character has answered the move.";
  }
  if (next() != Next::PLAYER_TURN) return why_not_now_(Next::PLAYER_TURN);
  if (!just_moved) return "Only the move you just made can be taken back.";
  return {};
}

// Returns a full copy when the move cannot be taken back, so a caller who needs to know must ask
// why_not_undo_move() first.
MatchJournal MatchFlow::journal_without_last_move() const {
  MatchJournal shorter = journal_;
  if (why_not_undo_move().empty()) shorter.entries.pop_back();
  return shorter;
}

}  // namespace quillon
