#include "core/poker/wild_pool.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/poker/card.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/poker/hand_tables.hpp"
#include "core/poker/sleeve_card.hpp"

namespace quillon {

namespace {

constexpr int HAND = 5;

// The first MAX_WILDS distinct positions inside the pool, in the order given, as the
// evaluator counts them; the rest play at face value.
int usable_wilds(std::span<const int> wild_positions, int size,
                 std::array<int, HandEvaluator::MAX_WILDS>& wilds) {
  int count = 0;
  for (const int position : wild_positions) {
    if (count == HandEvaluator::MAX_WILDS) break;
    if (position < 0 || position >= size) continue;
    if (std::find(wilds.begin(), wilds.begin() + count, position) != wilds.begin() + count) continue;
    wilds[count++] = position;
  }
  return count;
}

// A pool of distinct cards split into what plays at face value and what the wild cards
// may still stand for.
struct Parts {
  std::uint64_t pool_lanes = 0;  // every card, the wild cards' own faces included
  std::uint64_t real_lanes = 0;  // the cards that play at face value
  int real_count = 0;
  int wild_count = 0;
};

// False when an id is outside 0..51 or repeats: the plain searches take those.
bool split(std::span<const int> pool, const std::array<int, HandEvaluator::MAX_WILDS>& wilds,
           int wild_count, Parts& parts) {
  parts.wild_count = wild_count;
  for (int i = 0; i < static_cast<int>(pool.size()); ++i) {
    const int id = pool[static_cast<std::size_t>(i)];
    if (!Card::is_valid(id) || (parts.pool_lanes & HandTables::lane_bit(id)) != 0) return false;
    parts.pool_lanes |= HandTables::lane_bit(id);
    if (std::find(wilds.begin(), wilds.begin() + wild_count, i) == wilds.begin() + wild_count) {
      parts.real_lanes |= HandTables::lane_bit(id);
      ++parts.real_count;
    }
  }
  return true;
}

std::uint64_t free_lanes(std::uint64_t taken) { return ~taken & HandTables::ALL_LANES; }

// The best non-flush score of the real cards and `added` (one more real card, 0 for
// none), the substitutes drawn from the ids outside `taken`.
int rank_part(const Parts& parts, std::uint64_t added, std::uint64_t taken) {
  const std::uint64_t open = free_lanes(taken);
  const unsigned s = HandTables::lane(open, 0), h = HandTables::lane(open, 1),
                 d = HandTables::lane(open, 2), c = HandTables::lane(open, 3);
  const unsigned once = s | h | d | c;
  const unsigned twice = (s & (h | d | c)) | (h & (d | c)) | (d & c);
  const int cards = parts.real_count + (added != 0 ? 1 : 0);
  return HandTables::plain_nonflush_score(HandTables::rank_masks(parts.real_lanes | added, cards),
                                          once, twice, parts.wild_count);
}

// The best flush of one suit: its real cards and the substitutes still free in it.
int flush_part(const HandTables& tables, unsigned held, unsigned open, int wild_count) {
  return wild_count == 0 ? tables.flush_score(held)
                         : tables.flush_completion(held, open, wild_count).score;
}

}  // namespace

int WildPool::score(std::span<const int> pool, std::span<const int> wild_positions) {
  const int size = static_cast<int>(pool.size());
  std::array<int, HandEvaluator::MAX_WILDS> wilds{};
  const int wild_count = usable_wilds(wild_positions, size, wilds);
  if (wild_count == 0) return HandEvaluator::best_score(pool);
  Parts parts;
  if (size <= HandTables::MAX_TABLE_CARDS || !split(pool, wilds, wild_count, parts)) {
    return HandEvaluator::best_wild_score(pool, wild_positions);
  }
  const HandTables& tables = HandTables::get();
  int best = rank_part(parts, 0, parts.pool_lanes);
  const std::uint64_t open = free_lanes(parts.pool_lanes);
  for (int suit = 0; suit < 4; ++suit) {
    best = std::max(best, flush_part(tables, HandTables::lane(parts.real_lanes, suit),
                                     HandTables::lane(open, suit), wild_count));
  }
  return best;
}

int WildPool::sleeve_card(const std::vector<int>& hole, const std::vector<int>& community,
                          const std::vector<int>& excluded, const std::vector<int>& wild_positions) {
  std::array<int, HandEvaluator::MAX_WILDS> wilds{};
  const int wild_count = usable_wilds(wild_positions, static_cast<int>(hole.size()), wilds);
  // The shortcut takes wild positions inside the hole, the same with or without the card;
  // a position beyond it would name the conjured card or the community.
  const bool in_hole = std::all_of(wild_positions.begin(), wild_positions.end(), [&](int position) {
    return position < static_cast<int>(hole.size());
  });
  std::array<int, 32> fixed{};
  const std::size_t fixed_size = hole.size() + community.size();
  Parts parts;
  if (!in_hole || fixed_size > fixed.size()) {
    return SleeveCard::best(hole, community, excluded, wild_positions);
  }
  std::copy(hole.begin(), hole.end(), fixed.begin());
  std::copy(community.begin(), community.end(), fixed.begin() + static_cast<long>(hole.size()));
  if (!split(std::span<const int>(fixed.data(), fixed_size), wilds, wild_count, parts)) {
    return SleeveCard::best(hole, community, excluded, wild_positions);
  }

  std::uint64_t taken = 0;
  for (const std::vector<int>* cards : {&hole, &community, &excluded}) {
    for (const int id : *cards) {
      if (Card::is_valid(id)) taken |= std::uint64_t{1} << id;
    }
  }
  const auto candidate = [&](int id) { return (taken >> id & 1) == 0; };

  // Under five cards a candidate is worth its rank: the lowest id of the highest rank.
  if (fixed_size + 1 < HAND) {
    for (int rank_start = Card::DECK_SIZE - 4; rank_start >= 0; rank_start -= 4) {
      for (int id = rank_start; id < rank_start + 4; ++id) {
        if (candidate(id)) return id;
      }
    }
    return Card::NONE;
  }

  // The non-flush part for each rank a candidate has: the substitutes it leaves free are
  // counted by rank, so any candidate of the rank stands for all of them.
  std::array<int, 13> rank_worth{};
  for (int rank_index = 0; rank_index < 13; ++rank_index) {
    rank_worth[rank_index] = HandEvaluator::NO_HAND;
    for (int id = 4 * rank_index; id < 4 * rank_index + 4; ++id) {
      if (!candidate(id)) continue;
      const std::uint64_t bit = HandTables::lane_bit(id);
      rank_worth[rank_index] = rank_part(parts, bit, parts.pool_lanes | bit);
      break;
    }
  }
  // The flush of each suit without the candidate; a candidate changes only its own suit's.
  const HandTables& tables = HandTables::get();
  const std::uint64_t open = free_lanes(parts.pool_lanes);
  std::array<int, 4> suit_flush{};
  for (int suit = 0; suit < 4; ++suit) {
    suit_flush[suit] = flush_part(tables, HandTables::lane(parts.real_lanes, suit),
                                  HandTables::lane(open, suit), wild_count);
  }
  // For each suit, the best flush of the other three; and which suits a candidate could
  // bring to five cards at all.
  std::array<int, 4> other_flush{};
  unsigned live_suits = 0;
  for (int suit = 0; suit < 4; ++suit) {
    other_flush[suit] = HandEvaluator::NO_HAND;
    for (int other = 0; other < 4; ++other) {
      if (other != suit) other_flush[suit] = std::max(other_flush[suit], suit_flush[other]);
    }
    if (HandTables::count_bits(HandTables::lane(parts.real_lanes, suit)) + 1 + wild_count >= HAND) {
      live_suits |= 1u << suit;
    }
  }

  int best_card = Card::NONE;
  int best_worth = 0;
  for (int id = 0; id < Card::DECK_SIZE; ++id) {
    if (!candidate(id)) continue;
    const int suit = Card::suit_of(id);
    const unsigned bit = 1u << (id / 4);
    int worth = std::max(rank_worth[id / 4], other_flush[suit]);
    if ((live_suits >> suit & 1) != 0) {
      worth = std::max(worth, flush_part(tables, HandTables::lane(parts.real_lanes, suit) | bit,
                                         HandTables::lane(open, suit) & ~bit, wild_count));
    }
    if (best_card == Card::NONE || worth > best_worth) {
      best_card = id;
      best_worth = worth;
    }
  }
  return best_card;
}

}  // namespace quillon
