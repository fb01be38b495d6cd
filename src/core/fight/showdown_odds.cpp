/*
 * Works out how often a side would win if the hands were compared as they stand. It marks the
 * cards that side can see, collects all others as unseen, and prepares a Deal whose two card pools
 * have gaps for the unknown ones. Each deal tried fills the gaps and scores both pools. If the
 * ordered deals are few enough, a backtracking walk tries each of them; otherwise a fixed number
 * is drawn by partial shuffles. The one Deal is reused throughout, so every gap must be
 * overwritten each time.
 */
#include "core/fight/showdown_odds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/base/rng.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/poker/card.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/poker/wild_pool.hpp"
#include "core/rules/game_config.hpp"

namespace quillon {

namespace {

// One way the unseen cards fall: the opponent's unseen positions first, in hole order,
// then the community still to come.
struct Deal {
  // Both references point into the fight, so a Deal must not outlive it.
  const CombatSide& side;
  const CombatSide& other;
  std::vector<int> own_pool;       // hole then community, the community's tail to fill
  std::vector<int> other_pool;     // the opponent's hole (unseen positions to fill) then community
  std::vector<int> unseen_holes;   // positions in other_pool to fill
  std::size_t community_known = 0;
  std::size_t community_missing = 0;
  bool side_wins_ties = false;

  // True when the side wins with the unseen cards as given.
  bool side_wins(const int* cards) {
    std::size_t next = 0;
    // With two unseen hole cards and two community cards to come, cards[0] and cards[1] go to the
    // opponent, and cards[2] and cards[3] go into both pools.
    for (const int position : unseen_holes) other_pool[static_cast<std::size_t>(position)] = cards[next++];
    const std::size_t own_start = side.hole.size() + community_known;
    const std::size_t other_start = other.hole.size() + community_known;
    for (std::size_t i = 0; i < community_missing; ++i, ++next) {
      own_pool[own_start + i] = cards[next];
      other_pool[other_start + i] = cards[next];
    }
    const int own = WildPool::score(own_pool, side.wilds);
    const int theirs = WildPool::score(other_pool, other.wilds);
    // A tie is never split: the whole deal counts for whichever side the tie rule favours.
    return own > theirs || (own == theirs && side_wins_ties);
  }
};

}  // namespace

ShowdownOdds::Chance ShowdownOdds::of(const Combat& fight, const CombatSide& side, std::uint64_t seed) {
  const CombatSide& other = fight.other_side(side);
  const std::vector<int>& community = fight.community();
  if (side.hole.empty() || other.hole.empty()) return {};

  // One bit for each card id, so ids must lie between 0 and 63 for the shifts to be defined.
  std::uint64_t showing = 0;
  for (const int id : side.hole) showing |= std::uint64_t{1} << id;
  for (const int id : community) showing |= std::uint64_t{1} << id;
  Deal deal{side, other, {}, {}, {}, community.size(), 0, false};
  deal.side_wins_ties = GameConfig::TIE_GOES_TO_DEFENDER ? !side.is_attacker : side.is_attacker;
  deal.community_missing =
      static_cast<std::size_t>(std::max(0, GameConfig::COMMUNITY_CARD_COUNT - static_cast<int>(community.size())));
  deal.other_pool = other.hole;
  for (int position = 0; position < static_cast<int>(other.hole.size()); ++position) {
    if (side.is_revealed(position)) {
      showing |= std::uint64_t{1} << other.hole[static_cast<std::size_t>(position)];
    } else {
      // The hidden card is left out of the showing mask on purpose. It stays among the unseen
      // cards, so the result gives away nothing about what the opponent really holds.
      deal.unseen_holes.push_back(position);
    }
  }
  deal.own_pool = side.hole;
  deal.own_pool.insert(deal.own_pool.end(), community.begin(), community.end());
  // The pools get their final size here, because side_wins() writes into them by index and never
  // grows them.
  deal.own_pool.resize(deal.own_pool.size() + deal.community_missing, Card::NONE);
  deal.other_pool.insert(deal.other_pool.end(), community.begin(), community.end());
  deal.other_pool.resize(deal.other_pool.size() + deal.community_missing, Card::NONE);

  std::vector<int> unseen;
  for (int id = 0; id < Card::DECK_SIZE; ++id) {
    if ((showing >> id & 1) == 0) unseen.push_back(id);
  }
  const std::size_t missing = deal.unseen_holes.size() + deal.community_missing;
  if (missing > unseen.size()) return {};

  // How many ordered ways the missing cards can fall, stopping once past the limit.
  double ways = 1;
  // A double, so that many missing cards can't overflow it. With 45 unseen cards, two missing give
  // 45 * 44 = 1980 ways, which are counted; three give 85140, which are sampled. With none missing
  // the product stays 1.
  for (std::size_t i = 0; i < missing; ++i) ways *= static_cast<double>(unseen.size() - i);

  Chance result;
  std::array<int, 16> cards{};
  if (missing > cards.size()) return {};
  if (ways <= EXACT_LIMIT) {
    int wins = 0;
    int deals = 0;
    // Every ordered choice of `missing` distinct unseen cards.
    std::array<std::size_t, 16> at{};
    std::size_t depth = 0;
    std::uint64_t used = 0;
    // Everything is known, so the single deal makes the chance either 0 or 1.
    if (missing == 0) {
      wins += deal.side_wins(cards.data()) ? 1 : 0;
      deals = 1;
    } else {
      at[0] = 0;
      while (true) {
        // This slot has tried every card. Step back one slot, release the card held there and move
        // that slot on; when the first slot runs out, the walk is over.
        if (at[depth] == unseen.size()) {
          if (depth == 0) break;
          --depth;
          used &= ~(std::uint64_t{1} << at[depth]);
          ++at[depth];
          continue;
        }
        // The mask holds positions in the unseen list, not card ids, and skips those held by
        // earlier slots.
        if ((used >> at[depth] & 1) != 0) {
          ++at[depth];
          continue;
        }
        cards[depth] = unseen[at[depth]];
        if (depth + 1 == missing) {
          wins += deal.side_wins(cards.data()) ? 1 : 0;
          ++deals;
          // The last slot's card is never marked as used, since the slot moves on at once.
          ++at[depth];
          continue;
        }
        used |= std::uint64_t{1} << at[depth];
        ++depth;
        at[depth] = 0;
      }
    }
    result.exact = true;
    result.deals = deals;
    result.chance = deals > 0 ? static_cast<double>(wins) / deals : 0.0;
    return result;
  }

  // A given seed always draws the same deals for the same cards; seeds 0 and 1 share theirs.
  Rng rng(seed == 0 ? 1 : seed);
  int wins = 0;
  for (int n = 0; n < SAMPLED_DEALS; ++n) {
    // The first `missing` cards of a partly shuffled copy.
    for (std::size_t i = 0; i < missing; ++i) {
      const auto j = static_cast<std::size_t>(
          rng.randi_range(static_cast<std::int64_t>(i), static_cast<std::int64_t>(unseen.size()) - 1));
      // The list isn't restored between deals. It still holds the same cards in another order, and
      // a partial shuffle is fair from any starting order.
      std::swap(unseen[i], unseen[j]);
      cards[i] = unseen[i];
    }
    wins += deal.side_wins(cards.data()) ? 1 : 0;
  }
  result.deals = SAMPLED_DEALS;
  result.chance = static_cast<double>(wins) / SAMPLED_DEALS;
  // The standard error of a sampled proportion, largest at a chance of one half: the square root
  // of 0.25 / 2000, about 0.011.
  result.standard_error = std::sqrt(result.chance * (1 - result.chance) / SAMPLED_DEALS);
  return result;
}

}  // namespace quillon
