#include "core/poker/hand_evaluator.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>

#include "core/poker/card.hpp"
#include "core/poker/hand_tables.hpp"
#include "core/poker/wild_search.hpp"

namespace quillon {

namespace {

// How a pool can be scored. Table pools are the common case; larger pools use the plain
// evaluators; a pool holding one id twice has no fast path and takes the literal rules.
enum class PoolKind { TABLE, LARGE, REPEATED, INVALID };

struct Scan {
  PoolKind kind = PoolKind::TABLE;
  std::uint64_t key = 0;
  std::uint64_t lanes = 0;
};

[[gnu::always_inline]] inline Scan scan(std::span<const int> cards) {
  std::uint64_t key = 0;
  std::uint64_t lanes = 0;
  std::uint64_t lane_sum = 0;  // equals lanes exactly when no id repeats
  for (const int id : cards) {
    if (!Card::is_valid(id)) [[unlikely]]
      return {PoolKind::INVALID, 0, 0};
    key += HandTables::card_key(id);
    lane_sum += HandTables::lane_bit(id);
    lanes |= HandTables::lane_bit(id);
  }
  if (lane_sum != lanes) return {PoolKind::REPEATED, key, lanes};
  if (cards.size() > HandTables::MAX_TABLE_CARDS) return {PoolKind::LARGE, key, lanes};
  return {PoolKind::TABLE, key, lanes};
}

// The same for a pool of exactly N cards, unrolled: one range check on the OR of the ids,
// one load and one vector add and OR per card, one test for a repeat or a spare id; only a
// pool that fails it is scanned again to tell which.
template <std::size_t... I>
[[gnu::always_inline]] inline Scan scan_fixed(const int* cards, std::index_sequence<I...>) {
  static_assert(sizeof...(I) <= HandTables::MAX_TABLE_CARDS, "the lane sum must not overflow");
  if (static_cast<unsigned>((cards[I] | ...)) >= SevenCardTables::ENTRIES.size()) [[unlikely]]
    return {PoolKind::INVALID, 0, 0};
  const auto sum = (SevenCardTables::entry(cards[I]) + ...);
  const auto any = (SevenCardTables::entry(cards[I]) | ...);
  if (!SevenCardTables::valid_pool(sum[1], any[1])) [[unlikely]]
    return scan(std::span<const int>(cards, sizeof...(I)));
  return {PoolKind::TABLE, sum[0], any[1]};
}

template <int N>
[[gnu::always_inline]] inline Scan scan_of(const int* cards) {
  return scan_fixed(cards, std::make_index_sequence<N>());
}

// The rules as written, for pools that repeat an id (suits and ranks are simply counted).
int literal_score5(const int* five) {
  std::array<int, 15> counts{};
  bool flush = true;
  for (int i = 0; i < 5; ++i) {
    ++counts[Card::rank_of(five[i])];
    flush = flush && Card::suit_of(five[i]) == Card::suit_of(five[0]);
  }
  // Groups by count, larger first, then by rank, higher first.
  std::array<std::pair<int, int>, 5> groups{};
  int group_count = 0;
  for (int rank = Card::RANK_MAX; rank >= Card::RANK_MIN; --rank) {
    if (counts[rank] > 0) groups[group_count++] = {counts[rank], rank};
  }
  std::stable_sort(groups.begin(), groups.begin() + group_count,
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  int straight_high = 0;
  if (group_count == 5) {
    const int highest = groups[0].second;
    const int lowest = groups[4].second;
    if (highest - lowest == 4) {
      straight_high = highest;
    } else if (highest == 14 && groups[1].second == 5 && lowest == 2) {
      straight_high = 5;
    }
  }
  using Category = HandEvaluator::Category;
  Category category = Category::HIGH_CARD;
  const int first = groups[0].first;
  const int second = group_count > 1 ? groups[1].first : 0;
  if (straight_high > 0 && flush) {
    category = Category::STRAIGHT_FLUSH;
  } else if (first == 4) {
    category = Category::QUADS;
  } else if (first == 3 && second == 2) {
    category = Category::FULL_HOUSE;
  } else if (flush) {
    category = Category::FLUSH;
  } else if (straight_high > 0) {
    category = Category::STRAIGHT;
  } else if (first == 3) {
    category = Category::TRIPS;
  } else if (first == 2 && second == 2) {
    category = Category::TWO_PAIR;
  } else if (first == 2) {
    category = Category::PAIR;
  }
  int score = static_cast<int>(category);
  int digits = 0;
  if (category == Category::STRAIGHT_FLUSH || category == Category::STRAIGHT) {
    score = score * HandEvaluator::BASE + straight_high;
    digits = 1;
  } else {
    for (int g = 0; g < group_count; ++g) {
      for (int copy = 0; copy < groups[g].first; ++copy, ++digits) {
        score = score * HandEvaluator::BASE + groups[g].second;
      }
    }
  }
  for (; digits < 5; ++digits) score *= HandEvaluator::BASE;
  return score;
}

// Five-card subsets in lexicographic position order, until visit returns true.
template <typename Visit>
void for_each_subset(std::span<const int> cards, Visit visit) {
  const int n = static_cast<int>(cards.size());
  std::array<int, 5> five{};
  for (int a = 0; a < n; ++a) {
    five[0] = cards[a];
    for (int b = a + 1; b < n; ++b) {
      five[1] = cards[b];
      for (int c = b + 1; c < n; ++c) {
        five[2] = cards[c];
        for (int d = c + 1; d < n; ++d) {
          five[3] = cards[d];
          for (int e = d + 1; e < n; ++e) {
            five[4] = cards[e];
            if (visit(five)) return;
          }
        }
      }
    }
  }
}

int literal_best_score(std::span<const int> cards) {
  int best = HandEvaluator::NO_HAND;
  for_each_subset(cards, [&](const std::array<int, 5>& five) {
    best = std::max(best, literal_score5(five.data()));
    return false;
  });
  return best;
}

int large_best_score(std::span<const int> cards, std::uint64_t lanes) {
  int best = HandTables::plain_nonflush_score(
      HandTables::rank_masks(lanes, static_cast<int>(cards.size())));
  for (int suit = 0; suit < 4; ++suit) {
    best = std::max(best, HandTables::plain_flush_score(HandTables::lane(lanes, suit)));
  }
  return best;
}

[[gnu::noinline]] int slow_best_score(std::span<const int> cards, PoolKind kind,
                                      std::uint64_t lanes) {
  switch (kind) {
    case PoolKind::TABLE: break;
    case PoolKind::LARGE: return large_best_score(cards, lanes);
    case PoolKind::REPEATED: return literal_best_score(cards);
    case PoolKind::INVALID: assert(!"card ids are 0..51"); break;
  }
  return HandEvaluator::NO_HAND;
}

// Table-sized pools take the unrolled scan.
[[gnu::always_inline]] inline Scan scan_pool(std::span<const int> cards) {
  switch (cards.size()) {
    case 5: return scan_of<5>(cards.data());
    case 6: return scan_of<6>(cards.data());
    case 7: return scan_of<7>(cards.data());
    case 8: return scan_of<8>(cards.data());
    default: return scan(cards);
  }
}

[[gnu::always_inline]] inline int table_best_score(const HandTables& tables,
                                                   std::span<const int> cards) {
  if (cards.size() < 5) return HandEvaluator::NO_HAND;
  const Scan pool = scan_pool(cards);
  if (pool.kind == PoolKind::TABLE) [[likely]] {
    return tables.pool_score(pool.key, pool.lanes, static_cast<int>(cards.size()));
  }
  return slow_best_score(cards, pool.kind, pool.lanes);
}

[[gnu::always_inline]] inline int best_score_of(const HandTables& tables,
                                                std::span<const int> cards) {
  if (cards.size() == 7) return HandEvaluator::best_score7(cards.first<7>());
  return table_best_score(tables, cards);
}

// Far beyond any fight's pool; larger ones take the subsets one by one.
constexpr std::size_t MAX_SUMMED_POOL = 16;

// best_hand of a pool of distinct cards that scores `best`: each card's key and lane bit
// are read once and every subset's are summed along the way, in lexicographic order.
std::array<int, 5> first_hand_scoring(const HandTables& tables, std::span<const int> cards,
                                      int best) {
  const int n = static_cast<int>(cards.size());
  std::array<std::uint64_t, MAX_SUMMED_POOL> keys{};
  std::array<std::uint64_t, MAX_SUMMED_POOL> lanes{};
  for (int i = 0; i < n; ++i) {
    keys[i] = HandTables::card_key(cards[i]);
    lanes[i] = HandTables::lane_bit(cards[i]);
  }
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      const std::uint64_t key_b = keys[a] + keys[b], lanes_b = lanes[a] | lanes[b];
      for (int c = b + 1; c < n; ++c) {
        const std::uint64_t key_c = key_b + keys[c], lanes_c = lanes_b | lanes[c];
        for (int d = c + 1; d < n; ++d) {
          const std::uint64_t key_d = key_c + keys[d], lanes_d = lanes_c | lanes[d];
          for (int e = d + 1; e < n; ++e) {
            if (tables.pool_score(key_d + keys[e], lanes_d | lanes[e], 5) == best) {
              return {cards[a], cards[b], cards[c], cards[d], cards[e]};
            }
          }
        }
      }
    }
  }
  assert(!"a pool reaches its best score in some subset");
  return {cards[0], cards[1], cards[2], cards[3], cards[4]};
}

// The ranks, as rank-index bits, of any five cards that score `score`.
unsigned ranks_of_score(int score) {
  const auto category = HandEvaluator::category_of(score);
  std::array<int, 5> digits{};
  for (int i = 4, rest = score; i >= 0; --i, rest /= HandEvaluator::BASE) {
    digits[static_cast<std::size_t>(i)] = rest % HandEvaluator::BASE;
  }
  if (category == HandEvaluator::Category::STRAIGHT ||
      category == HandEvaluator::Category::STRAIGHT_FLUSH) {
    constexpr unsigned WHEEL = 0x100F;  // ace, 5, 4, 3, 2
    return digits[0] == 5 ? WHEEL : 0x1Fu << (digits[0] - 6);
  }
  unsigned ranks = 0;
  for (const int rank : digits) {
    if (rank >= 2) ranks |= 1u << (rank - 2);
  }
  return ranks;
}

// best_hand into a fixed array; false for fewer than five cards.
bool best_five(std::span<const int> cards, std::array<int, 5>& hand) {
  const HandTables& tables = HandTables::get();
  const int best = best_score_of(tables, cards);
  if (best == HandEvaluator::NO_HAND) return false;
  const bool repeated = scan(cards).kind == PoolKind::REPEATED;
  if (!repeated && cards.size() <= MAX_SUMMED_POOL) {
    // Every five cards that score `best` hold exactly the ranks the score names, so only
    // cards of those ranks are tried, in pool order: the same first subset, found sooner.
    const unsigned ranks = ranks_of_score(best);
    std::array<int, MAX_SUMMED_POOL> kept{};
    std::size_t count = 0;
    for (const int id : cards) {
      if ((ranks >> (Card::rank_of(id) - 2) & 1) != 0) kept[count++] = id;
    }
    hand = first_hand_scoring(tables, std::span<const int>(kept.data(), count), best);
    return true;
  }
  for_each_subset(cards, [&](const std::array<int, 5>& five) {
    const int score = repeated ? literal_score5(five.data()) : best_score_of(tables, five);
    if (score != best) return false;
    hand = five;
    return true;
  });
  return true;
}

// The first MAX_WILDS distinct positions inside the pool, in the order given.
int usable_wilds(std::span<const int> wild_indices, std::size_t pool_size,
                 std::array<int, HandEvaluator::MAX_WILDS>& wilds) {
  int count = 0;
  for (const int position : wild_indices) {
    if (count == HandEvaluator::MAX_WILDS) break;
    if (position < 0 || static_cast<std::size_t>(position) >= pool_size) continue;
    if (std::find(wilds.begin(), wilds.begin() + count, position) != wilds.begin() + count)
      continue;
    wilds[count++] = position;
  }
  return count;
}

// The chosen substitutes: cards[i] stands at positions[i], for the first `count` wilds.
struct WildChoice {
  int score = HandEvaluator::NO_HAND;
  int count = 0;
  std::array<int, HandEvaluator::MAX_WILDS> positions{};
  std::array<int, HandEvaluator::MAX_WILDS> cards{};
};

// The ascending search as written, for pools without a table path.
void enumerate_wilds(const HandTables& tables, std::span<const int> cards, WildChoice& choice) {
  std::uint64_t taken = 0;
  for (const int id : cards) taken |= std::uint64_t{1} << id;
  std::vector<int> candidates;
  for (int id = 0; id < Card::DECK_SIZE; ++id) {
    if ((taken >> id & 1) == 0) candidates.push_back(id);
  }
  std::vector<int> work(cards.begin(), cards.end());
  const int first_position = choice.positions[0];
  const int second_position = choice.positions[1];
  for (const int first : candidates) {
    work[first_position] = first;
    if (choice.count == 1) {
      const int score = best_score_of(tables, work);
      if (score > choice.score) choice = {score, 1, choice.positions, {first, 0}};
      continue;
    }
    for (const int second : candidates) {
      if (second == first) continue;
      work[second_position] = second;
      const int score = best_score_of(tables, work);
      if (score > choice.score) choice = {score, 2, choice.positions, {first, second}};
    }
  }
}

// With no usable wild the choice is empty and its score is best_score.
WildChoice wild_search(std::span<const int> cards, std::span<const int> wild_indices) {
  const HandTables& tables = HandTables::get();
  WildChoice choice;
  choice.count = usable_wilds(wild_indices, cards.size(), choice.positions);
  if (choice.count == 0) {
    choice.score = best_score_of(tables, cards);
    return choice;
  }
  // Until a substitute scores, the wild positions keep their own cards.
  for (int i = 0; i < choice.count; ++i) choice.cards[i] = cards[choice.positions[i]];
  if (cards.size() < 5) return choice;
  const Scan pool = scan_pool(cards);
  if (pool.kind == PoolKind::INVALID) {
    assert(!"card ids are 0..51");
    return choice;
  }
  const bool searchable = pool.kind == PoolKind::TABLE ||
                          (pool.kind == PoolKind::LARGE && cards.size() <= WildSearch::MAX_POOL);
  if (!searchable) {
    enumerate_wilds(tables, cards, choice);
    return choice;
  }
  const auto faces = choice.cards;
  choice.score = WildSearch::run(tables, pool.key, pool.lanes, static_cast<int>(cards.size()),
                                 faces.data(), choice.count, choice.cards.data());
  return choice;
}

}  // namespace

int HandEvaluator::score5(const std::vector<int>& cards) {
  if (cards.size() != 5) return NO_HAND;
  return best_score(cards);
}

HandEvaluator::Category HandEvaluator::category_of(int score) {
  return static_cast<Category>(std::clamp(score / CATEGORY_SCALE, 0, 8));
}

std::string_view HandEvaluator::category_name(int score) {
  return CATEGORY_NAMES[static_cast<int>(category_of(score))];
}

int HandEvaluator::best_score_other_(std::span<const int> cards) {
  return table_best_score(HandTables::get(), cards);
}

std::vector<int> HandEvaluator::best_hand(const std::vector<int>& cards) {
  std::array<int, 5> hand{};
  if (!best_five(cards, hand)) return {};
  return {hand.begin(), hand.end()};
}

std::pair<int, std::vector<int>> HandEvaluator::best_with_wilds(
    const std::vector<int>& cards, const std::vector<int>& wild_indices) {
  const WildChoice choice = wild_search(cards, wild_indices);
  std::pair<int, std::vector<int>> result{choice.score, cards};
  for (int i = 0; i < choice.count; ++i) result.second[choice.positions[i]] = choice.cards[i];
  return result;
}

int HandEvaluator::best_wild_score(std::span<const int> cards, std::span<const int> wild_indices) {
  return wild_search(cards, wild_indices).score;
}

std::vector<int> HandEvaluator::suggest_discards(const std::vector<int>& hole,
                                                 const std::vector<int>& community, int allowed) {
  if (allowed <= 0) return {};
  // Pools and holes of a fight are small; larger ones take the same rule on the heap.
  constexpr std::size_t ON_STACK = 32;
  std::array<int, ON_STACK> stacked{};
  std::vector<int> heaped;
  std::span<const int> pool;
  if (hole.size() + community.size() <= ON_STACK) {
    std::copy(hole.begin(), hole.end(), stacked.begin());
    std::copy(community.begin(), community.end(), stacked.begin() + static_cast<long>(hole.size()));
    pool = std::span<const int>(stacked.data(), hole.size() + community.size());
  } else {
    heaped = hole;
    heaped.insert(heaped.end(), community.begin(), community.end());
    pool = heaped;
  }
  std::array<int, 5> keepers{};
  const bool any_keepers = best_five(pool, keepers);
  std::vector<int> candidates;
  candidates.reserve(hole.size());
  for (int position = 0; position < static_cast<int>(hole.size()); ++position) {
    if (!any_keepers || std::find(keepers.begin(), keepers.end(), hole[position]) == keepers.end()) {
      candidates.push_back(position);
    }
  }
  // Lowest rank first, equal ranks in hole order: an insertion sort, stable, and free of
  // the buffer std::stable_sort takes for even a handful of positions.
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    const int moving = candidates[i];
    std::size_t at = i;
    for (; at > 0 && Card::rank_of(hole[candidates[at - 1]]) > Card::rank_of(hole[moving]); --at) {
      candidates[at] = candidates[at - 1];
    }
    candidates[at] = moving;
  }
  if (static_cast<int>(candidates.size()) > allowed)
    candidates.resize(static_cast<std::size_t>(allowed));
  return candidates;
}

}  // namespace quillon
