/*
 * Runs one fight between two characters as a state machine: advance() does the work of the current
 * phase and steps to the next, from the deal through the community cards and two draws to the
 * showdown. Along the way sides may swap cards, fold or play powerups, whose rules sit in one
 * table. A card that needs a decision sets a pending state, answered by a chooser, by a choose_
 * call or by the default pick at the showdown. Both sides share one deck, and wild and revealed
 * marks are positions in a hole, so they must follow cards that move.
 */
#include "core/fight/combat.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>

#include "core/fight/fight_chooser.hpp"
#include "core/rules/character.hpp"
#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "core/base/log.hpp"
#include "core/poker/card.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/poker/wild_pool.hpp"
#include "core/rules/powerup_data.hpp"
#include "core/rules/powerup_ids.hpp"

namespace quillon {

namespace {

constexpr int FLOP_SIZE = 3;
constexpr int ACE = 14;
constexpr int EIGHT = 8;
constexpr int JACK = 11;
constexpr int KING = 13;

// The hole must come first: wild marks are positions in the hole and are used unchanged as
// positions in the pool, and score_ cuts the hole back off the front.
std::vector<int> pool_of(const std::vector<int>& hole, const std::vector<int>& community) {
  std::vector<int> pool;
  pool.reserve(hole.size() + community.size());
  pool.insert(pool.end(), hole.begin(), hole.end());
  pool.insert(pool.end(), community.begin(), community.end());
  return pool;
}

// Hole then community, kept on the stack: the computer's choices score a pool for every
// card they weigh, and a fight's pools are small.
class Pool {
 public:
  static constexpr std::size_t CAPACITY = 32;

  Pool(std::span<const int> hole, std::span<const int> community) {
    // The only check on the size, and gone when NDEBUG is defined, so callers must keep hole plus
    // community within 32 cards.
    assert(hole.size() + community.size() <= CAPACITY);
    std::copy(hole.begin(), hole.end(), cards_.begin());
    std::copy(community.begin(), community.end(), cards_.begin() + static_cast<long>(hole.size()));
    size_ = hole.size() + community.size();
  }
  std::span<const int> cards() const { return {cards_.data(), size_}; }
  std::size_t size() const { return size_; }
  void set(std::size_t position, int card) { cards_[position] = card; }
  // The card at `position` leaves; the later ones move up.
  void remove(std::size_t position) {
    // The ranges overlap, which std::copy allows here because the destination starts before the
    // source. Removing position 1 of 4 moves cards 2 and 3 to positions 1 and 2.
    std::copy(cards_.begin() + static_cast<long>(position) + 1,
              cards_.begin() + static_cast<long>(size_), cards_.begin() + static_cast<long>(position));
    --size_;
  }

 private:
  std::array<int, CAPACITY> cards_{};
  std::size_t size_ = 0;
};

bool contains(const std::vector<int>& cards, int card) {
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

HandEvaluator::Category category_of(int score) { return HandEvaluator::category_of(score); }

const char* name_of(const CombatSide& side) { return side.character->display_name().c_str(); }

}  // namespace

// The enum value is the index, so PHASE_NAMES must list its names in the order of the enumerators.
std::string_view Combat::phase_name(Phase phase) {
  return PHASE_NAMES[static_cast<std::size_t>(phase)];
}

// Works out both allowances from the characters and the tile, then hands them to the constructor
// below, which does the setting up.
Combat::Combat(Character& attacker_character, Character& defender_character,
               const HexTile* defender_tile, std::uint64_t seed)
    : Combat(attacker_character, defender_character, defender_tile, seed,
             allowances(attacker_character, defender_character, defender_tile)) {}

// A seed of 0 asks for a fresh one; any other value is used as given. The generator for random
// picks and the stored seed both read the deck's seed, so the deck must be declared ahead of them
// in the class.
Combat::Combat(Character& attacker_character, Character& defender_character,
               const HexTile* defender_tile, std::uint64_t seed, const Allowances& given)
    : attacker_character_(&attacker_character),
      defender_character_(&defender_character),
      deck_(seed == 0 ? Rng::fresh_seed() : seed),
      rng_(deck_.seed()),
      seed_(deck_.seed()) {
  community_.reserve(GameConfig::COMMUNITY_CARD_COUNT);
  attacker_.character = &attacker_character;
  attacker_.is_attacker = true;
  defender_.character = &defender_character;
  // The tile is stored by value rather than through the caller's pointer; null means the fight has
  // no tile.
  if (defender_tile != nullptr) defender_tile_ = *defender_tile;

  attacker_.draws_remaining = given.attacker.draws;
  defender_.draws_remaining = given.defender.draws;
  // Hole sizes are only remembered here. The cards leave the deck when advance() handles DEAL.
  attacker_deal_ = given.attacker.cards;
  defender_deal_ = given.defender.cards;

  if (given.cover_draws > 0) {
    note_("%s gains %d bonus draw(s) from cover", {name_of(defender_), given.cover_draws});
  }
  if (given.dug_in_penalty > 0) {
    note_("%s is dug in — %s draws %d fewer",
          {name_of(defender_), name_of(attacker_), given.dug_in_penalty});
  }
}

// Fills in the attacker's usual attack allowance; the other overload lets a caller weigh a fight
// with a different one.
Combat::Allowances Combat::allowances(const Character& attacker, const Character& defender,
                                      const HexTile* defender_tile) {
  return allowances(attacker.attack_allowance(), defender, defender_tile);
}

Combat::Allowances Combat::allowances(GameConfig::Allowance attack, const Character& defender,
                                      const HexTile* defender_tile) {
  Allowances given;
  // Cover comes first because the defender's allowance is computed from it. Without a tile there
  // is none.
  given.cover_draws = defender_tile != nullptr ? defender_tile->defender_bonus_draws() : 0;
  given.attacker = attack;
  given.defender = defender.defense_allowance(given.cover_draws);
  if (defender.is_dug_in_on(defender_tile)) {
    // Capped at what the attacker has, so draws stop at zero: a penalty of 2 against 1 draw takes
    // 1, and the log then reports 1 rather than 2.
    given.dug_in_penalty = std::min(GameConfig::DUG_IN_ATTACKER_DRAW_PENALTY, given.attacker.draws);
    given.attacker.draws -= given.dug_in_penalty;
  }
  return given;
}

// Performs the phase being left and returns the one entered, so entering SHOWDOWN settles nothing
// yet; the next call does. The draw phases and the powerup window do no work here, since their
// actions come through other methods while the phase lasts. Once COMPLETE, further calls change
// nothing.
Combat::Phase Combat::advance() {
  switch (phase_) {
    case Phase::DEAL:
      // The attacker's whole hole comes off the deck before the defender's first card. The
      // deal adds to a hole rather than replacing it, so that a card conjured before the
      // deal is not lost.
      for (CombatSide* side : {&attacker_, &defender_}) {
        const int count = side == &attacker_ ? attacker_deal_ : defender_deal_;
        // A negative count is raised to zero before it is added, as a negative value cast to
        // size_t would ask for a huge block. The two extra places leave room for cards added
        // later, as HUCKLEBERRY does.
        side->hole.reserve(side->hole.size() + static_cast<std::size_t>(std::max(count, 0)) + 2);
        for (int i = 0; i < count; ++i) {
          const int card = deck_.draw();
          // An exhausted deck ends this side's deal early instead of putting NONE into the hole.
          if (card == Card::NONE) break;
          side->hole.push_back(card);
        }
      }
      note_("%s deals %d, %s deals %d",
            {name_of(attacker_), attacker_deal_, name_of(defender_), defender_deal_});
      // Runs after both holes are complete, because the passive looks at the whole hole.
      apply_passive_wilds_(attacker_);
      apply_passive_wilds_(defender_);
      phase_ = Phase::FLOP;
      break;
    case Phase::FLOP: {
      // Marks where the new cards start, so that the log line shows just those dealt by this step.
      const auto before = community_.size();
      deal_community_(FLOP_SIZE);
      if (community_.size() > before) {
        note_("Flop: %s", {FightLog::Arg::cards(std::span<const int>(community_).subspan(before))});
      }
      phase_ = Phase::DRAW_ONE;
      break;
    }
    case Phase::DRAW_ONE:
      phase_ = Phase::TURN;
      break;
    case Phase::TURN:
      deal_community_(1);
      note_("Turn: %s", {FightLog::Arg::card(community_.back())});
      phase_ = Phase::DRAW_TWO;
      break;
    case Phase::DRAW_TWO:
      phase_ = Phase::RIVER;
      break;
    case Phase::RIVER:
      deal_community_(1);
      note_("River: %s", {FightLog::Arg::card(community_.back())});
      phase_ = Phase::POWERUP_WINDOW;
      break;
    case Phase::POWERUP_WINDOW:
      phase_ = Phase::SHOWDOWN;
      break;
    case Phase::SHOWDOWN:
      // Open choices can still change holes and community cards, so they are closed before
      // anything is scored.
      settle_pending_choices_();
      resolve_();
      phase_ = Phase::COMPLETE;
      break;
    case Phase::COMPLETE:
      break;
  }
  return phase_;
}

// Never goes past the full community count, whatever is asked. That lets fold() request the whole
// board at any phase: after the flop it gets only the cards still to come.
void Combat::deal_community_(int count) {
  const int room = GameConfig::COMMUNITY_CARD_COUNT - static_cast<int>(community_.size());
  for (int i = 0; i < std::min(count, room); ++i) community_.push_back(deck_.draw());
}

// Exchanges the cards at the given positions and returns the replacements in the same order.
// Positions beyond the draws left are ignored: with 2 draws, {4, 1, 3} swaps 4 and 1. One bad
// position among those used refuses the whole request before the deck is touched, and a refusal
// returns an empty list.
std::vector<int> Combat::submit_discards(const CombatSide& named, const std::vector<int>& positions) {
  CombatSide& side = own_(named);
  if (!why_not_swap(side).empty()) {
    // Having no swaps left is an ordinary refusal and stays silent; only a call in the wrong phase
    // is logged.
    if (!is_draw_phase()) Log::warn("submit_discards called outside a draw phase");
    return {};
  }
  const int count = std::min(static_cast<int>(positions.size()), side.draws_remaining);
  if (count <= 0) return {};
  std::vector<int> used(positions.begin(), positions.begin() + count);
  const int hole_size = static_cast<int>(side.hole.size());
  for (int n = 0; n < count; ++n) {
    const bool outside = used[n] < 0 || used[n] >= hole_size;
    // Looks only at earlier entries, so for {2, 2} the first passes and the second is reported.
    const bool repeated = std::find(used.begin(), used.begin() + n, used[n]) != used.begin() + n;
    if (outside || repeated) {
      Log::warn(outside ? format("submit_discards: position %d is outside a hole of %d cards",
                                 used[n], hole_size)
                        : format("submit_discards: position %d is given twice", used[n]));
      return {};
    }
  }

  std::vector<int> discarded;
  discarded.reserve(used.size());
  // Collected in the order of the positions, so that discard, position and replacement share one
  // index from here on.
  for (const int position : used) discarded.push_back(side.hole[position]);
  std::vector<int> replacements = deck_.exchange(discarded);
  assert(replacements.size() == used.size());
  for (int n = 0; n < count; ++n) {
    side.hole[used[n]] = replacements[n];
    // The mark belonged to the discarded card's position; the new card starts out as an ordinary
    // one.
    side.clear_wild(used[n]);
  }
  side.draws_remaining -= count;
  // Overwrites the previous record, so only the latest exchange can be recalled. The replacements
  // are copied, not moved, because they are also the return value.
  side.last_draw = {std::move(used), std::move(discarded), replacements};
  note_("%s draws %d", {name_of(side), count});
  // The swap may have completed or broken the ace and eight that the passive needs.
  apply_passive_wilds_(side);
  return replacements;
}

// Ends the draw phase for both sides at once. Outside a draw phase it does nothing, so a repeated
// call cannot skip the turn or river.
Combat::Phase Combat::finish_draw() {
  if (is_draw_phase()) advance();
  return phase_;
}

// Moves only as far as SHOWDOWN; the scoring needs one more advance().
Combat::Phase Combat::finish_powerups() {
  if (phase_ == Phase::POWERUP_WINDOW) advance();
  return phase_;
}

// Sides are told apart by address, so the argument must be this fight's own object and not a copy
// of it.
const CombatSide& Combat::other_side(const CombatSide& side) const {
  assert(owns_(side));
  return &side == &attacker_ ? defender_ : attacker_;
}

// An empty string means the side may swap. The phase is tested first, so a side with no draws left
// still hears about the phase when it is wrong.
std::string Combat::why_not_swap(const CombatSide& side) const {
  assert(owns_(side));
  if (!is_draw_phase()) return "Cards are swapped in the draws only";
  if (side.draws_remaining <= 0) return "No swaps left this fight";
  return {};
}

bool Combat::can_fold(const CombatSide& side) const { return why_not_fold(side).empty(); }

// Folding is open from the deal until the showdown begins, and only one side can fold. An empty
// string means it is allowed.
std::string Combat::why_not_fold(const CombatSide& side) const {
  assert(owns_(side));
  (void)side;
  if (phase_ == Phase::SHOWDOWN || phase_ == Phase::COMPLETE || folded_by_ != Role::NONE) {
    return "Too late to fold";
  }
  return {};
}

// Ends the fight at once, whatever the phase, and returns the line it logs, or an empty string if
// folding is refused. The folder pays with a powerup or takes the hit. The roles are set first
// because the chin-up payment looks up the loser.
std::string Combat::fold(const CombatSide& named) {
  CombatSide& side = own_(named);
  if (!can_fold(side)) return "";
  CombatSide& other = other_of_(side);
  folded_by_ = role_of_(side);
  loser_ = folded_by_;
  winner_ = role_of_(other);

  // The rest of the board is dealt so that both hands can be scored even after an early fold.
  deal_community_(GameConfig::COMMUNITY_CARD_COUNT);
  // Must come before the phase becomes COMPLETE, since the choose_ methods refuse to act after
  // that.
  settle_pending_choices_();
  // Both hands are scored so that the screens can show what each side held.
  score_(attacker_);
  score_(defender_);
  pay_chin_up_();

  Character& folder = fighter_(side);
  std::string line = format("%s folds", folder.display_name().c_str());
  if (GameConfig::FOLD_COSTS_POWERUP && !folder.hand().empty()) {
    // The first card in the hand is the price. It is copied because the log line still needs the
    // name after the card has been played.
    const std::string card = folder.hand().front();
    folder.play_powerup(card);
    fold_was_bought_ = true;
    damage_prevented_ = true;
    line += format(", discarding %s to walk away clean", card.c_str());
  } else {
    // With no powerup to give up, folding costs the same hit as losing a showdown.
    take_hit_(folder);
    line += " with nothing to pay, and takes the hit";
    if (was_fatal_) line += format(" — %s is eliminated", folder.display_name().c_str());
  }
  attacker_character_->record_fight();
  defender_character_->record_fight();
  phase_ = Phase::COMPLETE;
  log_(line);
  return line;
}

// Closes whatever either side left open, so nothing is pending when hands are scored. Burns go
// first, then pickpockets, then rooted choices, and each pick is weighed on the cards the earlier
// steps left. A choice that cannot be carried out is dropped by clearing its flag.
void Combat::settle_pending_choices_() {
  for (CombatSide* side : {&attacker_, &defender_}) {
    if (side->burn_pending && !choose_burn(*side, best_burn_index(*side))) {
      side->burn_pending = false;
    }
  }
  for (CombatSide* side : {&attacker_, &defender_}) {
    if (side->pickpocket_pending && !choose_pickpocket(*side, best_pickpocket_index(*side))) {
      side->pickpocket_pending = false;
    }
  }
  for (CombatSide* side : {&attacker_, &defender_}) {
    if (side->has_rooted_choice() && !choose_rooted(*side, best_rooted_index(*side))) {
      // Choices nobody can keep still go somewhere: the burn pile.
      deck_.burn(side->rooted_choices);
      side->rooted_choices.clear();
      side->rooted_slot = CombatSide::NONE;
    }
  }
  // An offer nobody accepted lapses; unlike the other choices it has no default pick.
  attacker_.hand_swap_offered = false;
  defender_.hand_swap_offered = false;
}

// Stores the score, the five best cards and the hole as finally read. With wilds, the evaluator
// returns the pool with substitutes filled in, and both the hand and the hole are taken from that
// version.
void Combat::score_(CombatSide& side) {
  const std::vector<int> pool = pool_of(side.hole, community_);
  if (side.wilds.empty()) {
    side.final_score = HandEvaluator::best_score(pool);
    side.final_hand = HandEvaluator::best_hand(pool);
    side.resolved_hole = side.hole;
    return;
  }
  const auto [score, substituted] = HandEvaluator::best_with_wilds(pool, side.wilds);
  side.final_score = score;
  side.final_hand = HandEvaluator::best_hand(substituted);
  // The pool starts with the hole, so its first hole.size() cards are the hole with the wilds
  // replaced.
  side.resolved_hole.assign(substituted.begin(),
                            substituted.begin() + static_cast<long>(side.hole.size()));
}

// Scores both hands, names winner and loser, then applies the damage. The roles must be set before
// pay_chin_up_, which finds the loser through them.
void Combat::resolve_() {
  score_(attacker_);
  score_(defender_);
  for (const CombatSide* side : {&attacker_, &defender_}) {
    note_("%s: %s (%s)", {name_of(*side), FightLog::Arg::cards(side->final_hand),
                          HandEvaluator::category_name(side->final_score)});
  }

  // Only equal scores tie; two hands of one category with different scores still have a winner.
  if (attacker_.final_score == defender_.final_score) {
    winner_ = GameConfig::TIE_GOES_TO_DEFENDER ? Role::DEFENDER : Role::ATTACKER;
    if (GameConfig::TIE_GOES_TO_DEFENDER) note_("Tie — defense holds");
  } else {
    winner_ = attacker_.final_score > defender_.final_score ? Role::ATTACKER : Role::DEFENDER;
  }
  loser_ = winner_ == Role::ATTACKER ? Role::DEFENDER : Role::ATTACKER;
  CombatSide& won = *side_for_(winner_);
  CombatSide& lost = *side_for_(loser_);

  // Counted in hand categories, not points. A gap of 0 or 1 lets Counterpunch absorb the hit, a
  // gap of 2 does not, and a tie gives 0 and so is absorbed.
  const int gap = static_cast<int>(category_of(won.final_score)) -
                  static_cast<int>(category_of(lost.final_score));
  if (lost.has_played("counterpunch") && gap <= 1) {
    damage_prevented_ = true;
    note_("Counterpunch — %s absorbs the blow", {name_of(lost)});
  } else {
    take_hit_(fighter_(lost));
    if (was_fatal_) note_("%s is eliminated", {name_of(lost)});
  }
  pay_chin_up_();
  attacker_character_->record_fight();
  defender_character_->record_fight();
  note_("%s wins", {name_of(won)});
}

// Applies the hit and works out what it cost by comparing shields before and after: 2 down to 1 is
// SHIELD, while 0 staying at 0 is HEALTH unless the hit was fatal.
void Combat::take_hit_(Character& loser) {
  const int shields_before = loser.shields();
  was_fatal_ = loser.take_hit();
  if (was_fatal_) {
    hit_taken_ = Hit::FATAL;
  } else {
    hit_taken_ = loser.shields() < shields_before ? Hit::SHIELD : Hit::HEALTH;
  }
}

// Called from both endings, the fold and the showdown. The flag keeps it to one payment per fight,
// and it does nothing until a loser is known.
void Combat::pay_chin_up_() {
  const CombatSide* lost = loser();
  if (chin_up_paid_ || lost == nullptr || !lost->has_played("keep_your_chin_up")) return;
  chin_up_paid_ = true;
  fighter_(*lost).find_credits(GameConfig::CHIN_UP_CREDITS);
  note_("Chin up — %s takes %d credit(s) out of the loss",
        {name_of(*lost), GameConfig::CHIN_UP_CREDITS});
}

// Re-evaluates the Dead Man's Hand passive for a character with that signature card, so it is
// called again after steps that change a hole. With an ace and an eight held, the lowest card
// becomes wild: of A, 8 and 5 it is the 5. When the pair is broken, the mark made here is taken
// off again.
void Combat::apply_passive_wilds_(CombatSide& side) {
  if (side.character->signature_card() != PowerupId::DEAD_MANS_HAND) return;
  bool ace = false;
  bool eight = false;
  for (const int card : side.hole) {
    ace = ace || Card::rank_of(card) == ACE;
    eight = eight || Card::rank_of(card) == EIGHT;
  }
  if (ace && eight) {
    const int lowest = side.lowest_card_index();
    // add_wild fails when nothing was added, so the position is remembered and the line logged
    // only for a new mark.
    if (lowest != CombatSide::NONE && side.add_wild(lowest)) {
      side.passive_wild = lowest;
      note_("Dead Man's Hand — %s holds aces and eights", {name_of(side)});
    }
  } else if (side.passive_wild != CombatSide::NONE) {
    side.clear_wild(side.passive_wild);
    side.passive_wild = CombatSide::NONE;
  }
}

// Scores a side as the showdown would, but stores nothing in it, so it can be asked at any phase.
Combat::Preview Combat::preview_best(const CombatSide& side) const {
  const std::vector<int> pool = pool_of(side.hole, community_);
  // Five cards make a hand. A hole of 4 before the flop gives NO_HAND and no cards, while a hole
  // of 5 is already scored.
  if (pool.size() < 5) return {HandEvaluator::NO_HAND, {}};
  if (side.wilds.empty()) return {HandEvaluator::best_score(pool), HandEvaluator::best_hand(pool)};
  const auto [score, substituted] = HandEvaluator::best_with_wilds(pool, side.wilds);
  return {score, HandEvaluator::best_hand(substituted)};
}

// Plays the fight from its current phase to the end. The given chooser decides discards, folds and
// which powerups to play; questions raised by a powerup go to the chooser set for that side, or
// wait for the showdown. The attacker acts first at each step, and the winning side is returned.
const CombatSide* Combat::auto_resolve(FightChooser& chooser) {
  while (phase_ != Phase::COMPLETE) {
    if (is_draw_phase()) {
      for (CombatSide* side : {&attacker_, &defender_}) {
        // A side without draws is not asked, since submit_discards would refuse its answer.
        if (side->draws_remaining <= 0) continue;
        const std::vector<int> positions = chooser.discards(*this, *side);
        if (!positions.empty()) submit_discards(*side, positions);
      }
      // Ends the phase for both sides, whether or not either swapped.
      advance();
    } else if (phase_ == Phase::POWERUP_WINDOW) {
      // Folding is weighed before anything of this window is played; the attacker is asked first.
      if (chooser.folds(*this, attacker_)) {
        fold(attacker_);
        break;
      }
      if (chooser.folds(*this, defender_)) {
        fold(defender_);
        break;
      }
      for (CombatSide* side : {&attacker_, &defender_}) {
        // Each card is checked again as it is played, so one made unplayable by an earlier card is
        // refused and stays in the hand.
        for (const std::string& card : chooser.powerups(*this, *side)) use_powerup(*side, card);
      }
      advance();
    } else {
      advance();
    }
  }
  return winner();
}

// The pointer is kept but not owned, so the chooser must live as long as it is set. Null means
// nobody is asked and choices stay open until they are made from outside or at the showdown.
void Combat::set_chooser(const CombatSide& side, FightChooser* chooser) {
  assert(owns_(side));
  (&side == &attacker_ ? attacker_chooser_ : defender_chooser_) = chooser;
}

// When both characters are computer players, both sides share the one chooser.
void Combat::set_computer_chooser(FightChooser& chooser) {
  for (const CombatSide* side : {&attacker_, &defender_}) {
    if (side->character->is_ai()) set_chooser(*side, &chooser);
  }
}

FightChooser* Combat::chooser(const CombatSide& side) const {
  return &side == &attacker_ ? attacker_chooser_ : defender_chooser_;
}

// Scores a hole with a set of community cards, treating the position not_wild as an ordinary card.
// Wild marks are hole positions and hold for the pool because the hole comes first. Under five
// cards give NO_HAND.
int Combat::pool_score_(std::span<const int> hole, std::span<const int> cards,
                        const std::vector<int>& wilds, int not_wild) const {
  const Pool pool(hole, cards);
  if (pool.size() < 5) return HandEvaluator::NO_HAND;
  // With no wilds left to count, the plain evaluator does, and the mark list need not be copied.
  if (wilds.empty() || (wilds.size() == 1 && wilds.front() == not_wild)) {
    return HandEvaluator::best_score(pool.cards());
  }
  if (not_wild == CombatSide::NONE || !contains(wilds, not_wild)) {
    return WildPool::score(pool.cards(), wilds);
  }
  std::vector<int> counted = wilds;
  std::erase(counted, not_wild);
  return WildPool::score(pool.cards(), counted);
}

// Tells what the side would score with `card` at `position`, without touching the hole. The mark
// at that position is not counted, matching choose_rooted, which clears it when a card is placed.
int Combat::slot_score_(const CombatSide& side, int position, int card) const {
  if (position < 0 || position >= static_cast<int>(side.hole.size())) return HandEvaluator::NO_HAND;
  // No hand can be formed yet, so the bare rank stands in and a king still beats a nine. Results
  // are comparable only with others for the same side at the same moment.
  if (side.hole.size() + community_.size() < 5) return Card::rank_of(card);
  Pool hole(side.hole, {});
  hole.set(static_cast<std::size_t>(position), card);
  return pool_score_(hole.cards(), community_, side.wilds, position);
}

// The slot was fixed when the cards were dug up. If the hole has shrunk since, so that slot 4 no
// longer exists in a hole of 4, the lowest card is replaced instead.
int Combat::rooted_target_(const CombatSide& side) const {
  if (side.rooted_slot >= 0 && side.rooted_slot < static_cast<int>(side.hole.size())) {
    return side.rooted_slot;
  }
  return side.lowest_card_index();
}

// The card received is picked at random, so the best this side can do is give up its lowest.
int Combat::best_pickpocket_index(const CombatSide& side) const { return side.lowest_card_index(); }

// Tries the board without each card in turn. The first of equal results wins. When too few cards
// remain to make a hand, no result counts and the last card is named: a hole of 2 with a flop
// leaves 4 cards, so index 2 is returned.
int Combat::best_burn_index(const CombatSide& side) const {
  if (community_.empty()) return CombatSide::NONE;
  // The card whose removal leaves the best pool is the one that helps this side least.
  int choice = static_cast<int>(community_.size()) - 1;
  int best = HandEvaluator::NO_HAND;
  for (int i = 0; i < static_cast<int>(community_.size()); ++i) {
    Pool rest(community_, {});
    rest.remove(static_cast<std::size_t>(i));
    const int score = pool_score_(side.hole, rest.cards(), side.wilds);
    if (score > best) {
      best = score;
      choice = i;
    }
  }
  return choice;
}

// Scores each dug-up card in the slot it would take and returns the index of the best, the first
// one on a tie. If no card can be scored, index 0 is returned and choose_rooted has the final say.
int Combat::best_rooted_index(const CombatSide& side) const {
  if (!side.has_rooted_choice()) return CombatSide::NONE;
  const int slot = rooted_target_(side);
  int choice = 0;
  int best = HandEvaluator::NO_HAND;
  for (int i = 0; i < static_cast<int>(side.rooted_choices.size()); ++i) {
    const int score = slot_score_(side, slot, side.rooted_choices[i]);
    if (score > best) {
      best = score;
      choice = i;
    }
  }
  return choice;
}

// Compares the chosen card with the one it would replace, in the same slot. An equal score does
// not count as weaker, and an index out of range gives false.
bool Combat::rooted_would_weaken(const CombatSide& side, int choice_index) const {
  if (!side.has_rooted_choice() || side.hole.empty()) return false;
  if (choice_index < 0 || choice_index >= static_cast<int>(side.rooted_choices.size())) return false;
  const int slot = rooted_target_(side);
  return slot_score_(side, slot, side.rooted_choices[choice_index]) <
         slot_score_(side, slot, side.hole[slot]);
}

// Replays the undo on copies of the hole and the marks, from the same list of swaps
// undo_last_draw_ uses, then compares scores. Breaking even is not a gain.
bool Combat::would_gain_from_recall(const CombatSide& side) const {
  if (side.last_draw.empty()) return false;
  const auto undoable = undoable_swaps_(side, nullptr);
  if (undoable.empty()) return false;
  std::vector<int> hole = side.hole;
  std::vector<int> wilds = side.wilds;
  for (const auto& [position, card] : undoable) {
    hole[position] = card;
    // A restored card comes back unmarked, as it does in the real undo.
    std::erase(wilds, position);
  }
  return pool_score_(hole, community_, wilds) > pool_score_(side.hole, community_, side.wilds);
}

// Weighs the two holes against the same community cards; equal scores give no reason to trade.
bool Combat::would_gain_from_swap(const CombatSide& side) const {
  const CombatSide& other = other_side(side);
  if (side.hole.empty() || other.hole.empty()) return false;
  return HandEvaluator::best_score(Pool(other.hole, community_).cards()) >
         HandEvaluator::best_score(Pool(side.hole, community_).cards());
}

// Chooses the card that HUCKLEBERRY conjures. NONE means there is nothing to conjure, which the
// card's check takes as a refusal.
int Combat::best_sleeve_card(const CombatSide& side) const {
  const CombatSide& other = other_side(side);
  // Cards dug up by a pending rooted choice are out of the deck as well: conjuring one
  // would put the same card into play twice.
  std::vector<int> excluded = other.hole;
  excluded.insert(excluded.end(), side.rooted_choices.begin(), side.rooted_choices.end());
  excluded.insert(excluded.end(), other.rooted_choices.begin(), other.rooted_choices.end());
  return WildPool::sleeve_card(side.hole, community_, excluded, side.wilds);
}

// Rounds down, so a small purse can yield nothing: with a share of one half, 3 credits give 1 and
// 1 credit gives 0. A negative total counts as zero.
int Combat::money_grab_take(const Character& victim) {
  const int credits = std::max(victim.credits_found(), 0);
  return static_cast<int>(std::floor(credits * GameConfig::MONEY_GRAB_SHARE));
}

// Returns the card's own log line, which relies on each effect writing that line last. A refused
// card gives an empty string.
std::string Combat::play_powerup(const CombatSide& side, std::string card_id) {
  return use_powerup(side, card_id) ? lines_.last_line() : std::string();
}

// Plays a card from the hand and tells whether it was played. Until the effect has succeeded the
// card stays in the hand, so a refusal at any step costs nothing.
bool Combat::use_powerup(const CombatSide& named, const std::string& card_id) {
  CombatSide& side = own_(named);
  if (phase_ == Phase::COMPLETE) return false;
  if (!side.character->has_powerup(card_id)) return false;
  const std::optional<PowerupId> parsed = PowerupIds::parse(card_id);
  if (!parsed) return false;
  const CardRule& rule = card_rule_(*parsed);
  CombatSide& other = other_of_(side);
  // The null test must come first: cards without a fight effect have no check to call either.
  if (rule.effect == nullptr || rule.refused(*this, side, other)) return false;
  // The effect writes the card's line last, after the lines of any choice made inside it.
  const std::string played = card_id;  // the caller may name the card by its place in the hand
  if (!rule.effect(*this, side, other, played)) return false;
  fighter_(side).play_powerup(played);
  if (side.played.empty()) side.played.reserve(GameConfig::POWERUP_HAND_LIMIT);
  // Kept for the rest of the fight, because Counterpunch and the chin-up payment ask at its end
  // whether their card was played.
  side.played.push_back(played);
  return true;
}

// Goes through the same tests as use_powerup in the same order, without running the effect, so the
// two must be changed together. An empty string means the tests pass.
std::string Combat::why_not_play_powerup(const CombatSide& side, const std::string& card_id) const {
  assert(owns_(side));
  if (phase_ == Phase::COMPLETE) return "The fight is over";
  if (!side.character->has_powerup(card_id)) return "Not in the hand";
  const std::optional<PowerupId> parsed = PowerupIds::parse(card_id);
  const CardRule* rule = parsed ? &card_rule_(*parsed) : nullptr;
  if (rule == nullptr || rule->effect == nullptr || rule->refused(*this, side, other_side(side))) {
    return format("%s cannot be played right now", PowerupData::title_form(card_id).c_str());
  }
  return {};
}

// Each card's check and its effect side by side. The check alone decides whether the card
// is played; the effect runs only once it has passed, so it never asks again. A card the
// fight never plays (PowerupIds::in_fight) has neither.
const Combat::CardRule& Combat::card_rule_(PowerupId card) {
  using Side = CombatSide;
  // For cards that can be played at any time before the fight ends.
  constexpr auto never = [](const Combat&, const Side&, const Side&) { return false; };
  constexpr auto either_hole_empty = [](const Combat&, const Side& side, const Side& other) {
    return side.hole.empty() || other.hole.empty();
  };
  // Cards that destroy need a target with two or more, so that the opponent keeps at least one.
  constexpr auto too_few_to_lose = [](const Combat&, const Side&, const Side& other) {
    return other.hole.size() < 2;
  };
  // Does nothing at once beyond its log line. Being listed as played is what counts later, as when
  // resolve_ looks for a counterpunch.
  constexpr auto readies = [](Combat& fight, Side& side, Side&, const std::string& card_id) {
    return fight.noted_("%s readies %s", {name_of(side), PowerupData::title_form(card_id).c_str()});
  };

  static constexpr std::array<CardRule, PowerupIds::NAMES.size()> RULES{{
      {PowerupId::WILD,
       [](const Combat&, const Side& side, const Side&) { return side.hole.empty(); },
       [](Combat& fight, Side& side, Side&, const std::string&) {
         // Already wild: the card is spent all the same.
         side.add_wild(side.lowest_card_index());
         return fight.noted_("%s turns a card wild", {name_of(side)});
       }},
      {PowerupId::PICKPOCKET,
       [](const Combat&, const Side& side, const Side& other) {
         // A second one is refused while the first is still undecided, since there is only one
         // flag per side.
         return side.hole.empty() || other.hole.empty() || side.pickpocket_pending;
       },
       [](Combat& fight, Side& side, Side& other, const std::string&) {
         // Raised before anyone is asked, because choose_pickpocket refuses to act without it.
         side.pickpocket_pending = true;
         if (FightChooser* decides = fight.chooser(side)) {
           const int choice = decides->pickpocket_choice(fight, side);
           // NONE leaves the choice open for a later call or for the showdown.
           if (choice != CombatSide::NONE) fight.choose_pickpocket(side, choice);
         }
         return fight.noted_("%s reaches for %s's pocket", {name_of(side), name_of(other)});
       }},
      {PowerupId::MAD_HATTER, either_hole_empty,
       [](Combat& fight, Side& side, Side& other, const std::string&) {
         // Never refused for lack of anything new to see: the offer of their hand is the point.
         for (int i = 0; i < static_cast<int>(other.hole.size()); ++i) {
           // Skips positions already known, so the list holds no duplicates.
           if (!side.is_revealed(i)) side.revealed.push_back(i);
         }
         // Must be set before swap_hands, which checks it. With no chooser the offer stays open
         // until it is taken, declined or lapses at the showdown.
         side.hand_swap_offered = true;
         if (FightChooser* decides = fight.chooser(side)) {
           if (decides->takes_hand_swap(fight, side)) {
             fight.swap_hands(side);
           } else {
             side.hand_swap_offered = false;
           }
         }
         return fight.noted_("%s reads every card %s is holding", {name_of(side), name_of(other)});
       }},
      {PowerupId::MIND_SWAP,
       [](const Combat&, const Side& side, const Side& other) {
         // Refused unless their highest card beats this side's lowest by rank: a ten for a nine is
         // allowed, a nine for a nine is not.
         return side.hole.empty() || other.hole.empty() ||
                Card::rank_of(other.hole[other.highest_card_index()]) <=
                    Card::rank_of(side.hole[side.lowest_card_index()]);
       },
       [](Combat& fight, Side& side, Side& other, const std::string&) {
         // The wild marks stay on their positions: each card takes over its new position's.
         std::swap(side.hole[side.lowest_card_index()], other.hole[other.highest_card_index()]);
         return fight.noted_("%s takes the better card from %s", {name_of(side), name_of(other)});
       }},
      {PowerupId::DISARM, too_few_to_lose,
       [](Combat& fight, Side& side, Side& other, const std::string&) {
         // Picked with the fight's own generator, which starts from the deck's seed.
         fight.destroy_card_(other, static_cast<int>(fight.rng_.pick_index(other.hole.size())));
         return fight.noted_("%s strips a card from %s", {name_of(side), name_of(other)});
       }},
      {PowerupId::SEVER, too_few_to_lose,
       [](Combat& fight, Side& side, Side& other, const std::string&) {
         fight.destroy_card_(other, static_cast<int>(fight.rng_.pick_index(other.hole.size())));
         return fight.noted_("%s strips a card from %s", {name_of(side), name_of(other)});
       }},
      {PowerupId::OFF_WITH_THEIR_HEADS, too_few_to_lose,
       [](Combat& fight, Side&, Side& other, const std::string&) {
         int destroyed = 0;
         // Walks from the last position to the first so that an erased card does not shift those
         // still to be looked at. It stops at one card: from J, Q, K the king and queen go and the
         // jack stays.
         for (int i = static_cast<int>(other.hole.size()) - 1; i >= 0 && other.hole.size() > 1; --i) {
           const int rank = Card::rank_of(other.hole[i]);
           // Jack to king only; an ace is not a face card here.
           if (rank >= JACK && rank <= KING) {
             fight.destroy_card_(other, i);
             ++destroyed;
           }
         }
         if (destroyed > 0) return fight.noted_("Off with their heads — %d face card(s) destroyed", {destroyed});
         // The size check has ensured two cards, so this still leaves one. The card lost may be an
         // ace.
         fight.destroy_card_(other, other.highest_card_index());
         return fight.noted_("Off with their heads — no royalty, so %s loses their best card", {other.character->short_name().c_str()});
       }},
      {PowerupId::PEEK,
       [](const Combat&, const Side& side, const Side& other) {
         // Refused once every position is known, which also covers an opponent with no cards.
         for (int i = 0; i < static_cast<int>(other.hole.size()); ++i) {
           if (!side.is_revealed(i)) return false;
         }
         return true;
       },
       [](Combat& fight, Side& side, Side& other, const std::string&) {
         for (int i = 0; i < static_cast<int>(other.hole.size()); ++i) {
           if (!side.is_revealed(i)) side.revealed.push_back(i);
         }
         return fight.noted_("%s reads every card %s is holding", {name_of(side), name_of(other)});
       }},
      {PowerupId::TOTAL_RECALL,
       [](const Combat& fight, const Side& side, const Side&) {
         if (side.last_draw.empty() || fight.undoable_swaps_(side, nullptr).empty()) return true;
         // The side's chooser may keep the card for a swap worth taking back.
         FightChooser* decides = fight.chooser(side);
         return decides != nullptr && !decides->plays_recall(fight, side);
       },
       [](Combat& fight, Side& side, Side&, const std::string&) { return fight.undo_last_draw_(side); }},
      {PowerupId::SECOND_WIND,
       [](const Combat&, const Side& side, const Side&) {
         // Nothing to restore at full shields, so the card is kept.
         return side.character->shields() >= side.character->max_shields();
       },
       [](Combat& fight, Side& side, Side&, const std::string&) {
         fight.fighter_(side).restore_shield();
         return fight.noted_("%s restores a shield", {name_of(side)});
       }},
      {PowerupId::ROOTED,
       [](const Combat& fight, const Side& side, const Side&) {
         // Needs a card to replace, no earlier dig still open and something left in the deck.
         return side.hole.empty() || side.has_rooted_choice() || fight.deck_.remaining() == 0;
       },
       [](Combat& fight, Side& side, Side&, const std::string&) {
         // Digs only as deep as the deck allows: with 2 cards left, 2 are dealt.
         side.rooted_choices =
             fight.deck_.deal(std::min(GameConfig::ROOTED_DIG_COUNT, fight.deck_.remaining()));
         // Fixed now, so the chooser and the later choice weigh the same slot.
         side.rooted_slot = side.lowest_card_index();
         if (FightChooser* decides = fight.chooser(side)) {
           const int choice = decides->rooted_choice(fight, side);
           if (choice != CombatSide::NONE) fight.choose_rooted(side, choice);
         }
         return fight.noted_("Rooted — %s digs three deep", {name_of(side)});
       }},
      {PowerupId::HUCKLEBERRY,
       [](const Combat& fight, const Side& side, const Side&) {
         return fight.best_sleeve_card(side) == Card::NONE;
       },
       [](Combat& fight, Side& side, Side&, const std::string&) {
         // Nothing has changed since the check ran, so this finds the same card again and not
         // NONE.
         const int card = fight.best_sleeve_card(side);
         // Taken out of the deck before it joins the hole, otherwise the same card could be dealt
         // a second time.
         fight.withdraw_from_deck_(card);
         // Added at the end, so the positions already marked wild or revealed stay right.
         side.hole.push_back(card);
         fight.apply_passive_wilds_(side);
         return fight.noted_("%s just happens to be holding %s", {name_of(side), FightLog::Arg::card(card)});
       }},
      {PowerupId::BURN_AND_TURN,
       [](const Combat& fight, const Side& side, const Side&) {
         // Needs a community card to burn, no burn already open and a card left to turn.
         return fight.community_.empty() || side.burn_pending || fight.deck_.remaining() == 0;
       },
       [](Combat& fight, Side& side, Side&, const std::string&) {
         // Raised before asking, because choose_burn acts only while a burn is pending.
         side.burn_pending = true;
         if (FightChooser* decides = fight.chooser(side)) {
           const int choice = decides->burn_choice(fight, side);
           if (choice != CombatSide::NONE) fight.choose_burn(side, choice);
         }
         return fight.noted_("%s calls for a burn and a turn", {name_of(side)});
       }},
      {PowerupId::KEEP_YOUR_CHIN_UP, never,
       [](Combat& fight, Side& side, Side&, const std::string&) {
         // The credits are not paid here but by pay_chin_up_, and only if this side loses.
         return fight.noted_("%s keeps their chin up", {name_of(side)});
       }},
      {PowerupId::MONEY_GRAB,
       [](const Combat&, const Side&, const Side& other) { return money_grab_take(*other.character) == 0; },
       [](Combat& fight, Side& side, Side& other, const std::string&) {
         // Read once before either purse changes, so the same amount is taken, given and logged.
         const int take = money_grab_take(*other.character);
         fight.fighter_(other).lose_credits(take);
         fight.fighter_(side).find_credits(take);
         return fight.noted_("%s lifts %d credit(s) from %s", {name_of(side), take, name_of(other)});
       }},
      {PowerupId::COUNTERPUNCH, never, readies},
      {PowerupId::FLOW, never, readies},
      {PowerupId::DEAD_MANS_HAND, never, readies},
      // Cards of the board, of the engagement and of a fall.
      {PowerupId::SPRINT, nullptr, nullptr},
      {PowerupId::FORD, nullptr, nullptr},
      {PowerupId::ENGAGE, nullptr, nullptr},
      {PowerupId::TRAILBLAZER, nullptr, nullptr},
      {PowerupId::PUPPET_MASTER, nullptr, nullptr},
      {PowerupId::RIGHT_OF_REFUSAL, nullptr, nullptr},
      {PowerupId::STAND_DOWN, nullptr, nullptr},
      {PowerupId::REDRUM, nullptr, nullptr},
  }};
  // Checked while compiling, because the lookup below indexes the table by the enum value: a rule
  // out of order would run another card's effect. It also ties the table to PowerupIds::in_fight,
  // so a card listed there without both functions does not build.
  static_assert([] {
    for (std::size_t i = 0; i < RULES.size(); ++i) {
      const CardRule& rule = RULES[i];
      if (static_cast<std::size_t>(rule.card) != i) return false;
      const bool played = rule.refused != nullptr && rule.effect != nullptr;
      if (played != PowerupIds::in_fight(rule.card)) return false;
    }
    return true;
  }(), "one rule per card, in the order of the enum, for exactly the cards played in a fight");
  return RULES[static_cast<std::size_t>(card)];
}

// Lists the swaps of the last draw that can still be reversed, each as the replacement's present
// position and the card to restore. When given, `replacements` receives the matching cards in the
// same order.
std::vector<std::pair<int, int>> Combat::undoable_swaps_(const CombatSide& side,
                                                         std::vector<int>* replacements) const {
  // Undoing goes by the cards, not the positions: since the swap a card may have been
  // destroyed (shifting the later positions), stolen, or the whole hole traded. A pair is
  // undone only while its replacement is still in this hole and its discard still burned,
  // so that no card is lost or put into play twice.
  std::vector<std::pair<int, int>> undoable;
  const CombatSide::DrawRecord& record = side.last_draw;
  const std::vector<int>& burned = deck_.burn_pile();
  for (std::size_t n = 0; n < record.indices.size(); ++n) {
    const int replacement = record.replacements[n];
    int position = record.indices[n];
    // The recorded position is tried first and the hole is searched only if the card is not there.
    // A replacement put at 3 is found at 2 once the card at 1 has been destroyed.
    if (position < 0 || position >= static_cast<int>(side.hole.size()) ||
        side.hole[position] != replacement) {
      const auto found = std::find(side.hole.begin(), side.hole.end(), replacement);
      if (found == side.hole.end()) continue;
      position = static_cast<int>(found - side.hole.begin());
    }
    // A discard that has left the burn pile may be in play elsewhere, so that swap stays as it is.
    if (!contains(burned, record.discarded[n])) continue;
    undoable.emplace_back(position, record.discarded[n]);
    if (replacements != nullptr) replacements->push_back(replacement);
  }
  return undoable;
}

// Puts back every swap that can still be reversed and returns true once it has logged the result.
// Nothing is changed on the paths that return false.
bool Combat::undo_last_draw_(CombatSide& side) {
  if (side.last_draw.empty()) return false;
  std::vector<int> replacements;
  const auto undoable = undoable_swaps_(side, &replacements);
  if (undoable.empty()) return false;
  if (FightChooser* decides = chooser(side); decides != nullptr && !decides->plays_recall(*this, side)) {
    return false;
  }

  std::vector<int> restored;
  for (const auto& [position, card] : undoable) {
    side.hole[position] = card;
    side.clear_wild(position);
    restored.push_back(card);
  }
  // The deck gets both lists together, so the replacements return to it as the restored cards
  // leave its burn pile.
  deck_.take_back(replacements, restored);
  const int count = static_cast<int>(undoable.size());
  // The swaps come back and may be spent again in a later draw phase of this fight.
  side.draws_remaining += count;
  // Cleared so that the same draw cannot be undone twice and hand out its swaps again.
  side.last_draw = {};
  apply_passive_wilds_(side);
  return noted_("Total Recall — %s takes back %d card(s)", {name_of(side), count});
}

void Combat::withdraw_from_deck_(int card) {
  // Pulled out in place: the turn and river already in the deck must stay what they were.
  deck_.withdraw(card);
}

// Moves a card from the hole to the burn pile and repairs the marks. After position 1 goes, the
// card at 3 sits at 2, so this side's wild positions and the opponent's list of revealed ones must
// both shift.
void Combat::destroy_card_(CombatSide& side, int position) {
  deck_.burn(side.hole[position]);
  side.hole.erase(side.hole.begin() + position);
  side.reindex_wilds(position);
  other_of_(side).reindex_revealed(position);
}

// Puts one dug-up card into the hole and burns the others. All checks come before the first
// change, so false means the choice is still open as it was.
bool Combat::choose_rooted(const CombatSide& named, int choice_index) {
  CombatSide& side = own_(named);
  if (phase_ == Phase::COMPLETE || !side.has_rooted_choice()) return false;
  if (choice_index < 0 || choice_index >= static_cast<int>(side.rooted_choices.size())) return false;
  const int slot = rooted_target_(side);
  if (slot == CombatSide::NONE) return false;

  const int kept = side.rooted_choices[choice_index];
  std::vector<int> burned;
  for (int i = 0; i < static_cast<int>(side.rooted_choices.size()); ++i) {
    if (i != choice_index) burned.push_back(side.rooted_choices[i]);
  }
  // The replaced card is burned too: with three dug up, one is kept and three cards go to the burn
  // pile.
  burned.push_back(side.hole[slot]);
  deck_.burn(burned);
  side.hole[slot] = kept;
  // The kept card does not inherit a wild mark from the one it replaces.
  side.clear_wild(slot);
  side.rooted_choices.clear();
  side.rooted_slot = CombatSide::NONE;
  apply_passive_wilds_(side);
  note_("Rooted — %s keeps %s", {name_of(side), FightLog::Arg::card(kept)});
  return true;
}

// Replaces one community card with the next from the deck. A position out of range leaves the burn
// pending for another try, while an empty deck cancels it.
bool Combat::choose_burn(const CombatSide& named, int community_position) {
  CombatSide& side = own_(named);
  if (phase_ == Phase::COMPLETE || !side.burn_pending) return false;
  if (community_position < 0 || community_position >= static_cast<int>(community_.size())) {
    return false;
  }
  // Checked before the old card is burned, so the board is not left with a gap.
  if (deck_.remaining() == 0) {
    side.burn_pending = false;
    return false;
  }
  const int old_card = community_[community_position];
  deck_.burn(old_card);
  const int new_card = deck_.draw();
  community_[community_position] = new_card;
  side.burn_pending = false;
  apply_passive_wilds_(attacker_);
  apply_passive_wilds_(defender_);
  note_("Burn and turn — %s becomes %s",
        {FightLog::Arg::card(old_card), FightLog::Arg::card(new_card)});
  return true;
}

// Trades the named card for a random one of the opponent's. Unlike a burn, a bad position or an
// opponent without cards uses up the pending choice.
bool Combat::choose_pickpocket(const CombatSide& named, int own_position) {
  CombatSide& side = own_(named);
  if (phase_ == Phase::COMPLETE || !side.pickpocket_pending) return false;
  CombatSide& other = other_of_(side);
  if (own_position < 0 || own_position >= static_cast<int>(side.hole.size()) || other.hole.empty()) {
    side.pickpocket_pending = false;
    return false;
  }
  const int theirs = static_cast<int>(rng_.pick_index(other.hole.size()));
  // Saved before the swap, since afterwards this position holds the card received.
  const int given = side.hole[own_position];
  // The wild marks stay where they are: each card takes over its new position's.
  std::swap(side.hole[own_position], other.hole[theirs]);
  side.pickpocket_pending = false;
  // Both holes have changed, so either side may have gained or lost its ace and eight.
  apply_passive_wilds_(attacker_);
  apply_passive_wilds_(defender_);
  note_("%s trades %s away", {name_of(side), FightLog::Arg::card(given)});
  return true;
}

// Only withdraws the offer; what was revealed stays known. Returns false when no offer was open.
bool Combat::decline_hand_swap(const CombatSide& named) {
  CombatSide& side = own_(named);
  if (!side.hand_swap_offered) return false;
  side.hand_swap_offered = false;
  return true;
}

// Trades the whole holes, and only while Mad Hatter's offer is open. Earlier draw records are left
// alone, because recall looks for each replacement in the present hole and skips those that have
// moved away.
bool Combat::swap_hands(const CombatSide& named) {
  CombatSide& side = own_(named);
  if (phase_ == Phase::COMPLETE || !side.hand_swap_offered) return false;
  side.hand_swap_offered = false;
  CombatSide& other = other_of_(side);
  // The wild positions travel with the cards; the passive's remembered position does not.
  std::swap(side.hole, other.hole);
  std::swap(side.wilds, other.wilds);
  // The recorded positions describe holes that have now changed owners, so both lists start again.
  side.revealed.clear();
  other.revealed.clear();
  note_("%s swaps hands with %s", {name_of(side), name_of(other)});
  return true;
}

void Combat::log_(std::string line) { lines_.add_text(line); }

void Combat::note_(const char* pattern, std::initializer_list<FightLog::Arg> args) {
  lines_.add(pattern, args);
}

// Always returns true, so an effect can log its line and report success in a single return.
bool Combat::noted_(const char* pattern, std::initializer_list<FightLog::Arg> args) {
  note_(pattern, args);
  return true;
}

// Returns null only for NONE. Callers that dereference the result at once must already have a real
// role, as resolve_ does after naming the winner.
CombatSide* Combat::side_for_(Role role) {
  switch (role) {
    case Role::ATTACKER:
      return &attacker_;
    case Role::DEFENDER:
      return &defender_;
    case Role::NONE:
      break;
  }
  return nullptr;
}

// Shares the lookup above; the cast is only needed to call it, as it changes nothing.
const CombatSide* Combat::side_for_(Role role) const {
  return const_cast<Combat*>(this)->side_for_(role);
}

// Anything that is not the attacker's object counts as the defender, so the assertion is what
// catches a foreign side in a debug build.
Combat::Role Combat::role_of_(const CombatSide& side) const {
  assert(owns_(side));
  return &side == &attacker_ ? Role::ATTACKER : Role::DEFENDER;
}

// Gives the character in changeable form, for hits, credits, shields and played cards.
Character& Combat::fighter_(const CombatSide& side) {
  return role_of_(side) == Role::ATTACKER ? *attacker_character_ : *defender_character_;
}

bool Combat::owns_(const CombatSide& side) const { return &side == &attacker_ || &side == &defender_; }

// Turns the read-only side a caller names into the fight's own changeable one, so public methods
// can accept const references.
CombatSide& Combat::own_(const CombatSide& side) { return *side_for_(role_of_(side)); }

CombatSide& Combat::other_of_(const CombatSide& side) {
  return *side_for_(role_of_(side) == Role::ATTACKER ? Role::DEFENDER : Role::ATTACKER);
}

}  // namespace quillon
