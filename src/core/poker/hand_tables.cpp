/*
 * Scores hands from rank counts and suit masks, then tabulates those scores for small pools. The
 * plain evaluators reduce a pool to nested rank masks, try the categories from best to worst and
 * pack the first that fits into one integer. The constructor first numbers the rank multisets,
 * then fills the non-flush scores, and derives the one-rank and two-rank completions from the
 * tables already filled, so that order matters. The flush tables are computed separately, one
 * entry per 13-bit suit mask.
 */
#include "core/poker/hand_tables.hpp"

#include <algorithm>
#include <initializer_list>

#include "core/poker/hand_evaluator.hpp"

namespace quillon {

namespace {

using Category = HandEvaluator::Category;

constexpr int RANKS = 13;
constexpr int HIGH_RANKS = RANKS - HandTables::LOW_RANKS;

using RankMasks = HandTables::RankMasks;

// The masks are nested: a rank held three times is set in present, pairs and trips. The evaluators
// below rely on this, for instance when a second set of trips has to serve as the pair of a full
// house.
RankMasks masks_of(const std::array<int, RANKS>& counts) {
  RankMasks masks;
  for (int index = 0; index < RANKS; ++index) {
    const unsigned bit = 1u << index;
    masks.cards += counts[index];
    if (counts[index] >= 1) masks.present |= bit;
    if (counts[index] >= 2) masks.pairs |= bit;
    if (counts[index] >= 3) masks.trips |= bit;
    if (counts[index] >= 4) masks.quads |= bit;
  }
  return masks;
}

// Digits are rank indices (rank - 2); missing ones pack as 0.
int pack(Category category, std::initializer_list<int> rank_indices) {
  // The category is the leading digit, so it outweighs all tie-breaks. A nine-high straight passes
  // index 7 and gives (4 * 15 + 9) * 15^4 = 3493125, its four unused digits being zeros.
  int score = static_cast<int>(category);
  int written = 0;
  for (const int index : rank_indices) {
    score = score * HandEvaluator::BASE + index + 2;
    ++written;
  }
  for (; written < 5; ++written) score *= HandEvaluator::BASE;
  return score;
}

int top(unsigned mask) { return static_cast<int>(std::bit_width(mask)) - 1; }
// An empty mask has no top (-1); shifting by it would be undefined, and nothing is taken.
unsigned without(unsigned mask, int index) { return index < 0 ? mask : mask & ~(1u << index); }

// The five highest rank indices of a mask, highest first.
std::array<int, 5> highest_of(unsigned mask) {
  std::array<int, 5> indices{};
  for (int& index : indices) {
    index = top(mask);
    mask = without(mask, index);
  }
  return indices;
}

// Needs at least five ranks in the mask, because the -1 of an exhausted mask would pack as digit
// 1. Flush callers check the count first; the high-card caller has five or more cards and no pair.
int pack_high_cards(Category category, unsigned mask) {
  const auto high = highest_of(mask);
  return pack(category, {high[0], high[1], high[2], high[3], high[4]});
}

// Categories are tested from the best down and the first match returns, so each test may assume
// that the better ones failed. Suits play no part here; callers compare the result with the flush
// score.
int nonflush_score_of(const RankMasks& masks) {
  if (masks.cards < 5) return HandTables::NO_HAND;
  if (masks.quads != 0) {
    const int quad = top(masks.quads);
    // The kicker comes from present, so it may be a rank held several times, of which one card
    // plays.
    return pack(Category::QUADS, {quad, quad, quad, quad, top(without(masks.present, quad))});
  }
  const int trip = top(masks.trips);
  // Trips are also set in pairs, so with 9 9 9 5 5 5 2 the fives remain after the nines are
  // removed and the result is nines over fives.
  if (trip >= 0 && without(masks.pairs, trip) != 0) {
    const int pair = top(without(masks.pairs, trip));
    return pack(Category::FULL_HOUSE, {trip, trip, trip, pair, pair});
  }
  if (const int high = HandTables::straight_high(masks.present)) {
    // straight_high returns a rank while pack takes a rank index, hence the 2 taken off here and
    // added back there.
    return pack(Category::STRAIGHT, {high - 2});
  }
  if (trip >= 0) {
    const auto kickers = highest_of(without(masks.present, trip));
    return pack(Category::TRIPS, {trip, trip, trip, kickers[0], kickers[1]});
  }
  if (masks.pairs != 0) {
    const int pair = top(masks.pairs);
    const unsigned others = without(masks.pairs, pair);
    if (others != 0) {
      const int second = top(others);
      // A third pair may supply the kicker: K K Q Q J J 2 plays the jack.
      const int kicker = top(without(without(masks.present, pair), second));
      return pack(Category::TWO_PAIR, {pair, pair, second, second, kicker});
    }
    const auto kickers = highest_of(without(masks.present, pair));
    return pack(Category::PAIR, {pair, pair, kickers[0], kickers[1], kickers[2]});
  }
  return pack_high_cards(Category::HIGH_CARD, masks.present);
}

// One part of a key: its base-5 value and its rank masks, shifted to its first rank.
struct Part {
  // Counted from the part's own first rank, so a high part's key still has to be shifted by 14
  // bits before it fits a pool key.
  int key = 0;
  RankMasks masks;
};

// Every multiset of the `ranks` ranks from first_rank on, with at most four of a rank
// and at most eight cards, grouped by size; within a size in ascending key order.
std::array<std::vector<Part>, HandTables::MAX_TABLE_CARDS + 1> parts_by_size(int first_rank,
                                                                             int ranks) {
  int key_count = 1;
  for (int i = 0; i < ranks; ++i) key_count *= 5;
  std::array<std::vector<Part>, HandTables::MAX_TABLE_CARDS + 1> by_size;
  for (int key = 0; key < key_count; ++key) {
    std::array<int, RANKS> counts{};
    int index = first_rank;
    // The lowest base-5 digit belongs to first_rank: key 7 is 2 + 1 * 5, two cards of the first
    // rank and one of the next.
    for (int rest = key; rest > 0; rest /= 5) counts[index++] = rest % 5;
    const RankMasks masks = masks_of(counts);
    if (masks.cards <= HandTables::MAX_TABLE_CARDS) by_size[masks.cards].push_back({key, masks});
  }
  return by_size;
}

// The two parts cover different ranks, so no count has to be added across them and OR is enough.
RankMasks combine(const RankMasks& low, const RankMasks& high) {
  return {low.present | high.present, low.pairs | high.pairs, low.trips | high.trips,
          low.quads | high.quads, low.cards + high.cards};
}

}  // namespace

std::atomic<const HandTables*> HandTables::instance_{nullptr};

// The static local is constructed once even when several threads arrive together. The release
// store comes after construction and pairs with the acquire load in get(), so a thread that sees
// the pointer also sees filled tables. Threads that raced here store the same address again.
const HandTables& HandTables::build_() {
  static const HandTables tables;
  instance_.store(&tables, std::memory_order_release);
  return tables;
}

int HandTables::straight_high(unsigned rank_mask) {
  // The window slides from 10-J-Q-K-A (high = 12) down to 2-3-4-5-6 (high = 4), so the first hit
  // is the highest straight. The wheel ranks below them all and is tested last.
  for (int high = RANKS - 1; high >= 4; --high) {
    const unsigned window = 0x1Fu << (high - 4);
    if ((rank_mask & window) == window) return high + 2;
  }
  constexpr unsigned WHEEL = 0x100F;  // ace, 5, 4, 3, 2
  return (rank_mask & WHEEL) == WHEEL ? 5 : 0;
}

int HandTables::plain_flush_score(unsigned rank_mask) {
  rank_mask &= LANE;
  if (count_bits(rank_mask) < 5) return NO_HAND;
  // Must come before the plain flush: with A K 9 8 7 6 5 of one suit the nine-high straight flush
  // wins, although the ace and king are higher cards.
  if (const int high = straight_high(rank_mask)) return pack(Category::STRAIGHT_FLUSH, {high - 2});
  return pack_high_cards(Category::FLUSH, rank_mask);
}

int HandTables::plain_nonflush_score(const std::array<int, RANKS>& counts) {
  return nonflush_score_of(masks_of(counts));
}

int HandTables::plain_nonflush_score(const RankMasks& masks) { return nonflush_score_of(masks); }

namespace {

// The ranks whose count can reach `level` (1 to 4) with at most `adds` added cards, by the
// count masks of the cards held and the ranks with one or two free ids.
unsigned reachable(const RankMasks& held, unsigned free_once, unsigned free_twice, int level,
                   int adds) {
  // Entry 0 is the full lane because every rank is held at least zero times; this lets two
  // additions make a pair of a rank not held at all. The check on level below keeps the index from
  // going negative.
  const std::array<unsigned, 5> at_least{HandTables::LANE, held.present, held.pairs, held.trips,
                                         held.quads};
  unsigned ranks = at_least[level];
  if (adds >= 1) ranks |= at_least[level - 1] & free_once;
  if (adds >= 2 && level >= 2) ranks |= at_least[level - 2] & free_twice;
  return ranks;
}

// Since the masks are nested, the number of masks holding the rank is its count, capped at four.
int count_of(const RankMasks& held, int index) {
  return static_cast<int>((held.present >> index & 1) + (held.pairs >> index & 1) +
                          (held.trips >> index & 1) + (held.quads >> index & 1));
}

// The highest ranks outside `used`, held or added while additions last, highest first.
// Each is a different rank, so the kickers never pair each other.
template <std::size_t N>
std::array<int, N> kickers(const RankMasks& held, unsigned free_once, unsigned used, int adds) {
  std::array<int, N> picked{};
  for (int& index : picked) {
    const unsigned open = (held.present | (adds > 0 ? free_once : 0u)) & ~used & HandTables::LANE;
    index = top(open);
    if (index < 0) break;
    // A held rank costs nothing; only a rank brought in from free_once uses up an addition. At
    // zero the next round looks at held ranks alone.
    if ((held.present >> index & 1) == 0) --adds;
    used |= 1u << index;
  }
  return picked;
}

}  // namespace

int HandTables::plain_nonflush_score(const RankMasks& held, unsigned free_once,
                                     unsigned free_twice, int adds) {
  if (adds <= 0) return nonflush_score_of(held);
  if (held.cards + adds < 5) return NO_HAND;
  // The cards that must be added to lift a rank to the wanted count; what remains of adds goes to
  // the rest of the hand.
  const auto cost = [&](int index, int level) { return std::max(0, level - count_of(held, index)); };
  const auto reach = [&](int level, int left) {
    return reachable(held, free_once, free_twice, level, left);
  };

  if (const unsigned quads = reach(4, adds); quads != 0) {
    const int quad = top(quads);
    const auto kicker = kickers<1>(held, free_once, 1u << quad, adds - cost(quad, 4));
    return pack(Category::QUADS, {quad, quad, quad, quad, kicker[0]});
  }
  // The pair is sought with the additions the trips leave over. Holding A A 7 7 5 with one
  // addition, the aces take it, and the sevens are already a pair: aces over sevens.
  for (unsigned trips = reach(3, adds); trips != 0;) {
    const int trip = top(trips);
    trips = without(trips, trip);
    const unsigned pairs = without(reach(2, adds - cost(trip, 3)), trip);
    if (pairs != 0) {
      const int pair = top(pairs);
      return pack(Category::FULL_HOUSE, {trip, trip, trip, pair, pair});
    }
  }
  // Straight windows, ace-high first and the wheel (A-2-3-4-5) last.
  constexpr std::array<unsigned, 10> WINDOWS{0x1F00, 0x0F80, 0x07C0, 0x03E0, 0x01F0,
                                             0x00F8, 0x007C, 0x003E, 0x001F, 0x100F};
  for (const unsigned window : WINDOWS) {
    // Holding 5 6 8 9 with one addition, the window 0x00F8 (5 to 9) lacks just the seven, so a
    // free seven gives a nine-high straight.
    const unsigned missing = window & ~held.present;
    if ((missing & ~free_once) == 0 && count_bits(missing) <= adds) {
      return pack(Category::STRAIGHT, {straight_high(window) - 2});
    }
  }
  if (const unsigned trips = reach(3, adds); trips != 0) {
    const int trip = top(trips);
    const auto rest = kickers<2>(held, free_once, 1u << trip, adds - cost(trip, 3));
    return pack(Category::TRIPS, {trip, trip, trip, rest[0], rest[1]});
  }
  // Any held pair with a free id would already have made trips above, so two pair is left for
  // ranks that have run short of free ids.
  for (unsigned pairs = reach(2, adds); pairs != 0;) {
    const int pair = top(pairs);
    pairs = without(pairs, pair);
    const int left = adds - cost(pair, 2);
    // The second pair is the lower one; a higher one was tried first.
    const unsigned seconds = reach(2, left) & ((1u << pair) - 1);
    if (seconds != 0) {
      const int second = top(seconds);
      const auto kicker = kickers<1>(held, free_once, (1u << pair) | (1u << second),
                                     left - cost(second, 2));
      return pack(Category::TWO_PAIR, {pair, pair, second, second, kicker[0]});
    }
  }
  if (const unsigned pairs = reach(2, adds); pairs != 0) {
    const int pair = top(pairs);
    const auto rest = kickers<3>(held, free_once, 1u << pair, adds - cost(pair, 2));
    return pack(Category::PAIR, {pair, pair, rest[0], rest[1], rest[2]});
  }
  const auto high = kickers<5>(held, free_once, 0, adds);
  return pack(Category::HIGH_CARD, {high[0], high[1], high[2], high[3], high[4]});
}

HandTables::FlushCompletion HandTables::plain_flush_completion(unsigned held, unsigned free,
                                                               int adds) {
  if (count_bits(held) + std::min(adds, count_bits(free)) < 5) return {};
  // Straight windows, ace-high first and the wheel (A-2-3-4-5) last.
  constexpr std::array<unsigned, 10> WINDOWS{0x1F00, 0x0F80, 0x07C0, 0x03E0, 0x01F0,
                                             0x00F8, 0x007C, 0x003E, 0x001F, 0x100F};
  for (const unsigned window : WINDOWS) {
    // Windows run from high to low, so the first one that can be completed is the best straight
    // flush, and its missing ranks are exactly what must be added.
    const unsigned missing = window & ~held;
    if ((missing & ~free) == 0 && count_bits(missing) <= adds) {
      return {plain_flush_score(window), missing};
    }
  }
  // No straight flush: the highest free ranks make the best flush.
  unsigned all = held;
  unsigned rest = free;
  for (int i = 0; i < adds && rest != 0; ++i) {
    all |= std::bit_floor(rest);
    rest &= ~std::bit_floor(rest);
  }
  unsigned target = 0;
  for (const int index : highest_of(all)) {
    if (index >= 0) target |= 1u << index;
  }
  // Added ranks that miss the top five are not needed. Holding A K Q J 9 with only the 2 free, the
  // 2 is taken into all but drops out of target, and need is empty.
  return {plain_flush_score(target), target & ~held};
}

HandTables::HandTables() {
  const auto low_parts = parts_by_size(0, LOW_RANKS);
  const auto high_parts = parts_by_size(LOW_RANKS, HIGH_RANKS);

  // Within one size the multisets are ordered by the size of the low part, then the low
  // part, then the high part; so a low part's offset already holds its block's start.
  high_index_.assign(78125, 0);
  // A high part's number is its place among high parts of equal size. Keys of more than eight
  // cards keep 0 and must not be looked up.
  for (const auto& parts : high_parts) {
    for (std::size_t i = 0; i < parts.size(); ++i)
      high_index_[parts[i].key] = static_cast<std::uint16_t>(i);
  }
  for (int size = 0; size <= MAX_TABLE_CARDS; ++size) {
    low_offset_[size].assign(15625, 0);
    std::uint32_t offset = 0;
    for (int low_size = 0; low_size <= size; ++low_size) {
      for (const Part& low : low_parts[low_size]) {
        // Stored before the block is counted, so it is the block's start; the block holds one
        // entry per high part that fills the size up. After the loops offset is the number of
        // multisets of this size.
        low_offset_[size][low.key] = offset;
        offset += static_cast<std::uint32_t>(high_parts[size - low_size].size());
      }
    }
    nonflush_[size].assign(offset, NO_HAND);
    if (size < MAX_TABLE_CARDS) {
      best_addition_[size].assign(offset, NO_HAND);
      addition_ranks_[size].assign(offset, 0);
    }
    if (size < MAX_TABLE_CARDS - 1) {
      best_pair_addition_[size].assign(offset, NO_HAND);
      pair_first_ranks_[size].assign(offset, 0);
    }
  }

  // Visits every multiset of one size with its key and rank masks.
  const auto for_each_multiset = [&](int size, auto visit) {
    for (int low_size = 0; low_size <= size; ++low_size) {
      for (const Part& low : low_parts[low_size]) {
        for (const Part& high : high_parts[size - low_size]) {
          // The suit counts above bit 31 stay zero, as multiset_index masks them off anyway.
          const std::uint64_t key =
              static_cast<std::uint64_t>(low.key) | (static_cast<std::uint64_t>(high.key) << 14);
          visit(key, combine(low.masks, high.masks));
        }
      }
    }
  };
  // Sizes below five keep the NO_HAND they were assigned.
  for (int size = 5; size <= MAX_TABLE_CARDS; ++size) {
    for_each_multiset(size, [&](std::uint64_t key, const RankMasks& masks) {
      nonflush_[size][multiset_index(key, size)] = nonflush_score_of(masks);
    });
  }
  // One added rank, then two: each level is the best of the level below over one more rank.
  for (int level = 1; level <= 2; ++level) {
    for (int size = MAX_TABLE_CARDS - level; size >= 0; --size) {
      for_each_multiset(size, [&](std::uint64_t key, const RankMasks& masks) {
        int best = NO_HAND;
        unsigned reaching = 0;
        for (int index = 0; index < RANKS; ++index) {
          // A fifth card of a rank would carry out of its base-5 digit and turn the key into that
          // of another multiset.
          if ((masks.quads >> index & 1) != 0) continue;
          const std::uint64_t added_key = key + rank_key(index);
          unsigned ignored = 0;
          const int added = level == 1 ? nonflush_score(added_key, size + 1)
                                       : best_addition(added_key, size + 1, ignored);
          if (added > best) {
            best = added;
            reaching = 0;
          }
          // Ties collect in the mask and a better score restarts it. Where nothing scores, each
          // rank that can be added ties at NO_HAND and is marked too.
          if (added == best) reaching |= 1u << index;
        }
        const int index = multiset_index(key, size);
        if (level == 1) {
          best_addition_[size][index] = best;
          addition_ranks_[size][index] = static_cast<std::uint16_t>(reaching);
        } else {
          best_pair_addition_[size][index] = best;
          pair_first_ranks_[size][index] = static_cast<std::uint16_t>(reaching);
        }
      });
    }
  }

  flush_.assign(LANE + 1, NO_HAND);
  for (unsigned mask = 0; mask <= LANE; ++mask) flush_[mask] = plain_flush_score(mask);
  for (int adds = 1; adds <= 2; ++adds) {
    completion_[adds - 1].resize(LANE + 1);
    for (unsigned held = 0; held <= LANE; ++held) {
      // Every rank not held counts as free here; flush_completion recomputes the answer when a
      // rank the table needs is not really available.
      const FlushCompletion best = plain_flush_completion(held, ~held & LANE, adds);
      completion_[adds - 1][held] = {best.score, static_cast<std::uint16_t>(best.need)};
    }
  }
}

}  // namespace quillon
